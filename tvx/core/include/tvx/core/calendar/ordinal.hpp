#pragma once

#include "tvx/core/time/base_unit.hpp"

#include <compare>
#include <cstdint>

namespace tvx {

// The index of a unit counted from a calendar's origin (or another reference
// date), in a base unit.
struct Ordinal {
  std::int32_t count = 0;
  BaseUnit unit = BaseUnit::Days;

  friend constexpr bool operator==(const Ordinal&, const Ordinal&) = default;
  friend constexpr auto operator<=>(const Ordinal&, const Ordinal&) = default;
};

// The number of a working unit among the working units of a calendar, in a
// base unit.
struct WorkingOrdinal {
  std::int32_t count = 0;
  BaseUnit unit = BaseUnit::Days;

  friend constexpr bool operator==(const WorkingOrdinal&, const WorkingOrdinal&) = default;
  friend constexpr auto operator<=>(const WorkingOrdinal&, const WorkingOrdinal&) = default;
};

} // namespace tvx
