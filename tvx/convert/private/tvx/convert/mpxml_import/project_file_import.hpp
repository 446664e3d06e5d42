#pragma once

// The conversion of a filled Microsoft Project file model into a project.

#include "tvx/convert/mpxml/mpxml_import.hpp"

namespace mpp {
struct project_file;
}

namespace tvx {

class Project;

// Converts the file model into the project's current storepoint, which has
// no calendars yet, and the project's first layout (currency): the steps
// "File Information", "Project Defaults" (days become the base unit),
// "Currency Information", "Date/Time Information", "Project Information",
// "Resource Fields", "Task Fields", one "Calendars" per calendar,
// "Resources", one "Tasks" per task, one "Relationships" per task and
// "Importing complete" at the total: 8 + calendars + 2 x tasks + the task
// text-field names. True when every step succeeded (false: no calendar in
// the file, or an activity refused). Exceptions of the conversion pass
// through.
bool importProjectFile(Project* project, const mpp::project_file& file, MpxmlFormat format,
                       const FileProgress& progress);

// The project's texts, the storepoint's name (the title when it has one),
// start and data date, and for XML the creation date. Always true.
bool importMppProjectInformation(Project* project, const mpp::project_file& file, MpxmlFormat format);

} // namespace tvx
