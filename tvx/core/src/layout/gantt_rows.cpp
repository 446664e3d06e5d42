#include "tvx/core/layout/gantt_rows.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/activity/id_order_key.hpp"
#include "tvx/core/column/sort_by_column.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/grouping.hpp"

#include <algorithm>
#include <optional>

namespace tvx {

namespace {

// The heading row content of a band: a code value of the level's code (its
// "<none>" value aside), or no value. Bands keyed otherwise have none.
std::optional<GanttGroupHeading> band_heading(const GroupNode& group) {
  const auto* tag = std::get_if<CodeAssignmentTag>(&group.level->tag);
  if (tag == nullptr) {
    return std::nullopt;
  }
  if (!group.key) {
    return GanttGroupHeading{boost::uuids::uuid{}, tag->code};
  }
  if (const auto* value = std::get_if<ActivityCodeValue>(&*group.key)) {
    return GanttGroupHeading{value->uuid(), tag->code};
  }
  return std::nullopt;
}

// The rows of the node and everything below it; the root is at level 0.
void append_band_rows(const GroupNode& node, std::int32_t level, std::vector<GanttRow>& rows) {
  std::int32_t contentLevel = level + 1;
  if (node.level) {
    if (is_none_code_group(node)) {
      contentLevel = level;
    } else if (const std::optional<GanttGroupHeading> heading = band_heading(node)) {
      rows.push_back(GanttRow{*heading, level});
    }
  }
  for (const GroupNode& subgroup : node.subgroups) {
    append_band_rows(subgroup, contentLevel, rows);
  }
  for (const GroupedActivity& entry : node.activities) {
    rows.push_back(GanttRow{entry.activity->getUuid(), contentLevel});
  }
}

} // namespace

// The cells read each activity's own storepoint and project.
void sort_gantt_activities(std::vector<const Activity*>& activities, const GanttLayout& layout,
                           Storepoint& /*storepoint*/, Project* /*project*/) {
  const std::vector<SortColumn>& columns = layout.sortColumns();
  // The natural ID order comes first without columns or under a first
  // column of IDs, unless that column sorts by the IDs itself (a known
  // direction). IDs are distinct within a storepoint; the stable sorts keep
  // even a damaged file's duplicates in a fixed order.
  const bool idFirst =
      !columns.empty() && columns.front().tag == ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}};
  const bool idPass = idFirst && (columns.front().order == 0 || columns.front().order == 1);
  if ((columns.empty() || idFirst) && !idPass) {
    activities = sorted_by_id(activities);
  }
  const CellContext context = layout_cell_context(layout);
  for (const SortColumn& column : columns) {
    sort_by_data_tag(activities, column.tag, column.order, context);
  }
}

GroupNode gantt_group_tree(std::vector<const Activity*> activities, GanttLayout& layout, Storepoint& storepoint,
                           Project* project) {
  sort_gantt_activities(activities, layout, storepoint, project);
  const std::vector<GroupLevel> levels = group_levels(layout.codeOptions());
  return build_group_tree(activities, levels, project, &layout, &storepoint);
}

std::vector<GanttRow> group_gantt_activities(std::vector<const Activity*> activities, GanttLayout& layout,
                                             Storepoint& storepoint, Project* project) {
  const std::size_t count = activities.size();
  const GroupNode root = gantt_group_tree(std::move(activities), layout, storepoint, project);
  std::vector<GanttRow> rows;
  rows.reserve(count);
  append_band_rows(root, 0, rows);
  return rows;
}

std::vector<boost::uuids::uuid> gantt_activity_order(std::vector<const Activity*> activities, GanttLayout& layout,
                                                     Storepoint& storepoint, Project* project) {
  std::vector<boost::uuids::uuid> order;
  for (const GanttRow& row : group_gantt_activities(std::move(activities), layout, storepoint, project)) {
    if (const auto* uuid = std::get_if<boost::uuids::uuid>(&row.content)) {
      order.push_back(*uuid);
    }
  }
  return order;
}

} // namespace tvx
