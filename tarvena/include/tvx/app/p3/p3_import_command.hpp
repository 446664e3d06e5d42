#pragma once

// The P3 and SureTrak import command: the user's choices, the import on a
// worker thread behind the modal progress dialog, then one new document per
// imported project (or, in bulk, saved project files).

#include "tvx/app/p3/p3_import_task.hpp"

#include <functional>
#include <optional>

class wxDocManager;
class wxWindow;

namespace tvx::app {

// Asks the user for the import's choices; empty when cancelled. Called with
// the parent, the branding and whether the local engine is available.
using P3OptionsSource = std::function<std::optional<P3ImportChoices>(wxWindow*, P3FormatBranding, bool)>;

// Puts a source of choices in place (tests); an empty one restores the
// default, the P3 and SureTrak import dialog.
void set_p3_options_source(P3OptionsSource source);
// Puts the importers in place; empty members restore the defaults.
void set_p3_importers(P3Importers importers);

// The project names of a folder: the prefixes of its "DIR.P3" files (any
// case), sorted.
std::vector<std::string> p3_projects_in_folder(const std::filesystem::path& folder);

// Runs the command; false when the choices were cancelled, otherwise whether
// the document manager holds a document afterwards.
bool import_p3_format(wxWindow* parent, wxDocManager* manager, P3FormatBranding branding);

} // namespace tvx::app
