#pragma once

// Adding a text item to a combo box in one step.

#include <wx/string.h>

class wxComboBox;

namespace tvx::ui::wx::platform {

// Inserts the text as the combo's item at the index, given whole in one
// change of the combo's list: GTK's own insertion adds an empty row and then
// sets its text, and the popup's handlers of each change cost as much as
// the row. False, with nothing inserted, where the toolkit offers no such
// insertion; the caller then inserts the toolkit's way.
bool insert_combo_text(wxComboBox& combo, unsigned index, const wxString& text);

} // namespace tvx::ui::wx::platform
