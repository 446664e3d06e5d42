#pragma once

#include "tvx/core/project/file_version.hpp"

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class NetworkLayout;
class Storepoint;

// The settings only a network layout has, from its layout element: the line
// height, the activity lines (files before 5.1 name activities by ID, found
// in the storepoint), the start and finish node dates and the code display
// flags. A "network_line_height" that is no integer throws
// attribute_conversion_error.
void load_layout_network(NetworkLayout& layout, const tinyxml2::XMLElement& element, FileFormatVersion version,
                         const Storepoint* storepoint);

} // namespace tvx
