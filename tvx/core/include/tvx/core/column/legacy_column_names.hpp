#pragma once

#include "tvx/core/column/column_data_tag.hpp"

#include <optional>
#include <string_view>

namespace tvx {

class ActivityCode;
class ResourceLibrary;
class Storepoint;

// The column tags of the names older project files gave columns, sort keys
// and filter operands. Matching is exact and case-sensitive on the whole
// name; nothing in the model changes.

// The oldest column ids ("ID", "Constraint", "Percent Complete", "Task
// Notes", "Activity Code" for the given code, "Resource {name} Total
// Allocation" and "Resource {name} Daily Allocation"); any other name is
// logged as an error and gives nothing.
std::optional<ColumnDataTag> createColumnFromLegacyString(std::string_view name, const ActivityCode* code,
                                                          const ResourceLibrary& resources);

// The names of files from version 3.7 on: most display names, a few older
// spellings ("ID", "UUID", "Task Notes", "Original Labor Units" ...),
// "Activity Code {name}", "Resource {name} {field}" and "User Defined
// {name}" looked up in the storepoint (none without one), and "{name}
// Variance Ascending" or "Descending" for variances against the comparison
// above or below. Silent: nothing for any other name.
std::optional<ColumnDataTag> column_tag_from_legacy_name(std::string_view name, const Storepoint* storepoint);

} // namespace tvx
