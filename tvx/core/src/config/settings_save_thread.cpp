/*
 * Callers queue texts in waiting_ under mutex_, and run() takes the whole batch and writes it with
 * the mutex released, so submit() can queue more meanwhile. One condition variable serves both
 * directions: it wakes run() for work or stopping, and wait() once nothing is queued or being
 * written.
 */
#include "settings_save_thread.hpp"

#include <algorithm>
#include <system_error>

namespace tvx {

SettingsSaveThread::SettingsSaveThread(Write write) : write_(std::move(write)) {}

SettingsSaveThread::~SettingsSaveThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void SettingsSaveThread::submit(std::filesystem::path path, std::string text) {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable() && !failed_to_start_) {
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      failed_to_start_ = true;
    }
  }
  if (failed_to_start_) {
    // Saves stay in order: none is waiting, since no thread ever took one.
    lock.unlock();
    write_(path, text);
    return;
  }
  const auto same_file = std::find_if(waiting_.begin(), waiting_.end(),
                                      [&path](const auto& waiting) { return waiting.first == path; });
  if (same_file != waiting_.end()) {
    // The newer text keeps the older one's place: with A1, B1 waiting, A2 gives A2, B1.
    same_file->second = std::move(text);
  } else {
    waiting_.emplace_back(std::move(path), std::move(text));
  }
  lock.unlock();
  changed_.notify_all();
}

void SettingsSaveThread::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

void SettingsSaveThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) {
      return; // stopping, with nothing left to write
    }
    auto taken = std::exchange(waiting_, {});
    // Set before unlocking, or wait() could see the emptied queue and return mid-write.
    writing_ = true;
    lock.unlock();
    for (const auto& [path, text] : taken) {
      // An exception from write_ would leave the thread function and terminate the program.
      write_(path, text);
    }
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

} // namespace tvx
