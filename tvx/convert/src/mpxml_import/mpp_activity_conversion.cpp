#include "tvx/convert/mpxml_import/mpp_activity_conversion.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_import/mpp_import_values.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

namespace tvx {
namespace {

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
  const auto [next, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && next == end && !text.empty() ? value : -1;
}

bool mpp_is_real(DateTime time) { return !time.is_special(); }

std::int32_t mpp_held_count(std::int64_t count) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

mpp::currency mpp_difference_held(mpp::currency a, mpp::currency b) {
  mpp::currency result = 0;
  if (__builtin_sub_overflow(a, b, &result)) {
    return b < 0 ? std::numeric_limits<mpp::currency>::max() : std::numeric_limits<mpp::currency>::min();
  }
  return result;
}

} // namespace

std::optional<MppNotesTag> find_mpp_notes_tag(std::string_view notes) {
  const std::size_t lineEnd = std::min(notes.size(), notes.find_first_of("\r\n"));
  const std::string_view firstLine = notes.substr(0, lineEnd);
  // At most one line follows: one line break (CR, LF or CR LF), then text
  // without another.
  std::string_view rest = notes.substr(lineEnd);
  std::size_t skip = 0;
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
    return std::nullopt;
  }
  const std::size_t at = firstLine.rfind(mpp_id_tag, firstLine.size() - mpp_id_tag.size() - 1);
  if (at == std::string_view::npos) {
    return std::nullopt;
  }
  MppNotesTag tag;
  tag.id = std::string(firstLine.substr(at + mpp_id_tag.size()));
  tag.notes = std::string(firstLine.substr(0, at));
  tag.notes += rest;
  return tag;
}

std::string MppIdBumps::freeId(const Storepoint& storepoint, const std::string& id) {
  if (!storepoint.findActivityById(id)) {
    return id;
  }
  std::vector<std::string> walked;
  std::string current = id;
  for (;;) {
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
    next_[taken] = current;
  }
  return current;
}

MppActivityConversion::MppActivityConversion(Project* project, const mpp::project_file& file, MpxmlFormat format)
    : storepoint_(*project->currentStorepoint()), file_(file), format_(format),
      elapsedCalendar_(storepoint_.getCalendar(elapsed_duration_calendar_name)) {
  for (const auto& [key, definition] : file.project.extended_attributes) {
    if (definition && definition->alias == mpp_id_alias) {
      idField_ = mpp_field_number(definition->field_id);
      break;
    }
  }
}

std::string MppActivityConversion::activityId(const mpp::task& task, std::string& notes) {
  if (idField_) {
    const auto value = std::find_if(task.extended_attributes.begin(), task.extended_attributes.end(),
                                    [this](const mpp::extended_attribute& a) { return a.field_id == *idField_; });
    if (value != task.extended_attributes.end() && !value->value.empty()) {
      try {
        IdFragments::split(value->value);
        return value->value;
      } catch (const std::exception&) {
        TVX_LOG_ERROR("Could not break up '{}' into components", value->value);
      }
    }
  }
  std::string id = std::to_string(task.id);
  if (auto tag = find_mpp_notes_tag(task.notes)) {
    id = std::move(tag->id);
    notes = std::move(tag->notes);
  }
  return bumps_.freeId(storepoint_, id);
}

void MppActivityConversion::setDates(const mpp::task& task, Activity& activity) const {
  if (const auto start = mpp_midnight(task.early_start)) {
    activity.setEarlyStart(*start);
  }
  if (const auto start = mpp_midnight(task.late_start)) {
    activity.setLateStart(*start);
  }
  if (const auto start = mpp_midnight(task.actual_start)) {
    activity.setActualStart(*start);
  }
  if (const auto start = mpp_midnight(task.start)) {
    activity.setCurrentStartDate(*start);
  } else if (mpp_is_real(activity.actualStart())) {
    activity.setCurrentStartDate(activity.actualStart());
  } else if (mpp_is_real(activity.earlyStart())) {
    activity.setCurrentStartDate(activity.earlyStart());
  } else {
    activity.setCurrentStartDate(storepoint_.getDataDate());
  }

  if (const auto next = mpp_next_midnight(task.early_finish)) {
    activity.setEarlyFinish(*next);
  }
  if (const auto next = mpp_next_midnight(task.late_finish)) {
    activity.setLateFinish(*next);
  }
  if (const auto next = mpp_next_midnight(task.actual_finish)) {
    activity.setActualFinish(*next);
  }
  if (const auto next = mpp_next_midnight(task.finish)) {
    activity.setCurrentFinishDate(*next);
  } else if (mpp_is_real(activity.actualNext())) {
    activity.setCurrentFinishDate(activity.actualNext());
  } else if (mpp_is_real(activity.earlyNext())) {
    activity.setCurrentFinishDate(activity.earlyNext());
  } else {
    const std::int64_t days = convertDuration(task.duration, file_).count;
    activity.setCurrentFinishDate(mpp_add_days_held(storepoint_.getDataDate(), days + 1));
  }
}

