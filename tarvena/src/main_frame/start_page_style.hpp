#pragma once

// The colours of the start page and its hover behaviour, shared by the page
// and its update banner.

#include <wx/colour.h>

class wxWindow;

namespace tvx::app {

inline const wxColour start_page_background(38, 38, 39);
inline const wxColour start_page_text(240, 240, 240);
inline const wxColour start_page_title_hover(64, 64, 64);
inline const wxColour start_page_button_background(51, 51, 56);
inline const wxColour start_page_button_hover(86, 86, 86);
inline const wxColour start_page_logo_accent(185, 106, 56);

// The control's background follows the mouse: `hover` over it, `normal` after.
void bind_start_page_hover(wxWindow* control, const wxColour& normal, const wxColour& hover);

} // namespace tvx::app
