#pragma once

// XER activities import: the TASK rows of one project become activities of
// a storepoint.

#include "tvx/convert/xer/staging_database.hpp"
#include "tvx/convert/xer/xer_import_maps.hpp"
#include "tvx/convert/xer/xer_import_options.hpp"
#include "tvx/core/time/span.hpp"

#include <cstdint>
#include <string_view>

namespace tvx {

class SqliteDatabase;
class Storepoint;

// Builds one activity per TASK row of the project: ID (idPrefix and the task
// code, or a generated ID), uuid from the guid, calendar, type, early,
// actual, current and late dates, durations from hour counts, total float
// from the late finish, free float, physical percent, constraint, and the
// code values of its WBS path; with options.createComparisonUdfs 1 the
// file's early and late dates and floats also go into six "(Imported)"
// fields. Fills taskIdToUuid and uuidToTaskId. A finish whose time of day is
// at or before the first working hour of its day is the end of the previous
// working day; a start at or after the last working hour of its day is the
// next working day (working hours from workHours, the row calendar's
// pattern). Progress "Creating activities" from 0 to (n - 1) / n. False only
// when a TASK row cannot be read.
bool importActivities(Storepoint& storepoint, SqliteDatabase& database, const XerImportOptions& options,
                      std::int32_t projectId, std::string_view idPrefix, XerTaskIdToUuid& taskIdToUuid,
                      XerUuidToTaskId& uuidToTaskId, const XerWbsCodeValues& wbsCodeValues,
                      const XerWbsParents& wbsParents, const XerHoursPerDay& hoursPerDay,
                      const XerCalendarsById& calendarsById, const XerCalendarWorkHours& workHours,
                      const XerProgress& progress);

// The last instant of the day a finish stands for, as the comparison fields
// keep it: the last instant of the previous day when the finish lies on the
// reference's date before 09:00, else the last instant of its own day. A
// reference that is not a date never matches.
DateTime lastInstantOfFinishDay(DateTime reference, DateTime finish);

} // namespace tvx
