/*
 * Copies the value of the focused column into another column, row by row, for the selected
 * activities. The constructor fixes the source column, the destination and the activity ids, and
 * decides once whether the two columns fit; Do and Undo both refuse when they do not. Before each
 * write Do saves the activity and opens an entry for the relationship changes the write causes, so
 * the two lists run in parallel. Undo hands both lists back to be restored, and Do calls it itself
 * when a write fails partway.
 */
#include "tvx/app/commands/copy_cells_to_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "column_cell_steps.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_setter.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/column/cell.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace tvx::app {

namespace {

constexpr ViewUpdateFlags copy_cells_flags = view_update::reschedule_all;
// Compared with the result of tag_type_data_variant_index. A destination of this kind takes a
// source of another kind as its displayed text, so the number must stay in step with that
// function.
constexpr int copy_cells_text_kind = 3;

std::optional<ColumnDataTag> copy_cells_focused_column(CommandHost* host) {
  const ActivitySelection* selection = host ? host->activeSelection() : nullptr;
  return selection ? selection->focusedColumn() : std::nullopt;
}

wxString copy_cells_name(const std::optional<ColumnDataTag>& from, const ColumnDataTag& to,
                         const GanttLayout& layout) {
  const std::string fromLabel = from ? cell_command_column_label(*from, layout) : std::string();
  return wxString::FromUTF8(fmt::format("Copy {} to {}", fromLabel, cell_command_column_label(to, layout)));
}

} // namespace

// Both columns must hold activity data and the destination must be editable. After that either the
// kinds are equal or the destination is text: kind 1 into kind 3 passes, kind 3 into kind 1 does
// not.
bool is_copy_cells_compatible(const ColumnDataTag& source, const ColumnDataTag& destination,
                              const Storepoint* storepoint) {
  const auto* from = std::get_if<ActivityDataTag>(&source);
  const auto* to = std::get_if<ActivityDataTag>(&destination);
  if (!from || !to || !is_editable_data_tag(destination)) {
    return false;
  }
  const int toKind = tag_type_data_variant_index(*to, storepoint);
  return tag_type_data_variant_index(*from, storepoint) == toKind || toKind == copy_cells_text_kind;
}

// The focused column is looked up twice because the base class, which needs it for the name, is
// built before fromColumn_ exists. Without a host or a focused column valid_ stays false, and the
// order of the && tests keeps the empty optional from being dereferenced.
CopyCellsToCommand::CopyCellsToCommand(const ColumnDataTag& destination, const GanttLayout& layout, CommandHost* host)
    : TarvenaCommand(host, layout.getStorepoint(), &layout,
                     copy_cells_name(copy_cells_focused_column(host), destination, layout)),
      fromColumn_(copy_cells_focused_column(host)), toColumn_(destination) {
  valid_ = host && fromColumn_ && is_copy_cells_compatible(*fromColumn_, toColumn_, layout.getStorepoint());
  activityIds_ = cell_command_selected_ids(host ? host->activeSelection() : nullptr);
}

CopyCellsToCommand::~CopyCellsToCommand() = default;

bool CopyCellsToCommand::Do() {
  const CommandBanner banner("Copy Cells To Command");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in CopyCellsToCommand do");
  if (!storepoint) {
    return false;
  }
  GanttLayout* layout = requireGanttLayout("Could not thaw necessary layout in CopyCellsToCommand do",
                                           "Could not convert layout to gantt layout in CopyCellsToCommand do");
  if (!layout) {
    return false;
  }
  // This test must stay ahead of the code below: valid_ guarantees that fromColumn_ has a value
  // and that both tags are activity data, which the dereferences and the std::get calls rely on.
  if (!valid_) {
    log_command_error("Invalid copy cells to command");
    banner.dashes();
    return false;
  }
  TVX_LOG_INFO("- From Column: {}", cell_command_column_label(*fromColumn_, *layout));
  TVX_LOG_INFO("- To Column: {}", cell_command_column_label(toColumn_, *layout));
  TVX_LOG_INFO("- Activities: {}", fmt::join(activityIds_, ", "));
  banner.dots();
  // A redo runs Do again, so the lists start empty and record the state found this time.
  savedActivities_.clear();
  relationshipChanges_.clear();
  const CellContext cells = layout_cell_context(*layout);
  const ActivityDataTag& from = std::get<ActivityDataTag>(*fromColumn_);
  const ActivityDataTag& to = std::get<ActivityDataTag>(toColumn_);
  // Since valid_ allows differing kinds only for a text destination, this is true exactly when the
  // kinds differ. Kind 1 into 3 goes through the displayed text, while 3 into 3 copies the stored
  // value.
  const bool asText = tag_type_data_variant_index(to, storepoint) == copy_cells_text_kind &&
                      tag_type_data_variant_index(from, storepoint) != copy_cells_text_kind;
  savedActivities_.reserve(activityIds_.size());
  relationshipChanges_.reserve(activityIds_.size());
  for (const std::string& id : activityIds_) {
    const Activity* activity = storepoint->getActivityById(id);
    if (!activity) {
      continue;
    }
    std::optional<ActivityData> value;
    if (asText) {
      value = ActivityData{std::string(cell_value(*fromColumn_, *activity, cells, with_cell_text).text)};
    } else {
      DataContext context;
      context.activity = activity;
      context.project = project();
      context.storepoint = storepoint;
      context.layout = layout;
      value = activity_data_get(from, context);
    }
    Activity copy = *activity;
    // Saved before the write, while the activity still has its old content. Ids that are no longer
    // found add no entry, so positions here need not match those in activityIds_.
    savedActivities_.emplace_back(*activity);
    relationshipChanges_.emplace_back();
    // The storepoint is written only if the copy accepted the value. The entry just appended
    // receives the relationship changes of this write.
    if (!activity_data_set(copy, storepoint, to, value, ActivityDataSetMode::Edit) ||
        !write_cell_copy(*storepoint, *activity, copy, Storepoint::ByUuid, relationshipChanges_.back())) {
      // The activity is unchanged: only what came before it is put back.
      savedActivities_.pop_back();
      relationshipChanges_.pop_back();
      TVX_LOG_INFO("Could not copy the cell of activity: {}", id);
      banner.dashes();
      // If the third of three activities fails, the lists hold the first two and Undo restores
      // just those, so a failed Do leaves no partial copy when that succeeds.
      Undo();
      return false;
    }
  }
  documentChanged(copy_cells_flags, "copy cells to command do");
  banner.dashes();
  return true;
}

bool CopyCellsToCommand::Undo() {
  const CommandBanner banner("Copy Cells To Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in CopyCellsToCommand undo");
  if (!storepoint) {
    return false;
  }
  if (!valid_) {
    log_command_error("Invalid copy cells to command");
    banner.dashes();
    return false;
  }
  // A failed restore returns before the saved activities are cleared here and before a change is
  // announced.
  if (!restore_cell_targets(*project(), *storepoint, savedActivities_, relationshipChanges_,
                            "Could not revive activity in CopyCellsToCommand undo")) {
    banner.dashes();
    return false;
  }
  savedActivities_.clear();
  documentChanged(copy_cells_flags, "copy cells to command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
