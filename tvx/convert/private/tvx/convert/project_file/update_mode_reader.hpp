#pragma once

#include "tvx/convert/project_file/shared_load_maps.hpp"
#include "tvx/core/project/file_version.hpp"

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class Project;

// The update in progress of files 0.26 to 5.1 (later files name the update
// storepoint in their settings): with the root's "update_mode" (older
// "updatemode") exactly "true", the current storepoint becomes the update
// storepoint and the snapshot taken when the update began ("update_storepoint",
// older "updatestorepoint", or "tempdataset" below 0.52) is added as a
// storepoint named "{} (snapshot at update start)" with a fresh UUID and a
// creation time 1 ms earlier. Always true.
bool load_update_mode(const tinyxml2::XMLElement& root, FileFormatVersion version, Project& project,
                      SharedLoadMaps& maps);

} // namespace tvx
