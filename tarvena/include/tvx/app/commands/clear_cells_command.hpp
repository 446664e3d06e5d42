#pragma once

// Empties the focused Gantt column of every selected activity, or, for the
// Predecessors and Successors columns, deletes those relationships; one
// undo step.

#include "tvx/app/commands/frozen_activity.hpp"
#include "tvx/app/commands/relationship_records.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/column/column_data_tag.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tvx {
class GanttLayout;
} // namespace tvx

namespace tvx::app {

class ClearCellsCommand : public TarvenaCommand {
public:
  // For the focused column of the host's active selection; valid when it
  // passes Column::isClearableCell.
  ClearCellsCommand(const GanttLayout& layout, CommandHost* host);
  ~ClearCellsCommand() override;

  // False when invalid, the storepoint or layout is gone, or (for a field
  // other than the relationship lists) no activity changed.
  bool Do() override;
  // False, with nothing changed, when a saved activity cannot be thawed.
  bool Undo() override;

  bool valid() const { return valid_; }
  const std::vector<std::string>& activityIds() const { return activityIds_; }
  const std::vector<PlacedRelationshipRef>& deletedRelationships() const { return deletedRelationships_; }

private:
  // Deletes every link into a selected activity, recording each.
  void clearPredecessors(Storepoint& storepoint);

  bool valid_ = false;
  std::optional<ColumnDataTag> column_;
  std::vector<std::string> activityIds_;
  std::vector<FrozenActivity> savedActivities_;
  std::vector<PlacedRelationshipRef> deletedRelationships_;
};

} // namespace tvx::app
