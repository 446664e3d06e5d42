// The View menu's commands: the pane and display switches, the quick
// filters, fitting the timescale, collapsing groups, layouts and the node
// dates of network layouts.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/project_menus.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/layout_submenus.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/static_names.hpp"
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

#include <wx/menu.h>

#include <algorithm>
#include <vector>

namespace tvx::app {
namespace {

// Carries out the View menu by changing the active layout, the chart window or the project's set
// of layouts, then telling the views what to refresh. Similar items share a table and a helper:
// thin handlers pass a fixed index, so the order of table rows is part of the behaviour. Lasting
// layout changes are announced with changedWithoutUndo; quick filters, fitting and collapsing use
// updateViews. The clicked activity, the selection and the last collapse and expand levels are
// shared through the context.
constexpr ViewUpdateFlags view_sync_hints = ProjectViewUpdateHints::SyncUI | ProjectViewUpdateHints::RefreshAllWindows;
// For changes that affect which rows appear or how they are grouped; the plain sync hints are
// enough when the rows stay the same.
constexpr ViewUpdateFlags view_reorganize_hints = ProjectViewUpdateHints::Reorganize | view_sync_hints;

// One quick filter item: the kind of filter to build, the words for the log and the description
// given to the view update.
struct QuickFilterCommand {
  QuickFilterKind kind;
  const char* item;
  const char* description;
};

// The handlers use positions 0 to 3 in this table, so a row moved or inserted has to be matched by
// new indexes there.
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

// Positions matter beyond the texts: fit_command takes 0 as fitting from the project start, 1 from
// the data date and 2 to the selected activities.
constexpr FitCommand fit_commands[] = {
    {"Fit to Project Start and Finish", "view > fit to project start and finish"},
    {"Fit to Data Date and Finish", "view > fit to data date and finish"},
    {"Fit to Selected Activities", "view > fit to selected activities"},
};

// Used for every quick filter added in these handlers. Intersection makes a filter narrow what is
// visible, so adding a second one leaves the activities that pass both.
constexpr FilterAction quick_filter_action = FilterVisibility{FilterSetOperator::Intersection};

// Copies the selection's members into a vector of const pointers. The activities are not copied,
// so the result is valid as long as they exist.
std::vector<const Activity*> selected_activities(const ActivitySelection& selection) {
  return std::vector<const Activity*>(selection.members().begin(), selection.members().end());
}

} // namespace

// ---- Panes ----

namespace {

// A View item of a dock pane, with the name its log lines give.
struct ViewPane {
  // The menu id that selects this row; view_toggle_pane compares it with the event's id.
  int id;
  const char* name;
  // The pane's name as togglePane expects it, apart from the words used in the log.
  std::string_view pane;
};

// A pane item needs a row here to work: an id that is not in the table is ignored by
// view_toggle_pane.
constexpr ViewPane view_panes[] = {
    {cmd::ViewActivityCodes, "Activity Codes", activity_code_selector_pane},
    {cmd::ViewActivityEditor, "Activity Editor", activity_editor_pane},
    {cmd::ViewPredecessors, "Predecessors", predecessors_pane},
    {cmd::ViewSuccessors, "Successors", successors_pane},
    {cmd::ViewTaskNotes, "Task Notes", task_notes_pane},
    {cmd::ViewResourceAssignments, "Resources", resources_pane},
    {cmd::ViewUserDefinedFields, "User Defined Fields", user_defined_fields_pane},
};

} // namespace

// One handler serves the pane items of the table. It finds the row by the event's id and toggles
// the pane named there, so a new pane needs no handler of its own.
void view_toggle_pane(CommandContext& context, wxCommandEvent& event) {
  const auto* found = std::find_if(std::begin(view_panes), std::end(view_panes),
                                   [&event](const ViewPane& pane) { return pane.id == event.GetId(); });
  if (found == std::end(view_panes)) {
    return;
  }
  TVX_LOG_INFO("Entering View > {}", found->name);
  // The editor's pending edit is applied before its pane goes.
  if (found->id == cmd::ViewActivityEditor) {
    context.requestActivityEditorCommit(false);
  }
  context.togglePane(found->pane);
  TVX_LOG_INFO("Leaving View > {}", found->name);
}

void view_timescaled_graphs(CommandContext& context, wxCommandEvent& event) {
  TVX_LOG_INFO("Entering View > Timescaled Graphs");
  // Shares the toolbar command's code, so the menu item and the tool cannot drift apart; the log
  // lines are all this handler adds.
  tool_timescaled_graphs(context, event);
  TVX_LOG_INFO("Leaving View > Timescaled Graphs");
}

// ---- Display switches ----

namespace {

// One of the relationship switches of the active layout's timescaling; a
// layout without one changes nothing (and logs no leaving line).
struct RelationshipSwitch {
  // A pointer to a bool member of Timescaling, so one function can flip whichever switch the row
  // names.
  bool Timescaling::*flag;
  // Entering and leaving words are kept apart because they are not the same in every row: the
  // second row spells "Non-driving" and "Non-Driving".
  const char* entering;
  const char* leaving;
  const char* description;
};

// The three handlers below use positions 0, 1 and 2, so the order has to stay in step with them.
constexpr RelationshipSwitch relationship_switches[] = {
    {&Timescaling::show_relationships, "Toggle Relationships", "Toggle Relationships", "view > toggle relationships"},
    {&Timescaling::show_nondriving_relationships, "Toggle Non-driving Relationships",
     "Toggle Non-Driving Relationships", "view > toggle non-driving relationships"},
    {&Timescaling::show_retained_logic_relationships, "Toggle Retained Logic Relationships",
     "Toggle Retained Logic Relationships", "view > toggle retained logic relationships"},
};

// Flips one flag in the active layout's timescaling and announces it. The flag is reached through
// the row's member pointer: true becomes false and the reverse, with no separate on and off
// commands.
void toggle_relationship_switch(CommandContext& view, const RelationshipSwitch& change) {
  TVX_LOG_INFO("Entering View > {}", change.entering);
  Layout* layout = view.activeLayout();
  Timescaling* timescaling = layout != nullptr ? get_timescaling(*layout) : nullptr;
  if (timescaling == nullptr) {
    return;
  }
  timescaling->*change.flag = !(timescaling->*change.flag);
  // The flag was written straight into the timescaling, so the layout is told of the change
  // explicitly.
  layout->countChange();
  // The two other switches are enabled by the first.
  if (change.flag == &Timescaling::show_relationships) {
    view.updateMenus();
  }
  // The rows stay the same when relationships are shown or hidden, so a sync and repaint is
  // requested without a reorganize.
  view.changedWithoutUndo(view_sync_hints, change.description);
  TVX_LOG_INFO("Leaving View > {}", change.leaving);
}

} // namespace

void view_show_relationships(CommandContext& context, wxCommandEvent&) {
  toggle_relationship_switch(context, relationship_switches[0]);
}
void view_show_non_driving_relationships(CommandContext& context, wxCommandEvent&) {
  toggle_relationship_switch(context, relationship_switches[1]);
}
void view_show_retained_logic_relationships(CommandContext& context, wxCommandEvent&) {
  toggle_relationship_switch(context, relationship_switches[2]);
}

void view_hide_revealed_activities(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Clear Revealed Activities");
  if (Layout* layout = context.activeLayout()) {
    // Reorganize follows because rows that were visible just for being revealed have to go.
    layout->clearRevealedActivities();
    context.changedWithoutUndo(view_reorganize_hints, "view > clear revealed activities");
  }
  TVX_LOG_INFO("Leaving View > Clear Revealed Activities");
}

void view_hide_completed_activities(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Toggle Hide Completed Activities");
  if (Layout* layout = context.activeLayout()) {
    // Also hides the revealed activities again.
    layout->setWorkRemaining(!layout->workRemaining());
    context.changedWithoutUndo(view_reorganize_hints, "view > toggle hide completed activities");
  }
  TVX_LOG_INFO("Leaving View > Toggle Hide Completed Activities");
}

void view_show_only_critical_activities(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Toggle Show Only Critical Activities");
  if (Layout* layout = context.activeLayout()) {
    // Flips the layout's own setting, so repeated use alternates between the critical activities
    // and the full set.
    layout->setShowOnlyCritical(!layout->showOnlyCritical());
    context.changedWithoutUndo(view_reorganize_hints, "view > toggle show only critical activities");
  }
  TVX_LOG_INFO("Leaving View > Toggle Show Only Critical Activities");
}

void view_highlight_last_change(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Toggle Highlight last change");
  // The highlight is a Gantt layout setting; with another layout the item changes nothing.
  if (auto* gantt = dynamic_cast<GanttLayout*>(context.activeLayout())) {
    gantt->highlight_last_change = !gantt->highlight_last_change;
    // The switch is a plain public field with no setter, so the revision has to be counted by hand
    // after it is written.
    gantt->countRevision();
    context.changedWithoutUndo(view_reorganize_hints, "view > toggle highlight last change");
  }
  TVX_LOG_INFO("Leaving View > Toggle Highlight last change");
}

// ---- Quick filters ----

namespace {

// Builds a filter of the kind in the given table row from the current selection and adds it to the
// active layout. The kind argument is an index into quick_filter_commands and is not range
// checked, so callers pass 0 to 3.
void quick_filter_command(CommandContext& context, int kind, std::string_view item, std::string_view leaving) {
  const QuickFilterCommand& command = quick_filter_commands[kind];
  TVX_LOG_INFO("Entering View > {}", item);
  Layout* layout = context.activeLayout();
  ActivitySelection* selection = context.activeSelection();
  // An empty selection stops here, since a filter built from no activities would have nothing to
  // go by.
  if (layout == nullptr || selection == nullptr || selection->empty()) {
    TVX_LOG_INFO("Leaving View > {}", item);
    return;
  }
  layout->addQuickFilter(make_quick_filter(command.kind, *selection), quick_filter_action);
  context.updateViews(view_reorganize_hints, command.description);
  TVX_LOG_INFO("Leaving View > {}", leaving);
}

} // namespace

void view_quick_filter_selected_activity(CommandContext& context, wxCommandEvent&) {
  quick_filter_command(context, 0, quick_filter_commands[0].item, quick_filter_commands[0].item);
}
void view_quick_filter_predecessors_path(CommandContext& context, wxCommandEvent&) {
  quick_filter_command(context, 1, quick_filter_commands[1].item, quick_filter_commands[1].item);
}
void view_quick_filter_successors_path(CommandContext& context, wxCommandEvent&) {
  // The leaving words are given separately because they lack the ">" of the table's text.
  quick_filter_command(context, 2, quick_filter_commands[2].item, "Quick Filter Successors Path");
}
void view_quick_filter_path(CommandContext& context, wxCommandEvent&) {
  quick_filter_command(context, 3, quick_filter_commands[3].item, quick_filter_commands[3].item);
}

// Filters by the values in the selected cells instead of by the activities or their paths. It
// needs a Gantt layout as well as a selection, so it has its own code and does not use
// quick_filter_command.
void view_quick_filter_selected_cells_equal(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Quick Filter > Selected Cells Equal");
  ActivitySelection* selection = context.activeSelection();
  auto* gantt = dynamic_cast<GanttLayout*>(context.activeLayout());
  if (selection == nullptr || selection->empty()) {
    TVX_LOG_INFO("No activities for Selected Cells Equal");
  } else if (gantt == nullptr) {
    TVX_LOG_INFO("Layout is not a gantt layout for Selected Cells Equal");
  } else {
    // The name and the criteria are both derived from the same selection and layout, so the
    // description matches what the filter tests.
    Filter filter(quick_filter_description(*selection, *gantt));
    filter.setCriteria(std::make_unique<ContainerCriteria>(selected_cells_criteria(*selection, *gantt)));
    gantt->addQuickFilter(std::move(filter), quick_filter_action);
    context.updateViews(view_reorganize_hints, "view > quick filter > selected cells equal");
  }
  TVX_LOG_INFO("Leaving View > Quick Filter > Selected Cells Equal");
}

// ---- Fitting the timescale ----

namespace {

// Scrolls the active chart to a date range or to the selected activities. The argument is an index
// into fit_commands: 2 uses the selection, while 0 and 1 use dates of the layout's storepoint.
void fit_command(CommandContext& context, int which) {
  const FitCommand& command = fit_commands[which];
  TVX_LOG_INFO("Entering View > {}", command.item);
  // Without a setting the renderer counts as "immediate", so fitting works by default. The view is
  // copied into a string of its own before it is compared.
  const std::string renderer(get_config<std::string_view>("renderer.type").value_or("immediate"));
  if (renderer != "immediate") {
    TVX_LOG_ERROR("Trying to fit in legacy renderer");
    TVX_LOG_INFO("Leaving View > {}", command.item);
    return;
  }
  LayoutViewWindow* window = context.activeChart();
  // Also catches a missing window: a dynamic_cast of null gives null, so both tests are true.
  // After this point window is not null.
  if (dynamic_cast<GanttWindow*>(window) == nullptr && dynamic_cast<NetworkWindow*>(window) == nullptr) {
    TVX_LOG_ERROR("Trying to fit in unsupported layout view window");
    TVX_LOG_INFO("Leaving View > {}", command.item);
    return;
  }
  constexpr double margin = 0.05;
  if (which == 2) {
    // Reads the selection of the window itself, so this case needs neither a layout nor a
    // storepoint.
    const std::vector<const Activity*> selected = selected_activities(window->selection());
    window->animateScrollToActivities(selected, margin);
  } else if (const Storepoint* storepoint = window->layout() != nullptr ? window->layout()->getStorepoint() : nullptr) {
    // The two date commands differ in this start alone; both end at the project finish as adjusted
    // by fit_range_end.
    const DateTime start = which == 0 ? storepoint->getStartDate() : storepoint->getDataDate();
    const DateTime end = fit_range_end(fit_project_finish(*storepoint));
    // Without a project finish the chart stays where it is.
    if (fit_range_usable(start, end)) {
      // The data date can lie after the finish, so the ends are put in order. A data date of 10
      // June and an end of 3 June, if accepted as usable, scroll to 3 June through 10 June.
      window->animateScroll(std::min(start, end), std::max(start, end), margin);
    }
  }
  // Sent even when there was nothing to scroll to; fitting moves the window and does not regroup
  // rows.
  context.updateViews(view_sync_hints, command.description);
  TVX_LOG_INFO("Leaving View > {}", command.item);
}

} // namespace

void view_fit_to_project_start_and_finish(CommandContext& context, wxCommandEvent&) { fit_command(context, 0); }
void view_fit_to_data_date_and_finish(CommandContext& context, wxCommandEvent&) { fit_command(context, 1); }
void view_fit_to_selected_activities(CommandContext& context, wxCommandEvent&) { fit_command(context, 2); }

// ---- Collapsing and expanding groups ----

void view_collapse_to(CommandContext& context, wxCommandEvent& event) {
  // Items have consecutive ids, so the distance from the first is the level: the id
  // ViewCollapseToFirst + 2 gives level 2.
  const int level = event.GetId() - cmd::ViewCollapseToFirst;
  // Remembered before the window is checked, so the value is stored even when the active chart
  // cannot collapse.
  context.state().last_collapse_to = level;
  TVX_LOG_INFO("Entering View > Collapse To (position {})", level);
  if (auto* gantt = dynamic_cast<GanttWindow*>(context.activeChart())) {
    // The window's parameters supply the groups as charted, and the layout receives the collapsed
    // state; the update below then rebuilds the rows.
    collapse_to_level(&gantt->ganttLayout(), gantt->parameters().groups, level);
    context.updateViews(view_reorganize_hints, "view > collapse to");
  } else {
    TVX_LOG_ERROR("Trying to collapse to in unsupported layout view window");
  }
  TVX_LOG_INFO("Leaving View > Collapse To");
}

void view_expand_level(CommandContext& context, wxCommandEvent& event) {
  // Counted from this submenu's own first id, so the third item gives 2. It is kept apart from the
  // last collapse level.
  const int level = event.GetId() - cmd::ViewExpandLevelFirst;
  context.state().last_expand_level = level;
  TVX_LOG_INFO("Entering View > Expand Level (position {})", level);
  if (auto* gantt = dynamic_cast<GanttWindow*>(context.activeChart())) {
    // Unlike collapsing, this works from the layout and the level without the chart's groups.
    expand_level(&gantt->ganttLayout(), level);
    context.updateViews(view_reorganize_hints, "view > expand level");
  } else {
    TVX_LOG_ERROR("Trying to expand level in unsupported layout view window");
  }
  TVX_LOG_INFO("Leaving View > Expand Level");
}

void view_expand_all(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Expand All");
  if (auto* gantt = dynamic_cast<GanttWindow*>(context.activeChart())) {
    // The layout stores which groups are rolled up, so an empty set means that every group is
    // open, whatever levels were collapsed before.
    gantt->ganttLayout().setRolledUpGroups({});
    context.updateViews(view_reorganize_hints, "view > collapse to");
  } else {
    TVX_LOG_ERROR("Trying to expand all in unsupported layout view window");
  }
  TVX_LOG_INFO("Leaving View > Expand All");
}

// ---- Layouts ----

void view_create_layout(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Create Layout");
  Project* shown = context.project();
  // The dialog returns a layout that this function owns. Null stands for a cancelled dialog or a
  // missing project, so shown is not null after the check below.
  std::unique_ptr<Layout> created = shown != nullptr ? context.dialogs().createLayout(context.dialogParent(), *shown, context.activeLayout()) : nullptr;
  if (created == nullptr) {
    TVX_LOG_INFO("Leaving View > Create Layout");
    return;
  }
  // Ownership moves to the project, so created must not be used afterwards; the returned pointer
  // is the one to work with, and null means the layout was not taken.
  Layout* added = shown->addLayout(std::move(created));
  if (added == nullptr) {
    TVX_LOG_ERROR("Could not create new layout");
    return;
  }
  // A layout in the project does not get a page by itself. Its id is appended to a copy of the
  // active set, and the copy is stored back.
  LayoutSet set = shown->activeLayoutSet();
  set.layouts.push_back(added->getUuid());
  shown->setLayoutSet(std::move(set));
  context.changedWithoutUndo({}, "view > create layout");
  // The pages are brought into line with the new set first, since the page selected next does not
  // exist until then.
  context.refreshLayoutPages(false);
  context.selectLayoutPage(*added);
  TVX_LOG_INFO("Leaving View > Create Layout");
}

void view_manage_layouts(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering View > Manage Layouts");
  Project* shown = context.project();
  // The dialog collects the edits and returns them together, so a cancelled dialog leaves nothing
  // to take back.
  std::optional<LayoutManagerChoice> chosen =
      shown != nullptr ? context.dialogs().manageLayouts(context.dialogParent(), *shown, context.activeLayout()) : std::nullopt;
  if (chosen) {
    // Has to come before the loop below, which moves the added layouts into the project and leaves
    // null pointers in the list.
    adopt_imported_filters(*shown, std::move(chosen->imported_filters), chosen->added);
    for (std::unique_ptr<Layout>& layout : chosen->added) {
      if (layout != nullptr) {
        // A refusal is logged by the project.
        shown->addLayout(std::move(layout));
      }
    }
    for (const boost::uuids::uuid& uuid : chosen->deleted) {
      // The pages showing a layout are closed before it is removed, so no window is left with a
      // layout the project has destroyed.
      context.closeLayoutPages(uuid);
      shown->removeLayout(uuid);
    }
    for (const LayoutRename& rename : chosen->renames) {
      // Looked up by id after the additions and deletions, so a new layout can be renamed, while
      // one deleted in the same dialog is not found and is logged.
      if (Layout* layout = shown->findLayout(rename.layout)) {
        layout->setName(rename.name);
      } else {
        TVX_LOG_ERROR("could not find renamed layout");
      }
    }
    LayoutSet set = shown->activeLayoutSet();
    // The chosen list replaces the old one whole, including its order. It is set after additions
    // and deletions so that it refers to the layouts the project now has.
    set.layouts = chosen->shown;
    shown->setLayoutSet(std::move(set));
    context.refreshLayoutPages(true);
    context.changedWithoutUndo({}, "view > manage layouts");
  }
  TVX_LOG_INFO("Leaving View > Manage Layouts");
}

// ---- Node dates of network layouts ----

namespace {

// Shows or hides the start or finish date on nodes of the active network layout. The clicked node
// decides the direction: with options of its own they are removed from the targets, and with the
// default ones the user is asked for options to set.
void node_date_command(CommandContext& context, bool start) {
  const char* item = start ? "Show Start Node Date" : "Show Finish Node Date";
  TVX_LOG_INFO("Entering View > {}", item);
  auto* network = dynamic_cast<NetworkLayout*>(context.activeLayout());
  if (network == nullptr) {
    return;
  }
  Activity* node = context.state().context_activity;
  // The stored activity must belong to the storepoint the network shows; one from another
  // storepoint would put its id into the wrong layout's settings.
  if (node == nullptr || node->getStorepoint() != network->getStorepoint()) {
    TVX_LOG_ERROR("{} needs the activity of a node", item);
    TVX_LOG_INFO("Leaving View > {}", item);
    return;
  }
  std::vector<const Activity*> targets{node};
  // The whole selection is changed if the clicked node is part of it. A click on a node outside
  // the selection changes that node alone.
  if (const ActivitySelection* selection = context.activeSelection(); selection != nullptr && selection->contains(node)) {
    targets = selected_activities(*selection);
  }
  const NodeDateOptions current =
      start ? network->getStartNodeDate(node->getId()) : network->getFinishNodeDate(node->getId());
  // With A at the defaults, B customised and both selected, a click on B removes the options from
  // both. A click on A opens the dialog and gives both the same new options, replacing B's.
  if (current != default_node_date_options()) {
    for (const Activity* target : targets) {
      if (start) {
        network->removeStartNodeDate(target->getId());
      } else {
        network->removeFinishNodeDate(target->getId());
      }
    }
  } else if (std::optional<NodeDateOptions> chosen =
                 context.dialogs().nodeDateOptions(context.dialogParent(), start ? "Start Node Date Options" : "Finish Node Date Options")) {
    // Reached with a confirmed choice; a cancelled dialog sets no options.
    for (const Activity* target : targets) {
      if (start) {
        network->setStartNodeDate(target->getId(), *chosen);
      } else {
        network->setFinishNodeDate(target->getId(), *chosen);
      }
    }
  }
  // Node dates do not affect which nodes are shown, so a repaint is enough.
  context.changedWithoutUndo(ProjectViewUpdateHints::RefreshAllWindows,
                  start ? "view > show start nodes date" : "view show finish nodes date");
  TVX_LOG_INFO("Leaving View > {}", item);
}

} // namespace

void view_show_start_node_date(CommandContext& context, wxCommandEvent&) { node_date_command(context, true); }
void view_show_finish_node_date(CommandContext& context, wxCommandEvent&) { node_date_command(context, false); }

// ---- The Collapse To submenu ----

void refresh_collapse_to_menu(CommandContext& context) {
  auto* gantt = dynamic_cast<GanttWindow*>(context.activeChart());
  wxMenu* menu = context.menus().collapse_to;
  // The menu keeps its present items when there is no such submenu, the active chart is not a
  // Gantt chart or it has no layout.
  if (menu == nullptr || gantt == nullptr || gantt->layout() == nullptr) {
    return;
  }
  // Filled from the chart's grouping keys, so the items follow the current grouping.
  // view_collapse_to turns an item's id back into a level, so the two must agree on the numbering.
  populate_collapse_to_menu(*menu, gantt->parameters().groupingKeys, *gantt->layout());
}

} // namespace tvx::app
