#pragma once

// XER activities import: the TASK rows of one project become activities of
// a storepoint.

#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/convert/xer/xer_import_options.hpp"
#include "tvx/core/time/span.hpp"

namespace tvx {

// Builds one activity per TASK row of the context's project: ID (the id
// prefix and the task code, or a generated ID), uuid from the guid, calendar,
// type, early, actual, current and late dates, durations from hour counts,
// total float from the late finish, free float, physical percent, constraint,
// and the code values of its WBS path; with options.createComparisonUdfs 1
// the file's early and late dates and floats also go into six "(Imported)"
// fields. Fills the maps' taskIdToUuid and uuidToTaskId. A finish whose time
// of day is at or before the first working hour of its day is the end of the
// previous working day; a start at or after the last working hour of its day
// is the next working day (working hours from the maps' workHours, the row
// calendar's pattern). Progress "Creating activities" from 0 to (n - 1) / n.
// False only when a TASK row cannot be read.
bool importActivities(const XerImportContext& context, const FileProgress& progress);

// The same with every row read by a step of its own, as importActivities
// reads the rows after a scan of them stops early; for the tests that
// compare the two reads.
bool importActivitiesRowByRow(const XerImportContext& context, const FileProgress& progress);

// The last instant of the day a finish stands for, as the comparison fields
// keep it: the last instant of the previous day when the finish lies on the
// reference's date before 09:00, else the last instant of its own day. A
// reference that is not a date never matches.
DateTime lastInstantOfFinishDay(DateTime reference, DateTime finish);

} // namespace tvx
