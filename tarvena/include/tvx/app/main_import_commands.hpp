#pragma once

// The main frame's side of the import commands (project_imports.hpp): the
// toolkit's dialogs and progress displays behind ImportPrompts, and the
// opening of an imported project as a new, unsaved document.

#include "tvx/app/project_imports.hpp"

class wxDocManager;
class wxWindow;

namespace tvx::app {

// The prompts of the imports started from `parent` (the main frame): the
// open dialog, the "Import CSV" dialog, the progress displays (the XER
// import dialog for XER, which also asks about the file's projects, the
// program's progress window for the others), the error box, and the new
// document opened through `documents`.
ImportPrompts toolkit_import_prompts(wxWindow& parent, wxDocManager* documents);

} // namespace tvx::app
