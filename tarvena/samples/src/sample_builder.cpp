/*
 * Turns a table-like description into a complete project with two storepoints, a baseline and an
 * update. Calendars, codes and resources go into the baseline first because the activities look
 * them up, and relationships follow once all activities exist. The baseline is then scheduled and
 * duplicated, and the copy receives actual dates derived from the planned ones before it is
 * scheduled again at the data date. The compact texts in the rows are cut up by small parsing
 * helpers. Faults found by these checks are thrown as std::invalid_argument, so a wrong table
 * gives no project at all.
 */
#include "sample_builder.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::samples {
namespace {

using boost::posix_time::ptime;

// InternalWeekly takes the weekday as a number counted from Sunday.
constexpr std::uint16_t sample_sunday = 0;
constexpr std::uint16_t sample_saturday = 6;

// The pieces of a list text between its separators, empty pieces kept.
std::vector<std::string_view> sample_split(std::string_view text, char separator) {
  // The pieces are views into the text and stay valid only as long as it does. "HB1210:FF:1" cut
  // at ':' gives three pieces; an empty text gives one empty piece, never none.
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(separator, from);
    pieces.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) {
      return pieces;
    }
    // After a trailing separator this equals the length of the text, where substr still gives an
    // empty view and the loop ends.
    from = at + 1;
  }
}

// Drops the empty pieces, so an empty predecessor text gives no words and repeated spaces do no
// harm.
std::vector<std::string_view> sample_words(std::string_view text) {
  std::vector<std::string_view> words;
  for (const std::string_view word : sample_split(text, ' ')) {
    if (!word.empty()) {
      words.push_back(word);
    }
  }
  return words;
}

// The descriptions are the program's own: a fault in one is a fault of the
// build, reported with the piece that is wrong.
[[noreturn]] void sample_fault(std::string_view what, std::string_view piece) {
  throw std::invalid_argument(std::string(what) + ": '" + std::string(piece) + "'");
}

template <class Number>
Number sample_number(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up: "0.5" is read as a double, but "2x", an empty text or a
  // leading space is refused.
  if (error != std::errc{} || end != text.data() + text.size()) {
    sample_fault("not a number", text);
  }
  return value;
}

RelationshipType sample_relationship_type(std::string_view text) {
  if (text == "FS") {
    return RelationshipType::FinishToStart;
  }
  if (text == "SS") {
    return RelationshipType::StartToStart;
  }
  if (text == "FF") {
    return RelationshipType::FinishToFinish;
  }
  if (text == "SF") {
    return RelationshipType::StartToFinish;
  }
  // Needs no return after it, because sample_fault never comes back. The match is exact, so "ss"
  // ends here too.
  sample_fault("unknown relationship type", text);
}

void add_sample_calendars(Storepoint& storepoint, const SampleDescription& description) {
  for (const SampleCalendar& entry : description.calendars) {
    auto calendar = std::make_unique<Calendar>(entry.name);
    // Sunday is free in each calendar; Saturday only in a five-day one.
    calendar->addNonWork(std::make_unique<InternalWeekly>(sample_sunday));
    if (entry.five_day) {
      calendar->addNonWork(std::make_unique<InternalWeekly>(sample_saturday));
    }
    for (const boost::gregorian::date day : entry.holidays) {
      calendar->addNonWork(std::make_unique<Daily>(day, day + boost::gregorian::days(1), 1, 1));
    }
    storepoint.addCalendar(std::move(calendar));
  }
  // Needs at least one calendar, since front() of an empty list is undefined.
  storepoint.setDefaultCalendar(storepoint.calendars().front().get());
}

// Returns the stored codes in the order of the description, which lets add_sample_activity pair
// them by index with the pieces of a row.
std::vector<const ActivityCode*> add_sample_codes(Storepoint& storepoint, const SampleDescription& description) {
  std::vector<const ActivityCode*> codes;
  for (const SampleCode& entry : description.codes) {
    ActivityCode code(entry.name, generate_uuid());
    for (const std::string_view value : sample_split(entry.values, '|')) {
      code.addValue(ActivityCodeValue(std::string(value), generate_uuid()));
    }
    storepoint.addActivityCode(std::move(code));
  }
  // A second loop, so that pointers are taken only after the last code is in and no later addition
  // can invalidate them.
  for (const SampleCode& entry : description.codes) {
    codes.push_back(storepoint.getActivityCodeByName(entry.name));
  }
  return codes;
}

