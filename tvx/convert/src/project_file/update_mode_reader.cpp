/*
 * Puts the project back into update mode when the file was saved in it. load_update_mode marks the
 * current storepoint as the one being updated, then adds the stored snapshot as a further
 * storepoint. The project's current storepoint must already be loaded, or nothing happens. Each
 * return gives true, so a file with no snapshot still loads.
 */
#include "tvx/convert/project_file/update_mode_reader.hpp"

#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/storepoints_reader.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <fmt/core.h>
#include <tinyxml2.h>

namespace tvx {

bool load_update_mode(const tinyxml2::XMLElement& root, FileFormatVersion version, Project& project,
                      SharedLoadMaps& maps) {
  if (version < FileFormatVersion{0, 26} || version > FileFormatVersion{5, 1}) {
    return true;
  }
  if (attribute_or_legacy(root, tqd::update_mode, tqd::updatemode) != "true") {
    return true;
  }
  Storepoint* current = project.currentStorepoint();
  if (!current) {
    return true;
  }
  // Set before the snapshot is looked for, so update mode holds even when none is found.
  project.setUpdateStorepoint(current->getUuid());
  const tinyxml2::XMLElement* snapshot = version < FileFormatVersion{0, 52}
                                             ? root.FirstChildElement(tqd::tempdataset)
                                             : child_or_legacy(root, tqd::update_storepoint, tqd::updatestorepoint);
  if (!snapshot) {
    return true;
  }
  // The snapshot's progress is not shown: it is not one of the storepoints
  // the progress dialog counts.
  std::unique_ptr<Storepoint> storepoint =
      load_storepoint(*snapshot, project, version, maps, [](double, std::string_view) {});
  if (!storepoint) {
    return true;
  }
  storepoint->setName(fmt::format("{} (snapshot at update start)", storepoint->getName()));
  // A new UUID replaces whatever the snapshot brought, so it cannot clash with a storepoint
  // already in the project.
  storepoint->setUuid(generate_uuid());
  // Special times, such as not-a-date-time, have no earlier millisecond. An ordinary 10:00:00.000
  // becomes 09:59:59.999, ahead of a storepoint created at the same instant.
  if (!storepoint->getCreationTime().is_special()) {
    storepoint->setCreationTime(storepoint->getCreationTime() - boost::posix_time::milliseconds(1));
  }
  project.addStorepoint(std::move(storepoint));
  return true;
}

} // namespace tvx
