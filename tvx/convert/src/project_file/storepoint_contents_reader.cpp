#include "tvx/convert/project_file/storepoint_contents_reader.hpp"

#include "tvx/convert/project_file/activities_reader.hpp"
#include "tvx/convert/project_file/relationships_reader.hpp"
#include "tvx/convert/project_file/resources_reader.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

bool load_storepoint_contents(const tinyxml2::XMLElement& storepoint_element, WrittenVersion version,
                              Storepoint& storepoint, SharedLoadMaps& maps, const ProjectLoadProgress& progress) {
  // Cost accounts, the user-defined field libraries and activity codes are
  // not read yet: their sections are skipped, and activities keep their
  // cost-account UUIDs as written.
  bool loaded = load_activities(storepoint_element, version, storepoint, progress, maps);
  loaded &= load_resources(
      storepoint_element, version, storepoint.resources(),
      [&storepoint](std::string_view id) { return storepoint.findActivityById(id); }, maps);
  loaded &= load_relationships(storepoint_element, version, storepoint);
  if (version >= WrittenVersion{0, 23}) {
    loaded &= load_cpm_checker_explanations(storepoint_element, storepoint);
  }
  return loaded;
}

} // namespace tvx
