#pragma once

// Fills a Gantt column from one cell: the focused activity's value in the
// focused column is written into every other selected activity, one undo
// step.

#include "tvx/app/commands/frozen_activity.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/column/column_data_tag.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tvx {
class ActivitySelection;
class GanttLayout;
} // namespace tvx

namespace tvx::app {

struct RelationshipTypeChanges;

class FillCellCommand : public TarvenaCommand {
public:
  // The selection needs a focused column and a focused activity (the menu
  // declines otherwise); without them Do does nothing and returns false.
  FillCellCommand(const ActivitySelection& selection, const GanttLayout& layout, CommandHost* host);
  ~FillCellCommand() override;

  // False when nothing was done: an unsupported column, no target, the
  // storepoint or layout gone.
  bool Do() override;
  // False, with nothing changed, when a saved activity cannot be thawed.
  bool Undo() override;

  const std::vector<std::string>& targetIds() const { return targetIds_; }

private:
  std::optional<ColumnDataTag> column_;
  std::string sourceId_;
  std::vector<std::string> targetIds_;
  std::vector<FrozenActivity> savedActivities_;
  // What each saved target's new activity type did to its relationships.
  std::vector<RelationshipTypeChanges> relationshipChanges_;
};

} // namespace tvx::app
