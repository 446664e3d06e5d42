#pragma once

#include "tvx/app/view/project_view_dialogs.hpp"

namespace tvx::app {

// The defaults: the dialogs the program has (Project Info, sort, reports,
// spelling, paste, renumber, find activity); each other one logs that its dialog is not available and
// answers cancel, and the format window remembers its page and answers
// cancel.
ProjectViewDialogs default_project_view_dialogs();

} // namespace tvx::app
