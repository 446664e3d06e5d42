/*
 * Adds a multi-line text box below the shared caption and fills it with the notes of the focused
 * activity, or clears it when none has the focus.
 */
#include "tvx/app/activity_dialogs/task_notes.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace tvx::app {

TaskNotes::TaskNotes(wxWindow* parent) : SelectedActivitiesPane(parent, window_id, wxASCII_STR("Task Notes")) {
  editor_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  // The base constructor has already set the sizer, so it can be extended here.
  GetSizer()->Add(editor_, 1, wxEXPAND | wxALL, FromDIP(4));
}

void TaskNotes::setSelection(const ActivitySelection& selection) {
  showSelection(selection);
  const Activity* focused = selection.focused();
  editor_->ChangeValue(focused != nullptr ? wxString::FromUTF8(focused->getNotes()) : wxString());
}

} // namespace tvx::app
