#pragma once

// What the activity-code selector needs of the project view it sits in,
// beyond the project host (project, active layout, deferred updates, the
// change): the selection, the undoable assignment command, the activity
// editor, the panes, scrolling and focus. The project view's command
// context implements it; tests record it.

#include "tvx/ui/wx/project_host.hpp"
#include "tvx/ui/wx/widgets/activity_code_selection.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

class wxAcceleratorTable;

namespace tvx::ui::wx {

class ActivityCodeSelectorHost : public virtual ProjectHost {
public:
  // The active chart window's selected activities, in selection order.
  virtual std::vector<boost::uuids::uuid> selectedActivities() = 0;
  // The selection's focused activity, to scroll to after an assignment.
  virtual std::optional<boost::uuids::uuid> focusedActivity() = 0;

  // Submits one undoable assignment of the values (and the new value names)
  // to the activities; returns how many typed values its Do created.
  virtual std::size_t submitCodeAssignment(const std::vector<boost::uuids::uuid>& activities,
                                           const SelectedActivityCodes& codes) = 0;

  virtual void requestActivityEditorRevert() = 0;
  virtual void enableActivityEditor() = 0;
  // Lets every pane show the selection (the selector's values among them).
  virtual void syncPanesToSelection() = 0;
  virtual void scrollToActivity(const boost::uuids::uuid& activity, int mode) = 0;
  virtual void focusChartWindow() = 0;
  // Hides the pane named "activity_code_selector" in the dock manager and
  // refreshes the menus; false when the manager has no such pane.
  virtual bool hideSelectorPane() = 0;
  // The view's keyboard shortcuts, lent to the pane; null when none.
  virtual const wxAcceleratorTable* acceleratorTable() { return nullptr; }
};

} // namespace tvx::ui::wx
