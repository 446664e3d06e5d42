#pragma once

// The cost-account tree and the activity-code library of a storepoint, read
// before its activities, which refer to both.

#include "tvx/convert/project_file/shared_load_maps.hpp"
#include "tvx/convert/project_file/version_text.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include <boost/uuid/uuid.hpp>

#include <map>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Storepoint;

// Code values whose UUID repeated one read before (code UUID, value UUID as
// written) and the UUID each was given, for the activities that assign them.
using CodeValueRepairs = std::map<std::pair<boost::uuids::uuid, boost::uuids::uuid>, boost::uuids::uuid>;

// Replaces the storepoint's cost-account tree by the stored one (the nested
// form, or the numbered list of old files, whose numbers go into the shared
// map). A storepoint without one keeps its default tree; accounts of the old
// list whose parents form a cycle are left out (logged). Always true.
bool load_cost_accounts(const tinyxml2::XMLElement& storepoint_element, Storepoint& storepoint,
                        SharedLoadMaps& maps);

// The activity codes of a storepoint element, every code, none value and
// value with its own UUID (repeats are renumbered, logged and recorded in
// `repairs`), with the user-defined values of the codes (fields of
// `code_fields`) and of their values (fields of `value_fields`). False
// ("<activity_codes> not loaded") for files before 0.25.
bool load_activity_codes(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version,
                         std::vector<ActivityCode>& codes, const UserDefinedFieldLibrary& code_fields,
                         const UserDefinedFieldLibrary& value_fields, CodeValueRepairs& repairs);

} // namespace tvx
