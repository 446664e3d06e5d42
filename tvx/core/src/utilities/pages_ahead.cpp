#include "tvx/core/utilities/pages_ahead.hpp"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>

namespace tvx {

int processor_count() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

bool several_processors() { return processor_count() > 1; }

namespace {

#ifdef MADV_POPULATE_WRITE

// Faulted in a step at a time from the front, where the owner writes
// first.
constexpr std::size_t fault_step = std::size_t{2} << 20;

struct Range {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
};

// The requests waiting, in a ring of fixed size: taking memory here would
// call the allocation functions that hand their own growth in.
class FaultingThread {
public:
  bool take(Range range) {
    const std::lock_guard lock(mutex_);
    if (!started_) {
      // A thread of its own, not a std::thread, whose state would be
      // allocated. A child forked meanwhile has no such thread: it starts
      // its own, and never finds the lock held by one it lacks.
      started_ = true;
      if (!atForkSet_) {
        atForkSet_ = pthread_atfork(&FaultingThread::beforeFork, &FaultingThread::afterForkInParent,
                                    &FaultingThread::afterForkInChild) == 0;
      }
      pthread_t thread{};
      if (!atForkSet_ || pthread_create(&thread, nullptr, &FaultingThread::run, this) != 0) {
        return false;
      }
      pthread_detach(thread);
    }
    if (count_ == waiting_.size()) {
      return false;
    }
    waiting_[(first_ + count_) % waiting_.size()] = range;
    ++count_;
    changed_.notify_one();
    return true;
  }

private:
  static void beforeFork();
  static void afterForkInParent();
  static void afterForkInChild();

  static void* run(void* self) {
    static_cast<FaultingThread*>(self)->faultAll();
    return nullptr;
  }

  [[noreturn]] void faultAll() {
    for (;;) {
      Range range;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return count_ != 0; });
        // A step of the first, whose rest waits behind the others: a
        // buffer handed in later does not wait for a long one's end.
        range = waiting_[first_];
        first_ = (first_ + 1) % waiting_.size();
        --count_;
        const std::uintptr_t end = std::min(range.end, range.begin + fault_step);
        if (end != range.end) {
          waiting_[(first_ + count_) % waiting_.size()] = Range{end, range.end};
          ++count_;
        }
        range.end = end;
      }
      // A range freed meanwhile is refused, and one taken again by another
      // buffer is only faulted in early.
      madvise(reinterpret_cast<void*>(range.begin), range.end - range.begin, MADV_POPULATE_WRITE);
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::array<Range, 64> waiting_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  bool started_ = false;
  bool atForkSet_ = false;
};

// Never destroyed: the thread may still wait on it while the process ends.
// Made in storage of its own, since the allocation functions call here.
FaultingThread& faulting_thread() {
  alignas(FaultingThread) static unsigned char storage[sizeof(FaultingThread)];
  static FaultingThread* const thread = new (storage) FaultingThread;
  return *thread;
}

void FaultingThread::beforeFork() { faulting_thread().mutex_.lock(); }

void FaultingThread::afterForkInParent() { faulting_thread().mutex_.unlock(); }

void FaultingThread::afterForkInChild() {
  FaultingThread& thread = faulting_thread();
  thread.count_ = 0;
  thread.started_ = false;
  // The parent's thread may have been waiting on it.
  new (&thread.changed_) std::condition_variable;
  thread.mutex_.unlock();
}

#endif

} // namespace

void fault_in_ahead([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  static const bool worth_it = several_processors();
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (address + page - 1) & ~(page - 1);
  const std::uintptr_t end = (address + size) & ~(page - 1);
  if (!worth_it || data == nullptr || end <= begin) {
    return;
  }
  faulting_thread().take(Range{begin, end});
#endif
}

} // namespace tvx
