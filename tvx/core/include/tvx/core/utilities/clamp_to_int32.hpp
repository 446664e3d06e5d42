#pragma once

// Narrowing of 64-bit counts that stops at the ends of the 32-bit range
// instead of wrapping: spans and indexes are stored in 32 bits, while the
// arithmetic that produces them runs in 64.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tvx {

constexpr std::int32_t clamp_to_int32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

} // namespace tvx
