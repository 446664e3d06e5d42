// Columns of TASK. Six of its date columns are also TASKRSRC columns.

#include "tvx/convert/xer/xer_export_columns.hpp"

#include "tvx/convert/xer/xer_code_words.hpp"
#include "tvx/convert/xer/xer_export_dates.hpp"
#include "tvx/convert/xer/xer_guid.hpp"
#include "tvx/convert/xer/xer_numbers.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/utilities/log.hpp"

#include <exception>
#include <string>

namespace tvx::xer {
namespace {

std::string task_start_text(DateTime t, std::string_view field) { return export_start_text(t, field); }
std::string task_finish_text(DateTime t, std::string_view field) { return export_finish_text(t, field); }

// Date arithmetic on dates near the ends of the supported range can throw:
// such a field is written empty.
template <typename Compute>
std::string task_date_or_empty(std::string_view column, const Activity& activity, Compute compute) {
  // Only what runs inside compute is covered. The calendar call has to sit in the lambda; a date
  // worked out beforehand would let its exception pass this handler, and one bad date would then
  // cost more than its own field.
  try {
    return compute();
  } catch (const std::exception& error) {
    TVX_LOG_WARN("XER export: {} of activity {} could not be computed ({}); written empty", column, activity.getId(),
                 error.what());
    return {};
  }
}

// The period end moved back by the remaining duration in working time.
DateTime task_remaining_start(const Row& row, DateTime next) {
  // Without a calendar, or with an end outside the exported years, no working time is counted and
  // a default DateTime is returned. Otherwise the calendar receives the remaining duration with
  // its sign turned: 3 left is passed as -3.
  if (!is_exportable_date(next) || !row.calendar) {
    return DateTime();
  }
  return row.calendar->addWorkingTime(next, negated(row.activity->getRemainingDuration()));
}

// The conversion to hours is given a date to count from. An activity without a current start gets
// 1 January 2000 instead, so that span_hours_to_str is not handed a special date.
std::string task_hours(const Activity& activity, BaseSpan span) {
  return span_hours_to_str(span,
                           activity.currentStart().is_special() ? DateTime(Date(2000, 1, 1)) : activity.currentStart());
}

// Shared by the total and free float columns. Finished activities and hammocks get an empty field,
// which is different from a float of 0 written as a number.
std::string task_float_text(const Row& row, BaseSpan span) {
  const Activity& a = *row.activity;
  if (a.isFinished() || a.getType() == ActivityType::Hammock) {
    return {};
  }
  return task_hours(a, span);
}

std::string task_id_text(const Row& row) { return id_to_str(row.id(member::activity)); }

// Empty until the activity has started. A type with only a finish writes that finish, in finish
// form, so that its actual start and actual end show the same moment.
std::string task_act_start(const Row& row) {
  const Activity& a = *row.activity;
  if (!a.isStarted()) {
    return {};
  }
  return is_finish_only_type(a.getType()) ? task_finish_text(a.currentFinish(), "act_start_date")
                                          : task_start_text(a.currentStart(), "act_start_date");
}

// The text of an end date: a start milestone's one moment is its start, as
// a file writes it in its start and end columns alike (the day before at
// 17:00 would read as a finish a day early); any other type's the day of its
// period's last moment at 17:00.
std::string task_end_text(const Activity& a, const DatePeriod& period, std::string_view field) {
  return is_start_only_type(a.getType()) ? task_start_text(period.begin(), field)
                                         : task_finish_text(period.last(), field);
}

// Whether the activity holds early dates (a schedule or an import gave it
// them): they are written as they stand, finished or not. Without them
// (never scheduled) the early columns stay empty, as a file written before
// its first schedule has them, and the remaining dates carry the current
// period: the import reads the dates back from there.
bool has_early_dates(const Activity& a) { return is_exportable_date(a.earlyStart()) && !a.earlyNext().is_special(); }

std::string task_act_end(const Row& row) {
  const Activity& a = *row.activity;
  // An activity that has started but not finished gets an empty field here while task_act_start
  // already writes its date.
  return a.isFinished() ? task_end_text(a, a.currentPeriod(), "act_end_date") : std::string();
}

// Late dates are written as the activity holds them, finished or not: the
// import reads its total float from the late finish.
std::string task_late_start(const Row& row) {
  const Activity& a = *row.activity;
  if (is_finish_only_type(a.getType())) {
    return a.lateNext().is_special() ? std::string() : task_start_text(a.lateFinish(), "late_start_date");
  }
  return task_start_text(a.lateStart(), "late_start_date");
}

std::string task_late_end(const Row& row) {
  const Activity& a = *row.activity;
  // The end of the late period is tested before the period is used: without it there is no last
  // moment for task_end_text to write.
  if (a.lateNext().is_special()) {
    return {};
  }
  return task_end_text(a, a.latePeriod(), "late_end_date");
}

std::string task_early_start(const Row& row) {
  const Activity& a = *row.activity;
  // has_early_dates also answers false for an early start outside the exported years. The field is
  // then empty without the warning that export_start_text would log, and task_restart and
  // task_reend turn to the current dates.
  if (!has_early_dates(a)) {
    return {};
  }
  return is_finish_only_type(a.getType()) ? task_finish_text(a.earlyFinish(), "early_start_date")
                                          : task_start_text(a.earlyStart(), "early_start_date");
}

std::string task_early_end(const Row& row) {
  const Activity& a = *row.activity;
  return has_early_dates(a) ? task_end_text(a, a.earlyPeriod(), "early_end_date") : std::string();
}

// Follows the current dates while the activity is unfinished and is empty afterwards.
// task_target_end has no such test and keeps its date for a finished activity.
std::string task_target_start(const Row& row) {
  const Activity& a = *row.activity;
  if (a.isFinished()) {
    return {};
  }
  return is_finish_only_type(a.getType()) ? task_finish_text(a.currentFinish(), "target_start_date")
                                          : task_start_text(a.currentStart(), "target_start_date");
}

std::string task_target_end(const Row& row) {
  const Activity& a = *row.activity;
  // The end is counted from the current start, so both that date and a calendar are needed. This
  // test logs nothing; the field is simply left empty.
  if (!is_exportable_date(a.currentStart()) || !row.calendar) {
    return {};
  }
  // Zero-duration types have no working time to count, so their end is read from the current
  // period. Counting below would start from a duration of 0 less 1 and step backwards.
  if (is_zero_duration_type(a.getType())) {
    return task_end_text(a, a.currentPeriod(), "target_end_date");
  }
  return task_date_or_empty("target_end_date", a, [&] {
    // Counts to the start of the last working unit and then takes the end of that unit. For 5 days
    // from Monday on a Monday to Friday calendar, 4 working days lead to Friday 00:00; one plain
    // day more, less a microsecond, is still Friday. Adding all 5 working days at once could land
    // on the next Monday.
    const BaseSpan duration = a.getOriginalDuration();
    const DateTime last = row.calendar->addWorkingTime(a.currentStart(), duration + -1);
    // Checked before add_span, so that a calendar which finds no date leaves the field empty.
    if (last.is_special()) {
      return std::string();
    }
    return task_finish_text(add_span(last, BaseSpan{1, duration.unit}) - boost::posix_time::microseconds(1),
                            "target_end_date");
  });
}

// Where the remaining work starts: the early start, which an activity in
// progress holds for it; without early dates, the current start of an
// unstarted activity, else its current finish less the remaining duration.
std::string task_restart(const Row& row) {
  const Activity& a = *row.activity;
  if (a.isFinished()) {
    return {};
  }
  if (is_finish_only_type(a.getType())) {
    return task_finish_text(a.currentFinish(), "restart_date");
  }
  if (has_early_dates(a)) {
    return task_start_text(a.earlyStart(), "restart_date");
  }
  // Reached only without early dates. Nothing has been done on an unstarted activity, so its
  // remaining work begins at its current start and no calendar is needed.
  if (!a.isStarted()) {
    return task_start_text(a.currentStart(), "restart_date");
  }
  // The calendar may throw here, hence the wrapper. Counting starts from currentNext, the end of
  // the period, and not from currentFinish, which lies inside it; task_remaining_start then goes
  // back by the remaining duration.
  return task_date_or_empty("restart_date", a, [&] {
    return task_start_text(task_remaining_start(row, a.currentNext()), "restart_date");
  });
}

std::string task_reend(const Row& row) {
  const Activity& a = *row.activity;
  if (a.isFinished()) {
    return {};
  }
  // Picks the period by the same test as task_restart, so that for ordinary activities the two
  // ends of the remaining work come from the same set of dates and not one from each.
  return task_end_text(a, has_early_dates(a) ? a.earlyPeriod() : a.currentPeriod(), "reend_date");
}

std::string task_constraint_date(const Row& row) {
  const Constraint& constraint = row.activity->getConstraint();
  const std::optional<DateTime> date = constraint_date(constraint);
  // A constraint without a date and one whose date is special both give an empty field; the
  // optional is tested first because it may hold nothing.
  if (!date || date->is_special()) {
    return {};
  }
  // The kind of constraint decides the form of the date. Finish constraints are written like the
  // finish columns, while start constraints keep the moment itself. Any other kind leaves the
  // field empty even if it carries a date.
  switch (constraint_type(constraint)) {
  case ConstraintType::FinishNoEarlier:
  case ConstraintType::FinishNoLater:
  case ConstraintType::MustFinishOn:
    return export_finish_text(*date, "cstr_date");
  case ConstraintType::MustStartOn:
  case ConstraintType::StartNoEarlier:
  case ConstraintType::StartNoLater:
    return export_moment_text(*date, "cstr_date");
  default:
    return {};
  }
}

std::string task_remaining_hours(const Row& row) {
  const Activity& a = *row.activity;
  // Writes a zero and not an empty field, unlike the float columns: a finished activity or a
  // milestone has a known remainder of nothing.
  if (is_zero_duration_type(a.getType()) || a.isFinished()) {
    return "0";
  }
  return task_hours(a, a.getRemainingDuration());
}

// Being finished makes no difference here, so a completed activity keeps its original hours beside
// a remaining 0.
std::string task_original_hours(const Row& row) {
  const Activity& a = *row.activity;
  if (is_zero_duration_type(a.getType())) {
    return "0";
  }
  return task_hours(a, a.getOriginalDuration());
}

} // namespace

namespace task {
const Column task_id{"task_id", task_id_text, member::activity};
const Column proj_id{"proj_id", [](const Row& row) { return id_to_str(row.id(member::project)); }, member::project};
const Column wbs_id{"wbs_id", [](const Row& row) { return id_to_str(row.id(member::wbs)); }, member::wbs};
// Row::id throws for a member the row does not hold, so the calendar is tested first and an
// activity without one gets an empty field.
const Column clndr_id{"clndr_id",
                      [](const Row& row) { return row.calendar ? id_to_str(row.id(member::calendar)) : std::string(); },
                      member::calendar};
const Column phys_complete_pct{
    "phys_complete_pct",
    [](const Row& row) { return percent_to_str(row.activity->getPhysicalPercentComplete().value); }, member::activity};
// Read from the export options and not from the activity, so the rows of one export all carry the
// same type.
const Column complete_pct_type{
    "complete_pct_type",
    [](const Row& row) { return std::string(complete_pct_type_code(row.options->percentCompleteType)); },
    member::activity};
const Column task_type{"task_type", [](const Row& row) { return std::string(task_type_code(row.activity->getType())); },
                       member::activity};
// The qualifier is needed: inside this initializer the plain name status_code already means the
// column being defined and would hide the function.
const Column status_code{"status_code", [](const Row& row) { return std::string(xer::status_code(*row.activity)); },
                         member::activity};
const Column task_code{"task_code", [](const Row& row) { return row.activity->getId(); }, member::activity};
// The only TASK column here given a length limit. Column::write hands the 120 to export_value
// together with the text.
const Column task_name{"task_name", [](const Row& row) { return row.activity->getDescription(); }, member::activity,
                       120};
const Column total_float_hr_cnt{"total_float_hr_cnt",
                                [](const Row& row) { return task_float_text(row, row.activity->getTotalFloat()); },
                                member::activity};
const Column free_float_hr_cnt{"free_float_hr_cnt",
                               [](const Row& row) { return task_float_text(row, row.activity->getFreeFloat()); },
                               member::activity};
const Column remain_drtn_hr_cnt{"remain_drtn_hr_cnt", task_remaining_hours, member::activity};
const Column act_work_qty{"act_work_qty", constant_text("0"), 0};
const Column remain_work_qty{"remain_work_qty", constant_text("0"), 0};
const Column target_work_qty{"target_work_qty", constant_text("0"), 0};
const Column target_drtn_hr_cnt{"target_drtn_hr_cnt", task_original_hours, member::activity};
const Column target_equip_qty{"target_equip_qty", constant_text("0"), 0};
const Column act_equip_qty{"act_equip_qty", constant_text("0"), 0};
const Column remain_equip_qty{"remain_equip_qty", constant_text("0"), 0};
const Column cstr_date{"cstr_date", task_constraint_date, member::activity};
const Column act_start_date{"act_start_date", task_act_start, member::activity};
const Column act_end_date{"act_end_date", task_act_end, member::activity};
const Column late_start_date{"late_start_date", task_late_start, member::activity};
const Column late_end_date{"late_end_date", task_late_end, member::activity};
const Column expect_end_date{"expect_end_date", constant_text(""), member::activity};
const Column early_start_date{"early_start_date", task_early_start, member::activity};
const Column early_end_date{"early_end_date", task_early_end, member::activity};
const Column target_start_date{"target_start_date", task_target_start, member::activity};
const Column target_end_date{"target_end_date", task_target_end, member::activity};
const Column cstr_type{
    "cstr_type",
    [](const Row& row) { return std::string(constraint_type_code(constraint_type(row.activity->getConstraint()))); },
    member::activity};
const Column guid{"guid", [](const Row& row) { return uuid_to_xer_guid(row.activity->getUuid()); }, member::activity};
const Column suspend_date{"suspend_date", constant_text(""), 0};
const Column resume_date{"resume_date", constant_text(""), 0};
const Column cstr_date2{"cstr_date2", constant_text(""), 0};
const Column cstr_type2{"cstr_type2", constant_text(""), 0};
// Set for a path float of exactly 0; a count of 3 or of -2 both give the other flag.
const Column driving_path_flag{
    "driving_path_flag", [](const Row& row) { return std::string(flag_text(row.activity->getPathFloat().count == 0)); },
    member::activity};
const Column external_early_start_date{"external_early_start_date", constant_text(""), 0};
const Column external_late_end_date{"external_late_end_date", constant_text(""), 0};
const Column duration_type{"duration_type", constant_text(fixed_text::duration_type), 0};
const Column restart_date{"restart_date", task_restart, member::activity};
const Column reend_date{"reend_date", task_reend, member::activity};
// Needs no member, since an activity may have no resource. The test keeps Row::id from throwing
// and leaves the field empty instead.
const Column rsrc_id{
    "rsrc_id", [](const Row& row) { return row.resource ? id_to_str(row.id(member::resource)) : std::string(); }, 0};
} // namespace task

} // namespace tvx::xer
