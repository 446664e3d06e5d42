#include "tvx/core/layout/gantt_rows.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/column/sort_by_column.hpp"
#include "tvx/core/layout/gantt_layout.hpp"

#include <algorithm>

namespace tvx {

namespace {

bool id_less(const Activity* a, const Activity* b) { return id_fragments_less(a->getIdFragments(), b->getIdFragments()); }

} // namespace

// The cells read each activity's own storepoint and project.
void sort_gantt_activities(std::vector<const Activity*>& activities, const GanttLayout& layout,
                           Storepoint& /*storepoint*/, Project* /*project*/) {
  const std::vector<SortColumn>& columns = layout.sortColumns();
  if (columns.empty() || columns.front().tag == ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}}) {
    // IDs are distinct within a storepoint; a stable sort keeps even a
    // damaged file's duplicates in a fixed order.
    std::stable_sort(activities.begin(), activities.end(), id_less);
  }
  const CellContext context = layout_cell_context(layout);
  for (const SortColumn& column : columns) {
    sort_by_data_tag(activities, column.tag, column.order, context);
  }
}

std::vector<GanttRow> group_gantt_activities(std::vector<const Activity*> activities, GanttLayout& layout,
                                             Storepoint& storepoint, Project* project) {
  sort_gantt_activities(activities, layout, storepoint, project);
  std::vector<GanttRow> rows;
  rows.reserve(activities.size());
  for (const Activity* activity : activities) {
    rows.push_back(GanttRow{activity->getUuid(), 1});
  }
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
