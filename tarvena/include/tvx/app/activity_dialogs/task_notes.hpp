#pragma once

// The task-notes pane: the notes of the focused activity (window id 10000).

#include "tvx/app/activity_dialogs/selected_activities_pane.hpp"

class wxTextCtrl;

namespace tvx::app {

class TaskNotes : public SelectedActivitiesPane {
public:
  static constexpr int window_id = 10000;
  explicit TaskNotes(wxWindow* parent);

  void setSelection(const ActivitySelection& selection);
  wxTextCtrl* editor() const { return editor_; }

private:
  wxTextCtrl* editor_ = nullptr;
};

} // namespace tvx::app
