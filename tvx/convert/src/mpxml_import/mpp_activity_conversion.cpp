/*
 * Turns one task of a parsed project file into an Activity. The constructor finds out once where
 * the file keeps the exported ID and the task's calendar; convert then settles the ID and calendar
 * and fills in type, dates, durations, costs and constraint, in an order where later steps read
 * what earlier ones stored on the activity. The calendars must be in the storepoint before
 * construction, as they are looked up there by name. A converted activity is not added to the
 * storepoint here, yet the search for a free ID asks the storepoint, so the caller has to add each
 * one before converting the next.
 */
#include "tvx/convert/mpxml_import/mpp_activity_conversion.hpp"

#include "tvx/convert/mpp/own_fields.hpp"
#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_import/mpp_import_values.hpp"
#include "tvx/core/activity/activity_stored_values_load.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace tvx {
namespace {

// The trailing blank is part of the tag: the ID begins right after these 12 characters.
constexpr std::string_view mpp_id_tag = "Tarvena ID: ";
constexpr std::string_view mpp_id_alias = "Tarvena ID";
// The text fields whose texts become activity codes.
constexpr std::size_t mpp_coded_text_fields = 6;

bool is_mpp_line_break(char c) { return c == '\r' || c == '\n'; }

// The definition field's number; -1 for a text that is not a decimal
// integer.
std::int32_t mpp_field_number(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars accepts no leading blank or plus sign and reports values beyond 32 bits; the test
  // next == end turns "12a" into -1 rather than 12.
  const auto [next, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && next == end && !text.empty() ? value : -1;
}

// False for not-a-date and for the infinities, so the fallbacks in setDates pass over a date that
// holds no day.
bool mpp_is_real(DateTime time) { return !time.is_special(); }

// Holds a count at the 32-bit limits; a plain cast would wrap a huge count to a wrong sign.
std::int32_t mpp_held_count(std::int64_t count) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

mpp::currency mpp_difference_held(mpp::currency a, mpp::currency b) {
  mpp::currency result = 0;
  if (__builtin_sub_overflow(a, b, &result)) {
    // a - b can leave the range upwards only when b is negative and downwards only when b is
    // positive, so the sign of b alone picks the limit.
    return b < 0 ? std::numeric_limits<mpp::currency>::max() : std::numeric_limits<mpp::currency>::min();
  }
  return result;
}

} // namespace

// Splits an exported ID off the notes. "Pour slabTarvena ID: A10" followed by a line break and
// "North" gives the ID "A10" and the notes "Pour slab", line break, "North". Notes of three or
// more lines are not taken as tagged, even with the tag on the first.
std::optional<MppNotesTag> find_mpp_notes_tag(std::string_view notes) {
  // Without a line break find_first_of gives npos, and min makes the whole text the first line.
  const std::size_t lineEnd = std::min(notes.size(), notes.find_first_of("\r\n"));
  const std::string_view firstLine = notes.substr(0, lineEnd);
  // At most one line follows: one line break (CR, LF or CR LF), then text
  // without another.
  std::string_view rest = notes.substr(lineEnd);
  std::size_t skip = 0;
  // CR and LF are skipped one after the other, so CR LF counts as one break, while LF CR leaves
  // the CR to be found below as a second one.
  if (skip < rest.size() && rest[skip] == '\r') {
    ++skip;
  }
  if (skip < rest.size() && rest[skip] == '\n') {
    ++skip;
  }
  if (std::any_of(rest.begin() + static_cast<std::ptrdiff_t>(skip), rest.end(), is_mpp_line_break)) {
    return std::nullopt;
  }
  // The last tag on the first line that some ID follows.
  if (firstLine.size() <= mpp_id_tag.size()) {
    // This return also keeps the unsigned subtraction below from wrapping.
    return std::nullopt;
  }
  // The start position leaves at least one character after the tag. "Tarvena ID: A10" has 15
  // characters, so the search begins at 15 - 12 - 1 = 2 and finds the tag at 0; a tag that ends
  // the line is passed over for an earlier one.
  const std::size_t at = firstLine.rfind(mpp_id_tag, firstLine.size() - mpp_id_tag.size() - 1);
  if (at == std::string_view::npos) {
    return std::nullopt;
  }
  MppNotesTag tag;
  tag.id = std::string(firstLine.substr(at + mpp_id_tag.size()));
  tag.notes = std::string(firstLine.substr(0, at));
  // The rest still begins with its line break, so the two parts of the notes stay on separate
  // lines.
  tag.notes += rest;
  return tag;
}

// Takes the file's remaining duration unless an MPX file lacks that field; then it is worked out
// from the progress. A finished task has 0 left, a started one its open share, and one not started
// its full duration.
mpp::duration mpp_remaining_duration(const mpp::task& task, const mpp::project_file& file, MpxmlFormat format) {
  constexpr std::size_t remaining_duration_field = 43;
  if (format != MpxmlFormat::Mpx || file.task_fields.test(remaining_duration_field)) {
    return task.remaining_duration;
  }
  // Copied whole so that the result keeps the elapsed flag of the duration; only the seconds
  // change.
  mpp::duration remaining = task.duration;
  if (task.actual_finish != 0) {
    remaining.seconds = 0;
  } else if (task.actual_start != 0) {
    // The reader keeps "55%" as 0.55; a plain number above 1 is a percentage.
    const double percent = task.percent_complete > 1.0 ? task.percent_complete / 100.0 : task.percent_complete;
    const double left = 1.0 - std::clamp(percent, 0.0, 1.0);
    // For 288000 seconds at 0.55 this leaves 288000 * 0.45 = 129600. The clamp above keeps the
    // share between 0 and 1, so more than 100 percent leaves 0, not a negative rest.
    remaining.seconds = static_cast<std::int64_t>(std::llround(static_cast<double>(task.duration.seconds) * left));
  }
  return remaining;
}

// Gives the ID itself if no activity has it, else the first free one found by stepping on from it.
// The result is not reserved: until an activity with it is in the storepoint, a second call can
// return the same ID.
std::string MppIdBumps::freeId(const Storepoint& storepoint, const std::string& id) {
  if (!storepoint.findActivityById(id)) {
    return id;
  }
  std::vector<std::string> walked;
  std::string current = id;
  for (;;) {
    // A known step jumps over IDs found taken before, without asking the storepoint about them
    // again. This relies on taken IDs staying taken during the import.
    if (const auto known = next_.find(current); known != next_.end()) {
      walked.push_back(current);
      current = known->second;
      continue;
    }
    if (!storepoint.findActivityById(current)) {
      break;
    }
    walked.push_back(current);
    current = next_id_fragments(IdFragments::split(current), 1).join();
  }
  for (const std::string& taken : walked) {
    // Each ID passed now points straight to the end of the walk. If A10 and A11 were taken and A12
    // free, both lead to A12, so many tasks with the same ID do not repeat the whole walk.
    next_[taken] = current;
  }
  return current;
}

// The project needs a current storepoint, which is dereferenced at once. The calendar for elapsed
// durations must already exist there if the file has such tasks, since it is looked up only here.
MppActivityConversion::MppActivityConversion(Project* project, const mpp::project_file& file, MpxmlFormat format)
    : storepoint_(*project->currentStorepoint()), file_(file), format_(format),
      elapsedCalendar_(storepoint_.getCalendar(elapsed_duration_calendar_name)), days_(file, format) {
  for (const auto& [key, definition] : file.project.extended_attributes) {
    if (definition && definition->alias == mpp_id_alias) {
      idField_ = mpp_field_number(definition->field_id);
      break;
    }
  }
  // The position of a name in task_field_names is also the position of its value in a task's
  // other_fields. A task may hold fewer values, so each use checks the size first.
  const auto found = std::find(file.task_field_names.begin(), file.task_field_names.end(), "CalendarUID");
  if (found != file.task_field_names.end()) {
    calendarField_ = static_cast<std::size_t>(found - file.task_field_names.begin());
  }
  // For other files both positions stay unset, and a column with one of these names is handled
  // like any other text field.
  if (format == MpxmlFormat::Mpx && file.file.creator == mpp::own_creator) {
    const auto named =
        std::find(file.task_field_names.begin(), file.task_field_names.end(), mpp::own_mpx_calendar_field);
    if (named != file.task_field_names.end()) {
      calendarNameField_ = static_cast<std::size_t>(named - file.task_field_names.begin());
    }
    const auto id = std::find(file.task_field_names.begin(), file.task_field_names.end(), mpp::own_mpx_id_field);
    if (id != file.task_field_names.end()) {
      idTextField_ = static_cast<std::size_t>(id - file.task_field_names.begin());
    }
  }
}

bool MppActivityConversion::carriesOwnValue(std::size_t field) const {
  // An unset position equals no field number, so this is false for each field of a file without
  // own columns.
  return calendarNameField_ == field || idTextField_ == field;
}

// Finds the calendar to schedule on (own) and, where the task names it by UID, the file's calendar
// behind it (file). The elapsed calendar is only the starting value: a calendar the task names and
// the storepoint has replaces it.
MppTaskCalendar MppActivityConversion::taskCalendar(const mpp::task& task) const {
  MppTaskCalendar calendar;
  if (task.duration.elapsed) {
    calendar.own = elapsedCalendar_;
  }
  if (calendarNameField_ && *calendarNameField_ < task.other_fields.size()) {
    if (Calendar* own = storepoint_.getCalendar(task.other_fields[*calendarNameField_])) {
      calendar.own = own;
    }
    // The name column decides alone: even when its name is not found, the UID is not tried.
    return calendar;
  }
  if (!calendarField_ || *calendarField_ >= task.other_fields.size()) {
    return calendar;
  }
  const std::string& text = task.other_fields[*calendarField_];
  std::int32_t uid = 0;
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, uid);
  // A UID of -1 stands for no calendar, like an empty or malformed text.
  if (text.empty() || error != std::errc() || next != end || uid == -1) {
    return calendar;
  }
  const auto named = mpp::find_calendar_by_uid(file_, uid);
  // Both pointers are set together, so the file's calendar is used only when the storepoint has
  // one of the same name.
  if (Calendar* own = named ? storepoint_.getCalendar(named->name) : nullptr) {
    calendar.file = named.get();
    calendar.own = own;
  }
  return calendar;
}

