#include "tvx/convert/mpxml_export/mpp_export.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace tvx {
namespace {

namespace pt = boost::posix_time;

// The field of the custom text field that carries the activity ID.
constexpr std::int32_t mpp_id_field = 188743731;
constexpr std::int64_t mpp_day_seconds = 8 * 3600;
constexpr std::uint64_t mpp_assignment_uid_space = 6999990;

const DateTime mpp_export_epoch(boost::gregorian::date(1970, 1, 1));

// The model date of the time of day on the instant's calendar day.
mpp::date mpp_day_at(DateTime time, int hour) {
  if (time.is_special()) {
    return 0;
  }
  return mppModelDate(DateTime(time.date(), pt::hours(hour)));
}

// The share of the activity done, 0 to 1, for the task and its assignments.
// An activity not started has done nothing, whatever its at-completion
// duration says: an import measures that over the current period, which
// may outrun the remaining duration, and a reader takes any percent
// complete for work done (the task would open as started).
double mpp_percent_complete(const Activity& activity) {
  return activity.isStarted() ? activity.getAtCompletionPercentComplete().value : 0.0;
}

} // namespace

mpp::date mppModelDate(DateTime time) {
  if (time.is_special()) {
    return 0;
  }
  return (time - mpp_export_epoch).total_seconds();
}

mpp::date mppStartOfDay(DateTime time) { return mpp_day_at(time, 8); }

int mppMilestoneMode(ActivityType type) {
  switch (type) {
  case ActivityType::StartMilestone:
  case ActivityType::StartFlag:
    return 1;
  case ActivityType::FinishMilestone:
  case ActivityType::FinishFlag:
    return 2;
  default:
    return 0;
  }
}

MppDates mppPeriodDates(const DatePeriod& period, int mode) {
  MppDates dates;
  dates.start = mppStartOfDay(period.begin());
  dates.finish = period.end().is_special() ? 0 : mpp_day_at(period.last(), 17);
  if (dates.start != 0 && dates.finish != 0) {
    if (mode == 1 && dates.finish < dates.start) {
      dates.finish = dates.start;
    } else if (mode == 2 && dates.start > dates.finish) {
      dates.start = dates.finish;
    }
  }
  return dates;
}

mpp::duration mppDaysAsDuration(DateTime from, DateTime to) {
  if (from.is_special() || to.is_special()) {
    return {};
  }
  const std::int64_t days = span_between(from, to, BaseUnit::Days).count;
  return mpp::duration{false, days * mpp_day_seconds, false};
}

mpp::duration mppSpanDuration(BaseSpan span, DateTime from) {
  // Hours, minutes and seconds are hours of work as they stand, as the XER
  // export counts them: as days from the instant, 16 hours of work would be
  // no day at all, and an hourly schedule would lose every duration and lag.
  switch (span.unit) {
  case BaseUnit::Seconds: return mpp::duration{false, std::int64_t{span.count}, false};
  case BaseUnit::Minutes: return mpp::duration{false, std::int64_t{span.count} * 60, false};
  case BaseUnit::Hours: return mpp::duration{false, std::int64_t{span.count} * 3600, false};
  default: break;
  }
  if (from.is_special()) {
    return {};
  }
  try {
    return mppDaysAsDuration(from, add_span(from, span));
  } catch (const std::exception&) {
    // A span that leaves the years the calendar holds.
    return {};
  }
}

mpp::duration mppUnitsAsWork(const Resource& resource, double units) {
  // The seconds of work of one monetary base unit, the day and week being
  // the export's 8 and 40 hours, a month its 20 days and a year 52 weeks.
  constexpr double day = static_cast<double>(mpp_day_seconds);
  constexpr std::array<double, base_unit_count> seconds{1.0, 60.0, 3600.0, day, 5.0 * day, 20.0 * day, 260.0 * day};
  const auto base = static_cast<std::size_t>(resource.monetaryBase());
  const double work = units * resource.monetaryUnitsPerBase() * (base < seconds.size() ? seconds[base] : seconds[2]);
  // Work is never negative: more units used than planned leave none.
  if (!(work > 0.0) || work >= static_cast<double>(mpp::longest_duration_seconds)) {
    return {};
  }
  return mpp::duration{false, std::llround(work), false};
}

