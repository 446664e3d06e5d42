#pragma once

#include <cstdint>
#include <functional>

namespace tvx {

// Nanoseconds of the steady clock that animations read. Tests replace the
// source with one they move by hand; only differences of readings mean
// anything.
std::int64_t animation_now_ns();

// Installs a time source (an empty function restores the steady clock) and
// returns the one that was in place.
std::function<std::int64_t()> set_animation_time_source(std::function<std::int64_t()> source);

// The factor every animation's duration is multiplied by when it starts: 1,
// or the value of TVX_ANIMATION_DURATION_SCALE (a number of at least 0) when
// that is set. At 0 an animation is at its target on its next read, so
// window tests see final values on the next paint.
double animation_duration_scale();
// Sets the factor (negative or non-finite values count as 1) and returns
// the one that was in place.
double set_animation_duration_scale(double scale);

} // namespace tvx
