/*
 * Derives values that an activity does not store directly: the start of its remaining work, the
 * end of its completed work, ordinals counted from the storepoint's start, costs, and resource
 * assignment values and totals. An input that is missing, such as a storepoint, project or
 * calendar, mostly shows up as an empty optional. Working-time questions go straight to the
 * calendar, or through a CalendarMemo when the caller passes one. The memo holds answers for one
 * storepoint at one change count and drops them all when either differs. Per-assignment values
 * feed the labor totals, so both follow the same rules about statusing.
 */
#include "tvx/core/activity_data/activity_values.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/activity_assignments_memo.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cstdint>

namespace tvx {

namespace {

// The date moved back by the remaining duration in working time.
DateTime minus_remaining(const Activity& activity, DateTime date, CalendarMemo* memo) {
  const BaseSpan remaining = activity.getRemainingDuration();
  Calendar* calendar = activity.getCalendar();
  // Without a calendar there is no working time to count, so the date comes back unmoved.
  if (!calendar) {
    return date;
  }
  // Only the count is negated and the unit stays: 5 days remaining become -5 days.
  const BaseSpan back{-remaining.count, remaining.unit};
  const Storepoint* storepoint = activity.getStorepoint();
  // The memo ties its answers to a storepoint's change count, so an activity without a storepoint
  // has to ask the calendar itself.
  if (memo && storepoint) {
    return memo->addWorkingTime(*storepoint, *calendar, date, back);
  }
  return calendar->addWorkingTime(date, back);
}

std::optional<ResourceStatusing> statusing_of(const Project* project) {
  if (!project) {
    return std::nullopt;
  }
  return project->resourceStatusing();
}

// Lists the fields whose value depends on the project's statusing. A field whose case in
// resource_assignment_value dereferences the statusing must be listed here, because this test is
// what guards that dereference.
bool needs_statusing(ResourceAssignmentDataTarget field) {
  switch (field) {
  case ResourceAssignmentDataTarget::DailyUnits:
  case ResourceAssignmentDataTarget::ActualUnits:
  case ResourceAssignmentDataTarget::RemainingUnits:
  case ResourceAssignmentDataTarget::ActualCost:
  case ResourceAssignmentDataTarget::RemainingCost:
  case ResourceAssignmentDataTarget::DailyCost:
    return true;
  default:
    return false;
  }
}

// An enum can hold a number outside its named values, so the range is tested before accrual dates
// are asked for.
bool is_known_accrual(ResourceAssignmentAccrueAt accrueAt) {
  const auto value = static_cast<std::int32_t>(accrueAt);
  return value >= 0 && value < resource_assignment_accrue_at_count;
}

} // namespace

// Unstarted work begins at the current start and complete work has none left. In between, the
// start is found by counting the remaining duration back from the current next.
std::optional<DateTime> remaining_current_start(const Activity& activity, CalendarMemo* memo) {
  if (activity.isUnstarted()) {
    return activity.currentStart();
  }
  if (activity.isComplete()) {
    return std::nullopt;
  }
  return minus_remaining(activity, activity.currentNext(), memo);
}

std::optional<DateTime> remaining_early_start(const Activity& activity, CalendarMemo* memo) {
  const DateTime next = activity.earlyNext();
  // A special early next means there is no date to count back from, so the result is empty rather
  // than a moved special value.
  if (next.is_special() || activity.isComplete()) {
    return std::nullopt;
  }
  return minus_remaining(activity, next, memo);
}

// Follows remaining_early_start, but counts back from the late next.
std::optional<DateTime> remaining_late_start(const Activity& activity, CalendarMemo* memo) {
  const DateTime next = activity.lateNext();
  if (next.is_special() || activity.isComplete()) {
    return std::nullopt;
  }
  return minus_remaining(activity, next, memo);
}

// Gives the exclusive end of the work done so far: nothing for an unstarted activity, the actual
// next for a complete one, and otherwise a date worked out from the actual duration.
std::optional<DateTime> completed_next(const Activity& activity) {
  if (activity.isUnstarted()) {
    return std::nullopt;
  }
  if (activity.isComplete()) {
    return activity.actualNext();
  }
  const BaseSpan done = activity.getActualDuration();
  Calendar* calendar = activity.getCalendar();
  if (!calendar) {
    return std::nullopt;
  }
  // Moves to the last unit worked first, then adds one unit without the calendar. With 5 days
  // done, that is 4 working days and then 1 plain day, so the end stays next to the last worked
  // day instead of skipping over non-working time.
  const DateTime lastUnit = calendar->addWorkingTime(activity.actualStart(), BaseSpan{done.count - 1, done.unit});
  if (lastUnit.is_special()) {
    return lastUnit;
  }
  return add_span(lastUnit, BaseSpan{1, done.unit});
}

// The finish lies one tick before the exclusive end, so an end at 00:00 on Saturday reads as
// Friday. Empty and special values are passed on without taking the tick off.
std::optional<DateTime> completed_finish(const Activity& activity) {
  if (activity.isComplete()) {
    return activity.actualFinish();
  }
  const std::optional<DateTime> next = completed_next(activity);
  if (!next || next->is_special()) {
    return next;
  }
  return one_tick_before(*next);
}

// One missing or special date among the four is enough to make the activity count as not
// scheduled.
bool is_scheduled(const Activity& activity) {
  return is_real_time(activity.earlyStart()) && is_real_time(activity.earlyNext()) &&
         is_real_time(activity.lateStart()) && is_real_time(activity.lateNext());
}

namespace {

// The units from the storepoint's real start date to the real instant.
std::int32_t units_from_start(const Storepoint& storepoint, const Calendar* calendar, DateTime time) {
  const BaseUnit unit = storepoint.getBaseUnit();
  // A null calendar means plain elapsed units, otherwise only working units are counted.
  if (!calendar) {
    return span_between(storepoint.getStartDate(), time, unit).count;
  }
  return calendar->workingDuration(Period(storepoint.getStartDate(), time, unit)).count;
}

// Both branches give the same number, since the memo calls units_from_start when it has no answer.
std::int32_t memo_units(const Storepoint& storepoint, const Calendar* calendar, DateTime time, CalendarMemo* memo) {
  return memo ? memo->unitsFromStart(storepoint, calendar, time) : units_from_start(storepoint, calendar, time);
}

// A slot of a memo's table, from the calendar and a key of the question.
std::size_t memo_slot(const Calendar* calendar, std::uint64_t question) {
  const std::uint64_t key = question ^ (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(calendar)) << 7);
  // Shifting a 64-bit key right by 52 leaves its top 12 bits, a slot from 0 to 4095. The shift and
  // calendar_memo_slots must change together, or slots could fall outside the tables.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 52);
}

// Ordinals count from the storepoint's start, so both that date and the given one must be real.
// Callers rely on this test before they dereference the storepoint.
bool has_ordinal(const Storepoint* storepoint, DateTime time) {
  return storepoint && !time.is_special() && !storepoint->getStartDate().is_special();
}

// 2^12 slots each, as memo_slot gives.
constexpr std::size_t calendar_memo_slots = 4096;

} // namespace

