/*
 * Turns the activity elements of a project file, in any of several format generations, into
 * activities of a storepoint. load_activities walks the children; load_scanned_activity builds
 * each activity from its attributes, repairs gaps and appends its code values to a vector shared
 * by all. The activity then gets its calendar and is offered to the storepoint, after which its
 * block of code values is claimed or dropped, and all blocks are stored in bulk at the end.
 * load_activity takes a single parsed element through the same steps. Thread-local caches carry
 * attribute places and parsed texts from one activity to the next.
 */
#include "tvx/convert/project_file/activities_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/deferred_children.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/layout_text_tests.hpp"
#include "tvx/convert/project_file/load_pass_figures.hpp"
#include "tvx/convert/project_file/scanned_element.hpp"
#include "tvx/convert/project_file/shared_code_blocks.hpp"
#include "tvx/convert/project_file/span_text_cache.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/convert/project_file/uuid_text_cache.hpp"
#include "tvx/convert/project_file/user_defined_fields_reader.hpp"
#include "tvx/convert/project_file/file_date_time.hpp"
#include "tvx/convert/project_file/legacy_date_text.hpp"
#include "tvx/convert/project_file/legacy_span.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/repeated_code_run.hpp"
#include "tvx/convert/project_file/repeated_text_value.hpp"
#include "tvx/core/expression/type_keywords.hpp"
#include "tvx/core/activity/activity_stored_values_load.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/utilities/uuid_order.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tvx {
namespace {

using boost::posix_time::ptime;

// These are the first versions of a newer form, so the older form is read strictly below them:
// 0.52 still has the old dates and durations, 0.53 the current ones. The reader and
// load_activities must agree on current_form_version, since below it the calendar is used while
// reading and from it on the calendar is set afterwards.
constexpr FileFormatVersion constraint_names_version{0, 50};
constexpr FileFormatVersion current_form_version{0, 53};
constexpr FileFormatVersion stored_uuids_version{4, 5};
constexpr FileFormatVersion whole_day_constraints_version{5, 1};
constexpr FileFormatVersion constraint_instants_version{5, 4};

// The attributes of an activity of the current form, each remembering where
// the activity before held it: a hundred thousand activities ask for the
// same few dozen names.
struct ActivityAttributeNames {
  // Pairs such as current_start and currentStart are one attribute in two spellings;
  // attribute_or_legacy takes the current one first and the legacy one second.
  RememberedAttribute calendar{tqd::calendar}, calendarName{tqd::calendarName}, id{tqd::id}, uuid{tqd::uuid},
      creation_time{tqd::creation_time}, creationTime{tqd::creationTime}, description{tqd::description},
      startType{tqd::startType}, finishType{tqd::finishType}, type{tqd::type};
  RememberedAttribute current_start{tqd::current_start}, currentStart{tqd::currentStart},
      current_finish{tqd::current_finish}, currentFinish{tqd::currentFinish}, actual_start{tqd::actual_start},
      actualStart{tqd::actualStart}, actual_finish{tqd::actual_finish}, actualFinish{tqd::actualFinish},
      early_start{tqd::early_start}, earlyStart{tqd::earlyStart}, early_finish{tqd::early_finish},
      earlyFinish{tqd::earlyFinish}, late_start{tqd::late_start}, lateStart{tqd::lateStart},
      late_finish{tqd::late_finish}, lateFinish{tqd::lateFinish};
  RememberedAttribute total_float{tqd::total_float}, totalFloat{tqd::totalFloat}, free_float{tqd::free_float},
      freeFloat{tqd::freeFloat}, original_duration{tqd::original_duration}, duration{tqd::duration},
      duration_at_completion{tqd::duration_at_completion}, durationAtCompletion{tqd::durationAtCompletion},
      actual_duration{tqd::actual_duration}, actualDuration{tqd::actualDuration},
      remaining_duration{tqd::remaining_duration}, remainingDuration{tqd::remainingDuration};
  RememberedAttribute physical_percent_complete{tqd::physical_percent_complete}, total_cost{tqd::total_cost},
      totalCost{tqd::totalCost}, billed{tqd::billed}, explicit_{tqd::explicit_}, path_float{tqd::path_float},
      path_float_invalid{tqd::path_float_invalid}, longest_path{tqd::longest_path}, notes{tqd::notes},
      cost_account{tqd::cost_account}, costaccount{tqd::costaccount};
};
// Only where to look first: each thread reads its own files.
thread_local ActivityAttributeNames activity_attribute_names;

// The amounts and percents of the activity before, by their texts.
struct ActivityRepeatedValues {
  // Each attribute has a memory of its own: in a shared one the cost and the billed amount of the
  // same activity would push each other out.
  RepeatedTextValue<currency_t> totalCost, billed;
  RepeatedTextValue<double> physicalPercent;
};
thread_local ActivityRepeatedValues activity_repeated_values;

// A date the file lacks is not_a_date_time, the value of a default ptime, and the repairs below
// test for it. current_form_dates fills the members by position, so their order must match its
// list.
struct ActivityDates {
  ptime currentStart, currentFinish, actualStart, actualFinish, earlyStart, earlyFinish, lateStart, lateFinish;
};

// The dates of the old form: "finish" is the last day's start, so one base
// unit is added.
ActivityDates old_form_dates(const ScannedElement& element, const Storepoint& storepoint, Calendar* calendar,
                             bool early_start_type, bool early_finish_type) {
  ActivityDates dates;
  const auto old_date = [&](const char* name) {
    const auto text = attribute_text(element, name);
    // An absent and an unreadable date both end as not_a_date_time; the old form does not fail on
    // a bad date.
    const auto value = text ? date_time_from_text(*text) : std::nullopt;
    return value.value_or(ptime());
  };
  dates.currentStart = old_date("start");
  dates.currentFinish = old_date("finish");
  // A missing finish must stay missing, so the unit is added to real dates only. With days as the
  // base unit, a finish of 5 March becomes 6 March, the end of the last day.
  if (!dates.currentFinish.is_special()) {
    dates.currentFinish = add_span(dates.currentFinish, BaseSpan{1, storepoint.getBaseUnit()});
  }
  // An "Early" end has not happened yet and gets no actual date; for any other type the current
  // date is the actual one.
  dates.actualStart = early_start_type ? ptime() : dates.currentStart;
  dates.actualFinish = early_finish_type ? ptime() : dates.currentFinish;
  dates.earlyStart = dates.currentStart;
  dates.earlyFinish = dates.currentFinish;
  // The old form's late dates are not read but computed, by moving the current dates on by the
  // total float in working time. Without a calendar, or with either current date missing, they
  // stay absent.
  if (calendar && !dates.currentStart.is_special() && !dates.currentFinish.is_special()) {
    const BaseSpan total_float = legacy_span_from_text(attribute_text(element, tqd::totalFloat).value_or(""));
    dates.lateStart = calendar->addWorkingTime(dates.currentStart, total_float);
    dates.lateFinish = calendar->finishFromStart(dates.currentFinish, total_float);
  }
  return dates;
}

ActivityDates current_form_dates(const ScannedElement& element, ActivityAttributeNames& names, std::string_view id,
                                 bool early_start_type, bool early_finish_type) {
  const auto date = [&](RememberedAttribute& current, RememberedAttribute& legacy) {
    const auto text = attribute_or_legacy(element, current, legacy);
    return text ? file_date_time(*text) : ptime();
  };
  ActivityDates dates{date(names.current_start, names.currentStart), date(names.current_finish, names.currentFinish),
                      date(names.actual_start, names.actualStart),   date(names.actual_finish, names.actualFinish),
                      date(names.early_start, names.earlyStart),     date(names.early_finish, names.earlyFinish),
                      date(names.late_start, names.lateStart),       date(names.late_finish, names.lateFinish)};
  // The three repairs depend on their order. The first two fill an actual date that the type
  // promises but the file lacks; the third then removes a finish that has no start. With an
  // "Early" start, another finish type and no actual dates, the finish is first filled from the
  // current finish and then cleared again.
  if (!early_start_type && dates.actualStart.is_not_a_date_time()) {
    TVX_LOG_INFO("Repairing missing actual start for activity {} ({})", id, cached_ptime_to_string(dates.currentStart));
    dates.actualStart = dates.currentStart;
  }
  if (!early_finish_type && dates.actualFinish.is_not_a_date_time()) {
    TVX_LOG_INFO("Repairing missing actual finish for activity {} ({})", id,
                 cached_ptime_to_string(dates.currentFinish));
    dates.actualFinish = dates.currentFinish;
  }
  // Only an "Early" start can still lack its actual date here, unless the current start it would
  // be copied from is missing too.
  if (!dates.actualFinish.is_not_a_date_time() && dates.actualStart.is_not_a_date_time()) {
    TVX_LOG_WARN("Repairing actual finish with no actual start for activity {}", id);
    dates.actualFinish = ptime();
  }
  return dates;
}

// Activities without current dates take their actual, else early, else
// today's dates.
void fill_missing_current_dates(ActivityDates& dates, LoadToday& load_today) {
  // One missing date is enough for both to be chosen anew, so a current date that was present can
  // give way to an actual or early one. In the old form it comes back by itself, because the early
  // dates are copies of the current ones.
  if (!dates.currentStart.is_special() && !dates.currentFinish.is_special()) {
    return;
  }
  const ptime today(load_today.date());
  dates.currentStart = !dates.actualStart.is_special()  ? dates.actualStart
                       : !dates.earlyStart.is_special() ? dates.earlyStart
                                                        : today;
  // If neither end has another date, the activity runs from today to tomorrow, one day long, and
  // not from today to today with no length.
  dates.currentFinish = !dates.actualFinish.is_special()  ? dates.actualFinish
                        : !dates.earlyFinish.is_special() ? dates.earlyFinish
                                                          : today + boost::gregorian::days(1);
}

// A span attribute of the current form; none when absent.
std::optional<BaseSpan> span_attribute(const ScannedElement& element, RememberedAttribute& current,
                                       RememberedAttribute& legacy, BaseSpan fallback) {
  // Absent and unreadable are kept apart: no attribute gives none, so the caller can leave a value
  // unset or try another attribute, while a text that cannot be read gives the fallback.
  const auto text = attribute_or_legacy(element, current, legacy);
  if (!text) {
    return std::nullopt;
  }
  return file_span_texts().read(*text).value_or(fallback);
}

constexpr BaseSpan one_day{1, BaseUnit::Days};

// Must run after the type and the dates are set: the old form measures the time between the
// activity's current dates, and the current form asks whether the activity is complete.
void read_durations(const ScannedElement& element, ActivityAttributeNames& names, FileFormatVersion version,
                    Activity& activity, Calendar* calendar, const Storepoint& storepoint) {
  const ActivityStoredValuesLoad stored_values(activity);
  const bool old_form = version < current_form_version;
  const auto old_span = [&](const char* name) {
    return legacy_span_from_text(attribute_text(element, name).value_or(""));
  };
  if (old_form) {
    // A float is set only when the file has one, so a missing float does not turn into a stored
    // zero. The original and remaining durations are set in any case, from an empty text if need
    // be.
    if (element.has(tqd::totalFloat)) {
      activity.setTotalFloat(old_span("totalFloat"));
    }
    if (element.has(tqd::freeFloat)) {
      activity.setFreeFloat(old_span("freeFloat"));
    }
    activity.setOriginalDurationValue(old_span("duration"));
    // The old form's duration at completion is not read from the file but measured in the calendar
    // between the current dates. Without a calendar it is left as the activity has it.
    if (calendar) {
      activity.setAtCompletionDuration(calendar->workingDuration(Period(
          activity.currentStart(), activity.currentNext(), storepoint.getBaseUnit())));
    }
    activity.setRemainingDuration(old_span("remainingDuration"), 0);
    return;
  }
  if (const auto total_float = span_attribute(element, names.total_float, names.totalFloat, BaseSpan{})) {
    activity.setTotalFloat(*total_float);
  }
  if (const auto free_float = span_attribute(element, names.free_float, names.freeFloat, BaseSpan{})) {
    activity.setFreeFloat(*free_float);
  }
  // An original duration that is absent and one that cannot be read both become one day.
  activity.setOriginalDurationValue(
      span_attribute(element, names.original_duration, names.duration, one_day).value_or(one_day));
  std::optional<BaseSpan> at_completion =
      span_attribute(element, names.duration_at_completion, names.durationAtCompletion, one_day);
  if (!at_completion) {
    at_completion = span_attribute(element, names.actualDuration, names.actualDuration, one_day);
  }
  activity.setAtCompletionDuration(at_completion.value_or(one_day));
  if (const auto text = attribute_or_legacy(element, names.actual_duration, names.actualDuration)) {
    // An actual duration that is present but unreadable is rebuilt: a complete activity takes its
    // duration at completion, any other gets zero. The duration at completion must therefore be
    // set before this point. If the attribute is absent, nothing is set at all.
    if (const auto actual = file_span_texts().read(*text)) {
      activity.setActualDuration(*actual);
    } else if (activity.isComplete()) {
      activity.setActualDuration(activity.storedAtCompletionDuration());
    } else {
      activity.setActualDuration(BaseSpan{0, storepoint.getBaseUnit()});
    }
  }
  activity.setRemainingDuration(
      span_attribute(element, names.remaining_duration, names.remainingDuration, one_day).value_or(one_day), 0);
}

// A percent above 100 % was stored in hundredths of another scale: 250
// reads 0.25 and 1000 reads 1.0.
percent_t physical_percent(double number, std::string_view id) {
  double fraction = number / 100.0;
  // Exactly 100 gives 1.0 and is kept. Just above it the scale jumps: 101 gives 1.01, whose
  // logarithm rounds up to 1, so it is divided by 10 and becomes 0.101.
  if (fraction > 1.0) {
    const double repaired = fraction / std::pow(10.0, std::ceil(std::log10(fraction)));
    TVX_LOG_INFO("Repairing physical percent complete {} of activity {} to {}", number, id, repaired);
    fraction = repaired;
  }
  return percent_t{fraction};
}

// Thousandths of the currency unit, rounded once.
currency_t currency_attribute(const ScannedElement& element, RememberedAttribute& current,
                              RememberedAttribute& legacy, RepeatedTextValue<currency_t>& repeated) {
  // An absent amount is zero, but an unreadable one throws and is not caught here, unlike the
  // dates and spans that fall back to a default.
  const auto text = attribute_or_legacy(element, current, legacy);
  return text ? repeated.read(*text, [](std::string_view amount) { return currency_from_double(double_or_throw(amount)); })
              : currency_t{};
}

// Besides returning the path float, this sets the activity's invalid flag, and only when both
// path_float and path_float_invalid are present. In all other cases the flag keeps the value it
// had.
BaseSpan path_float(const ScannedElement& element, ActivityAttributeNames& names, Activity& activity, BaseUnit unit) {
  if (const auto text = attribute_text(element, names.path_float)) {
    if (const auto invalid = attribute_text(element, names.path_float_invalid)) {
      activity.setPathFloatInvalid(is_keyword_ignoring_case(*invalid, "true"));
    }
    return file_span_texts().read(*text).value_or(BaseSpan{});
  }
  if (const auto longest = attribute_text(element, names.longest_path)) {
    return BaseSpan{is_keyword_ignoring_case(*longest, "true") ? 1 : 0, unit};
  }
  return BaseSpan{1, unit};
}

// The UUID texts that repeat from activity to activity (code assignments,
// cost accounts), read once each.
UuidTextCache& code_uuid_texts() {
  // One cache per thread, living as long as the thread, so it also serves the next file read
  // there. Cost accounts and code assignments share it.
  thread_local UuidTextCache texts;
  return texts;
}

// The UUID attribute wins over the old number. Neither attribute, or an unreadable UUID, gives the
// nil UUID, whereas a number that leads to no account gives the root account. A UUID is not
// checked against the storepoint's accounts here; load_activities does that once the activity is
// stored.
boost::uuids::uuid cost_account(const ScannedElement& element, ActivityAttributeNames& names,
                                const Storepoint& storepoint, const SharedLoadMaps& maps) {
  if (const auto text = attribute_text(element, names.cost_account)) {
    return code_uuid_texts().read(*text).value_or(boost::uuids::uuid{});
  }
  const auto number_text = attribute_text(element, names.costaccount);
  if (!number_text) {
    return boost::uuids::uuid{};
  }
  const CostAccount& root = storepoint.costAccounts();
  const auto mapped = maps.legacyCostAccounts.find(int32_or_throw(*number_text));
  if (mapped == maps.legacyCostAccounts.end()) {
    return root.uuid();
  }
  const CostAccount* account = root.find(mapped->second);
  return account ? account->uuid() : root.uuid();
}

// The constraint of one "constraint" element; none when its date cannot be
// read in the middle generation of files.
std::optional<Constraint> constraint_of(const ScannedElement& element, FileFormatVersion version,
                                        LoadToday& today) {
  // The version decides both how the kind is named and how the date is written. Below 0.50 the
  // kind comes from an element type and a mandatory flag; from 0.50 on it has a name of its own.
  // The date is old text up to 0.52, then a date with time or eight digits, from 5.1 a date with
  // time that is shifted for finishes, and from 5.4 an instant taken as it stands.
  const std::string_view type_text = attribute_text(element, tqd::type).value_or("");
  const auto date_text = attribute_text(element, tqd::datetime);
  if (version < constraint_names_version) {
    ConstraintType kind = ConstraintType::AsSoonAsPossible;
    const bool mandatory = attribute_text(element, tqd::Mandatory) == "true";
    if (type_text == "EarlyConstraint") {
      kind = mandatory ? ConstraintType::MustStartOn : ConstraintType::StartNoEarlier;
    } else if (type_text == "LateConstraint") {
      kind = mandatory ? ConstraintType::MustFinishOn : ConstraintType::FinishNoEarlier;
    }
    const auto date = date_time_from_text(date_text.value_or(""));
    // In this oldest generation a bad date throws, while the next one answers none and the
    // activity merely goes without the constraint.
    if (!date) {
      throw attribute_conversion_error("Bad constraint date in project file");
    }
    return make_constraint(kind, date->date());
  }
  const ConstraintType kind = constraint_type_from_text(type_text);
  ptime date;
  if (version < current_form_version) {
    const auto old_date = date_time_from_text(date_text.value_or(""));
    if (!old_date) {
      return std::nullopt;
    }
    date = *old_date;
  } else if (version < whole_day_constraints_version) {
    const std::string_view text = date_text.value_or("");
    // A 'T' separates the day from the time and so tells the two ways of writing apart; without it
    // the text is one number of the form YYYYMMDD.
    if (text.find('T') != std::string_view::npos) {
      date = file_date_time(text);
    } else {
      // For 20240315 the divisions give 2024, then 202403 % 100 = 3, then 15. Text that is no
      // number throws, and so does a month or day that the calendar does not have.
      const std::int32_t digits = int32_or_throw(text);
      date = ptime(boost::gregorian::date(static_cast<unsigned short>(digits / 10000),
                                          static_cast<unsigned short>(digits / 100 % 100),
                                          static_cast<unsigned short>(digits % 100)));
    }
  } else if (version < constraint_instants_version) {
    date = file_date_time(date_text.value_or(""));
    // A finish on 15 March is stored as 16 March 00:00. One microsecond less is 15 March
    // 23:59:59.999999, and the date taken from it below is the 15th. Start constraints must not be
    // shifted, or they would land a day early.
    if (kind == ConstraintType::FinishNoEarlier || kind == ConstraintType::FinishNoLater ||
        kind == ConstraintType::MustFinishOn) {
      // These files stored a finish constraint as the next day's midnight.
      date -= boost::posix_time::microseconds(1);
    }
  } else {
    // Only a missing date becomes today's; a date that is present goes to file_date_time.
    date = date_text ? file_date_time(*date_text) : ptime(today.date());
  }
  // Constraints are kept by day, so the time read above is dropped here; it matters only for
  // choosing the day.
  return make_constraint(kind, date.date());
}

// The calendar an activity's dates are computed in: its own by name, the
// storepoint's default for an empty name.
Calendar* element_calendar(Storepoint& storepoint, const std::string& name) {
  return name.empty() ? storepoint.getDefaultCalendar() : storepoint.getCalendar(name);
}

using CodeValue = std::pair<boost::uuids::uuid, boost::uuids::uuid>;

// The value of an assignment as the file's repairs give it.
boost::uuids::uuid repaired_code_value(const boost::uuids::uuid& code, const boost::uuids::uuid& value,
                                       const CodeValueRepairs& repairs, const Activity& activity) {
  // The key is the code together with the value, since the same value UUID may stand under several
  // codes and need a repair under just one of them.
  const auto repaired = repairs.find({code, value});
  if (repaired == repairs.end()) {
    return value;
  }
  TVX_LOG_INFO("Fixing non-unique code value uuid {} to {} for activity {}:{}", cached_uuid_to_string(value),
               cached_uuid_to_string(repaired->second), activity.getId(), cached_uuid_to_string(activity.getUuid()));
  return repaired->second;
}

// The (code, value) an activity is given, repaired where the file needs it;
// none for the nil value, which assigns nothing.
// Inline, as the two below: they run for each of a million assignments.
[[gnu::always_inline]] inline std::optional<CodeValue> assigned_code_value(const boost::uuids::uuid& code,
                                                                           boost::uuids::uuid value,
                                                                           const CodeValueRepairs& repairs,
                                                                           const Activity& activity) {
  // Most files need no repairs: no look-up then.
  if (!repairs.empty()) {
    value = repaired_code_value(code, value, repairs, activity);
  }
  // Tested after the repair, so the value that counts is the repaired one.
  if (value.is_nil()) {
    return std::nullopt;
  }
  return CodeValue{code, value};
}

// The (code, value) of the two UUID texts of an assignment.
[[gnu::always_inline]] inline std::optional<CodeValue>
code_value_of_texts(UuidTextCache& texts, std::string_view code_text, std::string_view value_text,
                    const CodeValueRepairs& repairs, const Activity& activity) {
  // The texts are parsed through the cache. An unreadable value becomes the nil UUID and so
  // assigns nothing.
  const boost::uuids::uuid code = texts.read(code_text).value_or(boost::uuids::uuid{});
  const boost::uuids::uuid value = texts.read(value_text).value_or(boost::uuids::uuid{});
  return assigned_code_value(code, value, repairs, activity);
}

// The (code, value) of one "code" child of an activity; none when it names
// nothing assignable.
std::optional<CodeValue> code_value(const ScannedElement& element, const Storepoint& storepoint,
                                    const CodeValueRepairs& repairs, const Activity& activity) {
  // Where the writer puts them.
  const auto code_text = element.attribute(tqd::code_uuid, 0);
  // The numbers 0 and 1 are the positions where the two attributes are expected.
  const auto value_text = element.attribute(tqd::value_uuid, 1);
  // Both UUIDs are needed for the quick way. With only one of them the assignment is read by the
  // names of the code and the value instead, as in files that carry no UUIDs.
  if (code_text && value_text) {
    return code_value_of_texts(code_uuid_texts(), *code_text, *value_text, repairs, activity);
  }
  const std::string_view code_name = attribute_or_legacy(element, tqd::code, tqd::activitycode).value_or("");
  const std::string_view value_name = attribute_or_legacy(element, tqd::value, tqd::valuecode).value_or("");
  const ActivityCode* found = storepoint.getActivityCodeByName(code_name);
  if (value_name.empty() || !found) {
    return std::nullopt;
  }
  boost::uuids::uuid value{};
  if (value_name == "<none>") {
    value = found->noneUuid();
  } else if (value_name != "<unassigned>") {
    const ActivityCodeValue* named = found->findValue(value_name);
    if (!named) {
      return std::nullopt;
    }
    value = named->uuid();
  }
  return assigned_code_value(found->uuid(), value, repairs, activity);
}

// Appends a code value to an activity's block of pairs beginning at `block`,
// keeping the block ordered by code with one pair a code, a later value
// replacing an earlier one: the writer gives them by code, so each mostly
// goes at the end.
// Inline: it runs for each of a million assignments.
[[gnu::always_inline]] inline void append_code_value(std::vector<CodeValuePair>& pairs, std::size_t block,
                                                     const boost::uuids::uuid& code, const boost::uuids::uuid& value) {
  // The block is ordered by these words, so the test at the end and the search below must both
  // compare them. In a block with codes A and C, D goes to the end, B is inserted between the two,
  // and a second C replaces the value of the first.
  const auto words = uuid_order_words(code);
  if (pairs.size() == block || uuid_order_words(pairs.back().first) < words) {
    pairs.emplace_back(code, value);
    return;
  }
  // The search begins at the block, not at the start of the vector: the pairs before it belong to
  // other activities and may hold the same code.
  const auto first = pairs.begin() + static_cast<std::ptrdiff_t>(block);
  const auto at = std::lower_bound(first, pairs.end(), words,
                                   [](const CodeValuePair& held, const std::pair<std::uint64_t, std::uint64_t>& wanted) {
                                     return uuid_order_words(held.first) < wanted;
                                   });
  if (at != pairs.end() && at->first == code) {
    at->second = value;
    return;
  }
  pairs.emplace(at, code, value);
}

} // namespace

