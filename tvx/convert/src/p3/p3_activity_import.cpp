/*
 * Imports activities into the current storepoint, with their dates, constraints, durations,
 * calendars and code values. The activity table is read first: P3ActivityBuilder turns a record
 * into an Activity, then p3_assign_codes cuts the record's code text into values and looks them up
 * in `codes`, which must be filled by then. The WBS table comes second, because its records find
 * their activity by id among those already created. Early, late and actual finishes read from a
 * record are moved to the midnight after the finish day, so that finish minus start gives whole
 * days.
 */
#include "tvx/convert/p3/p3_import_phases.hpp"

#include "tvx/convert/p3/p3_table_reader.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include <boost/algorithm/string/trim.hpp>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>

#include <array>
#include <optional>

namespace tvx {
namespace {

// Stands for a missing date in the activity's setters, which are given a plain DateTime and not an
// optional.
const DateTime p3_no_date(boost::date_time::not_a_date_time);

// Midnight of a packed date; none for a year of 0 or less; an invalid day
// or month is the date library's error.
std::optional<DateTime> p3_packed_midnight(const P3PackedDate& date) {
  if (date.year <= 0) {
    return std::nullopt;
  }
  return DateTime(p3_checked_date(date.day, date.month, date.year));
}

// Midnight of a date number; none for 0 or less.
std::optional<DateTime> p3_number_midnight(std::int32_t number) {
  if (number <= 0) {
    return std::nullopt;
  }
  const P3Date date = p3_date_from_number(number);
  return DateTime(p3_checked_date(date.day, date.month, date.year));
}

// An unlisted code gives no type, and build() then leaves the type a new Activity starts with.
std::optional<ActivityType> p3_activity_type(std::uint8_t code) {
  switch (code) {
  case 0:
    return ActivityType::Task;
  case 3:
    return ActivityType::StartMilestone;
  case 4:
    return ActivityType::FinishMilestone;
  case 5:
    return ActivityType::Hammock;
  case 8:
    return ActivityType::StartFlag;
  case 9:
    return ActivityType::FinishFlag;
  default:
    return std::nullopt;
  }
}

// One row maps a code to a constraint. The field that holds the code also decides which date
// number is used, whatever end of the activity the constraint is about: start code 3 makes a
// FinishNoEarlier from the start date number.
struct P3ConstraintRow {
  bool onStart;         // the code is the start code (else the finish code)
  std::uint16_t code;
  ConstraintType type;
  bool startCandidate;  // the date is a start candidate (else a finish candidate)
};

// The first matching row wins and one constraint at most is imported, so the order of rows
// matters. Start code 1 with finish code 2 gives StartNoEarlier, while start code 10 with finish
// code 2 gives StartNoLater, because the finish rows stand before the row for 10.
constexpr std::array<P3ConstraintRow, 6> p3_constraint_rows{{
    {true, 1, ConstraintType::StartNoEarlier, true},
    {true, 3, ConstraintType::FinishNoEarlier, false},
    {false, 2, ConstraintType::StartNoLater, true},
    {false, 4, ConstraintType::FinishNoLater, false},
    {true, 10, ConstraintType::MustStartOn, true},
    {true, 11, ConstraintType::MustFinishOn, false},
}};

// The UUIDs are made with the object, so the fields registered in the storepoint and those the
// builder writes to must come from the same instance.
struct P3ImportedFields {
  UserDefinedField earlyStart{"Early Start (Imported)", UserDefinedFieldType::Date, generate_uuid()};
  UserDefinedField earlyFinish{"Early Finish (Imported)", UserDefinedFieldType::Date, generate_uuid()};
  UserDefinedField lateStart{"Late Start (Imported)", UserDefinedFieldType::Date, generate_uuid()};
  UserDefinedField lateFinish{"Late Finish (Imported)", UserDefinedFieldType::Date, generate_uuid()};
  UserDefinedField freeFloat{"Free Float (Imported)", UserDefinedFieldType::Duration, generate_uuid()};
  UserDefinedField totalFloat{"Total Float (Imported)", UserDefinedFieldType::Duration, generate_uuid()};
};

DateTime p3_or_none(const std::optional<DateTime>& date) { return date.value_or(p3_no_date); }

// The last instant of the P3 day before `next` (a finish stored as the next midnight).
DateTime p3_last_instant(const std::optional<DateTime>& next) {
  // A finish on 5 March is held as 6 March 00:00 and comes out as 5 March 23:59:59.999999, so the
  // field shows the day the activity ended.
  return next ? *next - boost::posix_time::microseconds(1) : p3_no_date;
}

// Keeps references to the storepoint, options, calendars and fields, which must all outlive it.
// Between records only the count of refused values changes.
class P3ActivityBuilder {
public:
  P3ActivityBuilder(Storepoint& storepoint, const P3ImportOptions& options, const P3CalendarMap& calendars,
                    std::uint8_t baseUnit, const P3ImportedFields& fields)
      : storepoint_(storepoint), options_(options), calendars_(calendars), baseUnit_(baseUnit), fields_(fields) {}