mpp::currency mppMoney(std::int64_t thousandths) {
  const double value = std::trunc(static_cast<double>(thousandths) / 1000.0 * 10000.0);
  if (!(std::fabs(value) < 9.2e18)) {
    return value < 0 ? -std::int64_t{9200000000000000000} : std::int64_t{9200000000000000000};
  }
  return static_cast<mpp::currency>(value);
}

void resetMppTask(mpp::task& task) {
  task = mpp::task{};
  task.id = -1;
  task.uid = -1;
  task.priority = 500;
  task.wbs_level = "0";
  task.outline_level = 1;
  task.type = 1;
  task.calendar_uid = -1;
  task.constraint_type = 0;
}

mpp::predecessor_link makeMppPredecessorLink(const Relationship& relationship, std::int32_t predecessorUid,
                                             MpxmlFormat) {
  mpp::predecessor_link link;
  link.task_uid = predecessorUid;
  link.lag_format = 2;
  const Activity* predecessor = relationship.predecessor();
  DateTime anchor;
  switch (relationship.type()) {
  case RelationshipType::StartToStart:
    link.type = 3;
    anchor = predecessor ? predecessor->currentStart() : DateTime();
    break;
  case RelationshipType::StartToFinish:
    link.type = 2;
    anchor = predecessor ? predecessor->currentStart() : DateTime();
    break;
  case RelationshipType::FinishToFinish:
    link.type = 0;
    anchor = predecessor ? predecessor->currentNext() : DateTime();
    break;
  default:
    link.type = 1;
    anchor = predecessor ? predecessor->currentNext() : DateTime();
    break;
  }
  // Both formats count the lag as whole 8-hour days from the anchor, held as
  // signed seconds; the XML writer turns them into tenths of a minute.
  link.link_lag = mppSpanDuration(relationship.lag(), anchor);
  return link;
}

namespace {

void mpp_export_constraint(const Activity& activity, mpp::task& task, MpxmlFormat format) {
  const Constraint& constraint = activity.getConstraint();
  const ConstraintType kind = constraint_type(constraint);
  if (kind == ConstraintType::AsSoonAsPossible) {
    return;
  }
  const std::optional<DateTime> when = constraint_date(constraint);
  if (format == MpxmlFormat::MsXml && when && !when->is_special()) {
    const bool startSkipped = kind == ConstraintType::StartNoEarlier && is_real_time(activity.actualStart()) &&
                              *when > activity.actualStart();
    const bool finishSkipped = kind == ConstraintType::FinishNoEarlier && is_real_time(activity.actualNext()) &&
                               *when > activity.actualNext();
    if (startSkipped || finishSkipped) {
      TVX_LOG_INFO("Activity '{}': its constraint lies after its actual dates and is not exported",
                   activity.getId());
      return;
    }
  }
  const auto code = static_cast<std::int32_t>(kind);
  task.constraint_type = code >= 0 && code <= 7 ? code : 0;
  if (!when || when->is_special()) {
    task.constraint_date = 0;
    return;
  }
  switch (kind) {
  case ConstraintType::MustStartOn:
  case ConstraintType::StartNoEarlier:
  case ConstraintType::StartNoLater:
    task.constraint_date = mppStartOfDay(*when);
    break;
  case ConstraintType::AsLateAsPossible:
  case ConstraintType::FinishNoEarlier:
  case ConstraintType::FinishNoLater:
  case ConstraintType::MustFinishOn:
    task.constraint_date = mpp_day_at(*when, 17);
    break;
  default:
    TVX_LOG_WARN("Invalid constraint type");
    task.constraint_date = mppStartOfDay(*when);
    break;
  }
}

} // namespace

