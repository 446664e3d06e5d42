#pragma once

// The order in which Tab moves the keyboard focus among a window's children.

class wxWindow;

namespace tvx::ui::wx::platform {

// Has the toolkit build the keyboard focus chains of the window and of all
// its descendants anew, from what each child accepts now. GTK builds a
// window's chain once its children are added and leaves out a composite
// control (a date picker: a box around a combo around an entry) that was
// disabled at that moment; enabling the control later does not bring it
// back, and Tab skips it for good.
void rebuild_focus_chain(wxWindow& window);

} // namespace tvx::ui::wx::platform
