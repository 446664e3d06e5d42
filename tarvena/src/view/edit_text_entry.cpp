#include "tvx/app/view/edit_text_entry.hpp"

#include "tvx/app/menu/command_id.hpp"

#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/window.h>

namespace tvx::app {

wxTextEntry* focused_text_entry() {
  wxWindow* focus = wxWindow::FindFocus();
  // A combo's or search field's entry may hold the focus as its child.
  wxWindow* parent = focus != nullptr && !focus->IsTopLevel() ? focus->GetParent() : nullptr;
  for (wxWindow* window : {focus, parent}) {
    if (auto* entry = dynamic_cast<wxTextEntry*>(window)) {
      return entry->IsEditable() ? entry : nullptr;
    }
  }
  return nullptr;
}

void delete_in_text_entry(wxTextEntry& entry) {
  long from = 0;
  long to = 0;
  entry.GetSelection(&from, &to);
  wxString text = entry.GetValue();
  if (from == to) {
    from = entry.GetInsertionPoint();
    to = from < static_cast<long>(text.length()) ? from + 1 : from;
  }
  if (from < to) {
    text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    entry.ChangeValue(text);
  }
  entry.SetInsertionPoint(from);
  if (auto* window = dynamic_cast<wxWindow*>(&entry)) {
    wxCommandEvent updated(wxEVT_TEXT, window->GetId());
    updated.SetEventObject(window);
    updated.SetString(text);
    window->GetEventHandler()->ProcessEvent(updated);
  }
}

bool edit_in_focused_text_entry(int command_id) {
  switch (command_id) {
  case cmd::EditCut:
  case cmd::EditCopy:
  case cmd::EditPaste:
  case cmd::EditDelete:
  case cmd::EditSelectAll:
  case cmd::EditUndo:
  case cmd::EditRedo:
    break;
  default:
    return false;
  }
  wxTextEntry* entry = focused_text_entry();
  if (entry == nullptr) {
    return false;
  }
  if ((command_id == cmd::EditUndo && !entry->CanUndo()) || (command_id == cmd::EditRedo && !entry->CanRedo())) {
    // A field that cannot undo its own typing leaves the project's undo to
    // the project, unless it holds typing not yet entered, which undoing a
    // project edit under it would throw away.
    const auto* text = dynamic_cast<const wxTextCtrl*>(entry);
    return text != nullptr && text->IsModified();
  }
  switch (command_id) {
  case cmd::EditCut:
    entry->Cut();
    break;
  case cmd::EditCopy:
    entry->Copy();
    break;
  case cmd::EditPaste:
    entry->Paste();
    break;
  case cmd::EditDelete:
    delete_in_text_entry(*entry);
    break;
  case cmd::EditSelectAll:
    entry->SelectAll();
    break;
  case cmd::EditUndo:
    entry->Undo();
    break;
  case cmd::EditRedo:
    entry->Redo();
    break;
  default:
    break;
  }
  return true;
}

} // namespace tvx::app
