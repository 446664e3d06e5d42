#pragma once

// XER project data import: the PROJECT row and the project's root WBS node
// give the project's title and description and the storepoint's name,
// start date, data date and status mode.

#include "tvx/convert/xer/xer_import_context.hpp"

namespace tvx {

class Project;

// Title and description become the name of the project's root WBS node
// ("XER import" without one), and so does the storepoint's name unless
// another storepoint of the project has it (then "XER Import"). The start
// date is the planned start (else the last recalculation date, else today)
// at midnight; the data date the day of the last recalculation date (else
// today), the next day when its time is at or after the end of the working
// day under the default calendar's hours in the maps' workHours (17:00
// without them). The
// storepoint statuses on the current schedule. False when the PROJECT row
// cannot be read.
bool importProjectData(Project& project, const XerImportContext& context);

} // namespace tvx
