#pragma once

#include "tvx/convert/project_file/version_text.hpp"
#include "tvx/core/layout/network_layout.hpp"

#include <boost/uuid/uuid.hpp>

#include <functional>
#include <optional>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Storepoint;

// The row of each activity in a network layout.
using NetworkLines = NetworkLayout::LineMap;

// The activity an entry names, by the text of its "uuid" (files from 5.1 on)
// or of its "id"; none skips the entry.
using NetworkLineActivity = std::function<std::optional<boost::uuids::uuid>(bool by_uuid, std::string_view name)>;

// Replaces `lines` by the rows of the "network_lines" child of `parent`:
// entries without a readable line (logged), with the ID "-1" or naming no
// activity are skipped.
void read_network_lines(const tinyxml2::XMLElement& parent, FileFormatVersion version,
                        const NetworkLineActivity& activity_of, NetworkLines& lines);

// Replaces `lines` by the rows stored under the layout element. Files before
// 5.1 name activities by ID (resolved in the storepoint), later ones by UUID.
// Entries without a readable line or activity are skipped.
void load_network_lines(const tinyxml2::XMLElement& layout_element, FileFormatVersion version,
                        const Storepoint& storepoint, NetworkLines& lines);

} // namespace tvx