CalendarMemo::CalendarMemo() : units_(calendar_memo_slots), moved_(calendar_memo_slots) {}

// Has to run before each lookup, because entries do not record which storepoint or change count
// they were computed for.
void CalendarMemo::follow(const Storepoint& storepoint) {
  if (&storepoint != storepoint_ || storepoint.changeCount() != changes_) {
    storepoint_ = &storepoint;
    changes_ = storepoint.changeCount();
    std::fill(units_.begin(), units_.end(), Units{});
    std::fill(moved_.begin(), moved_.end(), Moved{});
  }
}

std::int32_t CalendarMemo::unitsFromStart(const Storepoint& storepoint, const Calendar* calendar, DateTime time) {
  follow(storepoint);
  const std::int64_t ticks = tick_count(time);
  Units& entry = units_[memo_slot(calendar, static_cast<std::uint64_t>(ticks))];
  // Different questions can land in the same slot, so the whole key is compared. A mismatch
  // overwrites the slot, which costs a recomputation later but never gives a wrong answer.
  if (entry.ticks != ticks || entry.calendar != calendar) {
    entry = Units{calendar, ticks, units_from_start(storepoint, calendar, time)};
  }
  return entry.units;
}

DateTime CalendarMemo::addWorkingTime(const Storepoint& storepoint, const Calendar& calendar, DateTime time,
                                      BaseSpan span) {
  follow(storepoint);
  const std::int64_t ticks = tick_count(time);
  // The count passes through 32 unsigned bits so that a negative one does not set all the upper
  // bits: -5 becomes 4294967291 before the shift.
  const std::uint64_t question = static_cast<std::uint64_t>(ticks) ^
                                 (static_cast<std::uint64_t>(static_cast<std::uint32_t>(span.count)) << 20) ^
                                 static_cast<std::uint64_t>(span.unit);
  Moved& entry = moved_[memo_slot(&calendar, question)];
  // The mixed question is not unique, so time, calendar and span are each checked against the
  // entry.
  if (entry.ticks != ticks || entry.calendar != &calendar || !(entry.span == span)) {
    entry = Moved{&calendar, ticks, span, calendar.addWorkingTime(time, span)};
  }
  return entry.result;
}

