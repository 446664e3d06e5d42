#include "tvx/core/column/variance_cell.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/column/cell_operations.hpp"
#include "tvx/core/column/cell_text.hpp"
#include "tvx/core/column/column_alignment.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>

namespace tvx {

namespace {

// The storepoint of the comparison next to the row storepoint's own in the
// layout's list, as the context holds it.
const Storepoint* neighbouring_comparison(const Storepoint& row, bool above, const CellContext& context) {
  const std::vector<Comparison>& comparisons = context.layout.comparisons();
  const auto own = std::find_if(comparisons.begin(), comparisons.end(),
                                [&row](const Comparison& comparison) { return comparison.storepoint == row.getUuid(); });
  if (own == comparisons.end()) {
    return nullptr;
  }
  if (above ? own == comparisons.begin() : own + 1 == comparisons.end()) {
    return nullptr;
  }
  const boost::uuids::uuid& wanted = (above ? own - 1 : own + 1)->storepoint;
  for (const Storepoint* storepoint : context.storepoints) {
    if (storepoint != nullptr && storepoint->getUuid() == wanted) {
      return storepoint;
    }
  }
  return nullptr;
}

// The storepoint created last before (or first after) the row's; among
// equal creation times the first in the project's order.
const Storepoint* storepoint_by_age(const Storepoint& row, bool previous) {
  const Project* project = row.getProject();
  if (project == nullptr) {
    return nullptr;
  }
  const DateTime& created = row.getCreationTime();
  const Storepoint* best = nullptr;
  for (const auto& candidate : project->storepoints()) {
    const DateTime& time = candidate->getCreationTime();
    const bool eligible = previous ? time < created : created < time;
    if (!eligible) {
      continue;
    }
    if (best == nullptr || (previous ? best->getCreationTime() < time : time < best->getCreationTime())) {
      best = candidate.get();
    }
  }
  return best;
}

const Storepoint* compared_storepoint(const Storepoint& row, VarianceStorepoint storepoint,
                                      const CellContext& context) {
  switch (storepoint) {
  case VarianceStorepoint::AboveComparison:
    return neighbouring_comparison(row, true, context);
  case VarianceStorepoint::BelowComparison:
    return neighbouring_comparison(row, false, context);
  case VarianceStorepoint::PreviousStorepoint:
    return storepoint_by_age(row, true);
  case VarianceStorepoint::NextStorepoint:
    return storepoint_by_age(row, false);
  case VarianceStorepoint::BaselineStorepoint:
    return context.layout.getBaseline();
  }
  return nullptr;
}

} // namespace

const Activity* variance_compared_activity(const Activity& activity, VarianceStorepoint storepoint,
                                           const CellContext& context) {
  const Storepoint* row = activity.getStorepoint();
  if (row == nullptr) {
    return nullptr;
  }
  const Storepoint* other = compared_storepoint(*row, storepoint, context);
  return other ? context.layout.findComparedActivity(activity, *other) : nullptr;
}

Cell variance_cell(const Variance& tag, const Activity& activity, const Activity& compared,
                   const CellContext& context, std::int32_t withText) {
  if (!supports_variance(tag.tag)) {
    return Cell{};
  }
  // Both cells are made with their texts: when a side has no value, the
  // texts decide, whatever was asked (so a value against a missing one is
  // empty in sorts and folds as on screen).
  const ColumnDataTag plain{tag.tag};
  Cell row = cell_value(plain, activity, context, with_cell_text);
  const Cell other = cell_value(plain, compared, context, with_cell_text);
  if (row.value && other.value) {
    const DataContext data = cell_data_context(activity, context);
    Cell cell;
    cell.value = cell_difference(*row.value, *other.value, activity);
    if (withText == with_cell_text && cell.value) {
      cell.text = cell_text(*cell.value, context.layout.dateFormat());
    }
    cell.alignment = data_tag_alignment(tag.tag, data);
    return cell;
  }
  if (row.text != other.text) {
    return Cell{};
  }
  if (withText != with_cell_text && row.value) {
    row.text = {};
  }
  return row;
}

} // namespace tvx
