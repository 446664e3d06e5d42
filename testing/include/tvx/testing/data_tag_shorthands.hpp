#pragma once

// The column and filter tags of an activity's own field, for test tables.

#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/filter/criteria_data_tag.hpp"

namespace tvx::testing {

inline ColumnDataTag plain(ActivityDataTarget target) { return ColumnDataTag{ActivityDataTag{target}}; }
inline CriteriaDataTag field(ActivityDataTarget target) { return CriteriaDataTag{ActivityDataTag{target}}; }

} // namespace tvx::testing
