#pragma once

// Keeps a window within the work area of its display: a window wider or
// taller than the area is made as large as the area (its minimum size
// lowered to match) and moved into it, so that no part, its buttons least
// of all, lies off the screen.

#include <wx/gdicmn.h>

class wxWindow;

namespace tvx::ui::wx {

// Within the work area of the display the window is on (else the first).
void fit_to_display(wxWindow& window);
// Within the area given, in screen coordinates.
void fit_to_area(wxWindow& window, const wxRect& area);

} // namespace tvx::ui::wx
