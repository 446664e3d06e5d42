#pragma once

// The lookup tables that carry XER ids from one table importer to the next.
// The import creates them empty, shares them among all projects of one file
// and drops them at its end.

#include "tvx/convert/xer/flat_id_map.hpp"
#include "tvx/convert/xer/xer_id_map.hpp"
#include "tvx/convert/xer/xer_kept_assignments.hpp"
#include "tvx/convert/xer/xer_kept_resource_assignments.hpp"
#include "tvx/convert/xer/xer_kept_tasks.hpp"
#include "tvx/convert/xer/xer_kept_user_values.hpp"
#include "tvx/convert/xer/xer_kept_wbs_nodes.hpp"
#include "tvx/convert/xer/xer_link_rows.hpp"
#include "tvx/convert/xer/xer_task_dates.hpp"
#include "tvx/convert/xer/xer_work_hours.hpp"
#include "tvx/core/utilities/uuid_words_hash.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tvx {

class Activity;
class Calendar;

// Integer ids hash to themselves; the map spreads them.
struct XerIdHash {
  std::size_t operator()(std::int32_t id) const { return static_cast<std::size_t>(static_cast<std::uint32_t>(id)); }
};

// task_id to the uuid of the activity built for it, and back: one entry per
// activity of the file, each read a few times (a uuid hashed by its two
// words, not byte by byte).
using XerTaskIdToUuid = FlatIdMap<std::int32_t, boost::uuids::uuid, XerIdHash>;
using XerUuidToTaskId = FlatIdMap<boost::uuids::uuid, std::int32_t, UuidWordsHash>;
// task_id to the activity built for it, as its storepoint holds it: the
// links of that storepoint find their ends here, not by uuid. The
// activities import writes it with taskIdToUuid; an id it lacks is looked
// up there.
using XerTaskIdToActivity = FlatIdMap<std::int32_t, Activity*, XerIdHash>;

// For rows that name tasks in no order (links, code assignments): a row
// some rows ahead of the one read starts loading its task's slot, a nearer
// one, whose slot is at hand by then, its task's activity. Each look-up
// would otherwise wait for memory twice. Changes nothing.
inline constexpr std::size_t xer_task_slots_ahead = 16;
inline constexpr std::size_t xer_task_activities_ahead = 8;
inline void prefetch_task_activity(const XerTaskIdToActivity& built, std::int32_t taskId) {
  if (Activity* const* activity = built.find(taskId)) {
    __builtin_prefetch(*activity);
  }
}

// wbs_id to the (activity code name, value name) that stands for the node.
using XerWbsCodeValues = XerIdMap<std::pair<std::string, std::string>, XerIdHash>;
// wbs_id to the places, in the storepoint's code list and in that code's
// value list, of the (code, value) its names stood for when the WBS import
// found or made them. The activities import takes the code and value there
// while they bear those names (code names are unique in a storepoint, value
// names in a code), else looks the names up.
struct XerCodeValuePlace {
  std::uint32_t code = 0;
  std::uint32_t value = 0;
};
using XerWbsCodeValuePlaces = FlatIdMap<std::int32_t, XerCodeValuePlace, XerIdHash>;
// wbs_id to its parent's wbs_id; a project node (a root) to itself. The
// ancestry stays implicit, so a deep WBS costs one entry a node.
using XerWbsParents = FlatIdMap<std::int32_t, std::int32_t, XerIdHash>;

// The ancestors of the node, nearest first: the chain of parents up to the
// root. Empty for a root or a node the map lacks.
inline std::vector<std::int32_t> wbs_ancestors(const XerWbsParents& parents, std::int32_t node) {
  std::vector<std::int32_t> ancestors;
  // The chain has no loop (each node has one parent, set when the walk first
  // reached it); the bound only keeps a hand-made map from looping forever.
  for (const std::int32_t* up = parents.find(node); up && *up != node && ancestors.size() < parents.size();
       up = parents.find(node)) {
    node = *up;
    ancestors.push_back(node);
  }
  return ancestors;
}

// clndr_id to the calendar built for it (owned by the storepoint).
using XerCalendarsById = std::unordered_map<std::int32_t, Calendar*>;
// Calendar to its hours per working day.
using XerHoursPerDay = std::unordered_map<const Calendar*, double>;
// Calendar to the working hours of its weekly pattern.
using XerCalendarWorkHours = std::unordered_map<const Calendar*, XerWorkHours>;

// actv_code_id to the (code, value) uuids it became, so that later projects
// of a combined import can assign global code values made by an earlier one.
using XerCodeValuesById = std::unordered_map<std::int32_t, std::pair<boost::uuids::uuid, boost::uuids::uuid>>;

// All of them, as one import carries them.
struct XerImportMaps {
  XerTaskIdToUuid taskIdToUuid;
  XerUuidToTaskId uuidToTaskId;
  XerTaskIdToActivity taskIdToActivity;
  XerWbsCodeValues wbsCodeValues;
  XerWbsCodeValuePlaces wbsCodeValuePlaces;
  XerWbsParents wbsParents;
  XerCalendarsById calendarsById;
  XerHoursPerDay hoursPerDay;
  XerCalendarWorkHours workHours;
  XerCodeValuesById codeValuesById;
  // The TASK dates the check of the staged rows read.
  XerTaskDates taskDates;
  // The TASKPRED rows staging kept out of the database, when it did.
  std::optional<XerKeptLinks> keptLinks;
  // The TASKACTV rows staging kept out of the database, when it did.
  std::optional<XerKeptAssignments> keptAssignments;
  // The TASKRSRC rows staging kept out of the database, when it did.
  std::optional<XerKeptResourceAssignments> keptResourceAssignments;
  // The UDFVALUE rows staging kept out of the database, when it did.
  std::optional<XerKeptUserValues> keptUserValues;
  // The PROJWBS rows staging kept out of the database, when it did.
  std::optional<XerKeptWbsNodes> keptWbsNodes;
  // The TASK rows staging kept and the database serves as the table, when
  // it does: the activities import reads them in place. Null once freed.
  const XerKeptTasks* keptTasks = nullptr;
  // Whether the activities being imported are the last to read TASK: kept
  // rows served as the table are freed once they are read.
  bool lastTaskRead = false;
};

// Hours per day when no calendar tells.
inline constexpr double xer_default_hours_per_day = 8.0;

} // namespace tvx
