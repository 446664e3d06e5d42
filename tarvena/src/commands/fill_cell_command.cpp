/*
 * Fills the focused column of the selected activities with the value of the focused activity. The
 * constructor captures the column, the source id and the target ids, so later changes of the
 * selection have no effect on the command. Do saves each target and opens an entry for its
 * relationship changes before writing, which keeps the two lists parallel. Undo passes both lists
 * on to be restored.
 */
#include "tvx/app/commands/fill_cell_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "column_cell_steps.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_setter.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {

namespace {

constexpr ViewUpdateFlags fill_cell_flags = view_update::reschedule_all;

// Without a focused column the label is empty and the name reads "Fill Cell ()".
wxString fill_cell_name(const ActivitySelection& selection, const GanttLayout& layout) {
  const std::string label =
      selection.focusedColumn() ? cell_command_column_label(*selection.focusedColumn(), layout) : std::string();
  return wxString::FromUTF8("Fill Cell (" + label + ")");
}

} // namespace

FillCellCommand::FillCellCommand(const ActivitySelection& selection, const GanttLayout& layout, CommandHost* host)
    : TarvenaCommand(host, layout.getStorepoint(), &layout, fill_cell_name(selection, layout)),
      column_(selection.focusedColumn()) {
  // The source id is set first because the collection of the targets takes it as an argument. With
  // no focused activity both stay empty, and Do then refuses to run.
  if (const Activity* focused = selection.focused()) {
    sourceId_ = focused->getId();
    targetIds_ = cell_command_selected_ids(&selection, sourceId_);
  }
}

FillCellCommand::~FillCellCommand() = default;

bool FillCellCommand::Do() {
  const CommandBanner banner("Fill Cell Command");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in FillCellCommand do");
  if (!storepoint) {
    return false;
  }
  GanttLayout* layout = requireGanttLayout("Could not thaw necessary layout in FillCellCommand do",
                                           "Could not convert layout to gantt layout in FillCellCommand");
  if (!layout) {
    return false;
  }
  savedActivities_.clear();
  relationshipChanges_.clear();
  // Identifier columns are refused because a fill would give several activities the same
  // identifier. The check for a value comes first, since the other two dereference the column.
  if (!column_ || !is_editable_data_tag(*column_) || is_identifier_data_tag(*column_)) {
    TVX_LOG_INFO("Unsupported column");
    banner.dashes();
    return false;
  }
  // A fill without a source or a target changes nothing and must not
  // enter the history.
  if (sourceId_.empty() || targetIds_.empty()) {
    TVX_LOG_INFO("No activities to fill");
    banner.dashes();
    return false;
  }
  const ActivityDataTag& field = std::get<ActivityDataTag>(*column_);
  const Activity* source = storepoint->getActivityById(sourceId_);
  if (source) {
    DataContext context;
    context.activity = source;
    context.project = project();
    context.storepoint = storepoint;
    context.layout = layout;
    // Read once before the loop, so the targets all receive the same value, whatever the writes do
    // to other activities.
    const std::optional<ActivityData> value = activity_data_get(field, context);
    savedActivities_.reserve(targetIds_.size());
    relationshipChanges_.reserve(targetIds_.size());
    for (const std::string& id : targetIds_) {
      const Activity* target = storepoint->getActivityById(id);
      if (!target) {
        continue;
      }
      Activity copy = *target;
      // Saved before the write, together with an empty record that the write fills with its
      // relationship changes.
      savedActivities_.emplace_back(*target);
      relationshipChanges_.emplace_back();
      activity_data_set(copy, storepoint, field, value, ActivityDataSetMode::Edit);
      // A refused write is logged and the loop goes on with the next target. Its entries stay in
      // both lists, so the lists keep matching each other.
      if (!write_cell_copy(*storepoint, *target, copy, Storepoint::ById, relationshipChanges_.back())) {
        TVX_LOG_INFO("Could not set activity: {}", id);
      }
    }
  }
  documentChanged(fill_cell_flags, "fill cell command do");
  banner.dashes();
  return true;
}

bool FillCellCommand::Undo() {
  const CommandBanner banner("Fill Cell Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in FillCellCommand undo");
  if (!storepoint) {
    return false;
  }
  // If restoring fails, the method returns before the saved activities are cleared here and before
  // the change is announced.
  if (!restore_cell_targets(*project(), *storepoint, savedActivities_, relationshipChanges_,
                            "Could not revive activity in FillCellCommand undo")) {
    banner.dashes();
    return false;
  }
  savedActivities_.clear();
  documentChanged(fill_cell_flags, "fill cell command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
