/*
 * Describes a font face for display and adds the family matched for drawing when that is another
 * one.
 */
#include "tvx/ui/wx/widgets/drawn_font_face.hpp"

#include "tvx/core/format/font.hpp"
#include "tvx/render/cairo/platform/native_fonts.hpp"

namespace tvx::ui::wx {

wxString drawn_font_face_text(const wxString& stored_face) {
  const std::string stored = stored_face.utf8_string();
  // As the chart asks for it: the face, with sans-serif standing in.
  const std::string drawn =
      render::cairo::matched_font_family({stored.empty() ? "sans-serif" : stored, "sans-serif", 400, false});
  const wxString shown = stored.empty() ? wxString("Default") : stored_face;
  // Names are compared ignoring case. An empty stored face equals no family, so it reads "Default
  // (drawn as ...)" whenever a family was found.
  if (drawn.empty() || wxString::FromUTF8(drawn).IsSameAs(stored_face, false)) {
    return shown;
  }
  return shown + " (drawn as " + wxString::FromUTF8(drawn) + ")";
}

wxString drawn_font_face_text(const Font& font) {
  return drawn_font_face_text(wxString::FromUTF8(std::string(font.face())));
}

} // namespace tvx::ui::wx
