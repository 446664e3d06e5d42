/*
 * Supplies the time that animations run on, in nanoseconds, and the factor applied to their
 * lengths. Both live in function-local statics, and each setter returns the previous setting so
 * that a caller can restore it. An empty source means the monotonic clock.
 */
#include "tvx/render/animation/steady_clock.hpp"

#include "tvx/core/utilities/monotonic_clock.hpp"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace tvx {
namespace {

// Animations run on the GUI thread only, so the source needs no lock.
std::function<std::int64_t()>& time_source() {
  static std::function<std::int64_t()> source;
  return source;
}

// Zero is allowed and makes scaled durations zero; a negative, infinite or NaN scale becomes 1.
double usable_duration_scale(double scale) { return std::isfinite(scale) && scale >= 0.0 ? scale : 1.0; }

double& duration_scale() {
  // The environment is read once, on first use, even if that use is the setter.
  static double scale = [] {
    const char* const text = std::getenv("TVX_ANIMATION_DURATION_SCALE");
    if (text == nullptr || *text == '\0') {
      return 1.0;
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Trailing characters void the whole text, so "0.5x" gives 1.
    return *end == '\0' ? usable_duration_scale(value) : 1.0;
  }();
  return scale;
}

} // namespace

double animation_duration_scale() { return duration_scale(); }

double set_animation_duration_scale(double scale) {
  return std::exchange(duration_scale(), usable_duration_scale(scale));
}

std::int64_t animation_now_ns() {
  const auto& source = time_source();
  return source ? source() : monotonic_ns();
}

std::function<std::int64_t()> set_animation_time_source(std::function<std::int64_t()> source) {
  return std::exchange(time_source(), std::move(source));
}

} // namespace tvx
