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

} // namespace tvx
