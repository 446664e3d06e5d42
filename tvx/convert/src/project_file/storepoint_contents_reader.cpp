/*
 * Fills one storepoint from its XML element, section by section, in an order where later loaders
 * use what earlier ones stored. Field definitions come before activity codes, codes before
 * activities, and activities before resources and relationships. A failed section turns the result
 * false, yet the sections after it are still read.
 */
#include "tvx/convert/project_file/storepoint_contents_reader.hpp"

#include "tvx/convert/project_file/activities_reader.hpp"
#include "tvx/convert/project_file/code_libraries_reader.hpp"
#include "tvx/convert/project_file/relationships_reader.hpp"
#include "tvx/convert/project_file/resources_reader.hpp"
#include "tvx/convert/project_file/user_defined_fields_reader.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

bool load_storepoint_contents(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version,
                              Storepoint& storepoint, SharedLoadMaps& maps, const FileProgress& progress) {
  bool loaded = load_cost_accounts(storepoint_element, storepoint, maps);
  UserDefinedFieldLibrary activity_fields;
  UserDefinedFieldLibrary code_fields;
  UserDefinedFieldLibrary value_fields;
  loaded &= load_user_defined_library(storepoint_element, activity_fields);
  loaded &= load_codes_user_defined_library(storepoint_element, code_fields);
  loaded &= load_code_values_user_defined_library(storepoint_element, value_fields);
  // The code loader below takes its field libraries from the storepoint, so they must be moved in
  // first, whether or not they loaded completely.
  storepoint.replaceUserDefinedFields(std::move(activity_fields));
  storepoint.replaceCodeUserDefinedFields(std::move(code_fields));
  storepoint.replaceCodeValueUserDefinedFields(std::move(value_fields));
  std::vector<ActivityCode> codes;
  CodeValueRepairs repairs;
  const bool codes_loaded =
      load_activity_codes(storepoint_element, version, codes, storepoint.codeUserDefinedFields(),
                          storepoint.codeValueUserDefinedFields(), repairs);
  // After a failure the storepoint keeps the codes it already had, and the activities are read
  // against those.
  if (codes_loaded) {
    storepoint.replaceActivityCodes(std::move(codes));
  }
  loaded &= codes_loaded;
  // The &= operator does not short-circuit, so this call runs even when loaded is already false.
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
