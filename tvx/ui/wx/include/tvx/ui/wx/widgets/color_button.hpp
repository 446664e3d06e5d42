#pragma once

// An owner-drawn push button showing a swatch of its colour. A click opens
// the colour dialog; a confirmed colour is kept and a colour-picker event
// (wxEVT_COLOURPICKER_CHANGED) is queued on the button, which travels up
// to the dialog that holds it. All colour buttons share one set of 16
// custom colours, the most recently chosen first. GUI thread only.

#include "tvx/core/values/color.hpp"

#include <wx/window.h>

class wxColourData;

namespace tvx::ui::wx {

// The colour data every colour dialog of the program starts from.
wxColourData& shared_colour_data();

class ColorButton : public wxWindow {
public:
  ColorButton(wxWindow* parent, wxWindowID id, const Color& colour, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
              const wxString& name = "color_button");
  ColorButton(wxWindow* parent, wxWindowID id, const wxColour& colour, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
              const wxString& name = "color_button");
  ~ColorButton() override;

  const Color& color() const { return color_; }
  void setColor(const Color& colour);
  // Opens the colour dialog; true when the user confirmed a colour.
  bool chooseColor();

  bool Enable(bool enable = true) override;

  bool hovered() const { return hover_; }
  bool pressed() const { return pressed_; }

  void onButton(wxCommandEvent& event);
  void onPaint(wxPaintEvent& event);
  void onEnterWindow(wxMouseEvent& event);
  void onLeaveWindow(wxMouseEvent& event);
  void onLeftDown(wxMouseEvent& event);
  void onLeftUp(wxMouseEvent& event);
  void onCaptureLost(wxMouseCaptureLostEvent& event);

protected:
  // The size the button was made with, which a sizer falls back to where a
  // minimum leaves a side unconstrained (the field list's rows leave the
  // height so, and squeezed the button to one pixel).
  wxSize DoGetBestSize() const override;

private:
  void bindHandlers(const wxSize& size);

  Color color_;
  wxSize madeSize_;
  bool hover_ = false;
  bool pressed_ = false;
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
