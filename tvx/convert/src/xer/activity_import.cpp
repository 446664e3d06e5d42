#include "tvx/convert/xer/activity_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/xer_code_words.hpp"
#include "tvx/convert/xer/xer_dates.hpp"
#include "tvx/convert/xer/xer_guid.hpp"
#include "tvx/convert/xer/xer_hours.hpp"
#include "tvx/convert/xer/xer_numbers.hpp"
#include "tvx/convert/xer/xer_work_hours.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_id_generation.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tvx {
namespace {

namespace pt = boost::posix_time;

// Column positions of the TASK query.
enum Column : int {
  TaskId = 0,
  WbsId = 2,
  CalendarId = 3,
  TaskType = 5,
  TaskCode = 8,
  TaskName = 9,
  FreeFloatHours = 11,
  RemainingHours = 12,
  TargetHours = 13,
  ConstraintDate = 14,
  ActualStart = 15,
  ActualFinish = 16,
  LateStart = 17,
  LateFinish = 18,
  EarlyStart = 19,
  EarlyFinish = 20,
  RemainingStart = 21,
  RemainingFinish = 22,
  ConstraintKind = 23,
  PhysicalPercent = 26,
  Guid = 27,
};

constexpr std::string_view task_query =
    "SELECT  task_id, proj_id, wbs_id, clndr_id, complete_pct_type, task_type, duration_type, status_code, "
    "task_code, task_name, total_float_hr_cnt, free_float_hr_cnt, remain_drtn_hr_cnt, target_drtn_hr_cnt, "
    "cstr_date, act_start_date, act_end_date, late_start_date, late_end_date, early_start_date, early_end_date, "
    "restart_date, reend_date, cstr_type, target_start_date, target_end_date, phys_complete_pct, guid FROM TASK "
    "WHERE proj_id=?;";

// A column with a non-empty text.
std::optional<std::string_view> present(const SqliteStatement& row, int column) {
  const auto text = column_text(row, column);
  if (!text || text->empty()) {
    return std::nullopt;
  }
  return text;
}

std::optional<DateTime> date_column(const SqliteStatement& row, int column) {
  return xer::date_from_str(column_text(row, column).value_or(std::string_view()));
}

bool is_dated_kind(ConstraintType kind) {
  return kind != ConstraintType::AsSoonAsPossible && kind != ConstraintType::AsLateAsPossible;
}

bool is_finish_kind(ConstraintType kind) {
  return kind == ConstraintType::FinishNoEarlier || kind == ConstraintType::FinishNoLater ||
         kind == ConstraintType::MustFinishOn;
}

// Working time of the calendar between two time points in the unit; the
// elapsed time without a calendar.
BaseSpan working_between(Calendar* calendar, DateTime from, DateTime to, BaseUnit unit) {
  if (from.is_special() || to.is_special()) {
    return BaseSpan{0, unit};
  }
  if (!calendar) {
    return span_between(from, to, unit);
  }
  return calendar->workingDuration(Period(from, to, unit));
}

// The fields that keep the file's own schedule values beside the model's.
enum ComparisonField : std::size_t {
  EarlyStartImported,
  EarlyFinishImported,
  LateStartImported,
  LateFinishImported,
  FreeFloatImported,
  TotalFloatImported,
  comparison_field_count,
};

struct ComparisonFieldSpec {
  std::string_view name;
  UserDefinedFieldType type;
};

constexpr ComparisonFieldSpec comparison_fields[comparison_field_count] = {
    {"Early Start (Imported)", UserDefinedFieldType::Date},
    {"Early Finish (Imported)", UserDefinedFieldType::Date},
    {"Late Start (Imported)", UserDefinedFieldType::Date},
    {"Late Finish (Imported)", UserDefinedFieldType::Date},
    {"Free Float (Imported)", UserDefinedFieldType::Duration},
    {"Total Float (Imported)", UserDefinedFieldType::Duration},
};

// The storepoint's field of that name (an earlier project of the import
// made it), else a new one added to the storepoint.
boost::uuids::uuid comparison_field(Storepoint& storepoint, const ComparisonFieldSpec& spec) {
  for (const auto& [id, field] : storepoint.userDefinedFields()) {
    if (field.name() == spec.name) {
      return id;
    }
  }
  const UserDefinedField field(std::string(spec.name), spec.type);
  storepoint.addUserDefinedField(field);
  return field.uuid();
}

// IDs for rows whose task code is missing or cannot be an ID: the first from
// the storepoint's numbering after the prefix, each later one the next free
// number of that series (so many generated IDs cost one look-up each).
class IdGenerator {
public:
  IdGenerator(const Storepoint& storepoint, std::string_view prefix)
      : storepoint_(storepoint), prefix_(prefix),
        step_(static_cast<std::uint32_t>(std::max<std::int32_t>(storepoint.getIdIncrement(), 1))) {}

