#pragma once

#include "tvx/core/project/layout_set.hpp"

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class Project;

// A set named "Default" with a fresh UUID that shows every layout of the
// project, in the project's order.
LayoutSet default_layout_set(const Project& project);

// The project reader's layout sets step (after the layouts): the sets of
// the root's "layout_sets" element in document order and its "active" one.
// A set needs a non-nil UUID and a name (an empty one too); a set without
// readable layouts is kept empty. Without any set read, the default set.
// Logs what it leaves out; always true.
bool load_layout_sets(const tinyxml2::XMLElement& root, Project& project);

} // namespace tvx
