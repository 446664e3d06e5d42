#pragma once

// A push button labelled "Font..." that holds a font and a colour; its owner
// binds the click and calls chooseFont. GTK's font dialog has no colour
// choice, so the colour the button holds is kept as it is.

#include <wx/button.h>
#include <wx/fontdata.h>

namespace tvx::ui::wx {

class FontButton : public wxButton {
public:
  FontButton(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, const wxString& name = wxASCII_STR(wxButtonNameStr));
  ~FontButton() override;

  // Set by the owner before chooseFont; an entry of the toolkit's font list.
  wxFont* font = nullptr;
  wxColour colour;

  // Opens the font dialog on the font and colour; true when confirmed.
  bool chooseFont();

private:
  wxFontData unused_;
};

} // namespace tvx::ui::wx