  std::string next() {
    std::string id;
    if (!last_) {
      id = generate_activity_id(prefix_, storepoint_, step_);
    } else {
      IdFragments candidate = next_id_fragments(*last_, step_);
      while (storepoint_.findActivityById(candidate.join())) {
        candidate = next_id_fragments(candidate, step_);
      }
      id = candidate.join();
    }
    last_ = IdFragments::split(id);
    return id;
  }

private:
  const Storepoint& storepoint_;
  std::string prefix_;
  std::uint32_t step_;
  std::optional<IdFragments> last_;
};

class ActivityImport {
public:
  ActivityImport(Storepoint& storepoint, const XerImportOptions& options, std::string_view idPrefix,
                 XerTaskIdToUuid& taskIdToUuid, XerUuidToTaskId& uuidToTaskId, const XerWbsCodeValues& wbsCodeValues,
                 const XerWbsParents& wbsParents, const XerHoursPerDay& hoursPerDay,
                 const XerCalendarsById& calendarsById, const XerCalendarWorkHours& workHours)
      : storepoint_(storepoint), options_(options), idPrefix_(idPrefix), taskIdToUuid_(taskIdToUuid),
        uuidToTaskId_(uuidToTaskId), wbsCodeValues_(wbsCodeValues), wbsParents_(wbsParents),
        hoursPerDay_(hoursPerDay), calendarsById_(calendarsById), workHours_(workHours), ids_(storepoint, idPrefix),
        today_(local_today()) {
    for (const auto& calendar : storepoint.calendars()) {
      ownCalendars_.insert(calendar.get());
    }
    // The codes every activity gets a value of: those of its WBS path, and
    // the "<none>" value of every other code the storepoint has now.
    for (const ActivityCode& code : storepoint.activityCodes()) {
      codesBefore_.emplace_back(code.uuid(), code.noneUuid());
    }
    if (options_.createComparisonUdfs == 1) {
      for (std::size_t i = 0; i < comparison_field_count; ++i) {
        comparisonFields_[i] = comparison_field(storepoint, comparison_fields[i]);
      }
    }
  }

  void importRow(const SqliteStatement& row);

  // The code values of the WBS paths, all at once.
  void assignCodeValues() {
    storepoint_.addCodeAssignments(codeAssignments_);
    codeAssignments_.clear();
  }

private:
  // The activity with the row's ID, or with a generated one.
  Activity buildActivity(const SqliteStatement& row) {
    if (const auto code = present(row, TaskCode)) {
      try {
        return Activity(std::string(idPrefix_) + remove_cntrl(std::string(*code)), &storepoint_);
      } catch (const std::exception&) {
        // The model logged why the ID cannot be split.
      }
    } else {
      TVX_LOG_WARN("XER import: NULL task code (id) column");
    }
    return Activity(ids_.next(), &storepoint_);
  }

  // The calendar of a clndr_id: one of this storepoint's calendars, or none.
  Calendar* calendarOf(std::int32_t id) const {
    const auto found = calendarsById_.find(id);
    if (found == calendarsById_.end() || !ownCalendars_.contains(found->second)) {
      return nullptr;
    }
    return found->second;
  }