// Tries the written ID, then the tag in the notes, then the task's number. The notes change only
// when the ID comes from their tag.
std::string MppActivityConversion::activityId(const mpp::task& task, std::string& notes) {
  // The ID the export wrote: the "Tarvena ID" attribute (XML) or its text
  // field (MPX).
  const std::string* written = nullptr;
  if (idField_) {
    const auto value = std::find_if(task.extended_attributes.begin(), task.extended_attributes.end(),
                                    [this](const mpp::extended_attribute& a) { return a.field_id == *idField_; });
    if (value != task.extended_attributes.end()) {
      written = &value->value;
    }
  }
  if (!written && idTextField_ && *idTextField_ < task.other_fields.size()) {
    written = &task.other_fields[*idTextField_];
  }
  if (written && !written->empty()) {
    try {
      // Called only for its exception: an ID that cannot be split is logged and the next source is
      // tried. One that splits is returned as written, without the search for a free ID.
      IdFragments::split(*written);
      return *written;
    } catch (const std::exception&) {
      TVX_LOG_ERROR("Could not break up '{}' into components", *written);
    }
  }
  std::string id = std::to_string(task.id);
  if (auto tag = find_mpp_notes_tag(task.notes)) {
    id = std::move(tag->id);
    notes = std::move(tag->notes);
  }
  std::string free = bumps_.freeId(storepoint_, id);
  if (free != id) {
    TVX_LOG_WARN("Task '{}' (unique ID {}) has the ID {} of an activity before it; it is imported as {}", task.name,
                 task.uid, id, free);
    ++idsTaken_;
  }
  return free;
}

