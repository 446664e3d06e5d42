#pragma once

#include "tvx/core/column/column_data_tag.hpp"

#include <vector>

namespace tvx {

class Storepoint;

// What the grid allows for a column, fixed per field. Columns of another
// storepoint are never edited; variances and blank columns allow nothing.
bool is_editable_data_tag(const ColumnDataTag& tag);
bool is_clearable_data_tag(const ColumnDataTag& tag);
// The UUID and ID columns (also read in another storepoint).
bool is_identifier_data_tag(const ColumnDataTag& tag);
// Whether a variance of the field can be shown: durations, single dates,
// ordinals, costs, labor totals, floats and percents; every assignment
// field but Accrue At; no code or user-defined field.
bool supports_variance(const ActivityDataTag& tag);
// Every field except the next dates, periods, status flags, relationship
// lists and the storepoint; a column of another storepoint as its field.
bool is_sortable_data_tag(const ColumnDataTag& tag);

// The tags offered for columns, sort keys and exports, in the order the
// dialogs list them: 61 built-in fields; with a storepoint its codes, the
// thirteen assignment fields of each resource, the resource fields and
// its user-defined fields by name; Blank last.
std::vector<ColumnDataTag> selectable_data_tags(const Storepoint* storepoint);

} // namespace tvx
