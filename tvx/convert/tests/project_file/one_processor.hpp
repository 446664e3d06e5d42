#pragma once

// The calling thread held to one processor while the guard lives, for the
// paths a load takes only where it cannot run on a second one.

#include <sched.h>

namespace tvx::testing {

class OnOneProcessor {
public:
  OnOneProcessor() {
    CPU_ZERO(&before_);
    if (sched_getaffinity(0, sizeof before_, &before_) != 0) {
      return;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    held_ = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OnOneProcessor() {
    if (held_) {
      sched_setaffinity(0, sizeof before_, &before_);
    }
  }
  OnOneProcessor(const OnOneProcessor&) = delete;
  OnOneProcessor& operator=(const OnOneProcessor&) = delete;

  bool held() const { return held_; }

private:
  cpu_set_t before_;
  bool held_ = false;
};

} // namespace tvx::testing
