// The View menu's commands: the pane and display switches, the quick
// filters, fitting the timescale, collapsing groups, layouts and the node
// dates of network layouts.

#include "tvx/app/project_view.hpp"
#include "tvx/app/menu/command_id.hpp"

#include "tvx/app/project_frame.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/layout_submenus.hpp"
#include "tvx/ui/wx/dialogs/edit_activity.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/app/view/dock_manager.hpp"
#include "tvx/app/view/filter_adoption.hpp"
#include "tvx/app/view/fit_range.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/app/view/quick_filters.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/filter/quick_filter.hpp"
#include "tvx/core/layout/group_collapse.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include <algorithm>
#include <vector>

namespace tvx::app {
namespace {

// For changes that alter how the chart is drawn but not which rows it has.
constexpr ViewUpdateFlags view_sync_hints = ProjectViewUpdateHints::SyncUI | ProjectViewUpdateHints::RefreshAllWindows;
// For changes that may add, remove or regroup rows, such as filters and collapsed groups.
constexpr ViewUpdateFlags view_reorganize_hints = ProjectViewUpdateHints::Reorganize | view_sync_hints;

// Ties a kind of quick filter to its menu words for the log and to the description sent with the
// view update.
struct QuickFilterCommand {
  QuickFilterKind kind;
  const char* item;
  const char* description;
};

// The position is the number that the handlers pass to quickFilterCommand(): 0 selected activity,
// 1 predecessors, 2 successors, 3 both ways as Path. Reordering the rows means changing the
// handlers too.
constexpr QuickFilterCommand quick_filter_commands[] = {
    {QuickFilterKind::SelectedActivity, "Quick Filter > Selected Activity", "view > quick filter > selected activities"},
    {QuickFilterKind::PredecessorsPath, "Quick Filter > Predecessors Path", "view > quick filter > predecessors path"},
    {QuickFilterKind::SuccessorsPath, "Quick Filter > Successors Path", "view > quick filter > successors path"},
    {QuickFilterKind::Path, "Quick Filter > Path", "view > quick filter > path"},
};

struct FitCommand {
  const char* item;
  const char* description;
};

// The position is the number passed to fitCommand(), which also tests for 0 and 2 itself, so the
// order must stay.
constexpr FitCommand fit_commands[] = {
    {"Fit to Project Start and Finish", "view > fit to project start and finish"},
    {"Fit to Data Date and Finish", "view > fit to data date and finish"},
    {"Fit to Selected Activities", "view > fit to selected activities"},
};

// Quick filters from this view act on visibility and combine by intersection: an activity has to
// pass each of them to stay visible.
constexpr FilterAction quick_filter_action = FilterVisibility{FilterSetOperator::Intersection};

// Copies the members into a vector of const pointers, the form that the callers pass on or walk
// through.
std::vector<const Activity*> selected_activities(const ActivitySelection& selection) {
  return std::vector<const Activity*>(selection.members().begin(), selection.members().end());
}

} // namespace

// ---- Panes ----

void ProjectView::toggleViewPane(int id, std::string_view name, std::string_view pane) {
  TVX_LOG_INFO("Entering View > {}", name);
  // The editor may hold an edit that is not yet committed, so the commit is requested before its
  // pane is shown or hidden.
  if (id == cmd::ViewActivityEditor) {
    requestActivityEditorCommit(false);
  }
  // A dock manager without a managed window has nothing to lay out, and Update() must not run on
  // it.
  if (dock_manager_ != nullptr && dock_manager_->GetManagedWindow() != nullptr) {
    wxAuiPaneInfo& info = dock_manager_->GetPane(dock_pane_key(pane));
    // For an unknown name GetPane() returns an invalid pane object instead of null, so IsOk() is
    // the test that the pane exists.
    if (info.IsOk()) {
      // Show() only sets the flag in the pane's record; Update() puts it on the screen. The menus
      // come last, so that they reflect the new state.
      info.Show(!info.IsShown());
      dock_manager_->Update();
      updateMenus();
    }
  }
  TVX_LOG_INFO("Leaving View > {}", name);
}

// The pane handlers differ only in the command, the words for the log and the pane name;
// toggleViewPane() does the work for them.
void ProjectView::onViewActivityCodes(wxCommandEvent&) {
  toggleViewPane(cmd::ViewActivityCodes, "Activity Codes", activity_code_selector_pane);
}
void ProjectView::onViewActivityEditor(wxCommandEvent&) { toggleViewPane(cmd::ViewActivityEditor, "Activity Editor", activity_editor_pane); }
void ProjectView::onViewPredecessors(wxCommandEvent&) { toggleViewPane(cmd::ViewPredecessors, "Predecessors", predecessors_pane); }
void ProjectView::onViewSuccessors(wxCommandEvent&) { toggleViewPane(cmd::ViewSuccessors, "Successors", successors_pane); }
void ProjectView::onViewTaskNotes(wxCommandEvent&) { toggleViewPane(cmd::ViewTaskNotes, "Task Notes", task_notes_pane); }
void ProjectView::onViewResourceAssignments(wxCommandEvent&) { toggleViewPane(cmd::ViewResourceAssignments, "Resources", resources_pane); }
void ProjectView::onViewUserDefinedFields(wxCommandEvent&) {
  toggleViewPane(cmd::ViewUserDefinedFields, "User Defined Fields", user_defined_fields_pane);
}

void ProjectView::onViewTimescaledGraphsItem(wxCommandEvent& event) {
  TVX_LOG_INFO("Entering View > Timescaled Graphs");
  // The work is in onViewTimescaledGraphs(); this handler only puts the log lines around it.
  onViewTimescaledGraphs(event);
  TVX_LOG_INFO("Leaving View > Timescaled Graphs");
}

// ---- Display switches ----

namespace {

// One of the relationship switches of the active layout's timescaling; a
// layout without one changes nothing (and logs no leaving line).
struct RelationshipSwitch {
  // A pointer to the member, so that one function can flip whichever switch a table row names.
  bool Timescaling::*flag;
  const char* entering;
  const char* leaving;
  const char* description;
};

// The handlers below pick their row by position: 0 relationships, 1 non-driving, 2 retained logic.
constexpr RelationshipSwitch relationship_switches[] = {
    {&Timescaling::show_relationships, "Toggle Relationships", "Toggle Relationships", "view > toggle relationships"},
    {&Timescaling::show_nondriving_relationships, "Toggle Non-driving Relationships",
     "Toggle Non-Driving Relationships", "view > toggle non-driving relationships"},
    {&Timescaling::show_retained_logic_relationships, "Toggle Retained Logic Relationships",
     "Toggle Retained Logic Relationships", "view > toggle retained logic relationships"},
};

// Flips the named flag in the active layout's timescaling, then refreshes the views. It is a free
// function, so it works only through the view's public members.
void toggle_relationship_switch(ProjectView& view, const RelationshipSwitch& change) {
  TVX_LOG_INFO("Entering View > {}", change.entering);
  Layout* layout = view.activeLayout();
  Timescaling* timescaling = layout != nullptr ? get_timescaling(*layout) : nullptr;
  if (timescaling == nullptr) {
    return;
  }
  timescaling->*change.flag = !(timescaling->*change.flag);
  // The flag is written straight into the timescaling, past the layout's own setters, so the
  // change has to be counted by hand.
  layout->countChange();
  // The two other switches are enabled by the first.
  if (change.flag == &Timescaling::show_relationships) {
    view.updateMenus();
  }
  // Relationships are drawn over the existing rows, so the hints leave out Reorganize.
  view.changedWithoutUndo(view_sync_hints, change.description);
  TVX_LOG_INFO("Leaving View > {}", change.leaving);
}

} // namespace

void ProjectView::onViewShowRelationships(wxCommandEvent&) {
  toggle_relationship_switch(*this, relationship_switches[0]);
}
void ProjectView::onViewShowNonDrivingRelationships(wxCommandEvent&) {
  toggle_relationship_switch(*this, relationship_switches[1]);
}
void ProjectView::onViewShowRetainedLogicRelationships(wxCommandEvent&) {
  toggle_relationship_switch(*this, relationship_switches[2]);
}

void ProjectView::onViewHideRevealedActivities(wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Clear Revealed Activities");
  if (Layout* layout = activeLayout()) {
    // Rows may disappear with the revealed activities, hence the hints with Reorganize.
    layout->clearRevealedActivities();
    changedWithoutUndo(view_reorganize_hints, "view > clear revealed activities");
  }
  TVX_LOG_INFO("Leaving View > Clear Revealed Activities");
}

void ProjectView::onViewHideCompletedActivities(wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Toggle Hide Completed Activities");
  if (Layout* layout = activeLayout()) {
    // Also hides the revealed activities again.
    layout->setWorkRemaining(!layout->workRemaining());
    changedWithoutUndo(view_reorganize_hints, "view > toggle hide completed activities");
  }
  TVX_LOG_INFO("Leaving View > Toggle Hide Completed Activities");
}

void ProjectView::onViewShowOnlyCriticalActivities(wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Toggle Show Only Critical Activities");
  if (Layout* layout = activeLayout()) {
    // Reads the layout's flag and writes back its opposite, so the layout holds the state and not
    // the menu's check mark.
    layout->setShowOnlyCritical(!layout->showOnlyCritical());
    changedWithoutUndo(view_reorganize_hints, "view > toggle show only critical activities");
  }
  TVX_LOG_INFO("Leaving View > Toggle Show Only Critical Activities");
}

void ProjectView::onViewHighlightLastChange(wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Toggle Highlight last change");
  if (auto* gantt = dynamic_cast<GanttLayout*>(activeLayout())) {
    // The flag is a plain field without a setter, so countRevision() has to follow the assignment.
    // The switch exists only in Gantt layouts; others just pass through.
    gantt->highlight_last_change = !gantt->highlight_last_change;
    gantt->countRevision();
    changedWithoutUndo(view_reorganize_hints, "view > toggle highlight last change");
  }
  TVX_LOG_INFO("Leaving View > Toggle Highlight last change");
}

// ---- Quick filters ----

void ProjectView::quickFilterCommand(int kind, std::string_view item, std::string_view leaving) {
  // The number is used as an index without a test, so callers must pass 0 to 3.
  const QuickFilterCommand& command = quick_filter_commands[kind];
  TVX_LOG_INFO("Entering View > {}", item);
  Layout* layout = activeLayout();
  ActivitySelection* selection = activeSelection();
  // The filters start from the selected activities; without any there is nothing to build one
  // from.
  if (layout == nullptr || selection == nullptr || selection->empty()) {
    TVX_LOG_INFO("Leaving View > {}", item);
    return;
  }
  // The filter is added to those already there. Choosing Predecessors Path and then Selected
  // Activity narrows the view twice, as both must be passed.
  layout->addQuickFilter(make_quick_filter(command.kind, *selection), quick_filter_action);
  // Unlike the display switches, a quick filter only updates the views; the document is not marked
  // as changed here.
  updateViews(view_reorganize_hints, command.description);
  TVX_LOG_INFO("Leaving View > {}", leaving);
}

// The four handlers pass the row number for the table together with the words for the log.
void ProjectView::onViewQuickFilterSelectedActivity(wxCommandEvent&) {
  quickFilterCommand(0, quick_filter_commands[0].item, quick_filter_commands[0].item);
}
void ProjectView::onViewQuickFilterPredecessorsPath(wxCommandEvent&) {
  quickFilterCommand(1, quick_filter_commands[1].item, quick_filter_commands[1].item);
}
void ProjectView::onViewQuickFilterSuccessorsPath(wxCommandEvent&) {
  quickFilterCommand(2, quick_filter_commands[2].item, "Quick Filter Successors Path");
}
void ProjectView::onViewQuickFilterPath(wxCommandEvent&) {
  quickFilterCommand(3, quick_filter_commands[3].item, quick_filter_commands[3].item);
}

void ProjectView::onViewQuickFilterSelectedCellsEqual(wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Quick Filter > Selected Cells Equal");
  ActivitySelection* selection = activeSelection();
  auto* gantt = dynamic_cast<GanttLayout*>(activeLayout());
  // The selection is tested before the layout, so with both missing the log names the empty
  // selection.
  if (selection == nullptr || selection->empty()) {
    TVX_LOG_INFO("No activities for Selected Cells Equal");
  } else if (gantt == nullptr) {
    TVX_LOG_INFO("Layout is not a gantt layout for Selected Cells Equal");
  } else {
    // The filter is built from the selected cells of a Gantt layout: its name describes them, and
    // its criteria hold the conditions. The criteria go on the heap because the filter takes
    // ownership of them.
    Filter filter(quick_filter_description(*selection, *gantt));
    filter.setCriteria(std::make_unique<ContainerCriteria>(selected_cells_criteria(*selection, *gantt)));
    gantt->addQuickFilter(std::move(filter), quick_filter_action);
    updateViews(view_reorganize_hints, "view > quick filter > selected cells equal");
  }
  TVX_LOG_INFO("Leaving View > Quick Filter > Selected Cells Equal");
}

// ---- Fitting the timescale ----

void ProjectView::fitCommand(int which) {
  const FitCommand& command = fit_commands[which];
  TVX_LOG_INFO("Entering View > {}", command.item);
  // A missing setting counts as "immediate", so fitting works without any configuration; each
  // other value ends the command.
  const std::string renderer(get_config<std::string_view>("renderer.type").value_or("immediate"));
  if (renderer != "immediate") {
    TVX_LOG_ERROR("Trying to fit in legacy renderer");
    TVX_LOG_INFO("Leaving View > {}", command.item);
    return;
  }
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  // Both casts fail on a null window as well, so this test also covers a view without an active
  // page. After it, window can be used without another check.
  if (dynamic_cast<GanttWindow*>(window) == nullptr && dynamic_cast<NetworkWindow*>(window) == nullptr) {
    TVX_LOG_ERROR("Trying to fit in unsupported layout view window");
    TVX_LOG_INFO("Leaving View > {}", command.item);
    return;
  }
  constexpr double margin = 0.05;
  // Fitting to the selection takes its range from the activities and needs no storepoint; the two
  // other fits read their dates from the storepoint.
  if (which == 2) {
    const std::vector<const Activity*> selected = selected_activities(window->selection());
    window->animateScrollToActivities(selected, margin);
  } else if (const Storepoint* storepoint = window->layout() != nullptr ? window->layout()->getStorepoint() : nullptr) {
    // Only the start differs: fit 0 begins at the project's start date, fit 1 at the data date.
    // The end is the project finish for both.
    const DateTime start = which == 0 ? storepoint->getStartDate() : storepoint->getDataDate();
    const DateTime end = fit_range_end(fit_project_finish(*storepoint));
    // Without a project finish the chart stays where it is.
    if (fit_range_usable(start, end)) {
      // The data date can lie after the finish, so the ends are put in order: a data date on day
      // 10 and a finish on day 1 show days 1 to 10.
      window->animateScroll(std::min(start, end), std::max(start, end), margin);
    }
  }
  // Sent even when nothing was scrolled. Fitting moves the view only, so the document is not
  // marked.
  updateViews(view_sync_hints, command.description);
  TVX_LOG_INFO("Leaving View > {}", command.item);
}

void ProjectView::onViewFitToProjectStartAndFinish(wxCommandEvent&) { fitCommand(0); }
void ProjectView::onViewFitToDataDateAndFinish(wxCommandEvent&) { fitCommand(1); }
void ProjectView::onViewFitToSelectedActivities(wxCommandEvent&) { fitCommand(2); }

// ---- Collapsing and expanding groups ----

void ProjectView::onViewCollapseTo(wxCommandEvent& event) {
  // The menu ids run on from ViewCollapseToFirst, so the distance is the level: the first entry
  // gives 0, the third gives 2.
  const int level = event.GetId() - cmd::ViewCollapseToFirst;
  // Remembered before the window is tested, so the level is kept even if the active page turns out
  // not to be a Gantt chart.
  state_.last_collapse_to = level;
  TVX_LOG_INFO("Entering View > Collapse To (position {})", level);
  if (auto* gantt = dynamic_cast<GanttWindow*>(quietActiveLayoutViewWindow())) {
    // The groups come from the window's parameters, while the collapsed state is written to its
    // layout; Reorganize then rebuilds the rows from it.
    collapse_to_level(&gantt->ganttLayout(), gantt->parameters().groups, level);
    updateViews(view_reorganize_hints, "view > collapse to");
  } else {
    TVX_LOG_ERROR("Trying to collapse to in unsupported layout view window");
  }
  TVX_LOG_INFO("Leaving View > Collapse To");
}

void ProjectView::onViewExpandLevel(wxCommandEvent& event) {
  // Same scheme as Collapse To, but counted from its own first id and remembered in its own field.
  const int level = event.GetId() - cmd::ViewExpandLevelFirst;
  state_.last_expand_level = level;
  TVX_LOG_INFO("Entering View > Expand Level (position {})", level);
  if (auto* gantt = dynamic_cast<GanttWindow*>(quietActiveLayoutViewWindow())) {
    // Needs only the layout and the level, not the window's groups.
    expand_level(&gantt->ganttLayout(), level);
    updateViews(view_reorganize_hints, "view > expand level");
  } else {
    TVX_LOG_ERROR("Trying to expand level in unsupported layout view window");
  }
  TVX_LOG_INFO("Leaving View > Expand Level");
}

void ProjectView::onViewExpandAll(wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Expand All");
  if (auto* gantt = dynamic_cast<GanttWindow*>(quietActiveLayoutViewWindow())) {
    // The layout lists the groups that are rolled up, so an empty list means that each group is
    // open.
    gantt->ganttLayout().setRolledUpGroups({});
    updateViews(view_reorganize_hints, "view > collapse to");
  } else {
    TVX_LOG_ERROR("Trying to expand all in unsupported layout view window");
  }
  TVX_LOG_INFO("Leaving View > Expand All");
}

// ---- Layouts ----

void ProjectView::layoutSwitchRefresh(bool sync_panes) {
  // The hints take effect once, after the notebook has its new pages (and
  // also when something on the way throws).
  const DeferredUpdates deferred = deferredUpdates();
  // The pages come first, because the menus, activity codes and panes are brought in line with the
  // layout that is active afterwards.
  syncLayoutViews();
  updateMenus();
  syncActivityCodes(true);
  // Manage Layouts asks for this step and Create Layout leaves it out.
  if (sync_panes) {
    syncPanesToSelection();
  }
  // Several pages may be affected, so this asks for ReorganizeAll and not for Reorganize.
  updateViews(ProjectViewUpdateHints::ReorganizeAll | view_sync_hints, "active layout switch");
}

// Adds the dialog's layout to the project, then to the set of shown layouts, and finally brings
// its new page to the front.
void ProjectView::onViewCreateLayout(wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Create Layout");
  Project* shown = project();
  std::unique_ptr<Layout> created = shown != nullptr ? dialogs_.createLayout(frame_, *shown, activeLayout()) : nullptr;
  if (created == nullptr) {
    TVX_LOG_INFO("Leaving View > Create Layout");
    return;
  }
  // The project owns the layout from here on; added only points to it and is null if the project
  // did not take it.
  Layout* added = shown->addLayout(std::move(created));
  if (added == nullptr) {
    TVX_LOG_ERROR("Could not create new layout");
    return;
  }
  // Works on a copy of the set and gives it back through the setter, so the project gets the new
  // list in one step.
  LayoutSet set = shown->activeLayoutSet();
  set.layouts.push_back(added->getUuid());
  shown->setLayoutSet(std::move(set));
  // No hints yet: the new layout has no page at this point, and layoutSwitchRefresh() sends them
  // once the pages are in step.
  changedWithoutUndo({}, "view > create layout");
  layoutSwitchRefresh(false);
  if (notebook_ != nullptr) {
    // The page exists only since the refresh above. It is looked for by its layout pointer,
    // because its place in the notebook is not known here.
    for (std::size_t page = 0; page < notebook_->GetPageCount(); ++page) {
      auto* window = dynamic_cast<LayoutViewWindow*>(notebook_->GetPage(page));
      if (window != nullptr && window->layout() == added) {
        notebook_->SetSelection(page);
        break;
      }
    }
  }
  TVX_LOG_INFO("Leaving View > Create Layout");
}

// Applies the dialog's result in a fixed order: imported filters, added layouts, deletions,
// renames and then the set of shown layouts. Until the user confirms, nothing in the project is
// changed here.
void ProjectView::onViewManageLayouts(wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Manage Layouts");
  Project* shown = project();
  std::optional<LayoutManagerChoice> chosen =
      shown != nullptr ? dialogs_.manageLayouts(frame_, *shown, activeLayout()) : std::nullopt;
  if (chosen) {
    // Runs while chosen->added still owns the layouts, since the loop below moves them out and
    // leaves null pointers behind.
    adopt_imported_filters(*shown, std::move(chosen->imported_filters), chosen->added);
    for (std::unique_ptr<Layout>& layout : chosen->added) {
      if (layout != nullptr) {
        // A refusal is logged by the project.
        shown->addLayout(std::move(layout));
      }
    }
    for (const boost::uuids::uuid& uuid : chosen->deleted) {
      // The pages go before the layout does, because their windows point to it. Deleting a page
      // moves the later ones down, so page advances only when nothing was deleted: with pages 0,
      // 1, 2 and 1 deleted, the old page 2 is examined next at 1.
      for (std::size_t page = 0; notebook_ != nullptr && page < notebook_->GetPageCount();) {
        auto* window = dynamic_cast<LayoutViewWindow*>(notebook_->GetPage(page));
        if (window != nullptr && window->layout() != nullptr && window->layout()->getUuid() == uuid) {
          notebook_->DeletePage(page);
        } else {
          ++page;
        }
      }
      shown->removeLayout(uuid);
    }
    // Layouts are found by their uuid. As the deletions come first, a rename of a deleted layout
    // finds nothing and is only logged.
    for (const LayoutRename& rename : chosen->renames) {
      if (Layout* layout = shown->findLayout(rename.layout)) {
        layout->setName(rename.name);
      } else {
        TVX_LOG_ERROR("could not find renamed layout");
      }
    }
    // The shown list is replaced, not extended, and only after additions and removals, so that it
    // can name the new layouts.
    LayoutSet set = shown->activeLayoutSet();
    set.layouts = chosen->shown;
    shown->setLayoutSet(std::move(set));
    // The active layout may have been deleted or hidden, so the panes are matched to the selection
    // as well.
    layoutSwitchRefresh(true);
    changedWithoutUndo({}, "view > manage layouts");
  }
  TVX_LOG_INFO("Leaving View > Manage Layouts");
}

// ---- Node dates of network layouts ----

void ProjectView::nodeDateCommand(bool start) {
  // The flag start selects the start or the finish date throughout; apart from that the two
  // commands run the same way.
  const char* item = start ? "Show Start Node Date" : "Show Finish Node Date";
  TVX_LOG_INFO("Entering View > {}", item);
  auto* network = dynamic_cast<NetworkLayout*>(activeLayout());
  if (network == nullptr) {
    return;
  }
  Activity* context = state_.context_activity;
  // Node dates are stored by activity id, so the activity must come from the storepoint that the
  // network shows; an id from another one could name a different activity.
  if (context == nullptr || context->getStorepoint() != network->getStorepoint()) {
    TVX_LOG_ERROR("{} needs the activity of a node", item);
    TVX_LOG_INFO("Leaving View > {}", item);
    return;
  }
  // The command acts on the context activity alone unless it is part of the selection. With A and
  // B selected, a command on A covers both, and a command on C covers only C.
  std::vector<const Activity*> targets{context};
  if (const ActivitySelection* selection = activeSelection(); selection != nullptr && selection->contains(context)) {
    targets = selected_activities(*selection);
  }
  // The context activity decides for all targets whether the dates are removed or set, so a mixed
  // selection ends up uniform.
  const NodeDateOptions current =
      start ? network->getStartNodeDate(context->getId()) : network->getFinishNodeDate(context->getId());
  // Options other than the default mean that the date is switched on, so the command switches it
  // off without a dialog. Otherwise the dialog is shown once and its answer is given to each
  // target.
  if (current != default_node_date_options()) {
    for (const Activity* target : targets) {
      if (start) {
        network->removeStartNodeDate(target->getId());
      } else {
        network->removeFinishNodeDate(target->getId());
      }
    }
  } else if (std::optional<NodeDateOptions> chosen =
                 dialogs_.nodeDateOptions(frame_, start ? "Start Node Date Options" : "Finish Node Date Options")) {
    for (const Activity* target : targets) {
      if (start) {
        network->setStartNodeDate(target->getId(), *chosen);
      } else {
        network->setFinishNodeDate(target->getId(), *chosen);
      }
    }
  }
  // Only a redraw is asked for; the hints do not include a reorganization.
  changedWithoutUndo(ProjectViewUpdateHints::RefreshAllWindows,
                  start ? "view > show start nodes date" : "view show finish nodes date");
  TVX_LOG_INFO("Leaving View > {}", item);
}

void ProjectView::onViewShowStartNodeDate(wxCommandEvent&) { nodeDateCommand(true); }
void ProjectView::onViewShowFinishNodeDate(wxCommandEvent&) { nodeDateCommand(false); }

// ---- The Collapse To submenu ----

void ProjectView::populateCollapseToMenuHook() {
  auto* gantt = dynamic_cast<GanttWindow*>(quietActiveLayoutViewWindow());
  // The submenu is left as it is when the active page is no Gantt chart.
  if (collapse_to_menu_ == nullptr || gantt == nullptr || gantt->layout() == nullptr) {
    return;
  }
  // The entries come from the window's grouping keys and its layout, so they have to be built
  // again when the grouping changes.
  populate_collapse_to_menu(*collapse_to_menu_, gantt->parameters().groupingKeys, *gantt->layout());
}

} // namespace tvx::app