std::optional<Ordinal> start_calendar_ordinal(const Activity& activity, DateTime start, CalendarMemo* memo) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (!has_ordinal(storepoint, start)) {
    return std::nullopt;
  }
  const std::int32_t n = memo_units(*storepoint, nullptr, start, memo);
  // Ordinals start at 1 and have no 0: the start date itself (n = 0) gives 1, n = 4 gives 5, and
  // one unit before the start stays -1.
  return Ordinal{n >= 0 ? n + 1 : n, storepoint->getBaseUnit()};
}

// Takes the exclusive end and gives the ordinal of the last unit before it. An end 5 units after
// the start has start ordinal 6, so the finish ordinal is 5.
std::optional<Ordinal> finish_calendar_ordinal(const Activity& activity, DateTime next, CalendarMemo* memo) {
  const std::optional<Ordinal> ordinal = start_calendar_ordinal(activity, next, memo);
  if (!ordinal) {
    return std::nullopt;
  }
  return Ordinal{ordinal->count - 1, ordinal->unit};
}

// Numbers units as start_calendar_ordinal does, but counts working units, so an activity without a
// calendar has no answer.
std::optional<WorkingOrdinal> start_working_ordinal(const Activity& activity, DateTime start, CalendarMemo* memo) {
  const Storepoint* storepoint = activity.getStorepoint();
  const Calendar* calendar = activity.getCalendar();
  if (!calendar || !has_ordinal(storepoint, start)) {
    return std::nullopt;
  }
  const std::int32_t w = memo_units(*storepoint, calendar, start, memo);
  return WorkingOrdinal{w >= 0 ? w + 1 : w, storepoint->getBaseUnit()};
}

std::optional<WorkingOrdinal> finish_working_ordinal(const Activity& activity, DateTime next, CalendarMemo* memo) {
  const Storepoint* storepoint = activity.getStorepoint();
  const Calendar* calendar = activity.getCalendar();
  if (!calendar || !has_ordinal(storepoint, next)) {
    return std::nullopt;
  }
  const std::int32_t w = memo_units(*storepoint, calendar, next, memo);
  // The end is exclusive, so w working units before it make unit w the last one: 5 gives 5. At or
  // before the start the result steps over 0, so w = 0 gives -1.
  return WorkingOrdinal{w >= 1 ? w : w - 1, storepoint->getBaseUnit()};
}

// The project chooses how cost to date is calculated, so an activity that reaches no project
// through its storepoint has no value.
std::optional<currency_t> cost_to_date(const Activity& activity) {
  const Storepoint* storepoint = activity.getStorepoint();
  const Project* project = storepoint ? storepoint->getProject() : nullptr;
  if (!project) {
    return std::nullopt;
  }
  return activity.getCostToDate(project->costToDateCalculation());
}

std::optional<currency_t> cost_to_complete(const Activity& activity) {
  const std::optional<currency_t> done = cost_to_date(activity);
  if (!done) {
    return std::nullopt;
  }
  // Goes negative once more than the budget is spent: 1000 budgeted and 1200 to date give -200.
  return activity.getBudgetedCost() - *done;
}

const CostAccount* activity_cost_account(const Activity& activity) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (!storepoint) {
    return nullptr;
  }
  return storepoint->costAccounts().find(activity.getCostAccount());
}

