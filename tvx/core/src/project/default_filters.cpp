/*
 * Builds named filters over activity data from small criteria helpers. Leaf helpers make one test
 * on one field, all_of and any_of gather tests under a container, and make_filter puts a name on
 * the finished tree. Ownership of the criteria moves upward through unique_ptr at each step.
 * default_filters makes a fresh list per call, while the three single filters are built on first
 * use and then shared by reference.
 */
#include "tvx/core/project/default_filters.hpp"

#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/project/text_variable.hpp"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <variant>

namespace tvx {

namespace {

using Target = ActivityDataTarget;
using Unary = UnaryCriteriaOperator;
using Binary = BinaryCriteriaOperator;

CriteriaDataTag field(Target target) { return CriteriaDataTag{ActivityDataTag{target}}; }

std::unique_ptr<Criteria> unary(Target target, Unary op) { return std::make_unique<UnaryCriteria>(field(target), op); }

std::unique_ptr<Criteria> binary(Target target, Binary op, IndirectData value) {
  return std::make_unique<BinaryCriteria>(field(target), op, CriteriaValue{std::move(value)});
}

std::unique_ptr<Criteria> is_type(ActivityType type) { return binary(Target::ActivityType, Binary::Equals, type); }

// The limit is a span in days: comparing with IsLessThanOrEqualTo and 5 accepts a total float of
// exactly five days, and negative float as well.
std::unique_ptr<Criteria> float_compared(Binary op, std::int32_t days) {
  return binary(Target::TotalFloat, op, BaseSpan{days, BaseUnit::Days});
}

// The fixed texts always compile; a failure would raise
// std::bad_variant_access here.
CriteriaValue expression(std::string_view text) {
  return CriteriaValue{std::get<ActivityExpression>(compile_activity_expression(text))};
}

// Both ends are compiled expressions rather than dates, so the filter stores no fixed day.
std::unique_ptr<Criteria> period_intersects(std::string_view from, std::string_view to) {
  return std::make_unique<BinaryRangedCriteria>(field(Target::CurrentPeriod), Binary::Intersects, expression(from),
                                                expression(to));
}

std::unique_ptr<Criteria> container(ContainerReduceOperator op, std::vector<std::unique_ptr<Criteria>> children) {
  auto root = std::make_unique<ContainerCriteria>(op);
  for (auto& child : children) {
    // Children are handed over in order, leaving null pointers behind in the vector.
    root->addChild(std::move(child));
  }
  return root;
}

template <typename... Children>
std::unique_ptr<Criteria> all_of(Children&&... children) {
  // The list is filled by push_back because a braced list would have to copy its elements, which
  // unique_ptr does not allow. The fold over the comma runs left to right, so children keep the
  // order of the arguments.
  std::vector<std::unique_ptr<Criteria>> list;
  (list.push_back(std::forward<Children>(children)), ...);
  return container(ContainerReduceOperator::AllOf, std::move(list));
}

template <typename... Children>
std::unique_ptr<Criteria> any_of(Children&&... children) {
  std::vector<std::unique_ptr<Criteria>> list;
  (list.push_back(std::forward<Children>(children)), ...);
  return container(ContainerReduceOperator::AnyOf, std::move(list));
}

Filter make_filter(std::string name, std::unique_ptr<Criteria> criteria) {
  Filter filter(std::move(name));
  filter.setCriteria(std::move(criteria));
  return filter;
}

// Makes a std::string of the view so that callers can append text such as " + 4w" with a plain
// plus.
std::string data_date() { return std::string(text_variable_name(TextVariable::DataDate)); }

} // namespace

std::vector<Filter> default_filters() {
  const std::string dataDate = data_date();
  std::vector<Filter> filters;
  // Equals the number of filters added below. A wrong figure would cost only memory or a
  // reallocation.
  filters.reserve(18);
  // Even a single test is wrapped in all_of, so the root of each filter built here is a container.
  filters.push_back(make_filter("Critical", all_of(unary(Target::CriticalPath, Unary::IsTrue))));
  // There is no lower limit and no test for completion, so activities with zero or negative float
  // match too.
  filters.push_back(make_filter("Near Critical", all_of(float_compared(Binary::IsLessThanOrEqualTo, 5))));
  filters.push_back(make_filter("Remaining Work", all_of(unary(Target::Completed, Unary::IsFalse))));
  filters.push_back(make_filter("Work In-Progress", all_of(unary(Target::InProgress, Unary::IsTrue))));
  filters.push_back(make_filter("Remaining Tasks", all_of(unary(Target::Completed, Unary::IsFalse),
                                                          is_type(ActivityType::Task))));
  filters.push_back(make_filter("Unstarted Work", all_of(unary(Target::Unstarted, Unary::IsTrue))));
  // Either test is enough: an activity in progress is listed even if its current period misses the
  // window. With the data date written as "[Data Date]", the window ends at "[Data Date] + 4w".
  filters.push_back(make_filter("4 Week Lookahead", any_of(period_intersects(dataDate, dataDate + " + 4w"),
                                                           unary(Target::InProgress, Unary::IsTrue))));
  filters.push_back(make_filter("Tasks", all_of(is_type(ActivityType::Task))));
  // Alternatives for the same field need any_of; an activity type cannot equal both values at
  // once, so all_of would match nothing.
  filters.push_back(make_filter("Spans", any_of(is_type(ActivityType::Task), is_type(ActivityType::Hammock))));
  filters.push_back(make_filter("Tasks (unscheduled)",
                                all_of(is_type(ActivityType::Task), unary(Target::Scheduled, Unary::IsFalse))));
  filters.push_back(make_filter("Milestones", any_of(is_type(ActivityType::StartMilestone),
                                                     is_type(ActivityType::FinishMilestone))));
  filters.push_back(make_filter("Flags", any_of(is_type(ActivityType::StartFlag), is_type(ActivityType::FinishFlag))));
  filters.push_back(make_filter("Hammocks", all_of(is_type(ActivityType::Hammock))));
  // Both float filters use strict comparisons and skip completed activities, so an activity with a
  // float of exactly zero appears in neither.
  filters.push_back(make_filter("Negative Float", all_of(float_compared(Binary::IsLessThan, 0),
                                                         unary(Target::Completed, Unary::IsFalse))));
  filters.push_back(make_filter("Positive Float", all_of(float_compared(Binary::IsGreaterThan, 0),
                                                         unary(Target::Completed, Unary::IsFalse))));
  // An open start shows as a null Predecessors field; the open finish filter below does the same
  // with Successors.
  filters.push_back(make_filter("Open Start Tasks", all_of(unary(Target::Predecessors, Unary::IsNull),
                                                           is_type(ActivityType::Task))));
  filters.push_back(make_filter("Open Finish Tasks", all_of(unary(Target::Successors, Unary::IsNull),
                                                            is_type(ActivityType::Task))));
  // Without arguments the fold pushes nothing, so the root is an AllOf container with no test that
  // could fail.
  filters.push_back(make_filter("All", all_of()));
  return filters;
}

const Filter& work_remaining_filter() {
  static const Filter filter = make_filter("Work Remaining", all_of(unary(Target::Completed, Unary::IsTrue)));
  return filter;
}

const Filter& update_range_filter() {
  // The lambda lets several statements build a const static. It runs once, on the first call, and
  // C++ makes that step safe for concurrent callers.
  static const Filter filter = [] {
    const std::string dataDate = data_date();
    // Prefixing the storepoint gives "[Previous Storepoint].[Data Date]", so the range runs from
    // the previous data date to the current one.
    const std::string previousDataDate = fmt::format("[{}].{}", "Previous Storepoint", dataDate);
    return make_filter("Update Range", all_of(period_intersects(previousDataDate, dataDate)));
  }();
  return filter;
}

const Filter& critical_filter() {
  // Compares the field with the value true, whereas the "Critical" entry of default_filters uses
  // the unary IsTrue test. The names match but the criteria trees differ, so a change to one does
  // not reach the other.
  static const Filter filter = make_filter("Critical", all_of(binary(Target::CriticalPath, Binary::Equals, true)));
  return filter;
}

} // namespace tvx
