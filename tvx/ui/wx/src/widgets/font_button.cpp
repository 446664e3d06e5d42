/*
 * A button that opens the font dialog on its present font and colour, and takes over both when the
 * dialog ends with OK; a cancelled dialog leaves them as they were.
 */
#include "tvx/ui/wx/widgets/font_button.hpp"

#include <wx/fontdlg.h>
#include <wx/gdicmn.h>

namespace tvx::ui::wx {

FontButton::FontButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                       const wxString& name)
    : wxButton(parent, id, "Font...", position, size, wxBU_EXACTFIT | wxBU_AUTODRAW, wxDefaultValidator, name) {}

FontButton::~FontButton() = default;

bool FontButton::chooseFont() {
  wxFontData data;
  if (font != nullptr) {
    data.SetInitialFont(*font);
  }
  data.SetColour(colour);
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() != wxID_OK) {
    return false;
  }
  const wxFont chosen = dialog.GetFontData().GetChosenFont();
  // The font list owns the font and hands out the same pointer for equal attributes, so it must
  // not be deleted here.
  font = wxTheFontList->FindOrCreateFont(chosen.GetPointSize(), chosen.GetFamily(), chosen.GetStyle(),
                                         chosen.GetWeight(), chosen.GetUnderlined(), chosen.GetFaceName(),
                                         wxFONTENCODING_DEFAULT);
  colour = dialog.GetFontData().GetColour();
  return true;
}

} // namespace tvx::ui::wx
