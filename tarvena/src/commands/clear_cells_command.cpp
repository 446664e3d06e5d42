/*
 * Empties the focused column's cell for the selected activities. The column and the activity IDs
 * are fixed in the constructor, so a later change of selection does not alter what Do or a redo
 * touches. Do takes one of three paths: predecessor links go in a single pass, successor links go
 * activity by activity, and other fields are edited on a copy that then replaces the stored
 * activity. The first two fill deletedRelationships_, the last fills savedActivities_, and Undo
 * restores from both and empties them.
 */
#include "tvx/app/commands/clear_cells_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "column_cell_steps.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_setter.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <unordered_set>

namespace tvx::app {

namespace {

constexpr ViewUpdateFlags clear_cells_flags = view_update::reschedule_all;

// Gives no column when the host, the selection or the focused column is missing; the constructor
// then marks the command invalid.
std::optional<ColumnDataTag> clear_cells_focused_column(CommandHost* host) {
  const ActivitySelection* selection = host ? host->activeSelection() : nullptr;
  return selection ? selection->focusedColumn() : std::nullopt;
}

// Called while the base class is built, when column_ is not set yet, which is why the constructor
// asks for the focused column twice. Without a column the label part stays empty.
wxString clear_cells_name(const std::optional<ColumnDataTag>& column, const GanttLayout& layout) {
  return wxString::FromUTF8(
      fmt::format("Clear {} cells", column ? cell_command_column_label(*column, layout) : std::string()));
}

// What clearing writes: the empty text into Description (the field takes
// no empty value), the empty value elsewhere.
std::optional<ActivityData> cleared_cell_value(const ActivityDataTag& field) {
  if (field == ActivityDataTag{ActivityDataTarget::Description}) {
    return ActivityData{std::string()};
  }
  return std::nullopt;
}

} // namespace

ClearCellsCommand::ClearCellsCommand(const GanttLayout& layout, CommandHost* host)
    : TarvenaCommand(host, layout.getStorepoint(), &layout, clear_cells_name(clear_cells_focused_column(host), layout)),
      column_(clear_cells_focused_column(host)) {
  // The IDs are collected only for a valid command. Do and Undo both test valid_ before they use
  // column_ or the records.
  valid_ = host && column_ && Column::isClearableCell(*column_);
  if (valid_) {
    activityIds_ = cell_command_selected_ids(host->activeSelection());
  }
}

ClearCellsCommand::~ClearCellsCommand() = default;

bool ClearCellsCommand::Do() {
  const CommandBanner banner("Clear Cells Command");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ClearCellsCommand do");
  if (!storepoint) {
    return false;
  }
  GanttLayout* layout = requireGanttLayout("Could not thaw necessary layout in ClearCellsCommand do",
                                           "Could not convert layout to gantt layout in ClearCellsCommand do");
  if (!layout) {
    return false;
  }
  if (!valid_) {
    log_command_error("Invalid clear cells command");
    banner.dashes();
    return false;
  }
  TVX_LOG_INFO("- Column: {}", cell_command_column_label(*column_, *layout));
  TVX_LOG_INFO("- Activities: {}", fmt::join(activityIds_, ", "));
  banner.dots();
  // A redo starts with empty records, so that Undo does not restore links or activities from an
  // earlier run.
  savedActivities_.clear();
  deletedRelationships_.clear();
  // std::get throws when the tag holds another kind of column, so each column that isClearableCell
  // accepts must hold an ActivityDataTag.
  const ActivityDataTag& field = std::get<ActivityDataTag>(*column_);
  const bool predecessors = field == ActivityDataTag{ActivityDataTarget::Predecessors};
  const bool successors = field == ActivityDataTag{ActivityDataTarget::Successors};
  const std::optional<ActivityData> empty = cleared_cell_value(field);
  if (predecessors) {
    clearPredecessors(*storepoint);
  }
  // The predecessor case was dealt with above for all activities at once, so the loop gets an
  // empty list.
  for (const std::string& id : predecessors ? std::vector<std::string>{} : activityIds_) {
    Activity* activity = storepoint->getActivityById(id);
    if (!activity) {
      continue;
    }
    if (successors) {
      // The links are copied out first, because each deletion changes the activity's own list.
      // Their places are recorded before the first one goes.
      const std::vector<Relationship> links = activity->getSuccessors();
      for (PlacedRelationshipRef& deleted : placed_relationship_refs(*storepoint, links)) {
        deletedRelationships_.push_back(std::move(deleted));
      }
      for (const Relationship& link : links) {
        storepoint->deleteRelationship(link);
      }
      continue;
    }
    DataContext context;
    context.activity = activity;
    context.project = project();
    context.storepoint = storepoint;
    context.layout = layout;
    const std::optional<ActivityData> before = activity_data_get(field, context);
    // The edit is tried on a copy, so a refused value or an unchanged cell leaves the stored
    // activity alone.
    Activity copy = *activity;
    if (!activity_data_set(copy, storepoint, field, empty, ActivityDataSetMode::Edit)) {
      continue;
    }
    // The same context now points to the copy, so the second read shows the cell after the edit. A
    // cell that was already empty reads the same both times and is skipped.
    context.activity = &copy;
    if (activity_data_get(field, context) == before) {
      continue;
    }
    // Only activities that change are recorded: a field that refuses the
    // empty value leaves nothing to undo.
    FrozenActivity saved(*activity);
    // The former state was frozen before this write replaces it, and it is kept only if the write
    // succeeds.
    if (storepoint->setActivity(copy, Storepoint::ByUuid)) {
      savedActivities_.push_back(std::move(saved));
    }
  }
  // If three cells are selected and all are empty already, nothing is saved and the command
  // reports false without updating the views.
  if (!predecessors && !successors && savedActivities_.empty()) {
    TVX_LOG_INFO("No cell was cleared");
    banner.dashes();
    return false;
  }
  documentChanged(clear_cells_flags, "clear cells command do");
  banner.dashes();
  return true;
}

void ClearCellsCommand::clearPredecessors(Storepoint& storepoint) {
  // The links into the selected activities, found in one pass over the
  // network: a deletion invalidates the reverse index, so asking it per
  // activity would rebuild it per activity.
  std::unordered_set<const Activity*> targets;
  targets.reserve(activityIds_.size());
  for (const std::string& id : activityIds_) {
    if (const Activity* activity = storepoint.getActivityById(id)) {
      targets.insert(activity);
    }
  }
  std::vector<Relationship> links;
  for (const auto& activity : storepoint.activities()) {
    for (const Successor& link : activity->successorLinks()) {
      // The far end of each link is tested. With only C selected and links A to C, B to C and C to
      // D, the first two are collected and the third stays.
      if (targets.contains(link.activity)) {
        links.emplace_back(activity.get(), link.activity, link.type, link.lag, link.driving);
      }
    }
  }
  // Deletion waits until the walk is over, since it would change the lists being walked. The
  // places are taken before that, while they still describe the full lists.
  deletedRelationships_ = placed_relationship_refs(storepoint, links);
  for (const Relationship& link : links) {
    storepoint.deleteRelationship(link);
  }
}

bool ClearCellsCommand::Undo() {
  const CommandBanner banner("Clear Cells Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ClearCellsCommand undo");
  if (!storepoint) {
    return false;
  }
  if (!valid_) {
    log_command_error("Invalid clear cells command");
    banner.dashes();
    return false;
  }
  // The list of relationship type changes is empty because Do records none. On failure the records
  // are kept, since they are cleared only further down.
  if (!restore_cell_targets(*project(), *storepoint, savedActivities_, {},
                            "Could not revive activity in ClearCellsCommand")) {
    banner.dashes();
    return false;
  }
  savedActivities_.clear();
  restore_placed_relationships(*storepoint, deletedRelationships_);
  deletedRelationships_.clear();
  documentChanged(clear_cells_flags, "clear cells command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