boost::gregorian::date LoadToday::date() {
  // Asked of the clock at the first need only, then kept: activities read on both sides of
  // midnight get the same day, and a file with all its dates never asks.
  if (!date_) {
    date_ = local_today();
  }
  return *date_;
}

// Builds one activity but does not store it. The caller gets the calendar's name in calendar_name,
// must set that calendar itself in the current form, and finds the code values as the pairs added
// to the end of the vector. When a RepeatedCodeRun is passed and says that the list repeats,
// nothing is added, and the caller has to ask it before claiming the block. Within the function
// the type and dates come before the durations, which are derived from them.
ArenaActivityPtr load_scanned_activity(const ScannedElement& element, FileFormatVersion version,
                                       Storepoint& storepoint, const SharedLoadMaps& maps, ActivityIdUuids& id_uuids,
                                       std::string& calendar_name, const CodeValueRepairs& repairs,
                                       std::vector<CodeValuePair>& pairs, LoadToday& today,
                                       RepeatedCodeRun* repeated) {
  const ScannedElement& attributes = element;
  ActivityAttributeNames& names = activity_attribute_names;
  // Assigned, not built: the caller's string keeps its room from one activity to the next.
  calendar_name.assign(attribute_or_legacy(attributes, names.calendar, names.calendarName).value_or(""));
  // Only the old form computes dates and durations in it here; the caller
  // gives an activity of the current form its calendar.
  Calendar* calendar = version < current_form_version ? element_calendar(storepoint, calendar_name) : nullptr;
  std::string id(attribute_text(attributes, names.id).value_or(""));
  if (id.empty()) {
    // All activities without an ID share this one text.
    id = "ID_MISSING_01";
  }
  boost::uuids::uuid uuid{};
  const auto uuid_text = attribute_text(attributes, names.uuid);
  if (uuid_text && version >= stored_uuids_version) {
    if (const auto parsed = uuid_from_string(*uuid_text)) {
      uuid = *parsed;
    } else {
      // A nil UUID would make every later damaged activity a duplicate.
      uuid = generate_uuid();
      TVX_LOG_WARN("Activity {} has an unreadable uuid \"{}\"; given {}", id, *uuid_text, cached_uuid_to_string(uuid));
    }
  } else {
    // Without a stored UUID, or in a file before 4.5 where it is not used, the ID decides: the
    // first activity with an ID gets a new UUID and a later one with the same ID gets the same.
    // The map must therefore live as long as the whole list is read.
    auto [entry, added] = id_uuids.try_emplace(id, boost::uuids::uuid{});
    if (added) {
      entry->second = generate_uuid();
    }
    uuid = entry->second;
  }
  // A creation time the file gives replaces the one of a new activity below:
  // the clock is not read for it.
  const auto creation_text = version < current_form_version
                                 ? std::nullopt
                                 : attribute_or_legacy(attributes, names.creation_time, names.creationTime);
  // The ID moves into the activity, which is asked for it from here on.
  ArenaActivityPtr made =
      storepoint.makeActivity(std::move(id), uuid, creation_text ? ptime() : local_now_to_the_second());
  Activity& activity = *made;
  activity.setDescription(std::string(attribute_text(attributes, names.description).value_or("")));

  const auto start_type = attribute_text(attributes, names.startType);
  const auto finish_type = attribute_text(attributes, names.finishType);
  // The types count only as a pair. If either attribute is missing, both ends are taken as early,
  // and no actual date is filled in for them.
  const bool typed = start_type && finish_type;
  const bool early_start_type = !typed || *start_type == "Early";
  const bool early_finish_type = !typed || *finish_type == "Early";
  ActivityDates dates = version < current_form_version
                            ? old_form_dates(attributes, storepoint, calendar, early_start_type, early_finish_type)
                            : current_form_dates(attributes, names, activity.getId(), early_start_type,
                                                 early_finish_type);
  fill_missing_current_dates(dates, today);

  const std::string_view type_text = attribute_text(attributes, names.type).value_or("");
  // An absent or unknown type makes a task. It is set before the actual start below, which is
  // judged by it.
  activity.setType(activity_type_from_keyword(type_text).value_or(ActivityType::Task));
  {
    // The braces end this guard before read_durations, which holds one of its own.
    const ActivityStoredValuesLoad stored_values(activity);
    activity.setCurrentDates(make_date_period(dates.currentStart, dates.currentFinish));
    activity.setActualDates(make_date_period(dates.actualStart, dates.actualFinish));
    activity.setEarlyDates(make_date_period(dates.earlyStart, dates.earlyFinish));
    activity.setLateDates(make_date_period(dates.lateStart, dates.lateFinish));
    // The type's rules decide which of the actual dates an activity keeps.
    activity.setActualStart(activity.actualStart());
  }
  read_durations(attributes, names, version, activity, calendar, storepoint);

  ActivityRepeatedValues& repeated_values = activity_repeated_values;
  if (const auto text = attribute_text(attributes, names.physical_percent_complete)) {
    const double number =
        repeated_values.physicalPercent.read(*text, [](std::string_view percent) { return double_or_throw(percent); });
    activity.setPhysicalPercentComplete(physical_percent(number, activity.getId()));
  }
  activity.setBudgetedCost(
      currency_attribute(attributes, names.total_cost, names.totalCost, repeated_values.totalCost));
  // The text is only tested for presence here. The amount is read below with the same name given
  // twice, as it has no legacy spelling.
  if (attribute_text(attributes, names.billed)) {
    // Files without the flag only wrote amounts the user had entered.
    const auto entered = attribute_text(attributes, names.explicit_);
    activity.setCostToDate(currency_attribute(attributes, names.billed, names.billed, repeated_values.billed),
                           !entered || is_keyword_ignoring_case(*entered, "true"));
  }
  activity.setPathFloat(path_float(attributes, names, activity, storepoint.getBaseUnit()));
  activity.setNotes(std::string(attribute_text(attributes, names.notes).value_or("")));
  // The old form has no creation time to read, so the time of loading is taken. In the current
  // form a missing one leaves the time given to makeActivity.
  if (version < current_form_version) {
    activity.setCreationTime(local_now());
  } else if (creation_text) {
    activity.setCreationTime(file_date_time(*creation_text));
  }
  activity.setCostAccount(cost_account(attributes, names, storepoint, maps));
  // Constraints are applied in file order, each through setConstraint; one whose date could not be
  // read is passed over and the rest still count.
  for (const ScannedElement* constraint = element.firstChild(tqd::constraint); constraint;
       constraint = constraint->nextSibling(tqd::constraint)) {
    if (auto read = constraint_of(*constraint, version, today)) {
      activity.setConstraint(*read);
    }
  }
  // Straight into the caller's pairs, as one block of this activity's.
  const std::size_t block = pairs.size();
  // Takes the optional as the readers give it, so an assignment that yields no pair needs no test
  // at each place that calls this.
  const auto append = [&](const std::optional<CodeValue>& assigned) {
    if (assigned) {
      append_code_value(pairs, block, assigned->first, assigned->second);
    }
  };
  const auto read_code = [&](const ScannedElement& entry) {
    append(code_value(entry, storepoint, repairs, activity));
  };
  // Those of the writer's form were listed by the scan; the element then
  // has no others outside a "codes" element. Without one, and without
  // repairs, the text of the list alone gives the block, which may repeat
  // the last activity's.
  const auto listed = element.writerCodeAssignments();
  // The list may stand for the whole block only if nothing else adds to it or changes it, which
  // the tests before offer make sure of. offer comes last, so a list that fails them is not
  // offered at all.
  const bool repeats = repeated && repairs.empty() && !listed.empty() && !element.firstChild(tqd::codes) &&
                       repeated->offer(listed);
  if (!repeats && !listed.empty()) {
    UuidTextCache& texts = code_uuid_texts();
    for (const ScannedCodeAssignment& entry : listed) {
      append(code_value_of_texts(texts, entry.code, entry.value, repairs, activity));
    }
  }
  // Each assignment is a child of the activity; some writers gathered them
  // in a "codes" element.
  for (const ScannedElement* entry = child_or_legacy(element, tqd::code_assignment, tqd::assignedcode); entry;) {
    read_code(*entry);
    // Goes on with the next code_assignment and turns to the legacy name only when none is left.
    const ScannedElement* next = entry->nextSibling(tqd::code_assignment);
    entry = next ? next : entry->nextSibling(tqd::assignedcode);
  }
  if (const ScannedElement* container = element.firstChild(tqd::codes)) {
    // Every child of the container is read, whatever its name. These come last, so a code given
    // here replaces the value that the same code got above.
    for (const ScannedElement* entry = container->firstChild(); entry; entry = entry->nextSibling()) {
      read_code(*entry);
    }
  }
  for_each_user_defined_value(element, storepoint.userDefinedFields(), UserDefinedValueOwner::Activity,
                              [&activity](const boost::uuids::uuid& field, UserDefinedValue&& value) {
                                activity.setUserDefinedValue(field, std::move(value));
                              });
  return made;
}


