/*
 * Shows the product name, major version and version text in a dark dialog, with a hidden click
 * sequence that toggles the developer tools. Create builds the controls first and then sets the
 * version and fonts on them, so it must run before the text members are used. A mouse release on
 * the panel goes through onLeftUp to onPanelClick, where the click counter decides whether the
 * toggle happens.
 */
#include "tvx/ui/wx/dialogs/about_tarvena.hpp"

#include <wx/notifmsg.h>
// After the toolkit's own notification header, which it builds on.
#include <wx/generic/notifmsg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

namespace tvx::ui::wx {

wxIMPLEMENT_DYNAMIC_CLASS(AboutTarvena, wxDialog);

namespace {

const wxColour about_background(38, 38, 39);
const wxColour about_light(240, 240, 240);
const wxColour about_orange(185, 106, 56);

// Scales the point size and rounds to a whole number: 9 points by 4.0 gives 36.
wxFont about_scaled_font(const wxFont& font, double factor) {
  wxFont scaled = font;
  scaled.SetPointSize(static_cast<int>(std::lround(font.GetPointSize() * factor)));
  return scaled;
}

} // namespace

// Leaves the window uncreated, as the wxWidgets class registration needs; Create must follow.
AboutTarvena::AboutTarvena() = default;

// The fallback popup is owned here and may be null, which delete accepts.
AboutTarvena::~AboutTarvena() { delete fallbackNotice_; }

AboutTarvena::AboutTarvena(const std::string& version, wxWindow* parent, const wxString& caption) {
  Create(version, parent, caption);
}

bool AboutTarvena::Create(const std::string& version, wxWindow* parent, const wxString& caption) {
  // Keeps command events of the dialog's controls from travelling on to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, wxDefaultSize,
                        wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER)) {
    return false;
  }
  // Not fitted to the contents.
  SetSize(FromDIP(wxSize(475, 325)));
  buildControls();
  Centre(wxBOTH);
  versionText->SetLabel(wxString::FromUTF8(version));
  // The suffix uses the enlarged font of the name in bold, so both words have the same size.
  const wxFont name = about_scaled_font(nameText->GetFont(), 4.0);
  nameText->SetFont(name);
  suffixText->SetFont(name.Bold());
  majorText->SetFont(about_scaled_font(majorText->GetFont(), 6.0).Italic().Bold());
  // The larger fonts change the size of the labels after the sizer was filled, so the panel is
  // laid out again.
  panel->Layout();
  panel->Bind(wxEVT_LEFT_UP, &AboutTarvena::onLeftUp, this);
  return true;
}

void AboutTarvena::buildControls() {
  SetBackgroundColour(about_background);
  panel = new wxPanel(this, panelId, wxDefaultPosition, FromDIP(wxSize(250, 129)), wxTAB_TRAVERSAL | wxNO_BORDER);
  panel->SetBackgroundColour(about_background);
  auto* column = new wxBoxSizer(wxVERTICAL);
  panel->SetSizer(column);
  const int border = FromDIP(3);
  // Makes a label as a child of the panel, which then owns and deletes it.
  const auto text = [&](const char* label, const wxColour& colour) {
    auto* made = new wxStaticText(panel, wxID_STATIC, label);
    made->SetForegroundColour(colour);
    return made;
  };
  // This spacer and its twin below the major version both have proportion 1, so they share the
  // spare height and keep the name in the middle.
  column->Add(FromDIP(5), FromDIP(5), 1, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameText = text("tarvena", about_light);
  nameRow->Add(nameText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  suffixText = text("plan", about_orange);
  nameRow->Add(suffixText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
  column->Add(nameRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
  majorText = text("5", about_light);
  column->Add(majorText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
  column->Add(FromDIP(5), FromDIP(5), 1, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  versionText = text("", about_light);
  bottom->Add(versionText, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  column->Add(bottom, 0, wxEXPAND | wxALL, border);
}

void AboutTarvena::onLeftUp(wxMouseEvent& event) {
  onPanelClick(event.ControlDown(), event.ShiftDown());
  // Skip lets the normal handling of the mouse release go on.
  event.Skip();
}

void AboutTarvena::onPanelClick(bool control, bool shift) {
  // Clicks that do not complete the sequence end here with no visible effect.
  if (!clicks.countClick(control, shift)) {
    return;
  }
  // The toggle is switched before the notice is shown, and its new state picks the title.
  const bool enabled = toggle_developer_tools();
  const wxString title = wxString::FromUTF8(developer_tools_title(enabled));
  const wxString message = "Restart for change to take effect";
  wxNotificationMessage notice(title, message, this, wxICON_INFORMATION);
  // The local notice can go when this method returns, but the generic popup is kept in a member so
  // that the next one, or the destructor, can delete it.
  if (!notice.Show()) {
    // Without a notification service the toolkit's own popup shows it.
    delete fallbackNotice_;
    fallbackNotice_ = new wxGenericNotificationMessage(title, message, this, wxICON_INFORMATION);
    fallbackNotice_->Show();
  }
}

} // namespace tvx::ui::wx
