#include "tvx/core/layout/gantt_rows.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/column/activity_data_order.hpp"
#include "tvx/core/layout/gantt_layout.hpp"

#include <algorithm>
#include <numeric>
#include <optional>

namespace tvx {

namespace {

bool is_id_tag(const ColumnDataTag& tag) {
  const std::optional<ActivityDataTag> data = activity_data_tag_of(tag);
  const auto* target = data ? std::get_if<ActivityDataTarget>(&*data) : nullptr;
  return target != nullptr && *target == ActivityDataTarget::Id;
}

bool id_less(const Activity* a, const Activity* b) { return id_fragments_less(a->getIdFragments(), b->getIdFragments()); }

// One stable pass in the direction: ascending keeps `less`, descending asks
// it with the operands swapped, so equal activities keep their order both
// ways. Other directions leave the list as it is.
template <class Less>
void stable_pass(std::vector<std::uint32_t>& order, std::int32_t direction, Less less) {
  if (direction == 0) {
    std::stable_sort(order.begin(), order.end(), less);
  } else if (direction == 1) {
    std::stable_sort(order.begin(), order.end(), [&less](std::uint32_t a, std::uint32_t b) { return less(b, a); });
  }
}

// Sorts by one column: the values are read once per activity (decorate),
// the positions sorted by them, then the activities put in that order.
void sort_by_column(std::vector<const Activity*>& activities, const SortColumn& column, const DataContext& base) {
  if (column.order != 0 && column.order != 1) {
    return;
  }
  std::vector<std::uint32_t> order(activities.size());
  std::iota(order.begin(), order.end(), 0U);

  if (is_id_tag(column.tag)) {
    stable_pass(order, column.order,
                [&activities](std::uint32_t a, std::uint32_t b) { return id_less(activities[a], activities[b]); });
  } else if (const auto* field = std::get_if<ActivityDataTag>(&column.tag)) {
    std::vector<std::optional<ActivityData>> keys;
    keys.reserve(activities.size());
    DataContext context = base;
    for (const Activity* activity : activities) {
      context.activity = activity;
      keys.push_back(activity_data_get(*field, context));
    }
    // Values first in their order; empty values after them.
    stable_pass(order, column.order, [&keys](std::uint32_t a, std::uint32_t b) {
      if (!keys[a]) {
        return false;
      }
      return !keys[b] || activity_data_less(*keys[a], *keys[b]);
    });
  } else {
    // Columns that read another storepoint, variances and blank columns sort
    // through the cells of their columns; until then they leave the order.
    return;
  }

  std::vector<const Activity*> sorted;
  sorted.reserve(activities.size());
  for (const std::uint32_t index : order) {
    sorted.push_back(activities[index]);
  }
  activities = std::move(sorted);
}

} // namespace

void sort_gantt_activities(std::vector<const Activity*>& activities, const GanttLayout& layout,
                           Storepoint& storepoint, Project* project) {
  const std::vector<SortColumn>& columns = layout.sortColumns();
  if (columns.empty() || columns.front().tag == ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}}) {
    // IDs are distinct within a storepoint; a stable sort keeps even a
    // damaged file's duplicates in a fixed order.
    std::stable_sort(activities.begin(), activities.end(), id_less);
  }
  const DataContext context{nullptr, project, &storepoint, &layout, nullptr};
  for (const SortColumn& column : columns) {
    sort_by_column(activities, column, context);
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
