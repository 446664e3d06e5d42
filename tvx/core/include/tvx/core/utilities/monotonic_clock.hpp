#pragma once

#include <chrono>
#include <cstdint>

namespace tvx {

// Nanoseconds of a steady monotonic clock, for timing work; only differences
// of two readings mean anything.
inline std::int64_t monotonic_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Whole milliseconds since an earlier reading, truncated toward zero.
inline std::int64_t milliseconds_since(std::int64_t start_ns) { return (monotonic_ns() - start_ns) / 1'000'000; }

} // namespace tvx
