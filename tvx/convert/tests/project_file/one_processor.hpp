#pragma once

// The calling thread held to its first processors while the guard lives,
// for the paths a load takes only on so many: one, where it cannot run on a
// second, or a few, where it runs threads beside the reader's.

#include <sched.h>

namespace tvx::testing {

class OnProcessors {
public:
  // Held only where the thread may run on at least `count` processors.
  explicit OnProcessors(int count) {
    CPU_ZERO(&before_);
    if (sched_getaffinity(0, sizeof before_, &before_) != 0 || CPU_COUNT(&before_) < count) {
      return;
    }
    cpu_set_t first;
    CPU_ZERO(&first);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &first);
        ++taken;
      }
    }
    held_ = sched_setaffinity(0, sizeof first, &first) == 0;
  }
  ~OnProcessors() {
    if (held_) {
      sched_setaffinity(0, sizeof before_, &before_);
    }
  }
  OnProcessors(const OnProcessors&) = delete;
  OnProcessors& operator=(const OnProcessors&) = delete;

  bool held() const { return held_; }

private:
  cpu_set_t before_;
  bool held_ = false;
};

class OnOneProcessor : public OnProcessors {
public:
  OnOneProcessor() : OnProcessors(1) {}
};

} // namespace tvx::testing
