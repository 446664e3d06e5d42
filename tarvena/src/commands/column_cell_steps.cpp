/*
 * Holds the write and restore steps that cell commands build on. write_cell_copy puts an edited
 * copy over the stored activity and reports the relationship changes it applied;
 * restore_cell_targets takes such writes back. The two meet through index order: changes[i]
 * belongs to saved[i], so a caller must record both together or pass no changes at all.
 */
#include "column_cell_steps.hpp"

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <optional>

namespace tvx::app {

std::string cell_command_column_label(const ColumnDataTag& tag, const GanttLayout& layout) {
  const Storepoint* storepoint = layout.getStorepoint();
  return storepoint ? column_default_label(tag, *storepoint, layout) : std::string("Unknown");
}

RelationshipTypeChanges cell_type_changed_relationships(const Storepoint& storepoint, const Activity& stored,
                                                        const Activity& copy) {
  if (stored.getType() == copy.getType()) {
    return {};
  }
  return decide_relationship_types(storepoint, stored, copy.getType());
}

bool write_cell_copy(Storepoint& storepoint, const Activity& stored, const Activity& copy,
                     const Storepoint::ActivityKey& key, RelationshipTypeChanges& applied) {
  // This is decided before the write, because stored may refer to the very activity that
  // setActivity replaces; afterwards both types could be equal and no change would be found.
  const RelationshipTypeChanges decided = cell_type_changed_relationships(storepoint, stored, copy);
  if (!storepoint.setActivity(copy, key)) {
    return false;
  }
  apply_relationship_types(storepoint, decided, applied);
  return true;
}

bool restore_cell_targets(const Project& project, Storepoint& storepoint, const std::vector<FrozenActivity>& saved,
                          const std::vector<RelationshipTypeChanges>& changes, std::string_view errorText,
                          SourceLocation location) {
  std::vector<Activity> thawed;
  thawed.reserve(saved.size());
  for (const FrozenActivity& frozen : saved) {
    std::optional<Activity> activity = frozen.thaw(project);
    if (!activity) {
      TVX_LOG_INFO("Could not revive activity: {}", frozen.id());
      log_command_error(errorText, location);
      return false;
    }
    thawed.push_back(std::move(*activity));
  }
  // The test compares before it decrements, so three entries run as 2, 1, 0, and an empty list
  // never enters the loop or uses a wrapped index.
  for (std::size_t i = thawed.size(); i-- > 0;) {
    if (!storepoint.setActivity(thawed[i], Storepoint::ByUuid)) {
      TVX_LOG_INFO("Could not set activity: {}", thawed[i].getId());
      log_command_error(errorText, location);
    }
    // The list of changes may be shorter than the saved activities, or empty, as when cells are
    // cleared.
    if (i < changes.size()) {
      restore_relationship_types(storepoint, changes[i]);
    }
  }
  return true;
}

std::vector<std::string> cell_command_selected_ids(const ActivitySelection* selection, std::string_view skip) {
  std::vector<std::string> ids;
  // No selection gives an empty list, the same as a selection without members.
  if (!selection) {
    return ids;
  }
  ids.reserve(selection->size());
  for (const Activity* member : selection->members()) {
    if (member->getId() != skip) {
      ids.push_back(member->getId());
    }
  }
  return ids;
}

} // namespace tvx::app