void exportMppTask(const Activity& activity, const std::vector<Relationship>& predecessors,
                   const std::string& outlineNumber, CostToDateCalculation costKind, std::int32_t id,
                   const MppUidMap& uids, std::int32_t calendarUid, mpp::task& task, MpxmlFormat format,
                   const Storepoint& storepoint, const MppUidMap& resourceUids, MppCapacities& capacities,
                   MppAssignmentUids& assignmentUids) {
  const bool xml = format == MpxmlFormat::MsXml;
  resetMppTask(task);
  const auto own = uids.find(activity.getUuid());
  task.uid = own == uids.end() ? 0 : own->second;
  task.id = id;
  task.outline_number = outlineNumber;
  task.outline_level = static_cast<std::int32_t>(std::count(outlineNumber.begin(), outlineNumber.end(), '.')) + 1;
  task.extended_attributes.push_back(mpp::extended_attribute{1, mpp_id_field, activity.getId(), "0", 7});
  task.name = activity.getDescription();
  if (xml) {
    task.create_date = mppModelDate(activity.getCreationTime());
  }
  const ActivityType type = activity.getType();
  const int mode = mppMilestoneMode(type);
  const MppDates current = mppPeriodDates(activity.currentPeriod(), mode);
  task.start = current.start;
  task.finish = current.finish;
  task.milestone = type == ActivityType::StartMilestone || (xml && type == ActivityType::FinishMilestone);
  task.critical = activity.getTotalFloat().count <= 0;

  const bool started = activity.isStarted();
  const bool complete = activity.isComplete();
  const DatePeriod& earlyPeriod = complete ? activity.actualPeriod()
                                  : started ? activity.currentPeriod()
                                            : activity.earlyPeriod();
  const DatePeriod& latePeriod = complete ? activity.actualPeriod() : activity.latePeriod();
  const MppDates early = mppPeriodDates(earlyPeriod, mode);
  const MppDates late = mppPeriodDates(latePeriod, mode);
  task.early_start = early.start;
  task.early_finish = early.finish;
  task.late_start = late.start;
  task.late_finish = late.finish;

  const DateTime earlyNext = activity.earlyNext();
  if (is_real_time(earlyNext)) {
    task.free_slack = mppSpanDuration(activity.getFreeFloat(), earlyNext);
    task.total_slack = mppSpanDuration(activity.getTotalFloat(), earlyNext);
    if (xml) {
      // Microsoft Project XML holds slack in tenths of a minute.
      task.free_slack.seconds /= 6;
      task.total_slack.seconds /= 6;
    }
  }
  task.percent_complete = mpp_percent_complete(activity) * 100.0;
  task.physical_percent_complete = activity.getPhysicalPercentComplete().value * 100.0;
  task.cost = mppMoney(activity.getBudgetedCost().value);
  const MppDates actual = mppPeriodDates(activity.actualPeriod(), mode);
  task.actual_start = actual.start;
  task.actual_finish = actual.finish;
  // Milestones and flags take no time, whatever their stored actual
  // duration holds.
  if (started && !is_zero_duration_type(type)) {
    task.actual_duration = mppSpanDuration(activity.getActualDuration(), activity.actualStart());
  }
  if (started) {
    task.actual_cost = mppMoney(activity.getCostToDate(costKind).value);
  }
  task.remaining_duration = mppSpanDuration(activity.getRemainingDuration(), activity.currentStart());
  if (complete) {
    task.duration = task.actual_duration;
  } else if (started && !is_zero_duration_type(type)) {
    // A task's duration in Microsoft Project is what it takes in all: done
    // and still to do.
    task.duration = mpp::duration{false, task.actual_duration.seconds + task.remaining_duration.seconds, false};
  } else if (!is_zero_duration_type(type)) {
    task.duration = mppSpanDuration(activity.getOriginalDuration(), activity.currentStart());
  }
  task.remaining_cost = task.cost - task.actual_cost;
  mpp_export_constraint(activity, task, format);
  task.calendar_uid = calendarUid;
  task.notes = activity.getNotes();
  for (const Relationship& relationship : predecessors) {
    const Activity* predecessor = relationship.predecessor();
    const auto found = predecessor ? uids.find(predecessor->getUuid()) : uids.end();
    if (found == uids.end()) {
      continue;
    }
    task.predecessors.push_back(makeMppPredecessorLink(relationship, found->second, format));
  }
  exportMppAssignments(activity, task, storepoint, resourceUids, capacities, assignmentUids);
}