  const XerWorkHours* workHoursOf(const Calendar* calendar) const {
    const auto found = workHours_.find(calendar);
    return found == workHours_.end() ? nullptr : &found->second;
  }

  BaseSpan hoursToSpan(double hours, double hoursPerDay, DateTime reference) const {
    return xer_hours_to_span(hours, hoursPerDay, storepoint_.getBaseUnit(), reference);
  }

  void setCodeValues(const Activity& activity, const SqliteStatement& row);
  // The (code, value) pairs an activity of the WBS node gets.
  const std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>>& codeValuesOfNode(std::int32_t wbsId);

  template <typename Value>
  void compare(Activity& activity, ComparisonField field, Value value) {
    if (options_.createComparisonUdfs == 1) {
      activity.setUserDefinedValue(comparisonFields_[field], UserDefinedValue(std::move(value)));
    }
  }

  Storepoint& storepoint_;
  const XerImportOptions& options_;
  std::string_view idPrefix_;
  XerTaskIdToUuid& taskIdToUuid_;
  XerUuidToTaskId& uuidToTaskId_;
  const XerWbsCodeValues& wbsCodeValues_;
  const XerWbsParents& wbsParents_;
  const XerHoursPerDay& hoursPerDay_;
  const XerCalendarsById& calendarsById_;
  const XerCalendarWorkHours& workHours_;
  std::unordered_set<const Calendar*> ownCalendars_;
  IdGenerator ids_;
  Date today_;
  // (code, none value) of the codes the storepoint had at the start.
  std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>> codesBefore_;
  std::unordered_map<std::int32_t, std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>>> nodeValues_;
  std::vector<CodeAssignment> codeAssignments_;
  boost::uuids::uuid comparisonFields_[comparison_field_count] = {};
};

void ActivityImport::importRow(const SqliteStatement& row) {
  // 1-2. Identity.
  Activity activity = buildActivity(row);
  const std::string& id = activity.getId();
  if (const auto guid = present(row, Guid)) {
    if (const auto uuid = xer::xer_guid_to_uuid(*guid)) {
      activity.setUuid(*uuid);
    }
  }

  // 3. Calendar and hours per day.
  Calendar* own_calendar = nullptr;
  if (!column_present(row, CalendarId)) {
    TVX_LOG_WARN("XER import: NULL calendar id column (activity '{}')", id);
  } else if (const auto calendar_id = column_int(row, CalendarId)) {
    own_calendar = calendarOf(*calendar_id);
  }
  Calendar* calendar = own_calendar ? own_calendar : storepoint_.getDefaultCalendar();
  const double hours_per_day = hours_per_day_of(calendar, hoursPerDay_);
  const XerWorkHours* hours = workHoursOf(calendar);

  // 4-5. Description and type.
  if (const auto name = present(row, TaskName)) {
    activity.setDescription(remove_cntrl(std::string(*name)));
  } else {
    TVX_LOG_WARN("XER import: NULL task name (description) column (activity '{}')", id);
  }
  if (const auto type = present(row, TaskType)) {
    activity.setType(xer::activity_type_from_task_type(*type));
  } else {
    TVX_LOG_WARN("XER import: NULL task type column (activity '{}')", id);
  }
  const ActivityType type = activity.getType();

  // 6-9. Early and actual dates.
  const auto early_start = date_column(row, EarlyStart);
  const auto early_finish = date_column(row, EarlyFinish);
  if (early_start) {
    activity.setEarlyStart(xer_start_day(*early_start, hours, calendar));
    compare(activity, EarlyStartImported, midnight_of(*early_start));
  }
  if (early_finish && type != ActivityType::StartMilestone) {
    activity.setEarlyNext(xer_finish_next(*early_finish, hours, calendar));
    compare(activity, EarlyFinishImported, lastInstantOfFinishDay(activity.earlyStart(), *early_finish));
  }
  if (const auto actual_start = date_column(row, ActualStart)) {
    activity.setActualStart(xer_start_day(*actual_start, hours, calendar));
  }
  if (const auto actual_finish = date_column(row, ActualFinish); actual_finish && type != ActivityType::StartMilestone) {
    activity.setActualFinish(xer_finish_next(*actual_finish, hours, calendar));
  }

  // 10. Current start: the actual start once started (for finish types the
  // actual finish, their single actual instant).
  if (activity.isStarted()) {
    activity.setCurrentStartDate(activity.actualStart());
  } else if (!activity.earlyStart().is_special()) {
    activity.setCurrentStartDate(activity.earlyStart());
  } else if (const auto restart = date_column(row, RemainingStart)) {
    activity.setCurrentStartDate(xer_start_day(*restart, hours, calendar));
  } else {
    activity.setCurrentStartDate(DateTime(today_));
  }

  // 11. Current finish.
  if (activity.isFinished()) {
    const DateTime finish = activity.actualNext();
    if (is_zero_duration_type(type)) {
      activity.setCurrentDates(make_date_period(finish, finish));
    } else {
      activity.setCurrentNextDate(finish);
    }
  } else if (!activity.earlyNext().is_special()) {
    activity.setCurrentFinishDate(activity.earlyNext());
  } else if (const auto refinish = date_column(row, RemainingFinish)) {
    activity.setCurrentFinishDate(xer_finish_next(*refinish, hours, calendar));
  } else {
    activity.setCurrentFinishDate(DateTime(today_) + pt::hours(24));
  }

  // The duration setters below clear the schedule dates when a duration
  // changes; the file's early dates are kept.
  const DatePeriod early = activity.earlyPeriod();

  // 12. Original duration.
  std::optional<double> target_hours;
  if (sqlite3_column_type(row.handle(), TargetHours) == SQLITE_INTEGER) {
    // Read as its text would read, without making the text.
    target_hours = static_cast<double>(sqlite3_column_int64(row.handle(), TargetHours));
  } else if (const auto text = column_text(row, TargetHours)) {
    target_hours = xer::number_from_str(*text);
  }
  if (target_hours) {
    activity.setOriginalDurationValue(hoursToSpan(*target_hours, hours_per_day, activity.currentStart()));
  } else if (early_start && early_finish) {
    activity.setOriginalDurationValue(
        working_between(calendar, *early_start, *early_finish + pt::hours(24), storepoint_.getBaseUnit()));
  }

  // 13. At-completion duration.
  try {
    activity.setAtCompletionDuration(working_between(calendar, activity.currentStart(), activity.currentNext(),
                                                     is_zero_duration_type(type) ? storepoint_.getBaseUnit()
                                                                                 : BaseUnit::Days));
  } catch (const std::exception& e) {
    TVX_LOG_WARN("XER import: could not set the at-completion duration (activity '{}'): {}", id, e.what());
  }

  // 14. Remaining duration.
  try {
    if (column_present(row, RemainingHours)) {
      activity.setRemainingDuration(
          hoursToSpan(column_double(row, RemainingHours).value_or(0.0), hours_per_day, activity.currentStart()), 0);
    } else {
      TVX_LOG_WARN("XER import: NULL remaining_drtn_hr_cnt (remaining duration) column (activity '{}')", id);
    }
  } catch (const std::exception& e) {
    TVX_LOG_WARN("XER import: could not set the remaining duration (activity '{}'): {}", id, e.what());
  }

  activity.setEarlyDates(early);

  // 15. Actual duration: what of the at-completion duration is not
  // remaining, never less than nothing.
  if (activity.isStarted()) {
    if (is_zero_duration_type(type)) {
      activity.setActualDuration(BaseSpan{0, storepoint_.getBaseUnit()});
    } else {
      const BaseSpan at_completion = activity.getAtCompletionDuration();
      const BaseSpan remaining = activity.getRemainingDuration();
      const std::int64_t done = static_cast<std::int64_t>(at_completion.count) -
                                (remaining.unit == at_completion.unit ? remaining.count : 0);
      activity.setActualDuration(
          BaseSpan{static_cast<std::int32_t>(std::clamp<std::int64_t>(done, 0, std::numeric_limits<std::int32_t>::max())), at_completion.unit});
    }
  }

  // 16. Physical percent complete.
  if (column_present(row, PhysicalPercent)) {
    activity.setPhysicalPercentComplete(percent_t{column_double(row, PhysicalPercent).value_or(0.0) / 100.0});
  } else {
    TVX_LOG_WARN("XER import: NULL physical percent complete column (activity '{}')", id);
  }

  // 17-18. Late dates and the total float they leave.
  if (const auto late_start = date_column(row, LateStart)) {
    activity.setLateStart(xer_start_day(*late_start, hours, calendar));
    compare(activity, LateStartImported, midnight_of(*late_start));
  }
  if (const auto late_finish = date_column(row, LateFinish)) {
    const DateTime late_next = xer_finish_next(*late_finish, hours, calendar);
    try {
      const BaseSpan total_float = working_between(calendar, activity.currentNext(), late_next, BaseUnit::Days);
      activity.setTotalFloat(total_float);
      compare(activity, TotalFloatImported, total_float);
    } catch (const std::exception& e) {
      TVX_LOG_WARN("XER import: could not set the total float (activity '{}'): {}", id, e.what());
    }
    activity.setLateFinish(late_next);
    compare(activity, LateFinishImported, lastInstantOfFinishDay(activity.lateStart(), *late_finish));
  }

  // 19. Free float.
  if (column_present(row, FreeFloatHours)) {
    try {
      activity.setFreeFloat(
          hoursToSpan(column_double(row, FreeFloatHours).value_or(0.0), hours_per_day, activity.currentNext()));
      compare(activity, FreeFloatImported, activity.getFreeFloat());
    } catch (const std::exception& e) {
      TVX_LOG_WARN("XER import: could not set the free float (activity '{}'): {}", id, e.what());
    }
  }

  // 20. Constraint: finish kinds on the day a finish stands for, start kinds
  // on the day a start stands for.
  if (const auto kind_text = present(row, ConstraintKind)) {
    const ConstraintType kind = xer::constraint_type_from_cstr_type(*kind_text);
    Date day(boost::date_time::not_a_date_time);
    if (is_dated_kind(kind)) {
      if (const auto cstr_date = date_column(row, ConstraintDate)) {
        day = is_finish_kind(kind) ? one_tick_before(xer_finish_next(*cstr_date, hours, calendar)).date()
                                   : xer_start_day(*cstr_date, hours, calendar).date();
      }
    }
    activity.setConstraint(make_constraint(kind, day));
  }

  // 21-22. Own calendar, then into the storepoint.
  activity.setCalendar(own_calendar);
  Activity* stored = storepoint_.createActivity(std::move(activity));
  if (!stored) {
    // Refused (its ID or uuid is taken; the storepoint logged which): the
    // row has no activity for its codes and ids.
    return;
  }

  // 23-24. Code values of the WBS path.
  setCodeValues(*stored, row);

  // 25. Id maps.
  if (const auto task_id = column_int(row, TaskId)) {
    taskIdToUuid_[*task_id] = stored->getUuid();
    uuidToTaskId_[stored->getUuid()] = *task_id;
  } else {
    TVX_LOG_WARN("XER import: NULL task id column (activity '{}')", stored->getId());
  }
}

void ActivityImport::setCodeValues(const Activity& activity, const SqliteStatement& row) {
  const auto wbs = column_int(row, WbsId);
  if (!column_present(row, WbsId) || !wbs) {
    TVX_LOG_WARN("XER import: NULL wbs id column (activity '{}')", activity.getId());
    return;
  }
  if (!wbsParents_.contains(*wbs)) {
    TVX_LOG_WARN("XER import: could not look up WBS parents (activity '{}')", activity.getId());
    return;
  }
  if (!wbsCodeValues_.contains(*wbs)) {
    TVX_LOG_WARN("XER import: could not look up WBS code and value (activity '{}')", activity.getId());
    return;
  }
  try {
    for (const auto& [code, value] : codeValuesOfNode(*wbs)) {
      codeAssignments_.push_back(CodeAssignment{activity.getUuid(), code, value});
    }
  } catch (const std::exception& e) {
    TVX_LOG_WARN("XER import: could not assign the WBS code values (activity '{}'): {}", activity.getId(), e.what());
  }
}

const std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>>&
ActivityImport::codeValuesOfNode(std::int32_t wbsId) {
  if (const auto cached = nodeValues_.find(wbsId); cached != nodeValues_.end()) {
    return cached->second;
  }
  std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>> values;
  std::unordered_set<boost::uuids::uuid, boost::hash<boost::uuids::uuid>> coded;
  const auto assign = [&](std::int32_t node) {
    const auto names = wbsCodeValues_.find(node);
    if (names == wbsCodeValues_.end()) {
      return;
    }
    const auto [value, code] = storepoint_.codeValueByNamesOrNew(names->second.first, names->second.second);
    if (code.is_nil()) {
      return;
    }
    coded.insert(code);
    if (!value.is_nil()) {
      values.emplace_back(code, value);
    }
  };
  assign(wbsId);
  for (const std::int32_t ancestor : wbs_ancestors(wbsParents_, wbsId)) {
    assign(ancestor);
  }
  for (const auto& [code, none] : codesBefore_) {
    if (!coded.contains(code)) {
      values.emplace_back(code, none);
    }
  }
  return nodeValues_.emplace(wbsId, std::move(values)).first->second;
}

} // namespace

