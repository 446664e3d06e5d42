/*
 * Provides the dialog-backed source of relationship edits: the returned callable shows a modal
 * dialog for the selected relationships and hands back its changes and deletions, or nullopt when
 * it closes without OK.
 */
#include "tvx/app/view/edit_relationships_source.hpp"

#include "tvx/ui/wx/dialogs/edit_relationships.hpp"

namespace tvx::app {

EditRelationshipsSource toolkit_edit_relationships_source() {
  return [](wxWindow* parent, Project&, Layout&,
            const std::vector<Relationship>& selected) -> std::optional<EditRelationshipsAnswer> {
    ui::wx::EditRelationships dialog(selected, parent, wxASCII_STR("Edit Relationships"));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return EditRelationshipsAnswer{dialog.getRelationshipChanges(), dialog.deletedRelationships()};
  };
}

} // namespace tvx::app