void exportMppAssignments(const Activity& activity, mpp::task& task, const Storepoint& storepoint,
                          const MppUidMap& resourceUids, MppCapacities& capacities, MppAssignmentUids& assignmentUids) {
  const ResourceLibrary& library = storepoint.resources();
  const Project* project = storepoint.getProject();
  for (const ResourceAssignment& held : library.assignmentsOfActivity(activity.getUuid())) {
    if (!held.resource) {
      continue;
    }
    const auto resourceUid = resourceUids.find(held.resource->uuid());
    if (resourceUid == resourceUids.end()) {
      TVX_LOG_WARN("Could not lookup resource uid for resource assignment");
      continue;
    }
    auto value = mpp::make_counted<mpp::assignment>();
    // The pair's remainder, probed on past numbers earlier assignments of
    // the file took (remainders of different pairs can meet): a reader keys
    // assignments by it.
    std::uint64_t uid = uuidPairModulo(activity.getUuid(), held.resource->uuid(), mpp_assignment_uid_space);
    for (std::uint32_t t = 1;
         assignmentUids.count(static_cast<std::int32_t>(uid)) != 0 && t <= 4 * mpp_assignment_uid_space; ++t) {
      uid = mppMixUid(uid, t, mpp_assignment_uid_space);
    }
    assignmentUids.insert(static_cast<std::int32_t>(uid));
    value->uid = static_cast<std::int32_t>(uid);
    value->task_uid = task.uid;
    value->resource_uid = resourceUid->second;
    double perBase = held.allocation;
    if (held.fixedType == ResourceAssignment::FixedType::Total) {
      const std::int32_t count = activity.getAtCompletionDuration().count;
      const ActivityType type = activity.getType();
      perBase = count == 0 || is_zero_duration_type(type) ? held.allocation : held.allocation / count;
    }
    auto known = capacities.find(held.resource.get());
    if (known == capacities.end()) {
      double maximum = held.resource->maximum();
      if (std::fabs(maximum) < 1e-8) {
        maximum = library.peakPerBaseAssignment(held.resource, storepoint);
      }
      known = capacities.emplace(held.resource.get(), maximum).first;
    }
    const double capacity = known->second;
    if (capacity == 0.0 || !std::isfinite(capacity)) {
      TVX_LOG_WARN("Resource '{}' has no capacity; its assignment to '{}' is exported with no units",
                   held.resource->name(), activity.getId());
      value->units = 0;
    } else {
      value->units = perBase / capacity;
    }
    value->percent_work_complete = mpp_percent_complete(activity) * 100.0;
    // The work and cost the assignment's units make, in the fields the
    // formats carry: without them a reader sees assignments of no work.
    const ResourceStatusing statusing = project ? project->resourceStatusing() : ResourceStatusing{};
    value->work = mppUnitsAsWork(*held.resource, held.totalUnits(activity, statusing));
    value->actual_work = mppUnitsAsWork(*held.resource, held.units(activity, statusing));
    value->remaining_work = mppUnitsAsWork(*held.resource, held.remainingUnits(activity, statusing));
    value->cost = mppMoney(held.totalCost(activity, statusing).value);
    value->actual_cost = mppMoney(held.cost(activity, statusing).value);
    value->remaining_cost = mppMoney(held.remainingCost(activity, statusing).value);
    task.assignments.emplace(value->uid, value);
  }
}

} // namespace tvx
