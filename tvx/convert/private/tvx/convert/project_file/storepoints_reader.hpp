#pragma once

#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/shared_load_maps.hpp"
#include "tvx/convert/project_file/version_text.hpp"

#include <memory>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

// Reads every storepoint of the project element into the project. False when
// the section could not be read (files before 0.25) or a storepoint was
// dropped (each drop is logged with the storepoint's name).
bool load_storepoints(const tinyxml2::XMLElement& project_element, Project& project, FileFormatVersion version,
                      SharedLoadMaps& maps, const FileProgress& progress);

// Reads one storepoint element; null when the storepoint must be dropped
// (logged). The caller adds it to the project.
std::unique_ptr<Storepoint> load_storepoint(const tinyxml2::XMLElement& element, Project& project,
                                            FileFormatVersion version, SharedLoadMaps& maps,
                                            const FileProgress& progress);

} // namespace tvx
