#pragma once

// The GTK side of an editable combo box's list: adding a text item in one
// step, hearing of the list about to open, and the entry's text.

#include <wx/string.h>

class wxComboBox;

namespace tvx::ui::wx::platform {

// Inserts the text as the combo's item at the index, given whole in one
// change of the combo's list: GTK's own insertion adds an empty row and then
// sets its text, and the popup's handlers of each change cost as much as
// the row. False, with nothing inserted, where the toolkit offers no such
// insertion; the caller then inserts the toolkit's way.
bool insert_combo_text(wxComboBox& combo, unsigned index, const wxString& text);

// Has `before` called with `data` each time the combo's list is about to
// open, early enough for items then added to show in it: a press on its
// button, or the toolkit's popup signal (keys, accessibility, Popup());
// and ahead of what its button takes past wx that moves the item picked:
// the wheel, the keyboard focus and keys.
// False, with nothing connected, where that cannot be had.
bool call_before_combo_popup(wxComboBox& combo, void (*before)(void* data), void* data);

// Has `changed` called with `data` at each change of the entry's text, also
// those made without wx's text events (ChangeValue). False, with nothing
// connected, where the entry cannot be reached.
bool call_on_combo_text_change(wxComboBox& combo, void (*changed)(void* data), void* data);

// GTK makes the button of a combo with no items insensitive (greyed, deaf
// to clicks). While the items are held the button stays sensitive, and it
// goes back to following the items after.
void keep_combo_button_sensitive(wxComboBox& combo, bool keep);

// Sets the text of the combo's entry as the toolkit does when an item is
// picked. False, with nothing set, where the entry cannot be reached.
bool set_combo_entry_text(wxComboBox& combo, const wxString& text);

} // namespace tvx::ui::wx::platform
