// Edit > Renumber All Activities, Renumber Selected Activities, Find
// Activity and Find & Replace.

#include "tvx/app/project_view.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/commands/renumber_activities_command.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/view/gantt_row_steps.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <string>
#include <tuple>

namespace tvx::app {
namespace {

// Line by line, earlier current start first within a line.
std::vector<Activity*> in_network_order(const NetworkLayout& layout, std::vector<Activity*> activities) {
  const NetworkLayout::LineMap& lines = layout.activityLines();
  auto line_of = [&lines](const Activity* activity) {
    const auto found = lines.find(activity->getUuid());
    return found != lines.end() ? found->second : 0;
  };
  std::stable_sort(activities.begin(), activities.end(), [&line_of](const Activity* a, const Activity* b) {
    return std::make_tuple(line_of(a), a->currentStart()) < std::make_tuple(line_of(b), b->currentStart());
  });
  return activities;
}

} // namespace

// Collects the activities in chart order, passes their UUIDs to the renumber dialog and submits
// the ID map it returns as one command. The order matters because it is the sequence the dialog
// receives. Without a storepoint, in a view that is neither Gantt nor network, or when the dialog
// gives no answer, nothing changes.
void ProjectView::renumberActivities(bool selected_only) {
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr) {
    return;
  }
  std::vector<Activity*> order;
  if (auto* gantt = dynamic_cast<GanttWindow*>(window)) {
    order = gantt_line_activities(gantt->currentModel());
    // Filtering the full line list, rather than reading the selection, keeps the rows in chart
    // order whatever order they were selected in.
    if (selected_only) {
      std::erase_if(order, [&gantt](const Activity* activity) { return !gantt->selection().contains(activity); });
    }
  } else if (auto* network = dynamic_cast<NetworkLayout*>(layout)) {
    if (selected_only) {
      order = window->selection().orderedMembers();
    } else {
      storepoint->getActivities(order);
    }
    // Both sources are sorted again here, so their own order matters only between activities with
    // the same line and start.
    order = in_network_order(*network, std::move(order));
  } else {
    return;
  }
  std::vector<boost::uuids::uuid> uuids;
  uuids.reserve(order.size());
  for (const Activity* activity : order) {
    uuids.push_back(activity->getUuid());
  }
  // A renumber dialog that is not set counts as a cancelled one. The storepoint's ID increment is
  // passed as text.
  std::optional<ActivityIdRemap> remap =
      dialogs_.renumber ? dialogs_.renumber(frame_, *storepoint, uuids, std::to_string(storepoint->getIdIncrement()))
                        : std::nullopt;
  if (!remap) {
    return;
  }
  // Only activities the storepoint holds are renamed: an unknown one would
  // leave the command half done.
  std::erase_if(*remap, [storepoint](const auto& entry) { return storepoint->findActivity(entry.first) == nullptr; });
  // The map can be empty because the dialog gave nothing or because the filter above removed every
  // entry; if there were activities to number, that is logged and no command is submitted.
  if (remap->empty() && !uuids.empty()) {
    TVX_LOG_WARN("The renumber dialog gave no new IDs for {} activities", uuids.size());
    return;
  }
  submit(std::make_unique<RenumberActivitiesCommand>(this, storepoint, std::move(*remap)));
}

void ProjectView::onEditRenumberAllActivities(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Renumber All Activities");
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  if (window == nullptr || window->chartKind() == ChartKind::None) {
    return;
  }
  renumberActivities(false);
  TVX_LOG_INFO("Leaving Edit > Renumber All Activities");
}

void ProjectView::onEditRenumberSelectedActivities(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Renumber Selected Activities");
  // Needs no window test of its own, since renumberActivities returns when there is no active view
  // or storepoint.
  renumberActivities(true);
}

void ProjectView::onEditFindActivity(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Find Activity");
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  // A storepoint is reached only through the active window, so window is not null inside this
  // block.
  if (storepoint != nullptr && dialogs_.findActivity) {
    if (Activity* chosen = dialogs_.findActivity(frame_, *storepoint)) {
      ActivitySelection& selection = window->selection();
      // Cleared first so that the chosen activity ends up as the whole selection. The views are
      // updated last, once selection and scroll position are both in place.
      selection.clear();
      selection.add(chosen);
      scrollToActivity(chosen, 0);
      const ProjectViewUpdateHints hints(view_update::sync, "finding activity");
      updateAllViews(&hints);
    }
  }
  TVX_LOG_INFO("Leaving Edit > Find Activity");
}

void ProjectView::onEditFindReplace(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Find/Replace");
  // The dialog gets only the frame and returns nothing used here, so no command is submitted and
  // no view updated from this handler.
  if (dialogs_.findReplace) {
    dialogs_.findReplace(frame_);
  }
  TVX_LOG_INFO("Leaving Edit > Find/Replace");
}

} // namespace tvx::app
