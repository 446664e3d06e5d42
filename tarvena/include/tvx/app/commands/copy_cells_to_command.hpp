#pragma once

// Copies, for every selected activity, its value in the focused Gantt
// column into another column of the same activity, one undo step.

#include "tvx/app/commands/frozen_activity.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/column/column_data_tag.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tvx {
class GanttLayout;
} // namespace tvx

namespace tvx::app {

struct RelationshipTypeChanges;

// Whether values of the source column can be copied into the destination:
// both plain or code/assignment/user-defined fields of the row's activity,
// of the same value kind or into a text field, and the destination
// editable. The storepoint decides the kind of a user-defined field.
bool is_copy_cells_compatible(const ColumnDataTag& source, const ColumnDataTag& destination,
                              const Storepoint* storepoint);

class CopyCellsToCommand : public TarvenaCommand {
public:
  // From the focused column of the host's active selection.
  CopyCellsToCommand(const ColumnDataTag& destination, const GanttLayout& layout, CommandHost* host);
  ~CopyCellsToCommand() override;

  // False when invalid, when the storepoint or layout is gone, and when a
  // destination field refuses a value (the command has then undone itself).
  bool Do() override;
  // False, with nothing changed, when a saved activity cannot be thawed.
  bool Undo() override;

  bool valid() const { return valid_; }
  const std::vector<std::string>& activityIds() const { return activityIds_; }

private:
  bool valid_ = false;
  std::optional<ColumnDataTag> fromColumn_;
  ColumnDataTag toColumn_;
  std::vector<std::string> activityIds_;
  std::vector<FrozenActivity> savedActivities_;
  std::vector<RelationshipTypeChanges> relationshipChanges_;
};

} // namespace tvx::app
