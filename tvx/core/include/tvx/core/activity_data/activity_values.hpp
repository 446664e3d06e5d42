#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/resource_assignment_data_target.hpp"
#include "tvx/core/calendar/ordinal.hpp"
#include "tvx/core/resource/resource_statusing.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace tvx {

class Activity;
class ActivityAssignmentsMemo;
class Calendar;
class CostAccount;
class Project;
class Resource;
class Storepoint;
struct ResourceAssignment;

// The values of the activity fields that are computed rather than stored.
// Each reads the activity (and its storepoint, calendar and resource
// library) and never changes anything; an empty result means the field does
// not apply to the activity. None of them logs.

// ---- Remaining and completed work ----

// A memo (below), when given, keeps the working time it has counted.
class CalendarMemo;

// Unstarted: the current start; complete: none; in progress: the current
// next moved back by the remaining duration in working time.
std::optional<DateTime> remaining_current_start(const Activity& activity, CalendarMemo* memo = nullptr);
// The early (late) next moved back by the remaining duration in working time;
// none when that next is special or the activity is complete.
std::optional<DateTime> remaining_early_start(const Activity& activity, CalendarMemo* memo = nullptr);
std::optional<DateTime> remaining_late_start(const Activity& activity, CalendarMemo* memo = nullptr);
// The instant after the work done: unstarted none; complete the actual
// next; in progress the end of the actual duration's last working unit
// counted from the actual start. The finish is the instant before.
std::optional<DateTime> completed_next(const Activity& activity);
std::optional<DateTime> completed_finish(const Activity& activity);

// The early and late periods both have real starts and nexts.
bool is_scheduled(const Activity& activity);

// ---- Ordinals ----
//
// Counted in the storepoint's base unit from the storepoint's start date: a
// start in the first unit is 1, one in the unit before -1 (no start is 0);
// a finish is the ordinal of its next minus one. Working ordinals count
// working units of the activity's calendar: a start w units in is w + 1
// (w when negative); a finish whose next is w units in is w (w - 1 when w
// is below 1). A special date has no ordinal; so has an activity without a
// storepoint.


std::optional<Ordinal> start_calendar_ordinal(const Activity& activity, DateTime start, CalendarMemo* memo = nullptr);
std::optional<Ordinal> finish_calendar_ordinal(const Activity& activity, DateTime next, CalendarMemo* memo = nullptr);
std::optional<WorkingOrdinal> start_working_ordinal(const Activity& activity, DateTime start,
                                                    CalendarMemo* memo = nullptr);
std::optional<WorkingOrdinal> finish_working_ordinal(const Activity& activity, DateTime next,
                                                     CalendarMemo* memo = nullptr);

// The calendar arithmetic of the values above for one revision of one
// storepoint (its change count, which its start date, base unit and held
// calendars move on): the units from its start date to instants, of
// calendar time or of a calendar's working time, and instants moved back by
// working time. Columns of these values ask the same few questions of the
// same calendars over and over; the answers are those computed without the
// memo. Another storepoint or revision empties it. Not locked: one user at
// a time, as one export.
class CalendarMemo {
public:
  CalendarMemo();

  // The units from the storepoint's real start date to the real instant in
  // its base unit: of working time of the calendar, or of calendar time
  // without one.
  std::int32_t unitsFromStart(const Storepoint& storepoint, const Calendar* calendar, DateTime time);
  // Calendar::addWorkingTime of the storepoint's calendar.
  DateTime addWorkingTime(const Storepoint& storepoint, const Calendar& calendar, DateTime time, BaseSpan span);

private:
  struct Units {
    const Calendar* calendar = nullptr;
    std::int64_t ticks = std::numeric_limits<std::int64_t>::min();
    std::int32_t units = 0;
  };
  struct Moved {
    const Calendar* calendar = nullptr;
    std::int64_t ticks = std::numeric_limits<std::int64_t>::min();
    BaseSpan span;
    DateTime result;
  };

  void follow(const Storepoint& storepoint);

  const Storepoint* storepoint_ = nullptr;
  std::uint32_t changes_ = 0;
  // Direct-mapped by calendar and question.
  std::vector<Units> units_;
  std::vector<Moved> moved_;
};

// ---- Costs and cost account ----

// The cost to date under the cost-to-date setting of the project that owns
// the activity's storepoint; none without such a project.
std::optional<currency_t> cost_to_date(const Activity& activity);
// The budget minus that cost to date; none without the project.
std::optional<currency_t> cost_to_complete(const Activity& activity);

// The account of the activity's cost-account UUID in its storepoint's tree
// (the root, else the first match depth first). Null when none matches or
// the activity has no storepoint.
const CostAccount* activity_cost_account(const Activity& activity);

// ---- Resources ----

// The resources of the activity's assignments (any type), one per
// assignment, in the order the assignments were added. Empty without a
// storepoint. The assignments come through the memo when there is one.
std::vector<std::shared_ptr<Resource>> activity_resources(const Activity& activity,
                                                          ActivityAssignmentsMemo* assignments);

// One field of one assignment of the activity: units (double), accrual,
// costs (currency), accrual dates. The fields that depend on the resource
// statusing (daily units and cost, actual and remaining units and costs)
// take it from the project and give none without one. None for a field out
// of range, an accrual value out of range (for the accrual dates) and an
// assignment without a resource.
std::optional<ActivityData> resource_assignment_value(const ResourceAssignment& assignment,
                                                      const Activity& activity,
                                                      ResourceAssignmentDataTarget field, const Project* project);

// A field summed over the activity's assignments of labor resources, in
// order: units from 0.0, costs exactly. None when the activity has no labor
// assignment, and for fields that depend on the statusing without a project.
// Only the unit and cost fields (2 to 9) are totals. The assignments come
// through the memo when there is one.
std::optional<ActivityData> labor_resources_total(const Activity& activity, ResourceAssignmentDataTarget field,
                                                  const Project* project, ActivityAssignmentsMemo* assignments);

} // namespace tvx
