#pragma once

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/file_version.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Storepoint;

// The settings only a Gantt layout has, from its layout element: columns,
// rows, sort columns, comparisons with their matching and row formatting,
// and the rolled-up groups. Older column names are resolved in the
// storepoint. A "custom_row_size" that is no integer throws
// attribute_conversion_error.
void load_layout_gantt(GanttLayout& layout, const tinyxml2::XMLElement& element, FileFormatVersion version,
                       const Storepoint* storepoint);

// The "sort_column" children of a "sort" element, in order: column keys from
// 5.7 on, older column names (resolved in the storepoint) before; columns
// that do not read are skipped (logged). When there were children and none
// read, the Id column ascending.
std::vector<SortColumn> read_sort_columns(const tinyxml2::XMLElement& sort, FileFormatVersion version,
                                          const Storepoint* storepoint);

// 1 (by activity ID) for exactly "ID", 0 (by UUID) for every other text.
std::int32_t match_by_from_str(std::string_view text);

} // namespace tvx
