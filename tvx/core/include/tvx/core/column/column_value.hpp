#pragma once

#include "tvx/core/column/cell.hpp"

#include <optional>

namespace tvx {

// The value of the column's cell for the activity, exactly as cell_value
// gives it without text, read without making the cell (no text, alignment
// or style): what group folds and sort keys need of each activity.
std::optional<ActivityData> column_value(const ColumnDataTag& tag, const Activity& activity,
                                         const CellContext& context);

} // namespace tvx
