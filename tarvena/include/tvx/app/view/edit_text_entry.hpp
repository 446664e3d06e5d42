#pragma once

// The Edit commands inside text fields. On GTK the menu's accelerators
// (Ctrl+X, C, V, A, Z, Delete) may reach the menu before the focused field,
// so the project frame's command dispatch first looks for an editable field
// with the keyboard focus and does the field's own edit there.

class wxTextEntry;

namespace tvx::app {

// The editable text field (text control, editable combo, search field)
// that has the keyboard focus; null without one.
wxTextEntry* focused_text_entry();

// Removes the selected text, or the character after the insertion point
// (nothing at the end), leaves the insertion point where the removal began
// and sends the field one text-updated event, as typing would.
void delete_in_text_entry(wxTextEntry& entry);

// Does the Edit command's own edit (cut, copy, paste, delete, select all,
// undo, redo) in the focused editable field and returns true; false, doing
// nothing, for another command or without such a field. Undo and Redo in a
// field that cannot undo do nothing: they never reach the project's edits.
bool edit_in_focused_text_entry(int command_id);

} // namespace tvx::app
