#pragma once

#include <cstdint>

namespace tvx {

// The unit a span counts in. No other value is valid.
enum class BaseUnit : std::uint8_t {
  Seconds = 0,
  Minutes = 1,
  Hours = 2,
  Days = 3,
  Weeks = 4,
  Months = 5,
  Years = 6,
};

inline constexpr int base_unit_count = 7;

constexpr bool is_valid_base_unit(BaseUnit unit) {
  return static_cast<std::uint8_t>(unit) < base_unit_count;
}

} // namespace tvx
