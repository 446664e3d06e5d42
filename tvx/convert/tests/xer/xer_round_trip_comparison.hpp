/*
 * Compares a storepoint with the one read back after a round trip and gathers the differences as
 * text, going on after each one so that a single run shows them together. The helpers first bring
 * both sides to a common form (days without times, planned units as totals, WBS nodes as paths),
 * because the two may hold the same schedule in different ways. compare_round_trip then matches
 * objects by activity ID or by name and compares those forms.
 */
#pragma once

// What an XER export followed by an XER import must give back, compared
// field by field: every difference as "<what>: <detail>".
//
// XER cannot carry, and so is not compared: layouts, filters, user fields,
// notes, cost accounts (other than the lump sum), the calendars' rules
// outside the exported window, the codes' colours and field values.

#include "tvx/convert/xer/code_short_names.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tvx::testing {

// An empty list means that nothing compared was different. A message begins with its subject and,
// for activity fields, the field's name before the ID, so count("activity total float:") counts
// that one field over the activities.
struct RoundTripDifferences {
  std::vector<std::string> items;

  // The format string is checked against the argument types when compiling, so it has to be a
  // constant, not a text built at run time.
  template <typename... Args>
  void add(fmt::format_string<Args...> format, Args&&... args) {
    items.push_back(fmt::format(format, std::forward<Args>(args)...));
  }
  // The differences whose text starts with the prefix.
  std::size_t count(std::string_view prefix) const {
    return static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(), [&](const std::string& item) { return item.starts_with(prefix); }));
  }
};

// A special value such as not_a_date_time has no calendar day to print and becomes "none". The
// time of day is dropped, so 08:00 and 17:00 of one day compare equal.
inline std::string round_trip_day(DateTime t) {
  return t.is_special() ? std::string("none") : boost::gregorian::to_iso_extended_string(t.date());
}

// Flags are expected to come back as tasks. The comparison applies this to the type before the
// export and takes the type after the import as it is, so a flag that came back as a flag would be
// reported.
inline ActivityType round_trip_type(ActivityType type) {
  return type == ActivityType::StartFlag || type == ActivityType::FinishFlag ? ActivityType::Task : type;
}

inline std::string round_trip_calendar(const Activity& activity) {
  const Calendar* calendar = activity.getCalendar();
  return calendar ? calendar->name() : std::string();
}

// The value names of an activity's codes by code name, split into "WBS
// Level" codes and the others.
inline std::map<std::string, std::string> round_trip_codes(const Storepoint& storepoint, const Activity& activity,
                                                           bool wbsLevels) {
  // Keyed by code name, not by uuid, so that the maps of two storepoints can be compared even
  // where their codes have different uuids.
  std::map<std::string, std::string> values;
  for (const auto& [codeUuid, valueUuid] : storepoint.getAssignedCodes(activity.getUuid())) {
    const ActivityCode* code = storepoint.findActivityCode(codeUuid);
    // Skips an assignment whose code the storepoint doesn't hold, and a code of the group that
    // wasn't asked for.
    if (!code || code->name().starts_with("WBS Level ") != wbsLevels) {
      continue;
    }
    const ActivityCodeValue* value = code->getValue(valueUuid);
    values[code->name()] = value ? (valueUuid == code->noneUuid() ? std::string("<none>") : value->name()) : "?";
  }
  return values;
}

// Total units of an assignment, comparable whichever way it is held. A Base allocation counts per
// unit of the original duration, so 8 over a duration of 5 gives 40, and an activity of a
// zero-duration type gives 0. Otherwise the allocation already is the total.
inline double round_trip_planned_units(const ResourceAssignment& assignment, const Activity& activity) {
  if (assignment.fixedType == ResourceAssignment::FixedType::Base) {
    return assignment.allocation *
           (is_zero_duration_type(activity.getType()) ? 0 : activity.getOriginalDuration().count);
  }
  return assignment.allocation;
}

// The non-working days of the calendar within [first, last].
inline std::set<long> round_trip_non_work(const Calendar& calendar, Date first, Date last) {
  // Holds day numbers, so two calendars compare equal when the same days are off, however their
  // rules express it. Both ends are included; a first day after the last gives an empty set.
  std::set<long> days;
  for (Date d = first; d <= last; d += boost::gregorian::days(1)) {
    const DateTime start(d);
    // The range ends a microsecond before the next midnight, so that the following day has no part
    // in the answer.
    if (calendar.isNonWorking(start, start + boost::posix_time::hours(24) - boost::posix_time::microseconds(1),
                              BaseUnit::Days)) {
      days.insert(d.day_number());
    }
  }
  return days;
}

