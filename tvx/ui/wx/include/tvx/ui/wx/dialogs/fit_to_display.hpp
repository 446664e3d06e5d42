#pragma once

// Keeps a window within the work area of its display: a window wider or
// taller than the area is made as large as the area (its minimum size
// lowered to match) and moved into it, so that no part, its buttons least
// of all, lies off the screen.

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

namespace tvx::ui::wx {

// Within the work area of the display the window is on (else the first).
void fit_to_display(wxWindow& window);
// Within the area given, in screen coordinates.
void fit_to_area(wxWindow& window, const wxRect& area);
// Call before showing a frame that the window manager places: fits it to
// its display once shown and again as the manager moves it into place
// (for a moment after showing; later moves are the user's). A frame
// inside the area keeps its size and place.
void fit_to_display_when_placed(wxTopLevelWindow& window);

} // namespace tvx::ui::wx