// Gives one entry per assignment in the same order, so a resource assigned twice appears twice and
// a null resource stays as a null entry.
std::vector<std::shared_ptr<Resource>> activity_resources(const Activity& activity,
                                                          ActivityAssignmentsMemo* memo) {
  std::vector<std::shared_ptr<Resource>> result;
  const ResourceLibrary::AssignmentRange assignments = activity_assignments(activity, memo);
  result.reserve(assignments.size());
  for (const ResourceAssignment& assignment : assignments) {
    result.push_back(assignment.resource);
  }
  return result;
}

std::optional<ActivityData> resource_assignment_value(const ResourceAssignment& assignment,
                                                      const Activity& activity,
                                                      ResourceAssignmentDataTarget field, const Project* project) {
  if (!is_valid_resource_assignment_data_target(field) || !assignment.resource) {
    return std::nullopt;
  }
  const std::optional<ResourceStatusing> k = statusing_of(project);
  // Original and at-completion fields name their own statusing below and work without a project.
  // The listed fields stop here, which makes the later uses of *k valid.
  if (needs_statusing(field) && !k) {
    return std::nullopt;
  }
  using Field = ResourceAssignmentDataTarget;
  switch (field) {
  case Field::DailyUnits:
    return assignment.unitsPerBase(activity, *k);
  case Field::AccrueAt:
    return assignment.accrueAt;
  case Field::OriginalUnits:
    return assignment.totalUnits(activity, ResourceStatusing::Original);
  case Field::AtCompletionUnits:
    return assignment.totalUnits(activity, ResourceStatusing::AtCompletion);
  case Field::ActualUnits:
    return assignment.units(activity, *k);
  case Field::RemainingUnits:
    return assignment.remainingUnits(activity, *k);
  case Field::OriginalCost:
    return assignment.totalCost(activity, ResourceStatusing::Original);
  case Field::AtCompletionCost:
    return assignment.totalCost(activity, ResourceStatusing::AtCompletion);
  case Field::ActualCost:
    return assignment.cost(activity, *k);
  case Field::RemainingCost:
    return assignment.remainingCost(activity, *k);
  case Field::DailyCost:
    return assignment.dailyCost(activity, *k);
  case Field::AccrueStart:
    if (!is_known_accrual(assignment.accrueAt)) {
      return std::nullopt;
    }
    return assignment.accrueStart(activity);
  case Field::AccrueFinish:
    if (!is_known_accrual(assignment.accrueAt)) {
      return std::nullopt;
    }
    return assignment.accrueFinish(activity);
  }
  return std::nullopt;
}

std::optional<ActivityData> labor_resources_total(const Activity& activity, ResourceAssignmentDataTarget field,
                                                  const Project* project, ActivityAssignmentsMemo* memo) {
  using Field = ResourceAssignmentDataTarget;
  const auto number = static_cast<std::int32_t>(field);
  // The range test relies on the enum keeping the summable unit and cost fields next to each
  // other, from OriginalUnits to RemainingCost. Daily values and accrual fields lie outside it and
  // have no total.
  if (number < static_cast<std::int32_t>(Field::OriginalUnits) ||
      number > static_cast<std::int32_t>(Field::RemainingCost)) {
    return std::nullopt;
  }
  const Storepoint* storepoint = activity.getStorepoint();
  if (!storepoint || (needs_statusing(field) && !project)) {
    return std::nullopt;
  }
  // Unit fields come before cost fields in that range. This choice must match the type held by
  // each value, as std::get throws on the wrong one.
  const bool units = number <= static_cast<std::int32_t>(Field::RemainingUnits);
  double unitTotal = 0.0;
  currency_t costTotal;
  bool any = false;
  for (const ResourceAssignment& assignment : activity_assignments(activity, memo)) {
    if (!assignment.resource || assignment.resource->type() != ResourceType::Labor) {
      continue;
    }
    const std::optional<ActivityData> value = resource_assignment_value(assignment, activity, field, project);
    if (!value) {
      continue;
    }
    any = true;
    if (units) {
      unitTotal += std::get<double>(*value);
    } else {
      costTotal += std::get<currency_t>(*value);
    }
  }
  // Tells a labor total of zero apart from having no labor assignment with a value.
  if (!any) {
    return std::nullopt;
  }
  if (units) {
    return unitTotal;
  }
  return costTotal;
}

} // namespace tvx