void add_sample_resources(Storepoint& storepoint, const SampleDescription& description) {
  for (const SampleResource& entry : description.resources) {
    // Priced by the hour, eight hours a day.
    const currency_t hourly{static_cast<std::int64_t>(entry.rate_per_day / 8.0 * 1000.0)};
    // The cast to an integer drops anything below a thousandth of the hourly price.
    storepoint.resources().addResource(std::make_shared<Resource>(entry.name, static_cast<ResourceType>(entry.type),
                                                                  entry.units, 10.0, BaseUnit::Hours, 8, hourly,
                                                                  currency_t{}));
  }
}

void add_sample_activity(Storepoint& storepoint, const SampleActivity& entry,
                         const std::vector<const ActivityCode*>& codes) {
  Activity activity(entry.id, &storepoint);
  activity.setDescription(entry.description);
  // An index outside the list, negative ones included, makes at() throw.
  activity.setCalendar(storepoint.calendars().at(static_cast<std::size_t>(entry.calendar)).get());
  if (entry.duration == 0) {
    // Zero days means a milestone: without predecessors it marks a start, otherwise a finish.
    activity.setType(*entry.predecessors == '\0' ? ActivityType::StartMilestone : ActivityType::FinishMilestone);
  } else {
    activity.setOriginalDurationValue(BaseSpan{entry.duration, BaseUnit::Days});
    // Nothing is done yet in the baseline, so the remaining duration equals the original one.
    activity.setRemainingDuration(BaseSpan{entry.duration, BaseUnit::Days}, 0);
  }
  // The local activity is moved from here on; codes and assignments use the uuid of the stored
  // one.
  const Activity* added = storepoint.createActivity(std::move(activity));
  if (added == nullptr) {
    sample_fault("activity refused", entry.id);
  }
  const std::vector<std::string_view> values = sample_split(entry.codes, '|');
  if (values.size() != codes.size()) {
    sample_fault("one code value a code", entry.codes);
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (values[i].empty()) {
      continue;
    }
    const ActivityCodeValue* value = codes[i]->findValue(values[i]);
    // The null test comes first, so value is not dereferenced when the name is unknown.
    if (value == nullptr || !storepoint.assignCode(added->getUuid(), codes[i]->uuid(), value->uuid())) {
      sample_fault("unknown code value", values[i]);
    }
  }
  // "Site Manager*1, Labourer*2" gives two pieces; the space after the comma is trimmed, those
  // inside a name stay. An empty text yields no assignment.
  for (std::string_view assignment : sample_split(entry.resources, ',')) {
    while (!assignment.empty() && assignment.front() == ' ') {
      assignment.remove_prefix(1);
    }
    if (assignment.empty()) {
      continue;
    }
    const std::vector<std::string_view> parts = sample_split(assignment, '*');
    const ResourceLibrary::ResourceHandle resource =
        parts.size() == 2 ? storepoint.resources().getResourceByName(parts[0], true) : nullptr;
    if (resource == nullptr) {
      sample_fault("unknown resource", assignment);
    }
    ResourceAssignment made;
    made.activity = added->getUuid();
    made.resource = resource;
    made.fixedType = ResourceAssignment::FixedType::Base;
    made.allocation = sample_number<double>(parts[1]);
    storepoint.resources().addAssignment(made);
  }
}

void add_sample_relationships(Storepoint& storepoint, const SampleActivity& entry) {
  // All activities are stored by now, so a row may name a predecessor further down the table.
  const Activity* successor = storepoint.getActivityById(entry.id);
  for (const std::string_view link : sample_words(entry.predecessors)) {
    const std::vector<std::string_view> parts = sample_split(link, ':');
    const Activity* predecessor = storepoint.getActivityById(parts[0]);
    if (predecessor == nullptr || parts.size() > 3) {
      sample_fault("unknown predecessor", link);
    }
    // A link is an id, then optionally a type and a lag in days: "HB1140" alone means finish to
    // start with lag 0, "HB1110:SS:1" start to start with lag 1.
    const RelationshipType written =
        parts.size() > 1 ? sample_relationship_type(parts[1]) : RelationshipType::FinishToStart;
    // As relating in the chart does: a milestone takes the type its end allows.
    const std::optional<RelationshipType> type =
        coerce_relationship_type(predecessor->getType(), successor->getType(), written);
    const std::int32_t lag = parts.size() > 2 ? sample_number<std::int32_t>(parts[2]) : 0;
    constexpr int created = 4;
    // Without an allowed type the test stops before *type is read. Any result other than created
    // counts as a refusal.
    if (!type || storepoint.createRelationship(
                     Relationship(predecessor, successor, *type, BaseSpan{lag, BaseUnit::Days}, false), true) != created) {
      sample_fault("relationship refused", link);
    }
  }
}

