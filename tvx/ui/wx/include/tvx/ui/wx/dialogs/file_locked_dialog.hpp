#pragma once

// "File Opened Elsewhere": shown when a project has a lock file. The modal
// result is the id of the button pressed: Cancel, Open Read-Only (OK), or,
// behind the "Other Options" toggle, Remove Lock and Open Anyway.

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxCommandEvent;
class wxStaticText;
class wxToggleButton;

namespace tvx::ui::wx {

class FileLockedDialog : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int removeLockId = 10001;
  static constexpr int otherOptionsId = 10002;
  static constexpr int openAnywayId = 10003;

  FileLockedDialog(wxWindow* parent, wxWindowID id = dialogId, const wxString& caption = "File Opened Elsewhere");

  void setOwnerText(const wxString& owner);
  void setDateText(const wxString& date);

  void onButton(wxCommandEvent& event);
  void onOtherOptions(wxCommandEvent& event);

  wxBoxSizer* topSizer = nullptr;
  wxStaticText* ownerText = nullptr;
  wxStaticText* dateText = nullptr;
  // Red, shown with the extra options.
  wxStaticText* warningText = nullptr;
  wxBoxSizer* buttonRow = nullptr;
  wxToggleButton* otherOptions = nullptr;
  wxButton* removeLock = nullptr;
  wxButton* openAnyway = nullptr;
};

} // namespace tvx::ui::wx
