// Edit > Select All, Invert Selection and Delete. In a focused text field
// the frame's command dispatch does the field's own edit instead.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/commands/activity_delete_command.hpp"
#include "tvx/app/view/gantt_row_steps.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/network/network_model.hpp"

#include <wx/msgdlg.h>

#include <unordered_set>

namespace tvx::app {
namespace {

// Every activity the chart window shows; empty for another window.
std::vector<Activity*> shown_chart_activities(LayoutViewWindow* window) {
  // Both branches walk a container of the window's current model, so the result follows that
  // container's own order.
  std::vector<Activity*> shown;
  if (auto* gantt = dynamic_cast<GanttWindow*>(window)) {
    const auto& rows = gantt->currentModel().activityRows;
    shown.reserve(rows.size());
    for (const auto& [activity, row] : rows) {
      // The models hold const pointers while the selection works with mutable ones, hence the
      // cast.
      shown.push_back(const_cast<Activity*>(activity));
    }
  } else if (auto* network = dynamic_cast<NetworkWindow*>(window)) {
    const auto& nodes = network->currentModel().nodesByActivity;
    shown.reserve(nodes.size());
    for (const auto& [activity, node] : nodes) {
      shown.push_back(const_cast<Activity*>(activity));
    }
  }
  return shown;
}

} // namespace

void edit_select_all(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Select All");
  LayoutViewWindow* window = context.activeChart();
  if (window != nullptr && window->chartKind() != ChartKind::None) {
    ActivitySelection& selection = window->selection();
    // The focus is read before replaceAll and set again after it, so keeping it does not depend on
    // what replaceAll does with the focus.
    Activity* focused = selection.focused();
    // One reset notification for the whole set, not one per activity.
    selection.replaceAll(shown_chart_activities(window));
    // With no earlier focus nothing is set here, and the focus stays as replaceAll left it.
    if (focused != nullptr) {
      selection.setFocused(focused);
    }
    context.updateViews(view_update::sync, "edit > select all");
  }
  TVX_LOG_INFO("Leaving Edit > Select All");
}

// Builds the new selection in two passes and hands it over once. With A and B selected and B and C
// as candidates, the first pass keeps A, the second adds C and passes over B, so the result is A,
// C.
void edit_invert_selection(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Invert Selection");
  LayoutViewWindow* window = context.activeChart();
  if (window != nullptr && window->chartKind() != ChartKind::None) {
    ActivitySelection& selection = window->selection();
    std::vector<Activity*> inverted;
    // A Gantt chart offers what gantt_line_activities returns, not the activityRows that Select
    // All takes. A window that is not a Gantt chart goes through shown_chart_activities.
    const std::vector<Activity*> candidates = dynamic_cast<GanttWindow*>(window) != nullptr
                                                  ? gantt_line_activities(dynamic_cast<GanttWindow*>(window)->currentModel())
                                                  : shown_chart_activities(window);
    // The set answers the membership test of the first pass. The vector stays in use for the
    // second, so added activities keep its order.
    std::unordered_set<const Activity*> candidate_set(candidates.begin(), candidates.end());
    // Members the chart does not offer stay as they are.
    for (Activity* member : selection.orderedMembers()) {
      if (!candidate_set.contains(member)) {
        inverted.push_back(member);
      }
    }
    for (Activity* activity : candidates) {
      // The selection must still be the old one here, which is why replaceAll waits until both
      // loops are done.
      if (!selection.contains(activity)) {
        inverted.push_back(activity);
      }
    }
    selection.replaceAll(inverted);
  }
  context.updateViews(view_update::sync, "edit > invert selection");
  TVX_LOG_INFO("Leaving Edit > Invert Selection");
}

void edit_delete(CommandContext& context, wxCommandEvent& event) {
  TVX_LOG_INFO("Entering Edit > Delete");
  LayoutViewWindow* window = context.activeChart();
  if (window == nullptr || window->chartKind() == ChartKind::None || window->selection().empty()) {
    // Skip lets the event go on to further handlers, so Delete is not swallowed when there is no
    // chart or nothing is selected.
    event.Skip();
    TVX_LOG_INFO("Leaving Edit > Delete");
    return;
  }
  // No is the default button, so pressing Enter out of habit does not delete anything.
  wxMessageDialog confirm(context.dialogParent(), "Are you sure you want to delete all selected activities?", "Delete",
                          wxYES_NO | wxNO_DEFAULT);
  if (confirm.ShowModal() == wxID_YES) {
    // This list is copied before selectNext runs, so a change of selection there cannot alter
    // which activities the user agreed to delete.
    const std::vector<Activity*> ordered = window->selection().orderedMembers();
    const std::vector<const Activity*> doomed(ordered.begin(), ordered.end());
    context.selectNext(false, false, false, false);
    context.submit(std::make_unique<ActivityDeleteCommand>(doomed, &context));
  }
  TVX_LOG_INFO("Leaving Edit > Delete");
}

} // namespace tvx::app
