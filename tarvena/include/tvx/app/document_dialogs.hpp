#pragma once

// Every question a project document asks, in one place: the application
// installs the toolkit's dialogs at start-up; until then (window tests run a
// plain application) the answers are non-interactive: New Project is
// accepted with its defaults, a lock dialog is cancelled, messages and
// questions are only logged (questions answered No). The save question
// before a modified project closes is the toolkit's own box in both unless
// a prompt is given.

#include "tvx/app/document_prompts.hpp"
#include "tvx/app/project_exports.hpp"
#include "tvx/ui/wx/dialogs/new_project_values.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <functional>
#include <optional>
#include <string>

class wxWindow;

namespace tvx::app {

using NewProjectChoice = ui::wx::NewProjectValues;

struct DocumentDialogs {
  DocumentPrompts prompts;
  ExportPrompts exports;
  // The New Project dialog, started at `today`; nothing when cancelled.
  std::function<std::optional<NewProjectChoice>(boost::gregorian::date today)> newProject;
};

const DocumentDialogs& document_dialogs();
void set_document_dialogs(DocumentDialogs dialogs);
// The non-interactive answers above.
DocumentDialogs unattended_document_dialogs();
// The toolkit's dialogs, parented to `parent` (the main frame).
DocumentDialogs toolkit_document_dialogs(std::function<wxWindow*()> parent);

} // namespace tvx::app
