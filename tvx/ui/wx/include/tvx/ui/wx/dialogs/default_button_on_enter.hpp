#pragma once

// Enter in a single-line text of the dialog presses its default button when
// that button is enabled. GTK's entries do not reliably do it themselves;
// the texts need the wxTE_PROCESS_ENTER style.

class wxTopLevelWindow;

namespace tvx::ui::wx {

void press_default_button_on_enter(wxTopLevelWindow& dialog);

} // namespace tvx::ui::wx
