#pragma once

// A value that moves to a target along an easing curve over a duration of
// the animation clock: scroll offsets, zoom factors and dragged positions.

#include "tvx/core/time/span.hpp"
#include "tvx/render/animation/easing.hpp"

#include <cstdint>
#include <optional>
#include <variant>

namespace tvx {

struct StartNow {};
// Starts this many nanoseconds after the call.
struct StartAfter {
  std::int64_t delayNs = 0;
};
// Starts at the first read of the value after the call.
struct StartOnFirstRead {};

using AnimationStart = std::variant<StartNow, StartAfter, StartOnFirstRead>;

// Instantiated for double and for DateTime.
template <typename T> class Animated {
public:
  explicit Animated(T initial = T()) : current_(initial), target_(initial) {}

  // Starts a new animation from the value shown now; one to the value shown
  // now is settled at once (inactive), as nothing would move.
  void animateTo(T target, std::int64_t durationNs, EasingType easing, AnimationStart start = StartNow{});

  // The value now: eased while running, the target once the duration has
  // elapsed (which settles the animation). A pending start on first read
  // starts here.
  T value();

  // Inactive, or started and its duration elapsed. Changes nothing.
  bool isFinished() const;

  // The value the animation ends at.
  T finalValue() const { return active_ ? target_ : current_; }

  bool isActive() const { return active_; }

private:
  T current_;
  std::optional<std::int64_t> startTime_;
  T target_;
  std::int64_t duration_ = 0;
  EasingType easing_ = EasingType::Linear;
  bool active_ = false;
};

extern template class Animated<double>;
extern template class Animated<DateTime>;

} // namespace tvx
