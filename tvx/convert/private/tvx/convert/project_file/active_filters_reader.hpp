#pragma once

#include "tvx/convert/project_file/filter_resolvers.hpp"
#include "tvx/core/layout/filter_action.hpp"
#include "tvx/core/project/file_version.hpp"

#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Storepoint;

// The filters a layout applies, from the "visibility", "highlight_row" and
// "highlight_cells" children of the list element ("active_filters" or
// "quick_filters"), in document order; other children are skipped. An
// entry whose filter does not resolve is dropped ("Could not find filter for
// active filter. Dropping."). Columns of highlighted cells are column keys
// from 5.7 on and older column names (resolved in the storepoint) before.
std::vector<ActiveFilter> load_active_filters(const tinyxml2::XMLElement& list, FileFormatVersion version,
                                              const Storepoint* storepoint, const FilterResolver& resolve);

} // namespace tvx
