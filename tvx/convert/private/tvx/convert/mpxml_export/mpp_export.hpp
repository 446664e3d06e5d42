#pragma once

// The steps of the Microsoft Project export: the file model filled from a
// project for one format at a time. Dates are whole seconds from 1970 on the
// project's own clock; money is in ten-thousandths.

#include "tvx/convert/mpp/duration.hpp"
#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/gantt_rows.hpp"
#include "tvx/core/time/span.hpp"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mpp {
struct predecessor_link;
struct project_file;
struct task;
} // namespace mpp

namespace tvx {

class Activity;
class GanttLayout;
class Project;
class Relationship;
class Storepoint;

class Resource;

using MppUidMap = std::unordered_map<boost::uuids::uuid, std::int32_t, boost::hash<boost::uuids::uuid>>;
// The capacity of each resource once found: its maximum, else the peak of
// its assignments per base unit.
using MppCapacities = std::unordered_map<const Resource*, double>;
// The assignments' unique IDs the export has given so far, file-wide.
using MppAssignmentUids = std::unordered_set<std::int32_t>;

// The model's defaults and the MPX columns of the export.
void setMppDefaults(mpp::project_file& model);
// Fills the model from the storepoint the layout shows; false (logged) when
// there is none or the unique IDs run out.
bool exportProjectFile(Project& project, GanttLayout& layout, mpp::project_file& model, MpxmlFormat format);
void exportMppHeader(const Project& project, const Storepoint& storepoint, mpp::project_file& model,
                     MpxmlFormat format);
bool addMppIdAttribute(mpp::project_file& model);

// Calendars (the default calendar's UID into the project) and resources.
bool exportMppCalendars(const Storepoint& storepoint, mpp::project_file& model);
bool exportMppResources(const Storepoint& storepoint, mpp::project_file& model, MppUidMap& resourceUids);

// The tasks in the layout's rows, under the project summary task 0.
bool populateMppTasks(Project& project, GanttLayout& layout, mpp::project_file& model, MpxmlFormat format,
                      const MppUidMap& resourceUids);

// Unique IDs: the UID per row (0 for an activity without one) and per
// activity. Empty lists and `exhausted` set when the numbers ran out.
struct MppTaskUids {
  std::vector<std::int32_t> rows;
  MppUidMap activities;
  bool exhausted = false;
};
MppTaskUids assignMppTaskUids(const Storepoint& storepoint, const std::vector<GanttRow>& rows);

// The UUID as a 128-bit number (first eight bytes little-endian, times 2^64,
// plus the last eight little-endian) modulo n; the pair's sum modulo n.
std::uint64_t uuidModulo(const boost::uuids::uuid& uuid, std::uint64_t n);
std::uint64_t uuidPairModulo(const boost::uuids::uuid& u, const boost::uuids::uuid& v, std::uint64_t n);
// One probe after a taken number h, with the probe counter t, modulo n.
std::uint64_t mppMixUid(std::uint64_t h, std::uint32_t t, std::uint64_t n);

// One activity's task.
void resetMppTask(mpp::task& task);
void exportMppTask(const Activity& activity, const std::vector<Relationship>& predecessors,
                   const std::string& outlineNumber, CostToDateCalculation costKind, std::int32_t id,
                   const MppUidMap& uids, std::int32_t calendarUid, mpp::task& task, MpxmlFormat format,
                   const Storepoint& storepoint, const MppUidMap& resourceUids, MppCapacities& capacities,
                   MppAssignmentUids& assignmentUids);
mpp::predecessor_link makeMppPredecessorLink(const Relationship& relationship, std::int32_t predecessorUid,
                                             MpxmlFormat format);
void exportMppAssignments(const Activity& activity, mpp::task& task, const Storepoint& storepoint,
                          const MppUidMap& resourceUids, MppCapacities& capacities, MppAssignmentUids& assignmentUids);

// The value conversions.
mpp::date mppModelDate(DateTime time);
mpp::date mppStartOfDay(DateTime time);
// 1 start milestones and flags, 2 finish milestones and flags, else 0.
int mppMilestoneMode(ActivityType type);
struct MppDates {
  mpp::date start = 0;
  mpp::date finish = 0;
};
MppDates mppPeriodDates(const DatePeriod& period, int mode);
// Whole days from one instant to the other as 8-hour days.
mpp::duration mppDaysAsDuration(DateTime from, DateTime to);
// The span from the instant, as whole 8-hour days; a span in hours, minutes
// or seconds as that much work, whatever the instant.
mpp::duration mppSpanDuration(BaseSpan span, DateTime from);
// A resource's units as work: each unit is the resource's monetary units
// per base of its monetary base unit, so that the work times the rate the
// export writes is the assignment's cost. None when out of range.
mpp::duration mppUnitsAsWork(const Resource& resource, double units);
// Thousandths as ten-thousandths.
mpp::currency mppMoney(std::int64_t thousandths);

} // namespace tvx