// Set before the dates: a new original or remaining duration clears the
// early and late dates, which the file gives.
void MppActivityConversion::setDurationCounts(const mpp::task& task, Activity& activity) const {
  activity.setOriginalDurationValue(convertDuration(task.duration, file_));
  // Progress comes from the actual dates alone: a zero remaining duration
  // finishes nothing.
  activity.setRemainingDuration(convertDuration(task.remaining_duration, file_), 0);
}

void MppActivityConversion::setDurations(const mpp::task& task, Activity& activity) const {
  Calendar* calendar =
      task.duration.elapsed && elapsedCalendar_ ? elapsedCalendar_ : storepoint_.getDefaultCalendar();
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

  const ActivityType type = activity.getType();
  const bool started = (type == ActivityType::FinishMilestone || type == ActivityType::FinishFlag)
                           ? activity.isFinished()
                           : mpp_is_real(activity.actualStart());
  if (started) {
    const std::int64_t done = (zeroDuration ? 0 : std::int64_t{atCompletion.count}) -
                              std::int64_t{activity.getRemainingDuration().count};
    activity.setActualDuration(BaseSpan{mpp_held_count(done), unit});
  }
}

void MppActivityConversion::setCosts(const mpp::task& task, Activity& activity) const {
  const mpp::currency base = task.actual_cost > 0 ? task.actual_cost : task.cost;
  activity.setBudgetedCost(mpp_currency(base));
  activity.setCostToDate(mpp_currency(mpp_difference_held(base, task.remaining_cost)), false);
}

Activity MppActivityConversion::convert(const mpp::task& task, MppTextFieldValues& textFields) {
  std::string notes = task.notes;
  Activity activity(activityId(task, notes), &storepoint_);
  activity.setDescription(remove_cntrl(task.name));
  activity.setNotes(std::move(notes));
  if (format_ == MpxmlFormat::MsXml) {
    activity.setCreationTime(mpp_date_time(task.create_date).value_or(DateTime(boost::gregorian::date(1970, 1, 1))));
  }
  if (task.milestone) {
    activity.setType(ActivityType::StartMilestone);
  } else if (task.duration.seconds == 0) {
    activity.setType(ActivityType::FinishMilestone);
  }
  setDurationCounts(task, activity);
  setDates(task, activity);
  setDurations(task, activity);
  activity.setPhysicalPercentComplete(percent_t{task.physical_percent_complete / 100.0});
  activity.setFreeFloat(mpp_slack_days(task.free_slack, format_));
  activity.setTotalFloat(mpp_slack_days(task.total_slack, format_));
  setCosts(task, activity);
  if (task.constraint_type >= 0 && task.constraint_type <= 7) {
    const auto day = mpp_date_time(task.constraint_date);
    activity.setConstraint(make_constraint(static_cast<ConstraintType>(task.constraint_type),
                                           day ? day->date() : Date(boost::date_time::not_a_date_time)));
  }
  if (format_ == MpxmlFormat::Mpx) {
    const std::size_t count =
        std::min({mpp_coded_text_fields, file_.task_field_names.size(), task.other_fields.size()});
    for (std::size_t i = 0; i < count; ++i) {
      if (!task.other_fields[i].empty()) {
        textFields[file_.task_field_names[i]].add(task.other_fields[i]);
      }
    }
  }
  return activity;
}

Activity convertActivity(Project* project, const mpp::task& task, const mpp::project_file& file,
                         MpxmlFormat format, MppTextFieldValues& textFields) {
  MppActivityConversion conversion(project, file, format);
  return conversion.convert(task, textFields);
}

} // namespace tvx