DateTime lastInstantOfFinishDay(DateTime reference, DateTime finish) {
  if (finish.is_special()) {
    return finish;
  }
  const DateTime day = midnight_of(finish);
  if (!reference.is_special() && reference.date() == finish.date() && finish.time_of_day() < pt::hours(9)) {
    return one_tick_before(day);
  }
  return one_tick_before(day + pt::hours(24));
}

bool importActivities(Storepoint& storepoint, SqliteDatabase& database, const XerImportOptions& options,
                      std::int32_t projectId, std::string_view idPrefix, XerTaskIdToUuid& taskIdToUuid,
                      XerUuidToTaskId& uuidToTaskId, const XerWbsCodeValues& wbsCodeValues,
                      const XerWbsParents& wbsParents, const XerHoursPerDay& hoursPerDay,
                      const XerCalendarsById& calendarsById, const XerCalendarWorkHours& workHours,
                      const XerProgress& progress) {
  SqliteStatement count = database.prepare("SELECT COUNT(*) FROM TASK WHERE proj_id=?;");
  if (!count) {
    return true;
  }
  count.bindInt(1, projectId);
  std::int32_t total = 0;
  if (count.step() == SqliteStep::Row) {
    total = column_int(count, 0).value_or(0);
  }
  count.finalize();
  SqliteStatement rows = database.prepare(task_query);
  if (!rows) {
    return true;
  }
  rows.bindInt(1, projectId);

  ActivityImport import(storepoint, options, idPrefix, taskIdToUuid, uuidToTaskId, wbsCodeValues, wbsParents,
                        hoursPerDay, calendarsById, workHours);
  std::int64_t handled = 0;
  for (;;) {
    const SqliteStep step = rows.step();
    if (step == SqliteStep::Done) {
      import.assignCodeValues();
      return true;
    }
    if (step == SqliteStep::Error) {
      TVX_LOG_ERROR("SQLITE3 error getting activity row");
      import.assignCodeValues();
      return false;
    }
    import.importRow(rows);
    if (progress) {
      progress(total > 0 ? static_cast<double>(handled) / total : 0.0, "Creating activities");
    }
    ++handled;
  }
}

} // namespace tvx