// With `finishedFloat` false, the total float of finished activities is not
// compared: XER carries no float of a finished activity, the import reads
// it from the late finish, and a schedule counts it otherwise.
// The paths of value names ("Main/Civils/Drains") of the storepoint's WBS
// outline, each once, in the outline's order.
inline std::vector<std::string> round_trip_wbs_paths(const Storepoint& storepoint) {
  // Outline nodes refer to code values by uuid; this finds their names without searching the codes
  // again for each node.
  std::map<boost::uuids::uuid, std::string> names;
  for (const ActivityCode& code : storepoint.activityCodes()) {
    for (const ActivityCodeValue& value : code.values()) {
      names.emplace(value.uuid(), value.name());
    }
  }
  const auto& nodes = storepoint.wbsOutline().nodes();
  std::vector<std::string> paths(nodes.size());
  std::vector<std::string> listed;
  std::set<std::string> seen;
  for (std::size_t at = 0; at < nodes.size(); ++at) {
    const auto name = names.find(nodes[at].value);
    // Builds on the parent's finished path, so a parent has to stand before its children in the
    // nodes. With "Main" at 0 and "Civils" under it at 1, the second path becomes "Main/Civils". A
    // node whose value has no name shows as "?".
    paths[at] = (nodes[at].parent == WbsOutline::no_parent ? std::string() : paths[nodes[at].parent] + "/") +
                (name == names.end() ? std::string("?") : name->second);
    // Two nodes that spell the same path are listed once, at the place of the first, so an outline
    // with siblings of one name equals an outline where they are merged.
    if (seen.insert(paths[at]).second) {
      listed.push_back(paths[at]);
    }
  }
  return listed;
}

