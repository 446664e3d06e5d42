/*
 * Shows the notes of the selected activity in a pane with Save and Discard buttons. A change of
 * the selection goes through TaskNotesState, which decides whether the pane is usable and keeps
 * the loaded text. From then on the edited text is compared with that loaded text to switch the
 * buttons, and Discard puts it back.
 */
#include "tvx/ui/wx/dialogs/task_notes.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {

const std::string& TaskNotesState::sync(const ActivitySelection& selection) {
  const Activity* focused = selection.focused();
  // The focused activity can lie outside the selection, so one selected activity alone is not
  // enough: it must be the focused one.
  enabled_ = selection.size() == 1 && focused != nullptr && selection.contains(focused);
  // A copy, so Discard can return to it whatever happens to the activity. The next sync overwrites
  // it, and with it the text behind the returned reference.
  loaded_ = enabled_ ? focused->getNotes() : std::string();
  return loaded_;
}

TaskNotes::TaskNotes(wxWindow* parent) {
  // Command events of the buttons stop at the pane.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  // A docked panel takes no frame styles.
  Create(parent, window_id, wxDefaultPosition, wxSize(267, 185), wxTAB_TRAVERSAL, wxASCII_STR("panel"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  notesText = new wxTextCtrl(this, notes_text_id, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE,
                             wxDefaultValidator, wxASCII_STR("text"));
  sizer->Add(notesText, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(3));
  auto* buttons = new wxStdDialogButtonSizer();
  sizer->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(3));
  saveButton = new wxButton(this, wxID_OK, wxASCII_STR("&Save"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                            wxDefaultValidator, wxASCII_STR("button"));
  discardButton = new wxButton(this, wxID_CANCEL, wxASCII_STR("&Discard"), wxDefaultPosition, wxDefaultSize,
                               wxBU_EXACTFIT, wxDefaultValidator, wxASCII_STR("button"));
  buttons->AddButton(saveButton);
  buttons->AddButton(discardButton);
  buttons->Realize();
  sizer->SetSizeHints(this);
  notesText->Bind(wxEVT_TEXT, &TaskNotes::onNotesTextUpdated, this);
  // SetValue() sends a text event, so onNotesTextUpdated judges the buttons anew.
  discardButton->Bind(wxEVT_BUTTON,
                      [this](wxCommandEvent&) { notesText->SetValue(wxString::FromUTF8(state_.loadedNotes())); });
  // Everything stays off until a sync finds a single focused activity.
  notesText->Disable();
  saveButton->Disable();
  discardButton->Disable();
}

void TaskNotes::syncSelectedActivityControls(const ActivitySelection* selection) {
  // Filling the text sends events while a sync runs; syncing_ turns away a call that comes back
  // in. A null selection leaves the pane as it is.
  if (syncing_ || selection == nullptr) {
    return;
  }
  syncing_ = true;
  const std::string& notes = state_.sync(*selection);
  notesText->Enable(state_.enabled());
  // Provisional for both buttons: the comparison with the loaded text below has the last word.
  saveButton->Enable(state_.enabled());
  discardButton->Enable(state_.enabled());
  notesText->SetValue(wxString::FromUTF8(notes));
  // SetValue of an equal text sends no event on every platform.
  saveButton->Enable(state_.buttonsEnabled(notesText->GetValue().utf8_string()));
  discardButton->Enable(saveButton->IsEnabled());
  syncing_ = false;
}

void TaskNotes::onNotesTextUpdated(wxCommandEvent& event) {
  const bool differs = state_.buttonsEnabled(notesText->GetValue().utf8_string());
  saveButton->Enable(differs);
  discardButton->Enable(differs);
  event.Skip();
}

} // namespace tvx::ui::wx
