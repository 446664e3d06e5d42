#include "../../src/config/settings_save_thread.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tvx {
namespace {

// Records what was written, on which thread; the first write can be held
// until the test lets it go, so that later texts queue up behind it.
struct RecordedWrites {
  std::mutex mutex;
  std::condition_variable changed;
  bool hold_first = false;
  bool first_started = false;
  std::vector<std::pair<std::string, std::string>> writes;
  std::vector<std::thread::id> threads;

  void write(const std::filesystem::path& path, const std::string& text) {
    std::unique_lock lock(mutex);
    if (writes.empty() && hold_first) {
      first_started = true;
      changed.notify_all();
      changed.wait(lock, [this] { return !hold_first; });
    }
    writes.emplace_back(path.string(), text);
    threads.push_back(std::this_thread::get_id());
  }

  void waitForFirstWrite() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return first_started; });
  }

  void release() {
    {
      std::lock_guard lock(mutex);
      hold_first = false;
    }
    changed.notify_all();
  }
};

TEST(SettingsSaveThread, WritesOnItsOwnThreadInOrderAndOnlyTheLastTextOfAWaitingFile) {
  RecordedWrites recorded;
  recorded.hold_first = true;
  SettingsSaveThread thread([&recorded](const auto& path, const auto& text) { recorded.write(path, text); });
  thread.submit("a", "a1");
  recorded.waitForFirstWrite();
  // While "a1" is being written these wait: a file already waiting keeps its
  // place and takes the newer text.
  thread.submit("a", "a2");
  thread.submit("b", "b1");
  thread.submit("a", "a3");
  recorded.release();
  thread.wait();
  const std::vector<std::pair<std::string, std::string>> expected = {{"a", "a1"}, {"a", "a3"}, {"b", "b1"}};
  EXPECT_EQ(recorded.writes, expected);
  for (const auto id : recorded.threads) {
    EXPECT_NE(id, std::this_thread::get_id());
  }
  // After a wait, a new text is written again.
  thread.submit("b", "b2");
  thread.wait();
  ASSERT_EQ(recorded.writes.size(), 4u);
  EXPECT_EQ(recorded.writes.back(), (std::pair<std::string, std::string>{"b", "b2"}));
}

TEST(SettingsSaveThread, WhatIsWaitingIsWrittenBeforeTheThreadEnds) {
  RecordedWrites recorded;
  recorded.hold_first = true;
  {
    SettingsSaveThread thread([&recorded](const auto& path, const auto& text) { recorded.write(path, text); });
    thread.submit("a", "a1");
    recorded.waitForFirstWrite();
    thread.submit("b", "b1");
    recorded.release();
  }
  const std::vector<std::pair<std::string, std::string>> expected = {{"a", "a1"}, {"b", "b1"}};
  EXPECT_EQ(recorded.writes, expected);
}

TEST(SettingsSaveThread, AWaitWithNothingSubmittedReturnsAtOnce) {
  RecordedWrites recorded;
  SettingsSaveThread thread([&recorded](const auto& path, const auto& text) { recorded.write(path, text); });
  thread.wait();
  EXPECT_TRUE(recorded.writes.empty());
}

} // namespace
} // namespace tvx
