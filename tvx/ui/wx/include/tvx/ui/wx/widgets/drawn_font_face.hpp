#pragma once

// What a font control says of a stored face: the face, and beside it the
// installed font the desktop draws instead when the face is not installed
// ("Segoe UI (drawn as DejaVu Sans)"), so that a planner sees why the chart
// looks as it does.

#include <wx/string.h>

namespace tvx {
class Font;
}

namespace tvx::ui::wx {

wxString drawn_font_face_text(const wxString& stored_face);
// The same for a stored font's face.
wxString drawn_font_face_text(const Font& font);

} // namespace tvx::ui::wx
