#pragma once

// What the code library dialog is given so that it can check the spelling
// of code texts without knowing the application: the dialog's own
// callbacks, filled by the view (its cancelled flag is the one the Tools
// menu's spelling run shares).

#include "tvx/ui/wx/dialogs/spell_check_functions.hpp"

namespace tvx::app {

using SpellCheckHooks = ui::wx::SpellCheckFunctions;

} // namespace tvx::app
