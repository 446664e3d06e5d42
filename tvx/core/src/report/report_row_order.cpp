/*
 * Turns a sort word into a data target and orders activity rows by it. ReportRowLess reads both
 * values anew at each comparison, while sort_report_rows reads each row's value once and sorts
 * indices over the stored values, except for the id. Both go through the same helpers, so they
 * agree on the order. Rows without a value go last, and rows that compare equal keep their order
 * in sort_report_rows.
 */
#include "tvx/core/report/report_row_order.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/column/activity_data_order.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <utility>

namespace tvx {

ActivityDataTarget report_sort_target(std::string_view keyWord) {
  static constexpr std::array<std::pair<std::string_view, ActivityDataTarget>, 10> keys{{
      {"id", ActivityDataTarget::Id},
      {"description", ActivityDataTarget::Description},
      {"duration", ActivityDataTarget::OriginalDuration},
      {"early-start", ActivityDataTarget::EarlyStart},
      {"early-finish", ActivityDataTarget::EarlyFinish},
      {"late-start", ActivityDataTarget::LateStart},
      {"late-finish", ActivityDataTarget::LateFinish},
      {"total-float", ActivityDataTarget::TotalFloat},
      {"cost-to-date", ActivityDataTarget::CostToDate},
      {"budgeted-cost", ActivityDataTarget::BudgetedCost},
  }};
  for (const auto& [word, target] : keys) {
    if (word == keyWord) {
      return target;
    }
  }
  // The match is exact, so an unknown, empty or differently cased word such as "Duration" sorts by
  // id.
  return ActivityDataTarget::Id;
}

namespace {

// The activity's value of the key, or nothing: a date that is not set, or
// the total float of a complete activity.
std::optional<ActivityData> report_sort_value(const Activity& activity, ActivityDataTarget key, const Layout& layout) {
  if (key == ActivityDataTarget::TotalFloat && activity.isComplete()) {
    return std::nullopt;
  }
  Storepoint* storepoint = activity.getStorepoint();
  DataContext context;
  context.activity = &activity;
  context.project = storepoint != nullptr ? storepoint->getProject() : nullptr;
  context.storepoint = storepoint;
  context.layout = &layout;
  std::optional<ActivityData> value = activity_data_get(ActivityDataTag(key), context);
  if (value) {
    // Special times, such as not-a-date-time and the infinities, count as missing and so sort
    // last.
    if (const auto* time = std::get_if<boost::posix_time::ptime>(&*value); time != nullptr && time->is_special()) {
      return std::nullopt;
    }
  }
  return value;
}

// A missing value is never less, not even than another missing one; that keeps the order strict,
// as std::stable_sort requires.
bool report_values_less(const std::optional<ActivityData>& a, const std::optional<ActivityData>& b) {
  if (!a) {
    return false;
  }
  if (!b) {
    return true;
  }
  return activity_data_less(*a, *b);
}

} // namespace

bool ReportRowLess::operator()(const Activity* a, const Activity* b) const {
  if (key_ == ActivityDataTarget::Id) {
    // Ids are compared by their fragments, without reading a value or the layout.
    return id_fragments_less(a->getIdFragments(), b->getIdFragments());
  }
  return report_values_less(report_sort_value(*a, key_, *layout_), report_sort_value(*b, key_, *layout_));
}

void sort_report_rows(std::vector<Activity*>& rows, ActivityDataTarget key, const Layout& layout) {
  if (rows.size() < 2) {
    return;
  }
  if (key == ActivityDataTarget::Id) {
    std::stable_sort(rows.begin(), rows.end(), ReportRowLess(key, layout));
    return;
  }
  std::vector<std::optional<ActivityData>> values;
  values.reserve(rows.size());
  for (const Activity* activity : rows) {
    values.push_back(report_sort_value(*activity, key, layout));
  }
  // Indices are sorted instead of rows so that each row stays tied to its value: the values 30,
  // none, 10 give the order 2, 0, 1.
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&values](std::size_t a, std::size_t b) { return report_values_less(values[a], values[b]); });
  std::vector<Activity*> sorted;
  sorted.reserve(rows.size());
  for (const std::size_t index : order) {
    sorted.push_back(rows[index]);
  }
  // The rows are replaced only here, so an exception while reading or sorting the values leaves
  // them as they were.
  rows = std::move(sorted);
}

} // namespace tvx
