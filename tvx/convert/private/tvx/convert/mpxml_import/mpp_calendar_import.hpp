#pragma once

// Calendars of a Microsoft Project file model become storepoint calendars
// with non-work rules.

#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/convert/mpxml_import/mpp_import_state.hpp"

namespace mpp {
struct project_file;
}

namespace tvx {

class Project;

// Each calendar of the file (in name order) gives a calendar of the current
// storepoint with weekly rules for its non-working week days (a day "as the
// base calendar" follows the base calendar chain) and rules for its
// non-working exceptions of types 1 to 6 and those of its base calendars;
// an exception whose dates cannot be built is logged and skipped. The
// calendar with the project calendar's UID becomes the default, else the
// first. Without calendars "7 Day" is added and made the default, and the
// result is false. When a task has an elapsed duration, "7 Day (Elapsed
// Duration Tasks)" is added. Reports "Calendars" once per file calendar.
bool importMppCalendars(Project* project, const mpp::project_file& file, MpxmlFormat format,
                        MppStepReporter& report);

} // namespace tvx
