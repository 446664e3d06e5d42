#pragma once

// The small modal dialog that says a newer version exists: the release's
// summary with a "Read more" link, and a link named after the installer's
// file. Following the file link records the request, opens the address in
// the browser and closes the dialog; the caller reads `downloadRequested`
// afterwards. Both links open their addresses through the browser launcher.

#include <wx/bmpbndl.h>
#include <wx/dialog.h>
#include <wx/icon.h>

class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxStaticText;

namespace tvx::ui::wx {

class UpdateAvailableDialog : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int fileLinkId = 10001;
  static constexpr int readMoreLinkId = 10003;

  UpdateAvailableDialog();
  UpdateAvailableDialog(wxWindow* parent, const wxString& caption, const wxSize& size);

  bool Create(wxWindow* parent, const wxString& caption, const wxSize& size);
  void Init();
  void CreateControls();

  // The file link's label, then its address.
  void setFile(const wxString& address, const wxString& label);
  // Shown as written: an ampersand is no mnemonic.
  void setSummary(const wxString& text);
  void setReadMoreUrl(const wxString& address);

  void onFileLinkClicked(wxHyperlinkEvent& event);
  void onReadMoreLinkClicked(wxHyperlinkEvent& event);

  static bool ShowToolTips() { return true; }
  wxBitmapBundle GetBitmapResource(const wxString& name);
  wxIcon GetIconResource(const wxString& name);

  wxStaticText* summaryText = nullptr;
  wxHyperlinkCtrl* readMoreLink = nullptr;
  wxHyperlinkCtrl* fileLink = nullptr;
  bool downloadRequested = false;

private:
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
