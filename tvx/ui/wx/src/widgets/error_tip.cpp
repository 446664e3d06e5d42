/*
 * Shows a short message with a title and an icon beside a window, in a popup with a time limit.
 * The constructor lays out the content and fits the size, which showUnder then needs to place the
 * popup on the screen before it starts the timer. A dismissal ends in OnDismiss, which hands the
 * tip to the application for deletion. The pointer show_error_tip returns is therefore good only
 * until the tip is dismissed.
 */
#include "tvx/ui/wx/widgets/error_tip.hpp"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <algorithm>

namespace tvx::ui::wx {
namespace {

// As long as the toolkit's rich tool tips stay.
constexpr int error_tip_timeout_ms = 5000;

} // namespace

ErrorTip::ErrorTip(wxWindow* anchor, const wxString& title, const wxString& message, const wxArtID& icon)
    : wxPopupTransientWindow(anchor, wxBORDER_SIMPLE) {
  const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
  auto* panel = new wxPanel(this);
  panel->SetBackgroundColour(background);
  panel->SetForegroundColour(text);

  auto* picture = new wxStaticBitmap(panel, wxID_ANY, wxArtProvider::GetBitmapBundle(icon, wxART_MESSAGE_BOX));
  // The texts as they stand: an "&" in them is no mnemonic.
  auto* heading = new wxStaticText(panel, wxID_ANY, wxString());
  heading->SetLabelText(title);
  heading->SetFont(heading->GetFont().Bold());
  // GTK measured the label in the plain font: the bold title needs more.
  heading->SetMinSize(heading->GetTextExtent(title));
  heading->SetForegroundColour(text);
  auto* body = new wxStaticText(panel, wxID_ANY, wxString());
  body->SetLabelText(message);
  body->SetForegroundColour(text);

  auto* titled = new wxBoxSizer(wxHORIZONTAL);
  titled->Add(picture, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  titled->Add(heading, 0, wxALIGN_CENTER_VERTICAL);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(titled, 0, wxBOTTOM, FromDIP(6));
  column->Add(body, 0);
  auto* margin = new wxBoxSizer(wxVERTICAL);
  margin->Add(column, 0, wxALL, FromDIP(8));
  panel->SetSizer(margin);

  auto* whole = new wxBoxSizer(wxVERTICAL);
  whole->Add(panel, 1, wxEXPAND);
  SetSizerAndFit(whole);

  timer_ = std::make_unique<wxTimer>(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { expire(); });
}

ErrorTip::~ErrorTip() {
  if (timer_ != nullptr) {
    timer_->Stop();
  }
}

void ErrorTip::showUnder(wxWindow* anchor, const wxRect* part) {
  // The part is in the anchor's client coordinates; without one the tip goes by the whole anchor.
  const wxRect entry =
      part != nullptr ? wxRect(anchor->ClientToScreen(part->GetTopLeft()), part->GetSize()) : anchor->GetScreenRect();
  const int screen = wxDisplay::GetFromWindow(anchor);
  // An anchor that lies on no display falls back to the first one.
  const wxRect area = wxDisplay(screen != wxNOT_FOUND ? static_cast<unsigned>(screen) : 0U).GetClientArea();
  const wxSize size = GetSize();
  wxPoint at(entry.GetLeft(), entry.GetBottom() + 1);
  // Goes above the entry when there is no room below: with the area ending at 1000, an entry from
  // 960 to 980 and a tip 60 high, 981 + 60 is too far, so the tip starts at 960 - 60 - 1 = 899.
  if (at.y + size.y > area.GetBottom()) {
    at.y = entry.GetTop() - size.y - 1;
  }
  // The left edge is applied last, so a tip wider than the screen still shows its beginning.
  at.x = std::max(area.GetLeft(), std::min(at.x, area.GetRight() - size.x));
  Position(at, wxSize(0, 0));
  Popup();
  timer_->StartOnce(error_tip_timeout_ms);
}

// Dismissed from inside one of its own events: deleted once they are done.
void ErrorTip::OnDismiss() {
  // No timeout may arrive while the tip waits to be deleted.
  timer_->Stop();
  wxPopupTransientWindow::OnDismiss();
  // A tip already waiting for deletion must not be scheduled twice.
  if (wxTheApp != nullptr && !wxTheApp->IsScheduledForDestruction(this)) {
    wxTheApp->ScheduleForDestruction(this);
  }
}

ErrorTip* show_error_tip(wxWindow* anchor, const wxString& title, const wxString& message) {
  return show_error_tip(anchor, title, message, wxART_ERROR);
}

ErrorTip* show_error_tip(wxWindow* anchor, const wxString& title, const wxString& message, const wxArtID& icon,
                         const wxRect* part) {
  auto* tip = new ErrorTip(anchor, title, message, icon);
  tip->showUnder(anchor, part);
  return tip;
}

} // namespace tvx::ui::wx
