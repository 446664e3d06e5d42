#pragma once

#include "tvx/convert/project_file/activity_lookup.hpp"
#include "tvx/convert/project_file/shared_load_maps.hpp"
#include "tvx/convert/project_file/version_text.hpp"

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class ResourceLibrary;

// Reads the resources of a storepoint element and their assignments into the
// library; always true (files before 0.50 hold no resources). Resources
// without a "uuid" share one UUID per name across the file's storepoints. A
// number in the wrong form throws (the file is damaged).
bool load_resources(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version, ResourceLibrary& library,
                    const ActivityById& find_activity, SharedLoadMaps& maps);

} // namespace tvx