// The work done by the data date, from the dates the baseline planned.
void progress_sample_activity(Storepoint& update, const SampleActivity& entry, ptime dataDate) {
  // The copy is changed, not the baseline. Its early dates are still the planned ones, because the
  // update has not been scheduled again yet.
  Activity* activity = update.getActivityById(entry.id);
  const Calendar& calendar = *activity->getCalendar();
  switch (entry.progress) {
  case ' ':
    return;
  case 'F':
  case 'L': {
    activity->setActualStart(activity->earlyStart());
    const ptime finish = entry.progress == 'L'
                             ? calendar.addWorkingTime(activity->earlyNext(), BaseSpan{entry.slip, BaseUnit::Days})
                             : activity->earlyNext();
    // A start milestone has only an actual start, so its slip is not used.
    if (activity->getType() == ActivityType::StartMilestone) {
      return;
    }
    activity->setActualNextDate(activity->getType() == ActivityType::FinishMilestone ? activity->earlyStart()
                                                                                   : finish);
    // A finish exactly at the data date is accepted, as the data date is midnight at the start of
    // that day.
    if (activity->actualNext() > dataDate) {
      sample_fault("finished after the data date", entry.id);
    }
    return;
  }
  case 'S':
    // For started work the slip delays the start, while for 'L' it delays the finish.
    activity->setActualStart(calendar.addWorkingTime(activity->earlyStart(), BaseSpan{entry.slip, BaseUnit::Days}));
    activity->setRemainingDuration(BaseSpan{entry.remaining, BaseUnit::Days}, 0);
    // Stricter than for finished work: a start at the data date itself is refused.
    if (activity->actualStart() >= dataDate) {
      sample_fault("started after the data date", entry.id);
    }
    return;
  default:
    // A single char has no terminating null, hence the view with an explicit length of 1.
    sample_fault("unknown progress", std::string_view(&entry.progress, 1));
  }
}

} // namespace

std::unique_ptr<Project> build_sample(const SampleDescription& description) {
  auto project = std::make_unique<Project>();
  project->setTitle(description.title);
  project->setDescription(description.description);
  project->addDefaultFilters();
  project->addDefaultGraphs();

  const ptime start(description.start);
  const ptime dataDate(description.data_date);
  Storepoint* baseline = project->createStorepoint("Baseline", false);
  // The baseline counts as created a week before the start, 27 April for a start on 4 May.
  baseline->setCreationTime(start - boost::gregorian::days(7));
  baseline->setStartDate(start);
  baseline->setDataDate(start);
  add_sample_calendars(*baseline, description);
  const std::vector<const ActivityCode*> codes = add_sample_codes(*baseline, description);
  add_sample_resources(*baseline, description);
  for (const SampleActivity& entry : description.activities) {
    add_sample_activity(*baseline, entry, codes);
  }
  for (const SampleActivity& entry : description.activities) {
    add_sample_relationships(*baseline, entry);
  }
  // Must run before the copy is made, because the progress is derived from the early dates it
  // computes.
  schedule_cpm(*baseline, start);

  Storepoint* update = project->duplicateStorepoint("Update 1", baseline->getUuid());
  update->setCreationTime(dataDate);
  update->setDataDate(dataDate);
  for (const SampleActivity& entry : description.activities) {
    progress_sample_activity(*update, entry, dataDate);
  }
  // Scheduled only after all progress is in, so open work is planned from the data date with every
  // actual date known.
  schedule_cpm(*update, dataDate);

  // The default Gantt layout shows the update; it also compares the
  // baseline, groups the rows by one code and colours nothing else.
  project->addDefaultLayoutIfNecessary();
  auto* layout = dynamic_cast<GanttLayout*>(project->layouts().front().get());
  layout->addComparison(baseline->getUuid(), "Baseline");
  layout->addComparisonBars();
  // A changed copy of the options is handed back as a whole; only the code named by grouped_by
  // ends up shown.
  std::vector<CodeOption> options = layout->codeOptions().options();
  for (CodeOption& option : options) {
    // A code the update does not know gives null and is hidden.
    const ActivityCode* code = update->getActivityCode(option.code);
    option.shown = code != nullptr && code->name() == description.grouped_by;
  }
  layout->codeOptions().setOptions(std::move(options));
  return project;
}

} // namespace tvx::samples
