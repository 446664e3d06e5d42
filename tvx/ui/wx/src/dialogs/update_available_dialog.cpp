/*
 * Shows that an update is available, with a summary, a "Read more" link, a link to the file and an
 * OK button. Construction clears the members and then builds the controls; the setters fill them
 * afterwards and reveal what has content. Both links start the browser through the same launcher,
 * but a click on the file link also records the request in downloadRequested and closes the
 * dialog. The setters use the controls directly, so Create must have run before them.
 */
#include "tvx/ui/wx/dialogs/update_available_dialog.hpp"

#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/browser_launcher.hpp"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {
namespace {

constexpr const char* update_dialog_icon = "icon-software-installer-30.svg";
// Applies to whatever name GetBitmapResource is given, as it passes this size for both width and
// height.
constexpr int update_dialog_icon_pixels = 26;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(UpdateAvailableDialog, wxDialog)
  EVT_HYPERLINK(UpdateAvailableDialog::fileLinkId, UpdateAvailableDialog::onFileLinkClicked)
  EVT_HYPERLINK(UpdateAvailableDialog::readMoreLinkId, UpdateAvailableDialog::onReadMoreLinkClicked)
wxEND_EVENT_TABLE()
// clang-format on

UpdateAvailableDialog::UpdateAvailableDialog() { Init(); }

UpdateAvailableDialog::UpdateAvailableDialog(wxWindow* parent, const wxString& caption, const wxSize& size) {
  // Must come before Create: run afterwards, it would null the pointers to the controls just
  // built.
  Init();
  Create(parent, caption, size);
}

bool UpdateAvailableDialog::Create(wxWindow* parent, const wxString& caption, const wxSize& size) {
  // Command events left unhandled here stop at the dialog instead of travelling on to the parent
  // window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog");
  CreateControls();
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  // Centred last, because SetSizeHints fits the dialog to its contents and so changes the size
  // that centring depends on.
  Centre(wxBOTH);
  return true;
}

void UpdateAvailableDialog::Init() {
  summaryText = nullptr;
  readMoreLink = nullptr;
  fileLink = nullptr;
  downloadRequested = false;
}

void UpdateAvailableDialog::CreateControls() {
  // Distances are dialog units: a border of 3 is 3 horizontal units.
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;

  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top, true);

  auto* summaryRow = new wxGridBagSizer(0, 0);
  summaryRow->SetEmptyCellSize(ConvertDialogToPixels(wxSize(10, 20)));
  top->Add(summaryRow, 0, wxGROW | wxALL, border);
  summaryText = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 "staticText");
  // Hidden controls take no room in the sizer, so the row stays small until setSummary or
  // setReadMoreUrl shows them.
  summaryText->Hide();
  summaryRow->Add(summaryText, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, border);
  readMoreLink = new wxHyperlinkCtrl(this, readMoreLinkId, "Read more", wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxHL_DEFAULT_STYLE, "hyperlink");
  readMoreLink->Hide();
  summaryRow->Add(readMoreLink, wxGBPosition(0, 1), wxGBSpan(1, 1),
                  wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL, border);
  // Spare width goes to the summary's column, which keeps "Read more" at the right when the dialog
  // is widened.
  summaryRow->AddGrowableCol(0);

  auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(fileRow, 0, wxGROW | wxALL, 0);
  auto* icon = new wxStaticBitmap(this, wxID_STATIC, GetBitmapResource(update_dialog_icon), wxDefaultPosition,
                                  wxDefaultSize, 0, "staticBitmap");
  fileRow->Add(icon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  // The bracketed label stands until setFile replaces it; unlike the two controls above, this link
  // starts out visible.
  fileLink = new wxHyperlinkCtrl(this, fileLinkId, "[filename]", wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxHL_DEFAULT_STYLE, "hyperlink");
  fileRow->Add(fileLink, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  const wxSize gap = ConvertDialogToPixels(wxSize(233, 3));
  // This spacer does two jobs: its 233 dialog units set a least width for the dialog even while
  // the texts are hidden, and its proportion of 1 makes it take the spare height, so the line and
  // button stay at the bottom.
  top->Add(gap.x, gap.y, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

  auto* line = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine");
  top->Add(line, 0, wxGROW | wxALL, 0);

  auto* buttons = new wxStdDialogButtonSizer;
  top->Add(buttons, 0, wxGROW | wxALL, border);
  auto* ok = new wxButton(this, wxID_OK, "&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  buttons->AddButton(ok);
  // Realize puts the buttons in the platform's order, so it has to follow the last AddButton.
  buttons->Realize();
}

// Does not fit the dialog itself. When it is called before setSummary or setReadMoreUrl, their Fit
// takes the new label into account.
void UpdateAvailableDialog::setFile(const wxString& address, const wxString& label) {
  // A file without a name is offered under its address (an empty label
  // leaves nothing to click); without an address there is nothing to offer.
  // As written, like the summary: an ampersand in a file name is no mnemonic.
  fileLink->SetLabel(wxControl::EscapeMnemonics(label.empty() ? address : label));
  fileLink->SetURL(address);
  fileLink->Show(!address.empty());
}

void UpdateAvailableDialog::setSummary(const wxString& text) {
  // SetLabelText shows ampersands literally, where SetLabel would read them as mnemonic marks.
  summaryText->SetLabelText(text);
  summaryText->Show();
  // Has to follow Show, since Fit leaves hidden controls out of the size.
  Fit();
}

void UpdateAvailableDialog::setReadMoreUrl(const wxString& address) {
  readMoreLink->SetURL(address);
  readMoreLink->Show();
  Fit();
}

void UpdateAvailableDialog::onFileLinkClicked(wxHyperlinkEvent& event) {
  // Records the click independently of the result code that Close ends the dialog with, so whoever
  // showed the dialog can read it afterwards.
  downloadRequested = true;
  // Opened here rather than by the link's default action, so that every
  // browser start goes through the one launcher.
  launch_browser(event.GetURL());
  Close();
}

// The dialog stays open and downloadRequested is untouched, so the user can read the page and
// still pick the file.
void UpdateAvailableDialog::onReadMoreLinkClicked(wxHyperlinkEvent& event) { launch_browser(event.GetURL()); }

wxBitmapBundle UpdateAvailableDialog::GetBitmapResource(const wxString& name) {
  return BitmapManager::getSvgBitmapBundle(name.utf8_string(),
                                           wxSize(update_dialog_icon_pixels, update_dialog_icon_pixels));
}

// Any name gives the null icon.
wxIcon UpdateAvailableDialog::GetIconResource(const wxString&) { return wxNullIcon; }

} // namespace tvx::ui::wx
