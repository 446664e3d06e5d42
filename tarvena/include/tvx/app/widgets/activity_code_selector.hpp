#pragma once

// The activity-code pane: one row per activity code of the project, in a
// wrapping row of controls.

#include <wx/panel.h>

#include <cstddef>

namespace tvx::app {

class ProjectView;

class ActivityCodeSelector : public wxPanel {
public:
  ActivityCodeSelector(wxWindow* parent, ProjectView* view);

  // Re-reads the project's activity codes.
  void syncCodes();
  // The number of selected activities whose code values are shown.
  void setSelectedCodeValues(std::size_t activities) { selected_ = activities; }
  std::size_t selectedCodeValues() const { return selected_; }
  // Drops queued work and closes an open drop-down.
  void dropPending() {}
  int syncCount() const { return sync_count_; }
  ProjectView* view() const { return view_; }

private:
  ProjectView* view_;
  std::size_t selected_ = 0;
  int sync_count_ = 0;
};

} // namespace tvx::app
