#pragma once

// XER calendars import: CALENDAR rows become calendars of a storepoint.

#include "tvx/convert/xer/xer_import_context.hpp"

namespace tvx {

// Replaces the storepoint's calendars with every base calendar, then every
// project calendar, of the staged file (resource calendars are left out),
// built as whole-day non-work rules, and makes one of them the default
// (the one the file flags, else the one most tasks use, else the first,
// else a new "7 Day" calendar). Fills the maps' calendarsById (clndr_id to the
// calendar), hoursPerDay (the hours of one working day: those of the
// calendar's work pattern when every working weekday has the same, else
// day_hr_cnt, else 8) and workHours (the pattern's working hours per
// weekday). Entries for calendars of other storepoints are dropped from
// calendarsById; entries for calendars this call removes are dropped from
// all three. The queries have no project filter (the context's project is
// not read): run it once per storepoint. False when a calendar row cannot be read.
bool importCalendars(const XerImportContext& context);

} // namespace tvx