// A milestone at the end of a working day marks that day's end, as the
// export writes a finish milestone; any other milestone is a start
// milestone. A task of no duration is a finish milestone.
void MppActivityConversion::setType(const mpp::task& task, Activity& activity, const MppTaskCalendar& calendar) {
  if (task.milestone) {
    // A date of 0 means none, so a milestone without a start is judged by its finish. A task with
    // a duration and no milestone flag keeps the type the activity was built with.
    const mpp::date at = task.start != 0 ? task.start : task.finish;
    activity.setType(days_.atDayEnd(at, calendar.file) ? ActivityType::FinishMilestone
                                                       : ActivityType::StartMilestone);
  } else if (task.duration.seconds == 0) {
    activity.setType(ActivityType::FinishMilestone);
  }
}

// The days the dates stand for. A start milestone takes only the starts and
// a finish milestone only the finishes (a start where the file gives no
// finish), as each has one instant.
void MppActivityConversion::setDates(const mpp::task& task, Activity& activity, const MppTaskCalendar& calendar) {
  // Can still be null when the storepoint has no default calendar; the step from a start to a
  // finish below checks for that.
  Calendar* steps = calendar.own ? calendar.own : storepoint_.getDefaultCalendar();
  const ActivityType type = activity.getType();
  const bool starts = type != ActivityType::FinishMilestone;
  const bool finishes = type != ActivityType::StartMilestone;
  const auto start = [&](mpp::date value) { return days_.startDay(value, calendar.file, steps); };
  const auto finish = [&](mpp::date value, mpp::date orStart) {
    // Only a finish milestone falls back to the start date; for a task with both ends a missing
    // finish stays missing and is derived further down.
    return days_.finishNext(value != 0 || starts ? value : orStart, calendar.file, steps);
  };
  if (starts) {
    if (const auto day = start(task.early_start)) {
      activity.setEarlyStart(*day);
    }
    if (const auto day = start(task.late_start)) {
      activity.setLateStart(*day);
    }
    if (const auto day = start(task.actual_start)) {
      activity.setActualStart(*day);
    }
    if (const auto day = start(task.start)) {
      activity.setCurrentStartDate(*day);
    } else if (mpp_is_real(activity.actualStart())) {
      // Reads the actual start set just above, so the current start must come after the actual and
      // early ones.
      activity.setCurrentStartDate(activity.actualStart());
    } else if (mpp_is_real(activity.earlyStart())) {
      activity.setCurrentStartDate(activity.earlyStart());
    } else {
      activity.setCurrentStartDate(storepoint_.getDataDate());
    }
  }
  if (!finishes) {
    return;
  }
  if (const auto next = finish(task.early_finish, task.early_start)) {
    activity.setEarlyFinish(*next);
  }
  if (const auto next = finish(task.late_finish, task.late_start)) {
    activity.setLateFinish(*next);
  }
  if (const auto next = finish(task.actual_finish, task.actual_start)) {
    activity.setActualFinish(*next);
  }
  if (const auto next = finish(task.finish, task.start)) {
    activity.setCurrentFinishDate(*next);
  } else if (mpp_is_real(activity.actualNext())) {
    activity.setCurrentFinishDate(activity.actualNext());
  } else if (mpp_is_real(activity.earlyNext())) {
    activity.setCurrentFinishDate(activity.earlyNext());
  } else if (!starts) {
    activity.setCurrentFinishDate(storepoint_.getDataDate());
  } else {
    // Without a finish the task runs its duration from its start.
    const std::int64_t days = std::max<std::int64_t>(convertDuration(task.duration, file_).count, 1);
    // A finish is held as the midnight after the last day: a start on 3 March with 2 days gives 5
    // March. The count is at least 1, so the finish lies after the start.
    DateTime next = mpp_add_days_held(activity.currentStart(), days);
    if (steps) {
      try {
        next = steps->finishFromStart(activity.currentStart(), BaseSpan{mpp_held_count(days), BaseUnit::Days});
      } catch (const std::exception&) {
        // Beyond the years the calendar holds: the calendar days stand.
      }
    }
    activity.setCurrentFinishDate(next);
  }
}

