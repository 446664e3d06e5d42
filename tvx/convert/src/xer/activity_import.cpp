#include "tvx/convert/xer/activity_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/select_columns.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/sqlite/sqlite_row_scan.hpp"
#include "tvx/convert/xer/flat_id_map.hpp"
#include "tvx/convert/xer/xer_code_words.hpp"
#include "tvx/convert/xer/xer_column_value.hpp"
#include "tvx/convert/xer/xer_dates.hpp"
#include "tvx/convert/xer/xer_guid.hpp"
#include "tvx/convert/xer/xer_hours.hpp"
#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/convert/xer/xer_kept_task_table.hpp"
#include "tvx/convert/xer/xer_numbers.hpp"
#include "tvx/convert/xer/xer_task_field.hpp"
#include "tvx/convert/xer/xer_task_dates.hpp"
#include "tvx/convert/xer/xer_work_hours.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_stored_values_load.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/storepoint/activity_id_generation.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/huge_pages.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/utilities/uuid_order.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace tvx {
namespace {

namespace pt = boost::posix_time;

// (code, value) pairs.
using CodeValueList = std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>>;

// The TASK query's columns in SELECT order: those a row's steps read (each
// selected column costs a decoding per row), the task dates last, in their
// order: with the dates the check of the staged rows kept, the query leaves
// them out.
constexpr SelectColumns task_columns{
    "task_id",          "wbs_id",         "clndr_id",        "task_type",         "task_code",
    "task_name",        "free_float_hr_cnt", "remain_drtn_hr_cnt", "target_drtn_hr_cnt", "cstr_type",
    "phys_complete_pct", "guid",          "rowid",           "cstr_date",         "act_start_date",
    "act_end_date",     "late_start_date", "late_end_date",  "early_start_date",  "early_end_date",
    "restart_date",     "reend_date"};

constexpr int TaskId = task_columns.position("task_id");
constexpr int WbsId = task_columns.position("wbs_id");
constexpr int CalendarId = task_columns.position("clndr_id");
constexpr int TaskType = task_columns.position("task_type");
constexpr int TaskCode = task_columns.position("task_code");
constexpr int TaskName = task_columns.position("task_name");
constexpr int FreeFloatHours = task_columns.position("free_float_hr_cnt");
constexpr int RemainingHours = task_columns.position("remain_drtn_hr_cnt");
constexpr int TargetHours = task_columns.position("target_drtn_hr_cnt");
constexpr int ConstraintKind = task_columns.position("cstr_type");
constexpr int PhysicalPercent = task_columns.position("phys_complete_pct");
constexpr int Guid = task_columns.position("guid");
constexpr int RowId = task_columns.position("rowid");

// The columns before the task dates.
constexpr std::size_t undated_task_columns = task_columns.names.size() - xer_task_date_count;

constexpr bool task_dates_come_last() {
  for (std::size_t i = 0; i < xer_task_date_count; ++i) {
    if (task_columns.names[undated_task_columns + i] != xer_task_date_columns[i]) {
      return false;
    }
  }
  return true;
}
static_assert(task_dates_come_last(), "the TASK query ends with the task dates in their order");

// A column with a non-empty text.
[[gnu::always_inline]] inline std::optional<std::string_view> present(const XerTaskFields& row, int column) {
  return row[column].presentText();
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
  return calendar->workingDuration(from, to, unit);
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

// One TASK row on its way to an activity, as the import's steps share it.
struct TaskRow {
  XerTaskFields row;
  // Made in the storepoint's room for it, filled there in place.
  Activity& activity;
  // The row's calendar when the storepoint has it; null means the
  // storepoint's default.
  Calendar* ownCalendar = nullptr;
  // The calendar the row's dates and hours are read against.
  Calendar* calendar = nullptr;
  double hoursPerDay = xer_default_hours_per_day;
  const XerWorkHours* workHours = nullptr;
  XerDaySteps& daySteps;
  // The row's dates as the check of the staged rows read them; null when
  // they were not kept (they are read from `dateRow` then).
  const XerTaskDates::Row* keptDates = nullptr;
  // A row whose columns from `firstDateColumn` on are the task dates in
  // their order.
  XerTaskFields dateRow = row;
  int firstDateColumn = static_cast<int>(undated_task_columns);
  // The file's early dates as it writes them.
  std::optional<DateTime> earlyStart = std::nullopt;
  std::optional<DateTime> earlyFinish = std::nullopt;

  const std::string& id() const { return activity.getId(); }
  std::optional<DateTime> date(XerTaskDate which) const {
    const auto index = static_cast<std::size_t>(which);
    if (keptDates) {
      const DateTime kept = (*keptDates)[index];
      return kept.is_special() ? std::nullopt : std::optional<DateTime>(kept);
    }
    return xer::date_from_str(dateRow[firstDateColumn + static_cast<int>(index)].text().value_or(std::string_view()));
  }
  DateTime startDay(DateTime start) const { return xer_start_day(start, workHours, calendar, daySteps); }
  DateTime finishNext(DateTime finish) const { return xer_finish_next(finish, workHours, calendar, daySteps); }
};

class ActivityImport {
public:
  explicit ActivityImport(const XerImportContext& context)
      : storepoint_(context.storepoint), database_(context.database), options_(context.options),
        idPrefix_(context.idPrefix), maps_(context.maps), ids_(context.storepoint, context.idPrefix),
        today_(local_today()), createdAt_(local_now_to_the_second()) {
    for (const auto& calendar : storepoint_.calendars()) {
      ownCalendars_.insert(calendar.get());
    }
    // The codes every activity gets a value of: those of its WBS path, and
    // the "<none>" value of every other code the storepoint has now.
    for (const ActivityCode& code : storepoint_.activityCodes()) {
      codesBefore_.emplace_back(code.uuid(), code.noneUuid());
    }
    if (options_.createComparisonUdfs == 1) {
      for (std::size_t i = 0; i < comparison_field_count; ++i) {
        comparisonFields_[i] = comparison_field(storepoint_, comparison_fields[i]);
      }
    }
  }

  void importRow(const XerTaskFields& row);

  // The rows come without their task dates: the check of the staged rows
  // kept them.
  void leaveDatesOut() { datesLeftOut_ = true; }

  // The rows are all read: no query of a row's dates stands on one.
  void endRowReads() { dateQuery_.finalize(); }

  // Room for the rows of the project.
  void reserve(std::size_t rows) {
    activityNodes_.reserve(rows);
    storepoint_.reserveActivities(storepoint_.activityCount() + rows);
    maps_.taskIdToUuid.reserve(maps_.taskIdToUuid.size() + rows);
    maps_.uuidToTaskId.reserve(maps_.uuidToTaskId.size() + rows);
    maps_.taskIdToActivity.reserve(maps_.taskIdToActivity.size() + rows);
    const std::size_t nodes = std::min(rows, maps_.wbsParents.size());
    nodeLists_.reserve(nodes);
    lists_.reserve(nodes);
    // A list holds about one pair per code: room that is never touched
    // costs nothing, a pool grown by doubling copies itself.
    nodeValuePool_.reserve(nodes * (codesBefore_.size() + 1));
    linkOfNode_.reserve(maps_.wbsParents.size());
    links_.reserve(maps_.wbsParents.size());
  }

  // The code values of the WBS paths: each activity takes its node's
  // values, each node's checked and looked up once. The activities go in
  // uuid order: the holders of a value then come in the index's order. The
  // groups are the nodes' lists in the order they were made, which keeps
  // siblings, who share their ancestors' pairs in the same places, together.
  void assignCodeValues() {
    sort_by_uuid_order(activityNodes_, [](const auto& node) -> const boost::uuids::uuid& { return node.first; });
    std::vector<std::span<const CodeValuePair>> groups;
    groups.reserve(lists_.size());
    for (const auto& [first, size] : lists_) {
      groups.emplace_back(nodeValuePool_.data() + first, size);
    }
    std::vector<GroupCodeAssignment> taking;
    taking.reserve(activityNodes_.size());
    for (const auto& [activity, list] : activityNodes_) {
      taking.push_back(GroupCodeAssignment{activity, list});
    }
    storepoint_.addCodeAssignmentGroups(groups, taking);
    activityNodes_.clear();
  }

private:
  // The steps of a row, in the order they run.
  ArenaActivityPtr buildActivity(const XerTaskFields& row);
  void setCalendar(TaskRow& task);
  void setDescriptionAndType(TaskRow& task);
  void setEarlyAndActualDates(TaskRow& task);
  void setCurrentStart(TaskRow& task);
  void setCurrentFinish(TaskRow& task);
  void setOriginalDuration(TaskRow& task);
  void setAtCompletionDuration(TaskRow& task);
  void setRemainingDuration(TaskRow& task);
  void setActualDuration(TaskRow& task);
  void setPhysicalPercent(TaskRow& task);
  void setLateDatesAndTotalFloat(TaskRow& task);
  void setFreeFloat(TaskRow& task);
  void setConstraint(TaskRow& task);
  Activity* store(TaskRow& task, ArenaActivityPtr activity);
  void setCodeValues(const Activity& activity, const XerTaskFields& row);
  void mapTaskId(Activity& stored, const XerTaskFields& row);

  // The calendar of a clndr_id: one of this storepoint's calendars, or none.
  Calendar* calendarOf(std::int32_t id) const {
    const auto found = maps_.calendarsById.find(id);
    if (found == maps_.calendarsById.end() || !ownCalendars_.contains(found->second)) {
      return nullptr;
    }
    return found->second;
  }

  const XerWorkHours* workHoursOf(const Calendar* calendar) const {
    const auto found = maps_.workHours.find(calendar);
    return found == maps_.workHours.end() ? nullptr : &found->second;
  }

  BaseSpan hoursToSpan(double hours, double hoursPerDay, DateTime reference) const {
    return xer_hours_to_span(hours, hoursPerDay, storepoint_.getBaseUnit(), reference);
  }

  static constexpr std::uint32_t no_link = std::numeric_limits<std::uint32_t>::max();

  // A WBS node's own code and value (a nil code when it has none), the
  // code's place among the codes the storepoint had before (none when it is
  // not one of them) and the place of its parent's link: the node's path to
  // its root, each node looked up once.
  struct WbsLink {
    boost::uuids::uuid code{};
    boost::uuids::uuid value{};
    std::uint32_t codeBefore = no_link;
    std::uint32_t parent = no_link;
  };

  // The place of the node's link, made with those of its ancestors not
  // linked yet.
  std::uint32_t linkOf(std::int32_t wbsId);
  // The (value, code) the node's names stand for, as
  // Storepoint::codeValueByNamesOrNew gives and counts them.
  std::pair<boost::uuids::uuid, boost::uuids::uuid> codeValueOfNode(std::int32_t wbsId,
                                                                    const std::pair<std::string, std::string>& names);
  // The number of the list of (code, value) pairs an activity of the WBS
  // node gets.
  std::uint32_t codeValuesOfNode(std::int32_t wbsId);

  template <typename Value>
  void compare(Activity& activity, ComparisonField field, Value value) {
    if (options_.createComparisonUdfs == 1) {
      activity.setUserDefinedValue(comparisonFields_[field], UserDefinedValue(std::move(value)));
    }
  }

  Storepoint& storepoint_;
  SqliteDatabase& database_;
  const XerImportOptions& options_;
  std::string_view idPrefix_;
  XerImportMaps& maps_;
  std::unordered_set<const Calendar*> ownCalendars_;
  IdGenerator ids_;
  Date today_;
  // The creation time of every activity of the import.
  DateTime createdAt_;
  // (code, none value) of the codes the storepoint had at the start.
  CodeValueList codesBefore_;
  // Per WBS node whose values passed the checks, the number of its list;
  // each list's place and size in the pool of all lists' pairs (a pair per
  // code for every node: megabytes, on huge pages).
  FlatIdMap<std::int32_t, std::uint32_t, XerIdHash> nodeLists_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> lists_;
  std::vector<CodeValuePair, HugePageAllocator<CodeValuePair>> nodeValuePool_;
  // Per WBS node reached so far the place of its link.
  FlatIdMap<std::int32_t, std::uint32_t, XerIdHash> linkOfNode_;
  std::vector<WbsLink> links_;
  // Scratch of linkOf: the nodes not linked yet and their own links.
  std::vector<std::int32_t> chain_;
  std::vector<WbsLink> ownLinks_;
  // Per code the storepoint had before, whether the path being listed has
  // it.
  std::vector<char> onPath_;
  // Per stored activity, in row order, the list of its node.
  std::vector<std::pair<boost::uuids::uuid, std::uint32_t>> activityNodes_;
  boost::uuids::uuid comparisonFields_[comparison_field_count] = {};
  // Whether the rows come without their task dates, and the query of one
  // row's dates for a row whose dates were not kept.
  bool datesLeftOut_ = false;
  // Where the look-up of the kept dates goes on: the rows come in rowid
  // order.
  std::size_t nextDates_ = 0;
  SqliteStatement dateQuery_;
  // The calendars' working-day steps of the rows' dates.
  XerDaySteps daySteps_;
  // A clndr_id (none when absent or not a 32-bit integer) and what it
  // gave the last row that had it.
  struct RowCalendar {
    std::optional<std::int32_t> id;
    Calendar* own;
    Calendar* calendar;
    double hoursPerDay;
    const XerWorkHours* workHours;
  };
  std::optional<RowCalendar> lastCalendar_;

  // The task dates of the row, as a statement standing on that row.
  XerTaskFields datesOf(std::int64_t rowid) {
    if (!dateQuery_) {
      dateQuery_ = database_.prepare(
          select_query(std::span<const std::string_view>(task_columns.names).subspan(undated_task_columns),
                       "TASK WHERE rowid=?"));
    }
    dateQuery_.reset();
    dateQuery_.bindInt64(1, rowid);
    dateQuery_.step();
    return XerTaskFields(SqliteRowValues(dateQuery_));
  }
};

void ActivityImport::importRow(const XerTaskFields& row) {
  // The slots the row's ids take in the maps start loading while the
  // activity is built: each lies anywhere in megabytes, and waiting for
  // memory at each was a large share of a row's time.
  if (const auto task_id = row[TaskId].asInt()) {
    maps_.taskIdToUuid.prefetch(*task_id);
    maps_.taskIdToActivity.prefetch(*task_id);
  }
  if (const PresentInt wbs = row[WbsId].presentInt(); wbs.present && wbs.value) {
    nodeLists_.prefetch(*wbs.value);
  }
  ArenaActivityPtr activity = buildActivity(row);
  TaskRow task{row, *activity, nullptr, nullptr, xer_default_hours_per_day, nullptr, daySteps_};
  maps_.uuidToTaskId.prefetch(task.activity.getUuid());
  storepoint_.prefetchActivityKeys(task.activity.getId(), task.activity.getUuid());
  if (!maps_.taskDates.empty()) {
    const std::int64_t rowid = row.rowid(RowId);
    task.keptDates = maps_.taskDates.findNext(rowid, nextDates_);
    if (!task.keptDates && datesLeftOut_) {
      // The query left the dates out: they are read from the row itself.
      task.dateRow = datesOf(rowid);
      task.firstDateColumn = 0;
    }
  }
  setCalendar(task);
  setDescriptionAndType(task);
  setEarlyAndActualDates(task);
  setCurrentStart(task);
  setCurrentFinish(task);
  {
    // The file's early dates go with its durations.
    const ActivityStoredValuesLoad load(task.activity);
    setOriginalDuration(task);
    setAtCompletionDuration(task);
    setRemainingDuration(task);
  }
  setActualDuration(task);
  setPhysicalPercent(task);
  setLateDatesAndTotalFloat(task);
  setFreeFloat(task);
  setConstraint(task);
  Activity* stored = store(task, std::move(activity));
  if (!stored) {
    // Refused (its ID or uuid is taken; the storepoint logged which): the
    // row has no activity for its codes and ids.
    return;
  }
  setCodeValues(*stored, row);
  mapTaskId(*stored, row);
}

// The row's GUID as a UUID, else a new random one.
boost::uuids::uuid row_uuid(const XerTaskFields& row) {
  if (const auto guid = present(row, Guid)) {
    if (const auto uuid = xer::xer_guid_to_uuid(*guid)) {
      return *uuid;
    }
  }
  return generate_uuid();
}

// The activity with the row's ID, or with a generated one, and the row's
// UUID, made where the storepoint will hold it.
ArenaActivityPtr ActivityImport::buildActivity(const XerTaskFields& row) {
  const boost::uuids::uuid uuid = row_uuid(row);
  if (const auto code = present(row, TaskCode)) {
    try {
      // The code cleaned in its own copy, the prefix (usually none) put
      // before it there.
      std::string id = remove_cntrl(std::string(*code));
      if (!idPrefix_.empty()) {
        id.insert(0, idPrefix_);
      }
      return storepoint_.makeActivity(std::move(id), uuid, createdAt_);
    } catch (const std::exception&) {
      // An activity that cannot be made with the task code takes a
      // generated ID, as one without a code does.
    }
  } else {
    TVX_LOG_WARN("XER import: NULL task code (id) column");
  }
  return storepoint_.makeActivity(ids_.next(), uuid, createdAt_);
}

// The calendar the row's values are read against and its hours per day.
// Neighbouring rows mostly share a clndr_id: the last one's calendars and
// hours are kept, the maps unchanged while the rows are read.
void ActivityImport::setCalendar(TaskRow& task) {
  const PresentInt calendar_id = task.row[CalendarId].presentInt();
  if (!calendar_id.present) {
    TVX_LOG_WARN("XER import: NULL calendar id column (activity '{}')", task.id());
  }
  const std::optional<std::int32_t> id = calendar_id.present ? calendar_id.value : std::nullopt;
  if (!lastCalendar_ || lastCalendar_->id != id) {
    Calendar* const own = id ? calendarOf(*id) : nullptr;
    Calendar* const calendar = own ? own : storepoint_.getDefaultCalendar();
    lastCalendar_ = RowCalendar{id, own, calendar, hours_per_day_of(calendar, maps_.hoursPerDay), workHoursOf(calendar)};
  }
  task.ownCalendar = lastCalendar_->own;
  task.calendar = lastCalendar_->calendar;
  task.hoursPerDay = lastCalendar_->hoursPerDay;
  task.workHours = lastCalendar_->workHours;
}

void ActivityImport::setDescriptionAndType(TaskRow& task) {
  if (const auto name = present(task.row, TaskName)) {
    task.activity.setDescription(remove_cntrl(std::string(*name)));
  } else {
    TVX_LOG_WARN("XER import: NULL task name (description) column (activity '{}')", task.id());
  }
  if (const auto type = present(task.row, TaskType)) {
    task.activity.setType(xer::activity_type_from_task_type(*type));
  } else {
    TVX_LOG_WARN("XER import: NULL task type column (activity '{}')", task.id());
  }
}

// Start milestones have no finish of their own.
void ActivityImport::setEarlyAndActualDates(TaskRow& task) {
  Activity& activity = task.activity;
  const bool has_finish = activity.getType() != ActivityType::StartMilestone;
  task.earlyStart = task.date(XerTaskDate::EarlyStart);
  task.earlyFinish = task.date(XerTaskDate::EarlyFinish);
  if (task.earlyStart) {
    activity.setEarlyStart(task.startDay(*task.earlyStart));
    compare(activity, EarlyStartImported, midnight_of(*task.earlyStart));
  }
  if (task.earlyFinish && has_finish) {
    activity.setEarlyNext(task.finishNext(*task.earlyFinish));
    compare(activity, EarlyFinishImported, lastInstantOfFinishDay(activity.earlyStart(), *task.earlyFinish));
  }
  if (const auto actual_start = task.date(XerTaskDate::ActualStart)) {
    activity.setActualStart(task.startDay(*actual_start));
  }
  if (const auto actual_finish = task.date(XerTaskDate::ActualFinish); actual_finish && has_finish) {
    activity.setActualFinish(task.finishNext(*actual_finish));
  }
}

// The actual start once started (for finish types the actual finish, their
// single actual instant), else the early start, the remaining start, today.
void ActivityImport::setCurrentStart(TaskRow& task) {
  Activity& activity = task.activity;
  if (activity.isStarted()) {
    activity.setCurrentStartDate(activity.actualStart());
  } else if (!activity.earlyStart().is_special()) {
    activity.setCurrentStartDate(activity.earlyStart());
  } else if (const auto restart = task.date(XerTaskDate::RemainingStart)) {
    activity.setCurrentStartDate(task.startDay(*restart));
  } else {
    activity.setCurrentStartDate(DateTime(today_));
  }
}

// The actual finish once finished, else the early finish, the remaining
// finish, the end of today.
void ActivityImport::setCurrentFinish(TaskRow& task) {
  Activity& activity = task.activity;
  if (activity.isFinished()) {
    const DateTime finish = activity.actualNext();
    if (is_zero_duration_type(activity.getType())) {
      activity.setCurrentDates(make_date_period(finish, finish));
    } else {
      activity.setCurrentNextDate(finish);
    }
  } else if (!activity.earlyNext().is_special()) {
    activity.setCurrentFinishDate(activity.earlyNext());
  } else if (const auto refinish = task.date(XerTaskDate::RemainingFinish)) {
    activity.setCurrentFinishDate(task.finishNext(*refinish));
  } else {
    activity.setCurrentFinishDate(DateTime(today_) + pt::hours(24));
  }
}

// From the target hours, else the working time of the early dates.
void ActivityImport::setOriginalDuration(TaskRow& task) {
  const XerTaskFields& row = task.row;
  std::optional<double> target_hours;
  if (const XerTaskField column = row[TargetHours]; column.type() == SQLITE_INTEGER) {
    // Read as its text would read, without making the text.
    target_hours = static_cast<double>(column.int64());
  } else if (const auto text = column.text()) {
    target_hours = xer::number_from_str(*text);
  }
  if (target_hours) {
    task.activity.setOriginalDurationValue(
        hoursToSpan(*target_hours, task.hoursPerDay, task.activity.currentStart()));
  } else if (task.earlyStart && task.earlyFinish) {
    task.activity.setOriginalDurationValue(working_between(task.calendar, *task.earlyStart,
                                                           *task.earlyFinish + pt::hours(24),
                                                           storepoint_.getBaseUnit()));
  }
}

// The working time of the current dates.
void ActivityImport::setAtCompletionDuration(TaskRow& task) {
  Activity& activity = task.activity;
  try {
    activity.setAtCompletionDuration(working_between(task.calendar, activity.currentStart(), activity.currentNext(),
                                                     is_zero_duration_type(activity.getType())
                                                         ? storepoint_.getBaseUnit()
                                                         : BaseUnit::Days));
  } catch (const std::exception& e) {
    TVX_LOG_WARN("XER import: could not set the at-completion duration (activity '{}'): {}", task.id(), e.what());
  }
}

void ActivityImport::setRemainingDuration(TaskRow& task) {
  try {
    if (const auto hours = task.row[RemainingHours].presentDouble(); hours.present) {
      task.activity.setRemainingDuration(
          hoursToSpan(hours.value.value_or(0.0), task.hoursPerDay, task.activity.currentStart()), 0);
    } else {
      TVX_LOG_WARN("XER import: NULL remaining_drtn_hr_cnt (remaining duration) column (activity '{}')", task.id());
    }
  } catch (const std::exception& e) {
    TVX_LOG_WARN("XER import: could not set the remaining duration (activity '{}'): {}", task.id(), e.what());
  }
}

// What of the at-completion duration is not remaining, never less than
// nothing.
void ActivityImport::setActualDuration(TaskRow& task) {
  Activity& activity = task.activity;
  if (!activity.isStarted()) {
    return;
  }
  if (is_zero_duration_type(activity.getType())) {
    activity.setActualDuration(BaseSpan{0, storepoint_.getBaseUnit()});
    return;
  }
  const BaseSpan at_completion = activity.getAtCompletionDuration();
  const BaseSpan remaining = activity.getRemainingDuration();
  const std::int64_t done = static_cast<std::int64_t>(at_completion.count) -
                            (remaining.unit == at_completion.unit ? remaining.count : 0);
  activity.setActualDuration(
      BaseSpan{static_cast<std::int32_t>(std::clamp<std::int64_t>(done, 0, std::numeric_limits<std::int32_t>::max())),
               at_completion.unit});
}

void ActivityImport::setPhysicalPercent(TaskRow& task) {
  if (const auto percent = task.row[PhysicalPercent].presentDouble(); percent.present) {
    task.activity.setPhysicalPercentComplete(percent_t{percent.value.value_or(0.0) / 100.0});
  } else {
    TVX_LOG_WARN("XER import: NULL physical percent complete column (activity '{}')", task.id());
  }
}

// The total float is the working time from the current finish to the late
// finish. A start milestone's one late instant is its late start: read as
// the finish it also is, it would fall a day later (after the end of a
// working day, on the next day) with a day of float it does not have.
void ActivityImport::setLateDatesAndTotalFloat(TaskRow& task) {
  Activity& activity = task.activity;
  const auto late_start = task.date(XerTaskDate::LateStart);
  if (late_start) {
    activity.setLateStart(task.startDay(*late_start));
    compare(activity, LateStartImported, midnight_of(*late_start));
  }
  if (const auto late_finish = task.date(XerTaskDate::LateFinish)) {
    const bool start_only = is_start_only_type(activity.getType());
    const DateTime late_next = !start_only ? task.finishNext(*late_finish)
                               : late_start ? activity.lateStart()
                                            : task.startDay(*late_finish);
    try {
      const BaseSpan total_float = working_between(task.calendar, activity.currentNext(), late_next, BaseUnit::Days);
      activity.setTotalFloat(total_float);
      compare(activity, TotalFloatImported, total_float);
    } catch (const std::exception& e) {
      TVX_LOG_WARN("XER import: could not set the total float (activity '{}'): {}", task.id(), e.what());
    }
    activity.setLateFinish(late_next);
    compare(activity, LateFinishImported, lastInstantOfFinishDay(activity.lateStart(), *late_finish));
  }
}

void ActivityImport::setFreeFloat(TaskRow& task) {
  const auto hours = task.row[FreeFloatHours].presentDouble();
  if (!hours.present) {
    return;
  }
  Activity& activity = task.activity;
  try {
    activity.setFreeFloat(hoursToSpan(hours.value.value_or(0.0), task.hoursPerDay, activity.currentNext()));
    compare(activity, FreeFloatImported, activity.getFreeFloat());
  } catch (const std::exception& e) {
    TVX_LOG_WARN("XER import: could not set the free float (activity '{}'): {}", task.id(), e.what());
  }
}

// Finish kinds on the day a finish stands for, start kinds on the day a
// start stands for.
void ActivityImport::setConstraint(TaskRow& task) {
  const auto kind_text = present(task.row, ConstraintKind);
  if (!kind_text) {
    return;
  }
  const ConstraintType kind = xer::constraint_type_from_cstr_type(*kind_text);
  Date day(boost::date_time::not_a_date_time);
  if (is_dated_kind(kind)) {
    if (const auto cstr_date = task.date(XerTaskDate::Constraint)) {
      day = is_finish_kind(kind) ? one_tick_before(task.finishNext(*cstr_date)).date()
                                 : task.startDay(*cstr_date).date();
    }
  }
  task.activity.setConstraint(make_constraint(kind, day));
}

// Its own calendar, then into the storepoint; null when refused.
// Refused, the activity is gone: `task` must not be used after.
Activity* ActivityImport::store(TaskRow& task, ArenaActivityPtr activity) {
  task.activity.setCalendar(task.ownCalendar);
  return storepoint_.createActivity(std::move(activity));
}

void ActivityImport::mapTaskId(Activity& stored, const XerTaskFields& row) {
  if (const auto task_id = row[TaskId].asInt()) {
    maps_.taskIdToUuid[*task_id] = stored.getUuid();
    maps_.taskIdToActivity[*task_id] = &stored;
    maps_.uuidToTaskId[stored.getUuid()] = *task_id;
  } else {
    TVX_LOG_WARN("XER import: NULL task id column (activity '{}')", stored.getId());
  }
}

void ActivityImport::setCodeValues(const Activity& activity, const XerTaskFields& row) {
  const PresentInt wbs_column = row[WbsId].presentInt();
  const std::optional<std::int32_t>& wbs = wbs_column.value;
  if (!wbs_column.present || !wbs) {
    TVX_LOG_WARN("XER import: NULL wbs id column (activity '{}')", activity.getId());
    return;
  }
  // A node with values passed the checks below for an earlier activity.
  if (const std::uint32_t* list = nodeLists_.find(*wbs)) {
    activityNodes_.emplace_back(activity.getUuid(), *list);
    return;
  }
  if (!maps_.wbsParents.contains(*wbs)) {
    TVX_LOG_WARN("XER import: could not look up WBS parents (activity '{}')", activity.getId());
    return;
  }
  if (!maps_.wbsCodeValues.contains(*wbs)) {
    TVX_LOG_WARN("XER import: could not look up WBS code and value (activity '{}')", activity.getId());
    return;
  }
  try {
    activityNodes_.emplace_back(activity.getUuid(), codeValuesOfNode(*wbs));
  } catch (const std::exception& e) {
    TVX_LOG_WARN("XER import: could not assign the WBS code values (activity '{}'): {}", activity.getId(), e.what());
  }
}

std::uint32_t ActivityImport::linkOf(std::int32_t wbsId) {
  // The node and its ancestors up to the first whose link is known, nearest
  // first. The bound only keeps a hand-made map with a loop from looping
  // forever.
  std::vector<std::int32_t>& chain = chain_;
  chain.clear();
  std::uint32_t known = no_link;
  for (std::int32_t node = wbsId;;) {
    if (const std::uint32_t* found = linkOfNode_.find(node)) {
      known = *found;
      break;
    }
    chain.push_back(node);
    const std::int32_t* up = maps_.wbsParents.find(node);
    if (!up || *up == node || chain.size() > maps_.wbsParents.size()) {
      break;
    }
    node = *up;
  }
  // Each node's own (code, value), looked up nearest first (a lookup may
  // add the code or value to the storepoint); a nil code when it has none.
  std::vector<WbsLink>& own = ownLinks_;
  own.assign(chain.size(), WbsLink{});
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (const auto* names = maps_.wbsCodeValues.find(chain[i])) {
      const auto [value, code] = codeValueOfNode(chain[i], *names);
      own[i].code = code;
      own[i].value = value;
      for (std::size_t before = 0; before < codesBefore_.size(); ++before) {
        if (codesBefore_[before].first == code) {
          own[i].codeBefore = static_cast<std::uint32_t>(before);
          break;
        }
      }
    }
  }
  // Then each linked to its parent's, the root side first.
  for (std::size_t i = chain.size(); i-- > 0;) {
    own[i].parent = known;
    known = static_cast<std::uint32_t>(links_.size());
    links_.push_back(own[i]);
    linkOfNode_[chain[i]] = known;
  }
  return known;
}

std::pair<boost::uuids::uuid, boost::uuids::uuid>
ActivityImport::codeValueOfNode(std::int32_t wbsId, const std::pair<std::string, std::string>& names) {
  if (const XerCodeValuePlace* place = maps_.wbsCodeValuePlaces.find(wbsId)) {
    return storepoint_.codeValueAtOrByNamesOrNew(place->code, place->value, names.first, names.second);
  }
  return storepoint_.codeValueByNamesOrNew(names.first, names.second);
}

std::uint32_t ActivityImport::codeValuesOfNode(std::int32_t wbsId) {
  if (const std::uint32_t* list = nodeLists_.find(wbsId)) {
    return *list;
  }
  // Listed at the pool's end: the lists stay until the import ends, one per
  // node.
  const std::uint32_t link = linkOf(wbsId);
  const auto first = static_cast<std::uint32_t>(nodeValuePool_.size());
  onPath_.assign(codesBefore_.size(), false);
  for (std::uint32_t at = link; at != no_link; at = links_[at].parent) {
    const WbsLink& step = links_[at];
    if (step.code.is_nil()) {
      continue;
    }
    if (step.codeBefore != no_link) {
      onPath_[step.codeBefore] = true;
    }
    if (!step.value.is_nil()) {
      nodeValuePool_.emplace_back(step.code, step.value);
    }
  }
  for (std::size_t i = 0; i < codesBefore_.size(); ++i) {
    if (!onPath_[i]) {
      nodeValuePool_.push_back(codesBefore_[i]);
    }
  }
  const auto list = static_cast<std::uint32_t>(lists_.size());
  lists_.emplace_back(first, static_cast<std::uint32_t>(nodeValuePool_.size()) - first);
  nodeLists_[wbsId] = list;
  return list;
}

} // namespace

