#pragma once

class wxWindow;

namespace tvx::ui::wx {

// The program sends update events at idle time only to the windows that ask
// for them (the menus and tools take their state from the views' command
// table). A window whose state is its update event's handler asks with this;
// in a process that updates every window it changes nothing.
void ask_for_idle_updates(wxWindow& window);

} // namespace tvx::ui::wx
