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

namespace {

// The Edit commands a focused field takes, with what each does to it.
struct FieldEdit {
  int command;
  void (*apply)(wxTextEntry&);
};

const FieldEdit field_edits[] = {
    {cmd::EditCut, [](wxTextEntry& entry) { entry.Cut(); }},
    {cmd::EditCopy, [](wxTextEntry& entry) { entry.Copy(); }},
    {cmd::EditPaste, [](wxTextEntry& entry) { entry.Paste(); }},
    {cmd::EditDelete, [](wxTextEntry& entry) { delete_in_text_entry(entry); }},
    {cmd::EditSelectAll, [](wxTextEntry& entry) { entry.SelectAll(); }},
    {cmd::EditUndo, [](wxTextEntry& entry) { entry.Undo(); }},
    {cmd::EditRedo, [](wxTextEntry& entry) { entry.Redo(); }},
};

} // namespace

bool edit_in_focused_text_entry(int command_id) {
  const FieldEdit* edit = nullptr;
  for (const FieldEdit& each : field_edits) {
    if (each.command == command_id) edit = &each;
  }
  if (edit == nullptr) {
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
  edit->apply(*entry);
  return true;
}

} // namespace tvx::app
