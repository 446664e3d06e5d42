#pragma once

// A graph's values are doubles; their texts follow the kind of the quantity
// the graph shows.

#include "tvx/core/activity_data/activity_data.hpp"

#include <cstddef>
#include <optional>

namespace tvx::render {

// The index of the activity data alternative the values of an axis share:
// 7 (spans) and 11 (money) are written as such; any other kind, or none
// when the elements of an axis disagree, gives plain numbers.
using AxisValueKind = std::optional<std::size_t>;

inline constexpr std::size_t axis_kind_span = 7;
inline constexpr std::size_t axis_kind_currency = 11;

// The value as a datum of the kind: whole days (truncated, held at the
// 32-bit ends) for spans, thousandths (rounded, held at the 64-bit ends)
// for money, the double itself otherwise.
ActivityData graph_value_as_kind(double value, const AxisValueKind& kind);

} // namespace tvx::render
