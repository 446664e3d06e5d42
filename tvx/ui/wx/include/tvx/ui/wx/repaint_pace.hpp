#pragma once

// How often a progress display of a long operation on the GUI thread may
// repaint and let the toolkit run: at most once an interval (by default a
// twentieth of a second), the first time at once. A report in between is
// not shown when it comes: showing costs a repaint of the display and a
// pass of the event loop, which a reader that reports per row would pay
// for every row.

#include "tvx/core/utilities/monotonic_clock.hpp"

#include <cstdint>
#include <functional>
#include <utility>

namespace tvx::ui::wx {

class RepaintPace {
public:
  // Nanoseconds of a steady clock; tests pass one they move by hand.
  using SteadyClock = std::function<std::int64_t()>;

  static constexpr std::int64_t default_interval_ns = 50'000'000;

  explicit RepaintPace(std::int64_t interval_ns = default_interval_ns, SteadyClock clock = {})
      : interval_ns_(interval_ns), clock_(clock ? std::move(clock) : SteadyClock(&monotonic_ns)),
        // Just over the interval ago, so that the first is due even on a
        // clock that has not moved since.
        last_(clock_() - interval_ns_ - 1) {}

  // True when more than the interval has passed since it last answered
  // true; the interval then starts again.
  bool due() {
    const std::int64_t now = clock_();
    if (now - last_ <= interval_ns_) {
      return false;
    }
    last_ = now;
    return true;
  }

private:
  std::int64_t interval_ns_;
  SteadyClock clock_;
  std::int64_t last_;
};

} // namespace tvx::ui::wx
