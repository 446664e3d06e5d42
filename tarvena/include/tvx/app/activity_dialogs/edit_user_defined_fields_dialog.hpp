/*
 * Adds a fixed window id, a title and a view pointer to the shared caption pane; a new selection
 * goes straight to the base's caption line.
 */
#pragma once

// The user-defined-fields pane (a panel despite its name; window id 10008).

#include "tvx/app/activity_dialogs/selected_activities_pane.hpp"

namespace tvx::app {

class ProjectView;

class EditUserDefinedFieldsDialog : public SelectedActivitiesPane {
public:
  static constexpr int window_id = 10008;
  EditUserDefinedFieldsDialog(wxWindow* parent, ProjectView* view)
      : SelectedActivitiesPane(parent, window_id, wxASCII_STR("User Defined Fields")), view_(view) {}

  void syncSelectedActivityControls(const ActivitySelection& selection) { showSelection(selection); }
  ProjectView* view() const { return view_; }

private:
  // Borrowed: the pane never deletes it.
  ProjectView* view_;
};

} // namespace tvx::app
