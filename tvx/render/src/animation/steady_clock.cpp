#include "tvx/render/animation/steady_clock.hpp"

#include "tvx/core/utilities/monotonic_clock.hpp"

#include <utility>

namespace tvx {
namespace {

// Animations run on the GUI thread only, so the source needs no lock.
std::function<std::int64_t()>& time_source() {
  static std::function<std::int64_t()> source;
  return source;
}

} // namespace

std::int64_t animation_now_ns() {
  const auto& source = time_source();
  return source ? source() : monotonic_ns();
}

std::function<std::int64_t()> set_animation_time_source(std::function<std::int64_t()> source) {
  return std::exchange(time_source(), std::move(source));
}

} // namespace tvx
