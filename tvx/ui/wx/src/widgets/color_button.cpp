/*
 * Draws a native push button with a colour swatch on it and lets the user pick another colour in
 * the wx colour dialog. Mouse handlers keep the hover and pressed flags that onPaint reads, and
 * releasing the button sends a wxEVT_BUTTON, which the event table brings back to onButton. That
 * runs chooseColor and, when the dialog was accepted, queues a wxColourPickerEvent. setColor only
 * stores and repaints, so setting a colour from code sends no event.
 */
#include "tvx/ui/wx/widgets/color_button.hpp"

#include "tvx/core/values/color_models.hpp"
#include "tvx/ui/wx/conversions.hpp"

#include <wx/clrpicker.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/renderer.h>

#include <algorithm>
#include <cmath>

namespace tvx::ui::wx {

// One set of colour data for every caller, made on the first call, so a colour picked through one
// button is among the custom colours of the next.
wxColourData& shared_colour_data() {
  static wxColourData data;
  return data;
}

// clang-format off
wxBEGIN_EVENT_TABLE(ColorButton, wxWindow)
  EVT_BUTTON(wxID_ANY, ColorButton::onButton)
wxEND_EVENT_TABLE()
// clang-format on

ColorButton::ColorButton(wxWindow* parent, wxWindowID id, const Color& colour, const wxPoint&, const wxSize& size,
                         long style, const wxValidator&, const wxString& name)
    : wxWindow(parent, id, wxDefaultPosition, size, style, name), color_(colour) {
  bindHandlers(size);
}

ColorButton::ColorButton(wxWindow* parent, wxWindowID id, const wxColour& colour, const wxPoint& position,
                         const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : ColorButton(parent, id, to_color(colour), position, size, style, validator, name) {}

ColorButton::~ColorButton() {
  // wx requires a window to give up the mouse capture before it is destroyed.
  if (HasCapture()) {
    ReleaseMouse();
  }
}

void ColorButton::bindHandlers(const wxSize& size) {
  madeSize_ = size;
  SetMinSize(size);
  // The wxAutoBufferedPaintDC in onPaint needs this style set beforehand.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &ColorButton::onPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &ColorButton::onEnterWindow, this);
  Bind(wxEVT_LEAVE_WINDOW, &ColorButton::onLeaveWindow, this);
  Bind(wxEVT_LEFT_DOWN, &ColorButton::onLeftDown, this);
  Bind(wxEVT_LEFT_UP, &ColorButton::onLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &ColorButton::onCaptureLost, this);
}

void ColorButton::setColor(const Color& colour) {
  color_ = colour;
  Refresh();
}

wxSize ColorButton::DoGetBestSize() const {
  wxSize best = madeSize_;
  // Only sides left at -1 are filled in: a made size of (40, -1) keeps its width of 40 and takes
  // the base height.
  best.SetDefaults(wxWindow::DoGetBestSize());
  return best;
}

bool ColorButton::Enable(bool enable) {
  const bool changed = wxWindow::Enable(enable);
  Refresh();
  return changed;
}

void ColorButton::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const wxSize size = GetClientSize();
  const int state = pressed_ ? wxCONTROL_PRESSED : hover_ ? wxCONTROL_CURRENT : wxCONTROL_ISDEFAULT;
  wxRendererNative::Get().DrawPushButton(this, dc, wxRect(0, 0, size.x, size.y), state);
  const Color shown = IsEnabled() ? color_ : lighten(color_, 0.4f);
  wxColour fill = to_wxColour(shown);
  fill.Set(fill.Red(), fill.Green(), fill.Blue(), wxALPHA_OPAQUE);
  dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(fill, wxBRUSHSTYLE_SOLID));
  const wxColour outline = to_wxColour(darken(shown, 0.1f));
  dc.SetPen(*wxThePenList->FindOrCreatePen(outline, 1, wxPENSTYLE_SOLID));
  // The swatch sits 5 pixels inside the button, less on a small button
  // (the comparison window's are 10 pixels high), where 5 on each side
  // left a line in place of the colour.
  const int inset = std::min(5, std::min(size.x, size.y) / 4);
  dc.DrawRectangle(inset, inset, size.x - 2 * inset, size.y - 2 * inset);
}

void ColorButton::onEnterWindow(wxMouseEvent&) {
  hover_ = true;
  Refresh();
}

void ColorButton::onLeaveWindow(wxMouseEvent&) {
  hover_ = false;
  Refresh();
}

void ColorButton::onLeftDown(wxMouseEvent&) {
  pressed_ = true;
  if (!HasCapture()) {
    // With the capture the release reaches onLeftUp even when the pointer has left the button by
    // then.
    CaptureMouse();
  }
  Refresh();
}

void ColorButton::onLeftUp(wxMouseEvent&) {
  if (!pressed_) {
    return;
  }
  // The capture goes before the click is sent, since onButton opens a modal dialog that needs the
  // mouse.
  if (HasCapture()) {
    ReleaseMouse();
  }
  pressed_ = false;
  Refresh();
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
}

void ColorButton::onCaptureLost(wxMouseCaptureLostEvent&) {
  hover_ = false;
  Refresh();
}

bool ColorButton::chooseColor() {
  wxColourData& data = shared_colour_data();
  data.SetColour(to_wxColour(color_));
  wxColourDialog dialog(this, &data);
  if (dialog.ShowModal() != wxID_OK) {
    return false;
  }
  const wxColourData& chosen = dialog.GetColourData();
  color_ = to_color(chosen.GetColour());
  Refresh();
  // Runs from the top down so no colour is overwritten before it is moved: 14 goes to 15 first, 0
  // to 1 last, and the old 15 drops out.
  for (int n = 14; n >= 0; --n) {
    data.SetCustomColour(n + 1, data.GetCustomColour(n));
  }
  data.SetCustomColour(0, to_wxColour(color_));
  data.SetColour(to_wxColour(color_));
  Refresh();
  return true;
}

void ColorButton::onButton(wxCommandEvent&) {
  if (chooseColor()) {
    wxColourPickerEvent changed(this, GetId(), to_wxColour(color_));
    // Queued rather than sent, so listeners run after this handler has returned.
    AddPendingEvent(changed);
  }
}

} // namespace tvx::ui::wx