DateTime lastInstantOfFinishDay(DateTime reference, DateTime finish) {
  if (finish.is_special()) {
    return finish;
  }
  const DateTime day = midnight_of(finish);
  if (!reference.is_special() && same_day(reference, finish) && finish - day < pt::hours(9)) {
    return one_tick_before(day);
  }
  return one_tick_before(day + pt::hours(24));
}

namespace {

// How the TASK rows of the project are read.
enum class TaskRowRead { Scan, RowByRow };

// Frees the kept TASK rows once the last activities to read them have (no
// statement stands on a row of them): the activities' code values then
// take their room.
void release_read_tasks(const XerImportContext& context, ActivityImport& import) {
  if (context.maps.lastTaskRead) {
    import.endRowReads();
    release_kept_tasks(context.database, "TASK");
    context.maps.keptTasks = nullptr;
  }
}

// The kept column of each of the query's columns and of proj_id, found by
// name (the rowid is the rows' own): false when the kept rows lack one.
bool kept_columns_of(const XerKeptTasks& kept, std::span<const std::string_view> columns,
                     std::vector<std::size_t>& columnOf, std::size_t& projectColumn) {
  const auto find = [&kept](std::string_view name, std::size_t& at) {
    const auto found = std::find_if(kept.columns.begin(), kept.columns.end(),
                                    [name](const XerColumn& column) { return column.name == name; });
    at = static_cast<std::size_t>(found - kept.columns.begin());
    return found != kept.columns.end();
  };
  columnOf.assign(columns.size(), 0);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (static_cast<int>(i) != RowId && !find(columns[i], columnOf[i])) {
      return false;
    }
  }
  return find("proj_id", projectColumn);
}

