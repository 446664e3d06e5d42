/*
 * Wraps a plain graph number in the activity data type of its axis kind: whole days, currency or
 * the number itself.
 */
#include "tvx/render/graph/graph_value.hpp"

#include "tvx/core/values/currency.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tvx::render {

ActivityData graph_value_as_kind(double value, const AxisValueKind& kind) {
  if (kind == axis_kind_span) {
    const double days = std::trunc(value);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Converting an out-of-range double is undefined, hence the clamp; NaN becomes 0. 2.9 gives 2
    // days and -2.9 gives -2.
    const auto count = std::isnan(days) ? 0 : static_cast<std::int32_t>(std::clamp(days, lowest, highest));
    return BaseSpan{count, BaseUnit::Days};
  }
  if (kind == axis_kind_currency) {
    return currency_from_double(value);
  }
  return value;
}

} // namespace tvx::render
