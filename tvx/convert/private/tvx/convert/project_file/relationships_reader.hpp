#pragma once

#include "tvx/convert/project_file/activity_lookup.hpp"
#include "tvx/convert/project_file/version_text.hpp"
#include "tvx/core/relationship/relationship.hpp"

#include <optional>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Storepoint;

// Reads the relationships of a storepoint element into the storepoint. False
// ("<relationships> not loaded") only for files before 0.25. A relationship
// that cannot be read, or whose type the two activities allow in no form,
// is dropped (logged).
bool load_relationships(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version,
                        Storepoint& storepoint);

// One relationship element; none when an activity is unknown or the type is
// missing or unknown.
std::optional<Relationship> load_relationship(const tinyxml2::XMLElement& element, FileFormatVersion version,
                                              const ActivityById& find_activity);

// Reads the schedule checker's explanations of a storepoint element into its
// checker; always true.
bool load_cpm_checker_explanations(const tinyxml2::XMLElement& storepoint_element, Storepoint& storepoint);

} // namespace tvx
