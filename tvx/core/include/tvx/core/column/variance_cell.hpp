#pragma once

#include "tvx/core/column/cell.hpp"

namespace tvx {

// The activity a variance compares the row activity with: its counterpart
// in the storepoint of the comparison above or below the row's own in the
// layout (taken from the context's storepoints), in the storepoint created
// last before or first after the row's (ties: first in project order), or
// in the layout's baseline. Null when any of these is missing.
const Activity* variance_compared_activity(const Activity& activity, VarianceStorepoint storepoint,
                                           const CellContext& context);

// The variance cell: the difference of the row's value and the compared
// activity's value (cell_difference). When either side has no value, the
// row's own cell if both cells' texts (as they read with text) are equal
// (two equal placeholders, or both empty), else the empty cell. A field
// without variance gives the empty cell.
Cell variance_cell(const Variance& tag, const Activity& activity, const Activity& compared,
                   const CellContext& context, std::int32_t withText);

} // namespace tvx