bool import_activity_rows(const XerImportContext& context, const FileProgress& progress, TaskRowRead read) {
  SqliteDatabase& database = context.database;
  std::int32_t total = 0;
  // Counted by staging when the file's tasks all have one project: a query
  // of a file of one project reads the whole table for it.
  if (const auto counted = context.maps.taskDates.rowsOfProject(context.projectId)) {
    total = static_cast<std::int32_t>(std::min<std::size_t>(*counted, std::numeric_limits<std::int32_t>::max()));
  } else {
    SqliteStatement count = database.prepare("SELECT COUNT(*) FROM TASK WHERE proj_id=?;");
    if (!count) {
      return true;
    }
    count.bindInt(1, context.projectId);
    if (count.step() == SqliteStep::Row) {
      total = column_int(count, 0).value_or(0);
    }
  }
  // In rowid order, with the proj_id index or (in a file of one project)
  // without it; without the task dates when they were kept.
  const bool dates_kept = !context.maps.taskDates.empty();
  const std::span<const std::string_view> columns(task_columns.names.data(),
                                                  dates_kept ? undated_task_columns : task_columns.names.size());
  SqliteStatement rows = database.prepare(select_query(columns, "TASK WHERE proj_id=? ORDER BY rowid"));
  if (!rows) {
    return true;
  }
  rows.bindInt(1, context.projectId);

  ActivityImport import(context);
  if (dates_kept) {
    import.leaveDatesOut();
  }
  import.reserve(static_cast<std::size_t>(std::max(total, 0)));
  std::int64_t handled = 0;
  const auto take = [&](const XerTaskFields& row) {
    import.importRow(row);
    if (progress) {
      progress(total > 0 ? static_cast<double>(handled) / total : 0.0, "Creating activities");
    }
    ++handled;
  };
  // The kept rows the table serves are read in place, as the scan below
  // would hand them over: those whose proj_id is the project's number (the
  // only values equal to it), in rowid order.
  std::vector<std::size_t> kept_column_of;
  std::size_t kept_project = 0;
  if (const XerKeptTasks* kept = context.maps.keptTasks;
      kept && read == TaskRowRead::Scan && dates_kept && kept_columns_of(*kept, columns, kept_column_of, kept_project)) {
    XerValueConversions conversions(database);
    for (std::size_t at = 0; at < kept->rows(); ++at) {
      const XerKeptTaskValue project = kept->value(at, kept_project);
      if (project.kind == XerKeptTaskValue::Kind::Integer && project.number == context.projectId) {
        take(XerTaskFields(*kept, at, kept_column_of.data(), conversions));
      }
    }
    release_read_tasks(context, import);
    import.assignCodeValues();
    return true;
  }
  const auto unreadable = [&import] {
    TVX_LOG_ERROR("SQLITE3 error getting activity row");
    import.assignCodeValues();
    return false;
  };
  // The rows handed over in one scan: a step per row and a call per column
  // cost most of their reading. The scan goes through the table or the
  // proj_id index, both in rowid order, which it checks.
  std::int64_t scanned = 0;
  if (read == TaskRowRead::Scan) {
    // An exception from a row ends the import as it ends the stepping.
    std::int64_t last_rowid = 0;
    const auto visit = [&](const SqliteRowValues& row) {
      last_rowid = sqlite3_value_int64(row[RowId]);
      take(XerTaskFields(row));
      ++scanned;
    };
    const std::int32_t parameters[] = {context.projectId};
    const SqliteRowScanResult result =
        scan_rows(database, columns, "TASK WHERE proj_id=?", parameters, SqliteRowOrder::Rowid, visit);
    if (result == SqliteRowScanResult::Scanned) {
      release_read_tasks(context, import);
      import.assignCodeValues();
      return true;
    }
    // Stopped early: the rows handed over must be the query's first ones,
    // which are stepped past; the rest are read row by row.
    for (std::int64_t i = 0; i < scanned; ++i) {
      if (rows.step() != SqliteStep::Row ||
          (i + 1 == scanned && sqlite3_column_int64(rows.handle(), RowId) != last_rowid)) {
        return unreadable();
      }
    }
  }
  for (;;) {
    const SqliteStep step = rows.step();
    if (step == SqliteStep::Done) {
      rows.reset();
      release_read_tasks(context, import);
      import.assignCodeValues();
      return true;
    }
    if (step == SqliteStep::Error) {
      return unreadable();
    }
    take(XerTaskFields(SqliteRowValues(rows)));
  }
}

} // namespace

bool importActivities(const XerImportContext& context, const FileProgress& progress) {
  return import_activity_rows(context, progress, TaskRowRead::Scan);
}

bool importActivitiesRowByRow(const XerImportContext& context, const FileProgress& progress) {
  return import_activity_rows(context, progress, TaskRowRead::RowByRow);
}

} // namespace tvx
