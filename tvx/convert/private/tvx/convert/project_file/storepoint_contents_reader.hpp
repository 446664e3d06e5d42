#pragma once

#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/shared_load_maps.hpp"
#include "tvx/convert/project_file/version_text.hpp"

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Storepoint;

// Reads what a storepoint holds after its calendars, in the order each part
// needs the ones before: cost accounts, activity codes, activities,
// resources with their assignments, relationships, checker explanations.
// Every reader runs; false when any of them failed.
bool load_storepoint_contents(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version,
                              Storepoint& storepoint, SharedLoadMaps& maps, const FileProgress& progress);

} // namespace tvx
