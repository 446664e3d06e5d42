#pragma once

// Where the relationship menu's "Edit Relationships..." gets its answer:
// the application plugs the relationship editing dialog in at start-up.
// Without one the command only logs that it is not available.

#include "tvx/core/relationship/relationship.hpp"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class wxWindow;

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::app {

// The dialog's edits: (old, new) pairs and the relationships to delete.
struct EditRelationshipsAnswer {
  std::vector<std::pair<Relationship, Relationship>> replacements;
  std::vector<Relationship> deletions;
};

// Asked with the frame, the project, the active layout and the selected
// relationships; none when cancelled.
using EditRelationshipsSource = std::function<std::optional<EditRelationshipsAnswer>(
    wxWindow* parent, Project& project, Layout& layout, const std::vector<Relationship>& selected)>;

void set_edit_relationships_source(EditRelationshipsSource source);

// The "Edit Relationships" dialog over the selected relationships.
EditRelationshipsSource toolkit_edit_relationships_source();

} // namespace tvx::app
