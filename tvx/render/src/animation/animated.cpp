/*
 * Moves a double or a date-time from its present value to a target, computing the value from the
 * animation clock whenever it is read. animateTo records the target, the scaled duration and the
 * start; value() interpolates and settles the state once the time is up, while isFinished only
 * looks. A start time left empty is filled in by the next value() call, so such an animation does
 * not begin until it is read.
 */
#include "tvx/render/animation/animated.hpp"

#include "tvx/render/animation/steady_clock.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace tvx {
namespace {

constexpr double ns_per_ms = 1'000'000.0;

// Date-times ease as microsecond counts from this epoch.
const DateTime& easing_epoch() {
  static const DateTime epoch(boost::gregorian::date(1900, 1, 1));
  return epoch;
}

double eased(EasingType easing, double elapsedMs, double start, double target, double durationMs) {
  return ease(easing, elapsedMs, start, target - start, durationMs);
}

DateTime eased(EasingType easing, double elapsedMs, const DateTime& start, const DateTime& target,
               double durationMs) {
  const std::int64_t b = (start - easing_epoch()).total_microseconds();
  const std::int64_t c = (target - start).total_microseconds();
  // The 64-bit counts select the integer overload of ease, which yields whole microseconds.
  return easing_epoch() + boost::posix_time::microseconds(ease(easing, elapsedMs, b, c, durationMs));
}

} // namespace

template <typename T>
void Animated<T>::animateTo(T target, std::int64_t durationNs, EasingType easing, AnimationStart start) {
  // Retargeting midway continues from the value reached so far. This has to come first, because
  // value() still needs the old target, start and duration.
  current_ = value();
  // Eased between equal ends the value never moves: settled now, so that no
  // frames are drawn for it.
  if (target == current_) {
    target_ = target;
    startTime_.reset();
    active_ = false;
    return;
  }
  const std::int64_t now = animation_now_ns();
  if (std::holds_alternative<StartNow>(start)) {
    startTime_ = now;
  } else if (const auto* after = std::get_if<StartAfter>(&start)) {
    // The delay is scaled like the duration: 200 ms at a scale of 0.5 starts 100 ms from now.
    startTime_ = now + static_cast<std::int64_t>(static_cast<double>(after->delayNs) * animation_duration_scale());
  } else {
    startTime_.reset();
  }
  target_ = target;
  duration_ = static_cast<std::int64_t>(static_cast<double>(durationNs) * animation_duration_scale());
  easing_ = easing;
  active_ = true;
}

template <typename T> T Animated<T>::value() {
  if (!active_) {
    return current_;
  }
  const std::int64_t now = animation_now_ns();
  if (!startTime_) {
    startTime_ = now;
  }
  if (now <= *startTime_) {
    return current_;
  }
  const std::int64_t elapsed = now - *startTime_;
  if (elapsed < duration_) {
    return eased(easing_, static_cast<double>(elapsed) / ns_per_ms, current_, target_,
                 static_cast<double>(duration_) / ns_per_ms);
  }
  // Later reads return the exact target without asking the clock, and the next animateTo starts
  // from it.
  current_ = target_;
  active_ = false;
  return target_;
}

template <typename T> bool Animated<T>::isFinished() const {
  if (!active_) {
    return true;
  }
  if (!startTime_) {
    return false;
  }
  // During a delay the difference is negative, which counts as unfinished for a duration of zero
  // or more.
  return animation_now_ns() - *startTime_ >= duration_;
}

// The templates are defined in this source file, so another value type needs its own instantiation
// here and an eased overload.
template class Animated<double>;
template class Animated<DateTime>;

} // namespace tvx
