#pragma once

// Asks to confirm the permanent deletion of one storepoint, showing its
// name, data date and creation time. Changes nothing: wxID_OK from
// "&Delete", wxID_CANCEL otherwise; the caller removes the storepoint.

#include <wx/dialog.h>

class wxStaticText;

namespace tvx {
class Storepoint;
}

namespace tvx::ui::wx {

class DeleteStorepointDlg : public wxDialog {
public:
  static constexpr int dialogId = 10006;

  // storepoint must outlive the dialog.
  DeleteStorepointDlg(const Storepoint* storepoint, wxWindow* parent, wxWindowID id = dialogId,
                      const wxString& caption = "Delete Storepoint", const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(267, 185),
                      long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

  wxStaticText* nameText = nullptr;
  wxStaticText* dataDateText = nullptr;
  wxStaticText* dateCreatedText = nullptr;

private:
  void createControls();

  const Storepoint* storepoint_;
};

} // namespace tvx::ui::wx