// Reads one element outside a full load, with a scan, a pair vector and a date of its own. No
// RepeatedCodeRun is passed, because the pairs are needed in full here and a repeated list would
// leave them empty. The earlier contents of codes are replaced. In the current form the caller
// still has to set the calendar named in calendar_name.
Activity load_activity(const tinyxml2::XMLElement& element, FileFormatVersion version, Storepoint& storepoint,
                       const SharedLoadMaps& maps, ActivityIdUuids& id_uuids, std::string& calendar_name,
                       const CodeValueRepairs& repairs, CodeAssignmentMap& codes) {
  ScannedElements scanned;
  scanned.addParsed(element);
  scanned.finish();
  std::vector<CodeValuePair> pairs;
  LoadToday today;
  // Moved out of the storepoint's room, which goes back to it.
  Activity activity(std::move(*load_scanned_activity(*scanned.topLevel().front(), version, storepoint, maps,
                                                     id_uuids, calendar_name, repairs, pairs, today)));
  codes.clear();
  // Ordered by code with one pair a code already.
  for (const auto& [code, value] : pairs) {
    codes.insert_or_assign(codes.end(), code, value);
  }
  return activity;
}

// Replaces all activities of the storepoint. It returns false only for versions below 0.25; a file
// without an activity list succeeds and leaves the storepoint with none. An exception from a bad
// number or amount passes through, with the activities read so far stored but not their code
// values.
bool load_activities(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version, Storepoint& storepoint,
                     const FileProgress& progress, const SharedLoadMaps& maps,
                     const CodeValueRepairs& repairs) {
  if (version < FileFormatVersion{0, 25}) {
    TVX_LOG_ERROR("<activities> not loaded");
    return false;
  }
  // Comes after the version test, so a refused file leaves the existing activities alone.
  storepoint.clearActivities();
  const tinyxml2::XMLElement* container = storepoint_element.FirstChildElement(tqd::activities);
  if (!container) {
    return true;
  }
  const TimedLoadPass timed(&LoadPassFigures::activities, deferred_text_bytes(*container));
  const std::size_t count = child_element_count(*container, tqd::activity);
  storepoint.reserveActivities(count);
  ActivityIdUuids id_uuids;
  std::string calendar_name;
  // Activities mostly name the calendar the activity before named.
  std::string found_calendar_name;
  Calendar* found_calendar = nullptr;
  // Stored once all activities are in, in bulk: one pass over the index.
  SharedCodeBlocks codes;
  RepeatedCodeRun repeated;
  LoadToday today;
  std::size_t index = 0;
  // Told every thousandth of the activities and after the last: the whole
  // bar moves no finer, and a report per activity costs a chain of calls.
  const std::size_t progress_step = std::max<std::size_t>(1, count / 1000);
  std::size_t reported = 0;
  const auto report = [&] {
    reported = index;
    progress(static_cast<double>(index) / static_cast<double>(count), "");
  };
  for_each_scanned_child(*container, tqd::activity, [&](const ScannedElement& element) {
    // The activity's code values are appended from here; dropped when the
    // storepoint refuses it.
    const std::size_t block = codes.pairs().size();
    ArenaActivityPtr activity = load_scanned_activity(element, version, storepoint, maps, id_uuids, calendar_name,
                                                      repairs, codes.pairs(), today, &repeated);
    if (version >= current_form_version && !calendar_name.empty()) {
      // The calendar is looked up only when the name changes. The answer is kept together with the
      // name, so a run of activities in one calendar costs one look-up.
      if (found_calendar_name.empty() || calendar_name != found_calendar_name) {
        found_calendar = storepoint.getCalendar(calendar_name);
        found_calendar_name = calendar_name;
      }
      activity->setCalendar(found_calendar);
    }
    // The activity is moved away here, so from now on only the stored one may be used; a null
    // answer means that the storepoint refused it.
    if (const Activity* stored = storepoint.createActivity(std::move(activity))) {
      // A repeated block appended nothing.
      if (repeated.repeats()) {
        codes.takeAgain(stored->getUuid());
      } else {
        codes.take(stored->getUuid(), block);
      }
      repeated.stored();
      if (stored->getCostAccount() != std::as_const(storepoint).costAccounts().uuid() &&
          !std::as_const(storepoint).costAccounts().find(stored->getCostAccount())) {
        // This is only logged: the activity stays and keeps the unknown account.
        TVX_LOG_INFO("Cost account '{}' assigned to activity does not exist.",
                     cached_uuid_to_string(stored->getCostAccount()));
        TVX_LOG_ERROR("Cost account assigned to activity does not exist.");
      }
    } else {
      // Takes back the pairs this activity appended, so that they do not end up with the next one.
      // The run is told as well, since a following activity with the same list cannot reuse a
      // block that is gone.
      codes.drop(block);
      repeated.refused();
    }
    ++index;
    // With 250000 activities the step is 250; with fewer than 2000 it is 1 and every activity is
    // reported.
    if (progress && index - reported >= progress_step) {
      report();
    }
  });
  // Covers a remainder: 2999 activities have a step of 2, so the last one is reported here. For an
  // empty list index and reported are both 0, and the division by a count of zero is not reached.
  if (progress && index != reported) {
    report();
  }
  // Must follow the loop, when the last block has been claimed or dropped.
  codes.store(storepoint);
  return true;
}

} // namespace tvx
