#pragma once

// Tasks of a Microsoft Project file model become activities; the XML
// outline and the MPX text fields become activity codes.

#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/convert/mpxml_import/mpp_import_state.hpp"

namespace mpp {
struct project_file;
}

namespace tvx {

class Project;

// In ascending unique ID, each task (XML: each task but the summary tasks)
// becomes an activity of the current storepoint with its calendar and the
// values of "Unique ID (Imported)" (and for XML "Row Number (Imported)"),
// and is entered in the task map. XML summary tasks give one code per
// outline level ("1", "2", ...) valued by their names, assigned to the
// activities below them; MPX gets a code per text field of the first six
// (values: their texts), and "Text1" and "Text2" are assigned. Reports
// "Tasks" once per task. False when the storepoint refused an activity.
// `tally`, when given, counts what was left out or renamed.
bool importMppTasks(Project* project, const mpp::project_file& file, MpxmlFormat format, MppTaskMap& taskMap,
                    MppTextFieldValues& textFields, MppStepReporter& report, MppImportTally* tally = nullptr);

} // namespace tvx
