/*
 * One class serves both directions: the kind given at construction picks the title, while a new
 * selection reaches the base's caption the same way for either.
 */
#pragma once

// The predecessor or successor pane of the selected activities.

#include "tvx/app/activity_dialogs/selected_activities_pane.hpp"

namespace tvx::app {

class ProjectView;

class PredSuccPanel : public SelectedActivitiesPane {
public:
  enum class Kind { Predecessors, Successors };
  PredSuccPanel(wxWindow* parent, ProjectView* view, Kind kind)
      : SelectedActivitiesPane(parent, wxID_ANY,
                               kind == Kind::Predecessors ? wxASCII_STR("Predecessors") : wxASCII_STR("Successors")),
        view_(view), kind_(kind) {}

  void refresh(const ActivitySelection& selection) { showSelection(selection); }
  Kind kind() const { return kind_; }
  ProjectView* view() const { return view_; }

private:
  ProjectView* view_;
  // Has no setter, since the title is chosen from it only once, in the constructor.
  Kind kind_;
};

} // namespace tvx::app
