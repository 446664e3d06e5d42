/*
 * Lets wxCommandProcessor rewrite the Undo and Redo entries only when a label or enabled state
 * differs from what the processor would set, leaving an up-to-date menu untouched.
 */
#include "tvx/app/edit_menu_command_processor.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

bool item_shows(const wxMenu& menu, int id, const wxString& label, bool enabled) {
  const wxMenuItem* item = menu.FindItem(id);
  // A missing item counts as a difference.
  return item != nullptr && item->GetItemLabel() == label && item->IsEnabled() == enabled;
}

} // namespace

void EditMenuCommandProcessor::SetMenuStrings() {
  const wxMenu* menu = GetEditMenu();
  if (menu != nullptr && item_shows(*menu, wxID_UNDO, GetUndoMenuLabel(), CanUndo()) &&
      item_shows(*menu, wxID_REDO, GetRedoMenuLabel(), CanRedo())) {
    return;
  }
  wxCommandProcessor::SetMenuStrings();
}

} // namespace tvx::app
