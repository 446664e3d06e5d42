#pragma once

// Log texts of maps from UUID to UUID.

#include "tvx/core/activity_code/code_assignment.hpp"

#include <boost/uuid/uuid.hpp>

#include <string>

namespace tvx::app {

// "{key} => {value}".
std::string uuid_pair_text(const boost::uuids::uuid& key, const boost::uuids::uuid& value);
// Every entry as uuid_pair_text, joined by ", ", in the map's order; empty
// for an empty map.
std::string uuid_map_text(const CodeAssignmentMap& map);

} // namespace tvx::app
