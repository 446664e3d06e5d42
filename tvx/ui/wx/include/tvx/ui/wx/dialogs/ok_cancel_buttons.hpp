#pragma once

// The standard button row of "&OK" (the default) and "&Cancel".

class wxStdDialogButtonSizer;
class wxWindow;

namespace tvx::ui::wx {

wxStdDialogButtonSizer* make_ok_cancel_buttons(wxWindow* dialog);

} // namespace tvx::ui::wx
