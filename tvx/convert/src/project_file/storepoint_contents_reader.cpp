#include "tvx/convert/project_file/storepoint_contents_reader.hpp"

#include "tvx/convert/project_file/activities_reader.hpp"
#include "tvx/convert/project_file/code_libraries_reader.hpp"
#include "tvx/convert/project_file/relationships_reader.hpp"
#include "tvx/convert/project_file/resources_reader.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

bool load_storepoint_contents(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version,
                              Storepoint& storepoint, SharedLoadMaps& maps, const ProjectLoadProgress& progress) {
  // The user-defined field libraries and values are not read yet: their
  // sections are skipped.
  bool loaded = load_cost_accounts(storepoint_element, storepoint, maps);
  std::vector<ActivityCode> codes;
  CodeValueRepairs repairs;
  const bool codes_loaded = load_activity_codes(storepoint_element, version, codes, repairs);
  if (codes_loaded) {
    storepoint.replaceActivityCodes(std::move(codes));
  }
  loaded &= codes_loaded;
  loaded &= load_activities(storepoint_element, version, storepoint, progress, maps, repairs);
  loaded &= load_resources(
      storepoint_element, version, storepoint.resources(),
      [&storepoint](std::string_view id) { return storepoint.findActivityById(id); }, maps);
  loaded &= load_relationships(storepoint_element, version, storepoint);
  if (version >= FileFormatVersion{0, 23}) {
    loaded &= load_cpm_checker_explanations(storepoint_element, storepoint);
  }
  return loaded;
}

} // namespace tvx