  // The activity of the table's record `number` (from 1).
  Activity* build(const P3ActivityRecord& record, std::size_t number);
  // How many duration values were refused.
  std::size_t refused() const { return refused_; }

private:
  Storepoint& storepoint_;
  const P3ImportOptions& options_;
  const P3CalendarMap& calendars_;
  std::uint8_t baseUnit_;
  const P3ImportedFields& fields_;
  // Counts values and not activities: a record with both durations negative adds 2.
  std::size_t refused_ = 0;
};

// The order of steps matters: the type decides which dates are set, and the at-completion duration
// at the end needs the current dates and the remaining duration in place. The result can be null
// as far as the caller is concerned, which checks it before assigning codes.
Activity* P3ActivityBuilder::build(const P3ActivityRecord& record, std::size_t number) {
  const std::string id = text_from_p3(record.activityId);
  Activity activity(id, &storepoint_);
  activity.setDescription(text_from_p3(record.activityTitle));
  if (const auto type = p3_activity_type(record.activityType)) {
    activity.setType(*type);
  }
  const std::optional<DateTime> earlyStart = p3_packed_midnight(record.earlyStart);
  const std::optional<DateTime> lateStart = p3_packed_midnight(record.lateStart);
  std::optional<DateTime> earlyFinish = p3_packed_midnight(record.earlyFinish);
  std::optional<DateTime> lateFinish = p3_packed_midnight(record.lateFinish);
  // An early finish of 5 March becomes 6 March 00:00, so an activity that starts and finishes on 5
  // March lasts one day and not zero.
  if (earlyFinish) {
    *earlyFinish += boost::gregorian::days(1);
  }
  if (lateFinish) {
    *lateFinish += boost::gregorian::days(1);
  }

  std::optional<DateTime> actualStart;
  std::optional<DateTime> actualFinish;
  // Code 99 marks the date number as an actual date; codes 1 to 98 make it a constraint date
  // further down. The same number is therefore never used as both.
  if (record.startCode == 99) {
    actualStart = p3_number_midnight(record.startDateNumber);
  }
  if (record.finishCode == 99) {
    actualFinish = p3_number_midnight(record.finishDateNumber);
    if (actualFinish) {
      *actualFinish += boost::gregorian::days(1);
    }
  }
  // Runs after the finish has moved by a day. Start 10 March with finish 8 March compares 9 March
  // with 10 March and is swapped; start and finish both on 10 March compare 11 with 10 and stay.
  if (actualStart && actualFinish && *actualFinish < *actualStart) {
    std::swap(actualStart, actualFinish);
  }

  std::optional<DateTime> startCandidate;
  std::optional<DateTime> finishCandidate;
  const bool startCoded = record.startCode >= 1 && record.startCode <= 98;
  const bool finishCoded = record.finishCode >= 1 && record.finishCode <= 98;
  if (startCoded || finishCoded) {
    std::optional<Constraint> constraint;
    const P3ConstraintRow* matched = nullptr;
    // Both date numbers are converted before a row is chosen, so an error in either one costs the
    // constraint. The activity itself is still imported.
    try {
      const P3Date startDate = p3_date_from_number(record.startDateNumber);
      const P3Date finishDate = p3_date_from_number(record.finishDateNumber);
      for (const P3ConstraintRow& row : p3_constraint_rows) {
        if ((row.onStart ? record.startCode : record.finishCode) == row.code) {
          const P3Date& date = row.onStart ? startDate : finishDate;
          constraint = make_constraint(row.type, p3_checked_date(date.day, date.month, date.year));
          matched = &row;
          break;
        }
      }
    } catch (const std::exception& e) {
      TVX_LOG_ERROR("Could not create constraint for {}. Falling back to AsSoonAsPossible. Exception: {}", id,
                    e.what());
      constraint.reset();
      matched = nullptr;
    }
    // The constraint date also serves as a fallback for the current start or finish. A date number
    // of 0 or less leaves that candidate empty.
    if (matched != nullptr) {
      try {
        const std::optional<DateTime> candidate =
            p3_number_midnight(matched->onStart ? record.startDateNumber : record.finishDateNumber);
        (matched->startCandidate ? startCandidate : finishCandidate) = candidate;
      } catch (const std::exception&) {
        // The constraint stays; the candidate is left out.
      }
      if (constraint && constraint_type(*constraint) != ConstraintType::AsSoonAsPossible) {
        activity.setConstraint(*constraint);
      }
    }
  }

  // The first date present wins: actual, early, constraint, late, then the storepoint's start.
  // With no actual or early start, a StartNoEarlier on 4 May sets the start to 4 May even if the
  // late start is 1 June.
  const DateTime start = actualStart  ? *actualStart
                         : earlyStart ? *earlyStart
                         : startCandidate ? *startCandidate
                         : lateStart      ? *lateStart
                                          : storepoint_.getStartDate();
  const DateTime finish = actualFinish     ? *actualFinish
                          : earlyFinish    ? *earlyFinish
                          : finishCandidate ? *finishCandidate
                          : lateFinish      ? *lateFinish
                                            : add_span(storepoint_.getStartDate(), activity.getRemainingDuration());

  const ActivityType type = activity.getType();
  const bool comparison = options_.createComparisonUdfs == 1;
  // Finish milestones and finish flags get no start dates, and the matching test below keeps
  // finish dates from start milestones and start flags. Both ends are set for the other types.
  if (type != ActivityType::FinishMilestone && type != ActivityType::FinishFlag) {
    activity.setCurrentStartDate(start);
    activity.setEarlyStart(p3_or_none(earlyStart));
    activity.setLateStart(p3_or_none(lateStart));
    activity.setActualStart(p3_or_none(actualStart));
    if (comparison) {
      activity.setUserDefinedValue(fields_.earlyStart.uuid(), UserDefinedValue(p3_or_none(earlyStart)));
      activity.setUserDefinedValue(fields_.lateStart.uuid(), UserDefinedValue(p3_or_none(lateStart)));
    }
  }
  if (type != ActivityType::StartMilestone && type != ActivityType::StartFlag) {
    activity.setCurrentFinishDate(finish);
    activity.setEarlyFinish(p3_or_none(earlyFinish));
    activity.setLateFinish(p3_or_none(lateFinish));
    activity.setActualFinishDate(p3_or_none(actualFinish));
    if (comparison) {
      activity.setUserDefinedValue(fields_.earlyFinish.uuid(), UserDefinedValue(p3_last_instant(earlyFinish)));
      activity.setUserDefinedValue(fields_.lateFinish.uuid(), UserDefinedValue(p3_last_instant(lateFinish)));
    }
  }

  // A negative duration would put the finish before the start: the value is
  // refused, told with its activity and record, and the default kept.
  const auto refuse_negative = [&](const char* what, std::int16_t value) {
    if (value >= 0) {
      return false;
    }
    TVX_LOG_WARN("P3 import: the {} {} of activity '{}' (record {} of the activity table) is negative and is not "
                 "imported",
                 what, value, id, number);
    ++refused_;
    return true;
  };
  if (!refuse_negative("original duration", record.originalDuration)) {
    activity.setOriginalDurationValue(from_p3(record.originalDuration, baseUnit_));
  }
  if (!refuse_negative("remaining duration", record.remainingDuration)) {
    activity.setRemainingDuration(from_p3(record.remainingDuration, baseUnit_), 0);
  }
  // Floats skip the negative check: a negative float is a valid result that says the activity is
  // behind its required dates.
  const BaseSpan freeFloat = from_p3(record.freeFloat, baseUnit_);
  const BaseSpan totalFloat = from_p3(record.totalFloat, baseUnit_);
  activity.setFreeFloat(freeFloat);
  activity.setTotalFloat(totalFloat);
  if (comparison) {
    activity.setUserDefinedValue(fields_.freeFloat.uuid(), UserDefinedValue(freeFloat));
    activity.setUserDefinedValue(fields_.totalFloat.uuid(), UserDefinedValue(totalFloat));
  }

  const auto own = calendars_.find(record.calendarNumber);
  // The default calendar only stands in for the calculation here; an activity whose calendar
  // number is unknown is not given a calendar of its own below.
  Calendar* calendar = own != calendars_.end() ? own->second : storepoint_.getDefaultCalendar();
  if (calendar != nullptr) {
    const BaseUnit unit = activity.storedAtCompletionDuration().unit;
    // Measures the working time between the current dates in the activity's stored unit, so it has
    // to follow the date setters above.
    const BaseSpan atCompletion =
        calendar->workingDuration(Period(activity.currentStart(), activity.currentNext(), unit));
    activity.setAtCompletionDuration(atCompletion);
    if (activity.isStarted()) {
      // At 10 units at completion with 4 remaining, 6 are actual. The counts are subtracted as
      // they are, which requires both durations to be in the same unit.
      activity.setActualDuration(
          BaseSpan{atCompletion.count - activity.getRemainingDuration().count, atCompletion.unit});
    }
  }
  if (own != calendars_.end()) {
    activity.setCalendar(own->second);
  }
  return storepoint_.createActivity(std::move(activity));
}

// The activity's code values, one field after the other.
void p3_assign_codes(Storepoint& storepoint, const Activity& activity, const std::string& codeText, const p3import& reader,
                     P3CodeMap& codes) {
  std::size_t offset = 0;
  // The cap matches the highest code number the activity code import accepts.
  const std::int32_t count = std::min<std::int32_t>(reader.codeFieldCount, 20);
  for (std::int32_t i = 1; i <= count; ++i) {
    // Fields count from 1 and the length array from 0; a negative length is taken as 0.
    const auto length = static_cast<std::size_t>(std::max(reader.codeFieldLengths[static_cast<std::size_t>(i - 1)], 0));
    // A field that starts beyond the text (whose zero byte came first) holds no value.
    const std::string text =
        offset < codeText.size() ? text_from_p3(std::string_view(codeText).substr(offset, length)) : std::string();
    offset += length;
    P3CodeEntry& entry = codes[i];
    if (text.empty()) {
      if (storepoint.findActivityCode(entry.code) != nullptr) {
        storepoint.unassignCode(activity.getUuid(), entry.code);
      }
      continue;
    }
    // Looking up an unknown text adds it with a nil UUID, which is why `codes` is not const. The
    // nil branch below then clears the assignment.
    const boost::uuids::uuid value = entry.values[text];
    const ActivityCode* code = storepoint.getActivityCode(entry.code);
    if (code == nullptr) {
      continue;
    }
    if (value.is_nil()) {
      storepoint.unassignCode(activity.getUuid(), entry.code);
    } else if (code->getValue(value) != nullptr) {
      storepoint.assignCode(activity.getUuid(), entry.code, value);
    }
  }
}

} // namespace

// The codes behind `codes` and `wbs` must already be in the storepoint, since values whose code is
// not found there are passed over. Problems that are not handled here leave as exceptions; a
// normal return is true.
bool importActivityData(Project& project, p3import& reader, const std::string& projectName,
                        const std::filesystem::path& folder, const P3ImportOptions& options,
                        const P3CalendarMap& calendars, P3CodeMap& codes, const P3WbsMap& wbs, int wbsLevelCount,
                        std::uint8_t baseUnit, const P3RecordCallback& onRecord) {
  Storepoint& storepoint = *project.currentStorepoint();
  const P3ImportedFields fields;
  // The fields are registered before any activity is built, because build() stores values under
  // their UUIDs when the same option is on.
  if (options.createComparisonUdfs == 1) {
    for (const UserDefinedField* field : {&fields.earlyStart, &fields.earlyFinish, &fields.lateStart,
                                          &fields.lateFinish, &fields.freeFloat, &fields.totalFloat}) {
      storepoint.addUserDefinedField(*field);
    }
  }
  P3ActivityBuilder builder(storepoint, options, calendars, baseUnit, fields);
  {
    // The block ends this cursor's life before the one for the WBS table is made.
    btrieve_table cursor = reader.cursor();
    std::array<std::uint8_t, p3_activity_record_length> bytes{};
    P3ActivityRecord record;
    std::size_t number = 0;
    while (p3import::getActivity(projectName, folder, bytes, cursor)) {
      p3_activity_record(bytes, record);
      // The number rises for each record read, whether or not an activity results, so warnings
      // point to the record's place in the table.
      if (const Activity* created = builder.build(record, ++number)) {
        p3_assign_codes(storepoint, *created, record.codeValues, reader, codes);
      }
      onRecord();
    }
  }
  {
    btrieve_table cursor = reader.cursor();
    std::array<std::uint8_t, p3_wbs_record_length> bytes{};
    while (p3import::getWbs(projectName, folder, bytes, cursor)) {
      const P3WbsRecord record = p3_wbs_record(bytes);
      const std::string id = text_from_p3(record.activityId);
      const Activity* activity = storepoint.getActivityById(id);
      if (activity == nullptr) {
        TVX_LOG_WARN("Could not look up activity \"{}\" for pseudo-WBS code assignment in P3 Import", id);
        continue;
      }
      // Each level is looked up by the whole path so far: segments "A" and "01" give "A", then
      // "A01". Only the lookup key is trimmed; `path` keeps its padding, so "A " and "01" give
      // "A", then "A 01".
      const std::vector<std::string> segments = p3_wbs_segments(text_from_p3(record.wbsCode), reader.wbsLevels);
      std::string path;
      for (std::size_t k = 0; k < segments.size(); ++k) {
        path += segments[k];
        const auto found = wbs.find(boost::algorithm::trim_copy(path));
        // A missing level does not end the loop, as a longer path may still be known.
        if (found == wbs.end()) {
          continue;
        }
        const ActivityCode* code = storepoint.getActivityCode(found->second.code);
        if (code == nullptr) {
          continue;
        }
        if (found->second.value.is_nil()) {
          storepoint.unassignCode(activity->getUuid(), code->uuid());
        } else if (code->getValue(found->second.value) != nullptr) {
          storepoint.assignCode(activity->getUuid(), code->uuid(), found->second.value);
        }
      }
      // Levels deeper than the activity's own code get the code's "none" value: with 2 segments
      // and 5 levels, that is levels 3, 4 and 5. The codes are found by name, so the text must
      // match the names the levels were created with.
      for (int k = static_cast<int>(segments.size()) + 1; k <= wbsLevelCount; ++k) {
        if (const ActivityCode* code = storepoint.getActivityCodeByName(fmt::format("WBS Level {}", k))) {
          storepoint.assignCode(activity->getUuid(), code->uuid(), code->noneUuid());
        }
      }
    }
  }
  TVX_LOG_INFO("- Activities: {} imported", storepoint.activityCount());
  if (builder.refused() != 0) {
    TVX_LOG_WARN("- Activities: {} negative durations not imported (each named above)", builder.refused());
  }
  return true;
}

} // namespace tvx