// After the dates, so that an activity the file has started keeps the
// remaining duration it gives; the early and late dates the file gives
// outlast the setters.
void MppActivityConversion::setDurationCounts(const mpp::task& task, Activity& activity) const {
  // Lives until the method returns, so both duration setters below run under it.
  const ActivityStoredValuesLoad load(activity);
  // A task shorter than a day takes one: of no duration it would be a
  // milestone, which is what a file tells by a duration of 0.
  const bool takesTime = !is_zero_duration_type(activity.getType());
  // Four hours on 8-hour days convert to 0 days and are raised to 1, while a remaining duration of
  // 0 seconds stays 0.
  const auto days = [&](const mpp::duration& value) {
    BaseSpan span = convertDuration(value, file_);
    if (takesTime && span.count == 0 && mpp::signed_seconds(value) > 0) {
      span.count = 1;
    }
    return span;
  };
  activity.setOriginalDurationValue(days(task.duration));
  // Progress comes from the actual dates alone: a zero remaining duration
  // finishes nothing.
  activity.setRemainingDuration(days(mpp_remaining_duration(task, file_, format_)), 0);
}

// Measures the span between the current dates on the activity's calendar, so calendar, dates and
// duration counts must be set before. The actual duration is then what the remaining one leaves of
// it.
void MppActivityConversion::setDurations(Activity& activity) const {
  Calendar* calendar = activity.getCalendar();
  const bool zeroDuration = is_zero_duration_type(activity.getType());
  const BaseUnit unit = zeroDuration ? storepoint_.getBaseUnit() : activity.storedAtCompletionDuration().unit;
  BaseSpan atCompletion{0, unit};
  if (calendar) {
    try {
      atCompletion = calendar->workingDuration(Period(activity.currentStart(), activity.currentNext(), unit));
      activity.setAtCompletionDuration(atCompletion);
    } catch (const std::exception& e) {
      TVX_LOG_WARN("Could not measure the duration of activity '{}' ({}); it keeps its default", activity.getId(),
                   e.what());
      atCompletion = activity.storedAtCompletionDuration();
    }
  }

  // Finish types get no start dates in setDates, so for them being finished takes the place of
  // having started.
  const ActivityType type = activity.getType();
  const bool started = (type == ActivityType::FinishMilestone || type == ActivityType::FinishFlag)
                           ? activity.isFinished()
                           : mpp_is_real(activity.actualStart());
  if (started) {
    // With 10 days at completion and 4 remaining, 6 are done. The subtraction runs in 64 bits, as
    // two 32-bit counts can differ by more than 32 bits hold.
    const std::int64_t done = (zeroDuration ? 0 : std::int64_t{atCompletion.count}) -
                              std::int64_t{activity.getRemainingDuration().count};
    activity.setActualDuration(BaseSpan{mpp_held_count(done), unit});
  }
}

