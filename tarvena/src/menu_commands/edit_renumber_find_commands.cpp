// Edit > Renumber All Activities, Renumber Selected Activities, Find
// Activity and Find & Replace.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/app/commands/renumber_activities_command.hpp"
#include "tvx/app/view/gantt_row_steps.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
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

// Collects the activities in the order they appear on the chart, lets the dialog work out new IDs
// for that order, and submits the result as one command. The order of the uuids passed on
// therefore matters, not just which ones they are.
void renumber_activities(CommandContext& context, bool selected_only) {
  LayoutViewWindow* window = context.activeChart();
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr) {
    return;
  }
  std::vector<Activity*> order;
  if (auto* gantt = dynamic_cast<GanttWindow*>(window)) {
    // The order comes from the chart model's lines and not from the storepoint; the selection then
    // only thins it out and does not reorder it.
    order = gantt_line_activities(gantt->currentModel());
    if (selected_only) {
      std::erase_if(order, [&gantt](const Activity* activity) { return !gantt->selection().contains(activity); });
    }
  } else if (auto* network = dynamic_cast<NetworkLayout*>(layout)) {
    if (selected_only) {
      // Both sources are unordered as far as the diagram goes, so either list is sorted by line
      // and start afterwards.
      order = window->selection().orderedMembers();
    } else {
      storepoint->getActivities(order);
    }
    order = in_network_order(*network, std::move(order));
  } else {
    // A layout that is neither Gantt nor network offers no order to number by.
    return;
  }
  std::vector<boost::uuids::uuid> uuids;
  uuids.reserve(order.size());
  for (const Activity* activity : order) {
    uuids.push_back(activity->getUuid());
  }
  std::optional<ActivityIdRemap> remap = context.dialogs().renumber
                                             ? context.dialogs().renumber(context.dialogParent(), *storepoint, uuids,
                                                                          std::to_string(storepoint->getIdIncrement()))
                                             : std::nullopt;
  // Empty when the dialog gave no answer or none is installed; either way nothing changes.
  if (!remap) {
    return;
  }
  // Only activities the storepoint holds are renamed: an unknown one would
  // leave the command half done.
  std::erase_if(*remap, [storepoint](const auto& entry) { return storepoint->findActivity(entry.first) == nullptr; });
  // Tested after the filter above, so a map holding only unknown activities also stops here. If
  // there were no activities to begin with, the empty map goes on to the command.
  if (remap->empty() && !uuids.empty()) {
    TVX_LOG_WARN("The renumber dialog gave no new IDs for {} activities", uuids.size());
    return;
  }
  context.submit(std::make_unique<RenumberActivitiesCommand>(&context, storepoint, std::move(*remap)));
}

} // namespace

void edit_renumber_all_activities(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Renumber All Activities");
  LayoutViewWindow* window = context.activeChart();
  if (window == nullptr || window->chartKind() == ChartKind::None) {
    return;
  }
  renumber_activities(context, false);
  TVX_LOG_INFO("Leaving Edit > Renumber All Activities");
}

void edit_renumber_selected_activities(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Renumber Selected Activities");
  renumber_activities(context, true);
}

void edit_find_activity(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Find Activity");
  LayoutViewWindow* window = context.activeChart();
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  // A storepoint can only be reached through a window, so testing it also covers the use of window
  // below.
  if (storepoint != nullptr && context.dialogs().findActivity) {
    if (Activity* chosen = context.dialogs().findActivity(context.dialogParent(), *storepoint)) {
      ActivitySelection& selection = window->selection();
      // Cleared first so that the found activity ends up as the only one selected. The views are
      // updated last, once selection and scroll position are both in place.
      selection.clear();
      selection.add(chosen);
      context.scrollToActivity(chosen->getUuid(), 0);
      context.updateViews(view_update::sync, "finding activity");
    }
  }
  TVX_LOG_INFO("Leaving Edit > Find Activity");
}

void edit_find_replace(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Find/Replace");
  // With no dialog installed the command does nothing but log.
  if (context.dialogs().findReplace) {
    context.dialogs().findReplace(context.dialogParent());
  }
  TVX_LOG_INFO("Leaving Edit > Find/Replace");
}

} // namespace tvx::app