// The title is passed in because the side before the export is a bare storepoint, while the side
// after it comes with its project. Neither side is changed, and an empty result means that they
// agree.
inline RoundTripDifferences compare_round_trip(const Storepoint& before, const Project& afterProject,
                                               const Storepoint& after, const std::string& title,
                                               bool finishedFloat = true) {
  RoundTripDifferences d;
  if (afterProject.title() != title) {
    d.add("title: '{}' came back as '{}'", title, afterProject.title());
  }
  if (round_trip_day(before.getStartDate()) != round_trip_day(after.getStartDate())) {
    d.add("start date: {} came back as {}", round_trip_day(before.getStartDate()),
          round_trip_day(after.getStartDate()));
  }
  if (round_trip_day(before.getDataDate()) != round_trip_day(after.getDataDate())) {
    d.add("data date: {} came back as {}", round_trip_day(before.getDataDate()), round_trip_day(after.getDataDate()));
  }

  // Calendars: names, default, non-working days over the project's span
  // (at most three years of it).
  std::vector<std::string> namesBefore;
  std::vector<std::string> namesAfter;
  for (const auto& c : before.calendars()) {
    namesBefore.push_back(c->name());
  }
  for (const auto& c : after.calendars()) {
    namesAfter.push_back(c->name());
  }
  // The import lists calendars by identifier, the default first.
  std::sort(namesBefore.begin(), namesBefore.end());
  std::sort(namesAfter.begin(), namesAfter.end());
  // Sorted vectors, not sets: the order of the calendars doesn't matter, but two calendars of one
  // name coming back as one is a difference.
  if (namesBefore != namesAfter) {
    d.add("calendar names: {} came back as {}", fmt::join(namesBefore, ", "), fmt::join(namesAfter, ", "));
  }
  const auto defaultName = [](const Storepoint& s) {
    return s.getDefaultCalendar() ? s.getDefaultCalendar()->name() : std::string();
  };
  if (defaultName(before) != defaultName(after)) {
    d.add("default calendar: '{}' came back as '{}'", defaultName(before), defaultName(after));
  }
  const DateTime start = before.projectStart();
  const DateTime finish = before.projectFinish();
  // Without two real dates in order there is no span to walk, and the day-by-day check is left
  // out.
  if (!start.is_special() && !finish.is_special() && start <= finish) {
    const Date first = start.date();
    // 3 * 366 is 1098 days, enough for three years with a leap day among them. The limit keeps the
    // walk short, since it visits each day for both calendars.
    const Date last = std::min(finish.date(), first + boost::gregorian::days(3 * 366));
    for (const auto& c : before.calendars()) {
      const Calendar* other = after.getCalendar(c->name());
      // A calendar that is missing afterwards is passed over here, as the name lists above have
      // already reported it.
      if (other && round_trip_non_work(*c, first, last) != round_trip_non_work(*other, first, last)) {
        d.add("calendar non-working days: '{}' differs", c->name());
      }
    }
  }

  // Activities by ID.
  for (const auto& a : before.activities()) {
    const Activity* b = after.findActivityById(a->getId());
    if (!b) {
      d.add("activity: {} is missing", a->getId());
      continue;
    }
    const std::string& id = a->getId();
    // Compares with == and prints with fmt, so both values need a type that fmt can format. That
    // is why uuids are passed as strings and enumerations as integers.
    const auto field = [&](std::string_view what, const auto& x, const auto& y) {
      if (!(x == y)) {
        d.add("activity {}: {} {} came back as {}", what, id, fmt::format("{}", x), fmt::format("{}", y));
      }
    };
    field("uuid", boost::uuids::to_string(a->getUuid()), boost::uuids::to_string(b->getUuid()));
    field("description", a->getDescription(), b->getDescription());
    field("type", static_cast<int>(round_trip_type(a->getType())), static_cast<int>(b->getType()));
    field("calendar", round_trip_calendar(*a), round_trip_calendar(*b));
    if (!is_zero_duration_type(a->getType())) {
      field("original duration", a->getOriginalDuration().count, b->getOriginalDuration().count);
      // A finished activity counts as having nothing left, whatever remaining duration either side
      // still stores for it.
      field("remaining duration", a->isFinished() ? 0 : a->getRemainingDuration().count,
            b->isFinished() ? 0 : b->getRemainingDuration().count);
    }
    // An activity not started gives "none", so progress lost or gained on the way shows up as a
    // date against "none".
    field("actual start", a->isStarted() ? round_trip_day(a->actualStart()) : "none",
          b->isStarted() ? round_trip_day(b->actualStart()) : "none");
    field("actual finish", a->isFinished() ? round_trip_day(a->actualFinish()) : "none",
          b->isFinished() ? round_trip_day(b->actualFinish()) : "none");
    field("current start", round_trip_day(a->currentStart()), round_trip_day(b->currentStart()));
    field("current finish", round_trip_day(a->currentFinish()), round_trip_day(b->currentFinish()));
    // Early and late dates and the total float, finished or not; XER has
    // no free float of a finished activity.
    field("early start", round_trip_day(a->earlyStart()), round_trip_day(b->earlyStart()));
    field("early finish", round_trip_day(a->earlyFinish()), round_trip_day(b->earlyFinish()));
    field("late start", round_trip_day(a->lateStart()), round_trip_day(b->lateStart()));
    field("late finish", round_trip_day(a->lateFinish()), round_trip_day(b->lateFinish()));
    // Hammocks are left out of both float checks, and free float is compared just for unfinished
    // activities.
    if (a->getType() != ActivityType::Hammock && (finishedFloat || !a->isFinished())) {
      field("total float", a->getTotalFloat().count, b->getTotalFloat().count);
      if (!a->isFinished()) {
        field("free float", a->getFreeFloat().count, b->getFreeFloat().count);
      }
    }
    // Rounds to hundredths of a percent, the precision of a percentage with two decimals: 0.33333
    // becomes 3333 and then 33.33. Without this, digits that the file doesn't hold would count as
    // differences.
    field("physical percent", std::round(a->getPhysicalPercentComplete().value * 10000) / 100,
          std::round(b->getPhysicalPercentComplete().value * 10000) / 100);
    field("constraint", static_cast<int>(constraint_type(a->getConstraint())),
          static_cast<int>(constraint_type(b->getConstraint())));
    // A constraint without a date yields an empty optional, which is compared as "none". The check
    // of the constraint type above tells such constraints apart.
    const auto ca = constraint_date(a->getConstraint());
    const auto cb = constraint_date(b->getConstraint());
    field("constraint day", ca ? round_trip_day(*ca) : "none", cb ? round_trip_day(*cb) : "none");
    const auto wa = round_trip_codes(before, *a, true);
    const auto wb = round_trip_codes(after, *b, true);
    if (wa != wb) {
      std::vector<std::string> x;
      std::vector<std::string> y;
      for (const auto& [code, value] : wa) {
        x.push_back(code + "=" + value);
      }
      for (const auto& [code, value] : wb) {
        y.push_back(code + "=" + value);
      }
      d.add("activity wbs codes: {} [{}] came back as [{}]", id, fmt::join(x, ", "), fmt::join(y, ", "));
    }
    if (round_trip_codes(before, *a, false) != round_trip_codes(after, *b, false)) {
      d.add("activity codes: {} differ", id);
    }
  }

  // Codes other than "WBS Level": value names and short names.
  for (const ActivityCode& code : before.activityCodes()) {
    if (code.name().starts_with("WBS Level ")) {
      continue;
    }
    // A code without a name is looked up under a single space, the name it is expected to come
    // back with.
    const ActivityCode* other = after.getActivityCodeByName(code.name().empty() ? " " : code.name());
    if (!other) {
      d.add("code: '{}' is missing", code.name());
      continue;
    }
    for (const ActivityCodeValue& value : code.values()) {
      const ActivityCodeValue* back = other->findValue(value.name());
      if (!back) {
        d.add("code value: '{}' of '{}' is missing", value.name(), code.name());
        continue;
      }
      // Each short name is worked out within its own storepoint and code, so the two results can
      // be compared without the uuids having to match.
      const std::string shortBefore = xer::code_value_short_name(before, code, value);
      const std::string shortAfter = xer::code_value_short_name(after, *other, *back);
      if (shortBefore != shortAfter) {
        d.add("code short name: '{}' of '{}' was '{}', came back as '{}'", value.name(), code.name(), shortBefore,
              shortAfter);
      }
    }
  }

  // Relationships by their ends' IDs and type, with the lag in days.
  const auto links = [](const Storepoint& s) {
    // Links become texts because the activities of the two storepoints are different objects; IDs,
    // type and lag are what they can have in common.
    std::multiset<std::string> set;
    for (const Relationship& r : s.getRelationships()) {
      const BaseSpan lag = r.lag();
      // A lag in hours is divided by eight, so 16 hours equals a lag of 2 days. Other units keep
      // their count as it is.
      const double lagDays = lag.unit == BaseUnit::Hours ? lag.count / 8.0 : static_cast<double>(lag.count);
      set.insert(fmt::format("{} -> {} {} {}", r.predecessor()->getId(), r.successor()->getId(),
                             static_cast<int>(r.type()), lagDays));
    }
    return set;
  };
  const auto la = links(before);
  const auto lb = links(after);
  for (const std::string& link : la) {
    if (!lb.contains(link)) {
      d.add("relationship: {} did not come back", link);
    }
  }
  // A link whose lag or type changed is reported twice: as one that did not come back, and here as
  // a new one.
  for (const std::string& link : lb) {
    if (!la.contains(link)) {
      d.add("relationship: {} is new", link);
    }
  }

  // Resources by name; assignments by activity and resource name.
  for (const auto& resource : before.resources().resources()) {
    const auto back = after.resources().getResourceByName(resource->name(), true);
    if (!back) {
      d.add("resource: '{}' is missing", resource->name());
      continue;
    }
    // The maximum is a double that went through text, so it is compared within a small tolerance
    // and not for equality.
    if (back->type() != resource->type() || std::fabs(back->maximum() - resource->maximum()) > 1e-6) {
      d.add("resource: '{}' type or maximum differs", resource->name());
    }
  }
  const auto assignments = [](const Storepoint& s) {
    std::multiset<std::string> set;
    for (const ResourceAssignment& a : s.resources().assignmentsByResource()) {
      const Activity* activity = s.findActivity(a.activity);
      // An assignment needs both its activity and its resource to be named here; one that lacks
      // either is left out.
      if (activity && a.resource) {
        // Four decimals absorb the rounding of units on the way: 40.00001 and 40 both read
        // 40.0000.
        set.insert(
            fmt::format("{} {} {:.4f}", activity->getId(), a.resource->name(), round_trip_planned_units(a, *activity)));
      }
    }
    return set;
  };
  const auto aa = assignments(before);
  const auto ab = assignments(after);
  for (const std::string& a : aa) {
    if (!ab.contains(a)) {
      d.add("assignment: {} did not come back", a);
    }
  }
  // The WBS a file came with, nodes without activities too.
  if (!before.wbsOutline().empty()) {
    const std::vector<std::string> pathsBefore = round_trip_wbs_paths(before);
    const std::vector<std::string> pathsAfter = round_trip_wbs_paths(after);
    if (pathsBefore != pathsAfter) {
      // With both ends given, mismatch stops where the shorter list runs out, so either iterator
      // may be at its end and must not be read there. Paths {A, A/B} coming back as {A} are
      // reported as 2 and 1 nodes, first apart at 'A/B' and ''.
      const auto [first, second] = std::mismatch(pathsBefore.begin(), pathsBefore.end(), pathsAfter.begin(), pathsAfter.end());
      d.add("wbs: {} nodes came back as {}, first apart: '{}' and '{}'", pathsBefore.size(), pathsAfter.size(),
            first == pathsBefore.end() ? std::string() : *first, second == pathsAfter.end() ? std::string() : *second);
    }
  }
  return d;
}

} // namespace tvx::testing