void MppActivityConversion::setCosts(const mpp::task& task, Activity& activity) const {
  const mpp::currency base = task.actual_cost > 0 ? task.actual_cost : task.cost;
  activity.setBudgetedCost(mpp_currency(base));
  // The difference is taken in the file's unit and rounded once: 1004 less 406 is 598, held as 60,
  // whereas rounding both first would give 100 - 41 = 59.
  activity.setCostToDate(mpp_currency(mpp_difference_held(base, task.remaining_cost)), false);
}

Activity MppActivityConversion::convert(const mpp::task& task, MppTextFieldValues& textFields) {
  std::string notes = task.notes;
  // activityId may cut the tag out of the notes, so this has to come before setNotes.
  Activity activity(activityId(task, notes), &storepoint_);
  activity.setDescription(remove_cntrl(task.name));
  activity.setNotes(std::move(notes));
  if (format_ == MpxmlFormat::MsXml) {
    activity.setCreationTime(mpp_date_time(task.create_date).value_or(DateTime(boost::gregorian::date(1970, 1, 1))));
  }
  // The calendar is the storepoint's to set (the activity is not in it
  // yet); the dates and durations are read on it meanwhile.
  const MppTaskCalendar calendar = taskCalendar(task);
  // The type decides which dates are set, and setDurations reads calendar and dates back from the
  // activity, so these calls cannot change places.
  activity.setCalendar(calendar.own);
  setType(task, activity, calendar);
  setDates(task, activity, calendar);
  setDurationCounts(task, activity);
  setDurations(activity);
  activity.setPhysicalPercentComplete(percent_t{task.physical_percent_complete / 100.0});
  activity.setFreeFloat(mpp_slack_days(task.free_slack, format_));
  activity.setTotalFloat(mpp_slack_days(task.total_slack, format_));
  setCosts(task, activity);
  // The range check comes before the cast to the enumeration; any other number leaves the activity
  // without a constraint from the file.
  if (task.constraint_type >= 0 && task.constraint_type <= 7) {
    const auto day = mpp_date_time(task.constraint_date);
    activity.setConstraint(make_constraint(static_cast<ConstraintType>(task.constraint_type),
                                           day ? day->date() : Date(boost::date_time::not_a_date_time)));
  }
  if (format_ == MpxmlFormat::Mpx) {
    const std::size_t count =
        std::min({mpp_coded_text_fields, file_.task_field_names.size(), task.other_fields.size()});
    // The smallest of the three counts keeps both look-ups in range when a file has fewer than six
    // text fields or a task fewer values.
    for (std::size_t i = 0; i < count; ++i) {
      if (!task.other_fields[i].empty() && !carriesOwnValue(i)) {
        textFields[file_.task_field_names[i]].add(task.other_fields[i]);
      }
    }
  }
  return activity;
}

// For a single task. The field positions and the known ID steps last for this call only, so a loop
// over many tasks is better served by one MppActivityConversion.
Activity convertActivity(Project* project, const mpp::task& task, const mpp::project_file& file,
                         MpxmlFormat format, MppTextFieldValues& textFields) {
  MppActivityConversion conversion(project, file, format);
  return conversion.convert(task, textFields);
}

} // namespace tvx
