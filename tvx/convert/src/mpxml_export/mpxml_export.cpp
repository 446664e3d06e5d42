/*
 * Exports a project, as a Gantt layout shows it, to a stream or file in MPX or Microsoft Project
 * XML. The public entry points meet in mpp_export, which fills a neutral model and hands it to the
 * writer of the chosen format. setMppDefaults comes first, because exportProjectFile then
 * overwrites some of its values with the project's own. Within exportProjectFile, calendars and
 * resources go before tasks, since tasks refer to both by the numbers assigned there. Nothing is
 * written to the stream until the model is complete.
 */
#include "tvx/convert/mpxml/mpxml_export.hpp"

#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/convert/file_format/calendar_non_work_days.hpp"
#include "tvx/convert/mpp/own_fields.hpp"
#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_export/mpp_export.hpp"
#include "tvx/convert/msxml/msxml_writer.hpp"
#include "tvx/convert/mpx/mpx_writer.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <unordered_set>

namespace tvx {
namespace {

// Resource numbers are remainders by this value, so they run from 0 to 699998.
constexpr std::uint64_t mpp_resource_uid_space = 699999;

mpp::duration mpp_seconds(std::int64_t seconds) { return mpp::duration{false, seconds, false}; }

// Returns false without writing if the layout has no storepoint or the model cannot be filled.
bool mpp_export(Project& project, GanttLayout& layout, std::ostream& stream, MpxmlFormat format) {
  const Storepoint* storepoint = layout.getStorepoint();
  if (!storepoint) {
    TVX_LOG_ERROR("Microsoft Project export: the layout '{}' shows no storepoint", layout.getName());
    return false;
  }
  mpp::project_file model;
  setMppDefaults(model);
  if (!exportProjectFile(project, layout, model, format)) {
    return false;
  }
  if (format == MpxmlFormat::Mpx) {
    mpp::write_mpx(stream, model);
  } else {
    mpp::write_msxml(stream, model);
  }
  // The state is tested once after the writer has finished, because a stream keeps its failure
  // until it is cleared.
  if (stream.fail()) {
    TVX_LOG_ERROR("Microsoft Project export of storepoint '{}' failed: the file could not be written",
                  storepoint->getName());
    return false;
  }
  return true;
}

} // namespace

// Values the project does not supply stay in the exported model as set here. Calling this after
// exportProjectFile would undo its code page, work format and currency.
void setMppDefaults(mpp::project_file& model) {
  model.file.creator = mpp::own_creator;
  model.file.major_version = 4;
  model.file.minor_version = 0;
  model.file.code_page = "ANSI";
  mpp::project_defaults& d = model.defaults;
  d.duration_format = 2;
  d.work_format = 2;
  // The times agree with one another: 28800 seconds are 8 hours and 144000 are 40, five such days.
  // The default start and finish below are 08:00 and 17:00, which leaves 8 hours beside the
  // one-hour break in the calendars. Change them together with the shifts in exportMppCalendars.
  d.seconds_per_day = mpp_seconds(28800);
  d.seconds_per_week = mpp_seconds(144000);
  d.days_per_month = 20;
  d.default_standard_rate = d.default_overtime_rate = 0;
  d.default_standard_rate_format = d.default_overtime_rate_format = 2;
  d.default_task_type = 1;
  d.default_fixed_cost_accrual = 2;
  d.baseline_for_earned_value = d.critical_slack_limit = 0;
  d.task_updates_resource = d.splits_in_progress_tasks = d.auto_add_new_resources_and_tasks = true;
  d.autolink = d.honor_constraints = true;
  d.inserted_projects_like_summary = d.default_task_ev_method = d.earned_value_method = false;
  d.editable_actual_costs = d.move_completed_ends_back = d.move_completed_ends_forward = false;
  d.move_remaining_starts_back = d.move_remaining_starts_forward = d.multiple_critical_paths = false;
  d.new_tasks_effort_driven = d.new_tasks_estimated = d.new_task_start_date = false;
  d.spread_actual_cost = d.spread_percent_complete = false;
  model.currency = mpp::currency_information{"$", 1, 2, ",", "."};
  mpp::date_time_information& t = model.date_time;
  t.date_order = 0;
  t.time_format = 1;
  t.week_start_day = 0;
  t.fy_start_date = 1;
  t.fiscal_year_start = false;
  t.default_start_time = mpp_seconds(28800);
  t.default_finish_time = mpp_seconds(61200);
  t.date_separator = "/";
  t.time_separator = ":";
  t.am_text = "AM";
  t.pm_text = "PM";
  t.date_format = t.bar_text_date_format = 0;
  mpp::project_information& p = model.project;
  p.schedule_from = 0;
  // These dates stay 0 unless exportMppHeader sets them; for MPX it leaves the status and creation
  // dates alone.
  p.current_date = p.status_date = p.creation_date = 0;
  p.revision = 0;
  p.microsoft_project_server_url = false;
  // Each number is the position of a flag to switch on in the set of resource fields; flags not
  // listed are left untouched.
  for (const int number : {1, 2, 3, 4, 10, 11, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33, 34, 40, 41, 42, 43, 44,
                           45, 46, 47, 48, 49}) {
    model.resource_fields.set(static_cast<std::size_t>(number));
  }
  // The task's own start and finish (50, 51) beside the early, late and
  // actual ones: without them a task whose file has no early dates comes
  // back on the data date.
  for (const int number : {1, 2, 3, 32, 35, 40, 43, 44, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 68, 70, 80, 81, 90,
                           91, 93, 94, 95, 99}) {
    model.task_fields.set(static_cast<std::size_t>(number));
  }
}

// emplace leaves an existing entry "1" alone, so a second call on the same model changes nothing.
// The result is always true.
bool addMppIdAttribute(mpp::project_file& model) {
  auto definition = mpp::make_counted<mpp::extended_attribute_definition>();
  definition->field_id = "188743731";
  definition->field_name = "Text1";
  definition->alias = "Tarvena ID";
  model.project.extended_attributes.emplace("1", definition);
  return true;
}

void exportMppHeader(const Project& project, const Storepoint& storepoint, mpp::project_file& model,
                     MpxmlFormat format) {
  const ProjectProperties& properties = project.properties();
  mpp::project_information& p = model.project;
  p.title = project.title();
  p.company = properties.company;
  p.manager = properties.manager;
  p.comments = properties.comments;
  // The start comes from the storepoint being exported, not from the project's properties.
  p.start_date = mppStartOfDay(storepoint.getStartDate());
  p.subject = properties.subject;
  p.author = properties.author;
  p.keywords = properties.keywords;
  // The category and these two dates go into the model for XML only.
  if (format == MpxmlFormat::MsXml) {
    p.category = properties.category;
    p.status_date = mppStartOfDay(storepoint.getDataDate());
    p.creation_date = mppModelDate(properties.creationDate);
  }
  addMppIdAttribute(model);
}

// Returns false when no calendar was exported. exportProjectFile goes on regardless, and tasks
// then get -1 as their calendar number.
bool exportMppCalendars(const Storepoint& storepoint, mpp::project_file& model) {
  namespace pt = boost::posix_time;
  const DateTime start = storepoint.projectStart();
  const DateTime finish = storepoint.projectFinish();
  std::int32_t position = 0;
  for (const auto& held : storepoint.calendars()) {
    // Counted before the empty check, so a calendar's number is its place in the storepoint's
    // list, starting at 1. With an empty second slot the third calendar still gets 3.
    ++position;
    if (!held) {
      continue;
    }
    if (held.get() == storepoint.getDefaultCalendar()) {
      model.project.calendar_uid = position;
    }
    // The model files calendars by name, so only the first of a name is exported. Tasks find their
    // calendar by name too and reach that one.
    if (model.calendars.count(held->name()) != 0) {
      continue;
    }
    auto value = mpp::make_counted<mpp::calendar>();
    value->uid = position;
    value->name = held->name();
    value->is_base_calendar = true;
    value->base_calendar_uid = -1;
    const CalendarNonWorkDays nonWork = calendar_non_work_days(*held, start, finish);
    for (std::size_t d = 0; d < 7; ++d) {
      mpp::calendar_day& day = value->week_days[d];
      // A weekday that is off gets no working times; `d` must mean the same weekday in both
      // arrays.
      if (nonWork.weekdaysOff[d]) {
        day.day_working = mpp::day_non_working;
        day.working_time_count = 0;
        continue;
      }
      day.day_working = mpp::day_is_working;
      day.working_time_count = 2;
      // Working weekdays share the same two shifts, 08:00 to 12:00 and 13:00 to 17:00, together
      // the 8 hours of seconds_per_day. The calendar itself decides only which days are off.
      day.working_times[0] = {mpp_seconds(28800), mpp_seconds(43200)};
      day.working_times[1] = {mpp_seconds(46800), mpp_seconds(61200)};
    }
    for (const Date& day : nonWork.days) {
      auto exception = mpp::make_counted<mpp::calendar_exception>();
      // Each date off becomes an exception of its own, from midnight to 23:59 of that day. Two
      // adjoining dates give two exceptions, not one longer one.
      exception->from_date = mppModelDate(DateTime(day));
      exception->to_date = mppModelDate(DateTime(day, pt::hours(23) + pt::minutes(59)));
      exception->day.day_working = mpp::day_non_working;
      value->exceptions.push_back(std::move(exception));
    }
    model.calendars.emplace(value->name, value);
  }
  return !model.calendars.empty();
}

// Fills `resourceUids` as well as the model. The map carries each resource's number from here to
// the task export, so it has to be complete before populateMppTasks runs.
bool exportMppResources(const Storepoint& storepoint, mpp::project_file& model, MppUidMap& resourceUids) {
  std::unordered_set<std::int32_t> used;
  std::int32_t position = 0;
  for (const auto& held : storepoint.resources().resources()) {
    ++position;
    if (!held) {
      continue;
    }
    auto known = resourceUids.find(held->uuid());
    // A UUID already in the map keeps its number and is not hashed again.
    if (known == resourceUids.end()) {
      // A remainder another resource took is probed on, as task numbers are.
      std::uint64_t h = uuidModulo(held->uuid(), mpp_resource_uid_space);
      for (std::uint32_t t = 1; used.count(static_cast<std::int32_t>(h)) != 0 && t <= 4 * mpp_resource_uid_space;
           ++t) {
        // Each step mixes the taken number with a growing `t`. The start depends only on the UUID,
        // so a resource that meets no collision keeps its number between exports.
        h = mppMixUid(h, t, mpp_resource_uid_space);
      }
      used.insert(static_cast<std::int32_t>(h));
      known = resourceUids.emplace(held->uuid(), static_cast<std::int32_t>(h)).first;
    }
    auto value = mpp::make_counted<mpp::resource>();
    // The ID is the place in the library counting empty slots, while the unique ID comes from the
    // UUID, so reordering the library changes the first directly.
    value->id = position;
    value->uid = known->second;
    value->type = held->type() == ResourceType::Material ? 0 : 1;
    value->name = held->name();
    value->material_label = held->unitsLabel();
    value->max_units = 1.0;
    // Resources carry one rate here, which serves as both standard and overtime rate, with the
    // same unit for both.
    value->standard_rate = value->overtime_rate = mppMoney(held->monetaryRate().value);
    const auto unit = static_cast<std::int32_t>(held->monetaryBase());
    // Units outside 0 to 6 are replaced by 0, so a value of 9 is exported as 0.
    value->standard_rate_format = value->overtime_rate_format = unit >= 0 && unit <= 6 ? unit : 0;
    value->cost_per_use = mppMoney(held->monetaryCostPerUse().value);
    value->accrue_at = 2;
    model.resources.emplace(value->uid, value);
  }
  return true;
}

// Fills the model without writing it. It checks the storepoint itself because it can be called
// without mpp_export, and populateMppTasks relies on that check.
bool exportProjectFile(Project& project, GanttLayout& layout, mpp::project_file& model, MpxmlFormat format) {
  Storepoint* storepoint = layout.getStorepoint();
  if (!storepoint) {
    TVX_LOG_ERROR("Microsoft Project export: the layout '{}' shows no storepoint", layout.getName());
    return false;
  }
  model.file.code_page = "1252";
  if (format == MpxmlFormat::Mpx) {
    // Must be set before the tasks are made: populateMppTasks sizes each task's extra fields by
    // this list. For XML the list is not filled here.
    model.task_field_names = {std::string(mpp::own_mpx_calendar_field), std::string(mpp::own_mpx_id_field)};
  }
  // Replaces the default of days with the project's unit, so hours give 1 and weeks 3; units not
  // listed give 7.
  switch (project.baseUnit()) {
  case BaseUnit::Minutes: model.defaults.work_format = 0; break;
  case BaseUnit::Hours: model.defaults.work_format = 1; break;
  case BaseUnit::Days: model.defaults.work_format = 2; break;
  case BaseUnit::Weeks: model.defaults.work_format = 3; break;
  default: model.defaults.work_format = 7; break;
  }
  const CurrencyOptions& money = layout.currency();
  // The members are filled by position, in the order symbol, position, digits, thousands, decimal,
  // as in setMppDefaults.
  model.currency = mpp::currency_information{money.symbol, money.position, money.digits, money.thousands,
                                             money.decimal};
  exportMppHeader(project, *storepoint, model, format);
  exportMppCalendars(*storepoint, model);
  MppUidMap resourceUids;
  exportMppResources(*storepoint, model, resourceUids);
  return populateMppTasks(project, layout, model, format, resourceUids);
}

bool export_mpx(Project& project, GanttLayout& layout, std::ostream& stream) {
  return mpp_export(project, layout, stream, MpxmlFormat::Mpx);
}

bool export_msxml(Project& project, GanttLayout& layout, std::ostream& stream) {
  return mpp_export(project, layout, stream, MpxmlFormat::MsXml);
}

// The export runs inside the callback, on the stream it is given, and its success or failure is
// returned to write_file_atomically. The captured references are used only during this call.
bool export_mpx_file(Project& project, GanttLayout& layout, const std::filesystem::path& target,
                     std::error_code* error) {
  return write_file_atomically(
      target, [&](std::ostream& stream) { return export_mpx(project, layout, stream); }, error);
}

bool export_msxml_file(Project& project, GanttLayout& layout, const std::filesystem::path& target,
                       std::error_code* error) {
  return write_file_atomically(
      target, [&](std::ostream& stream) { return export_msxml(project, layout, stream); }, error);
}

// Returns the same object, with no change of ownership, or null if `layout` is null or of another
// kind. `message` may be null and is written only on failure.
GanttLayout* mpxml_export_layout(Layout* layout, std::string* message) {
  auto* gantt = dynamic_cast<GanttLayout*>(layout);
  if (!gantt && message) {
    *message = "Microsoft Project files are exported from a Gantt chart. Show a Gantt layout and export again.";
  }
  return gantt;
}

} // namespace tvx
