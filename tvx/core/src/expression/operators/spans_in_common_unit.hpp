#pragma once

#include "tvx/core/time/span.hpp"
#include "tvx/core/time/ticks.hpp"

#include <cstdint>
#include <optional>

namespace tvx::operators {

// Two span counts brought to one unit. Counts are 64-bit: a 32-bit count of
// weeks in seconds still fits.
struct SpansInCommonUnit {
  std::int64_t left = 0;
  std::int64_t right = 0;
  BaseUnit unit = BaseUnit::Days;
};

// Spans of one unit keep it; spans of two fixed-length units (seconds to
// weeks) are counted in the smaller one, by elapsed time (a week is 7 days, a
// day 24 hours). Months or years beside another unit have no common unit.
inline std::optional<SpansInCommonUnit> in_common_unit(BaseSpan left, BaseSpan right) {
  if (left.unit == right.unit) {
    return SpansInCommonUnit{left.count, right.count, left.unit};
  }
  const std::optional<std::int64_t> left_ticks = unit_ticks(left.unit);
  const std::optional<std::int64_t> right_ticks = unit_ticks(right.unit);
  if (!left_ticks || !right_ticks) {
    return std::nullopt;
  }
  if (*left_ticks > *right_ticks) {
    return SpansInCommonUnit{left.count * (*left_ticks / *right_ticks), right.count, right.unit};
  }
  return SpansInCommonUnit{left.count, right.count * (*right_ticks / *left_ticks), left.unit};
}

} // namespace tvx::operators
