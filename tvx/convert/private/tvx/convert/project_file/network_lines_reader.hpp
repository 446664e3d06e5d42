#pragma once

#include "tvx/convert/project_file/version_text.hpp"
#include "tvx/core/layout/network_layout.hpp"

#include <boost/uuid/uuid.hpp>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Storepoint;

// The row of each activity in a network layout.
using NetworkLines = NetworkLayout::LineMap;

// Replaces `lines` by the rows stored under the layout element. Files before
// 5.1 name activities by ID (resolved in the storepoint), later ones by UUID.
// Entries without a readable line or activity are skipped.
void load_network_lines(const tinyxml2::XMLElement& layout_element, FileFormatVersion version,
                        const Storepoint& storepoint, NetworkLines& lines);

} // namespace tvx
