#pragma once

#include "tvx/core/column/column_data_tag.hpp"

#include <optional>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Storepoint;

// The element's "data" attribute read as column_tag_from_legacy_name reads
// a column name; nothing without one.
std::optional<ColumnDataTag> legacy_column_tag_from_element(const tinyxml2::XMLElement& element,
                                                            const Storepoint* storepoint);

} // namespace tvx
