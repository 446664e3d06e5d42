#pragma once

// Asks for the name and the type of a user-defined field. It only refuses
// a blank name; the opener reads the name control and the chosen type label
// and applies its own rules.

#include <wx/dialog.h>

class wxButton;
class wxRadioBox;
class wxTextCtrl;

namespace tvx::ui::wx {

class AddUserDefinedFieldDialog : public wxDialog {
public:
  static constexpr int dialogId = 10005;
  static constexpr int nameId = 10006;
  static constexpr int typeId = 10007;

  AddUserDefinedFieldDialog();
  AddUserDefinedFieldDialog(wxWindow* parent, const wxString& caption = "Add User Defined Field",
                            const wxSize& size = wxSize(267, 185));
  bool Create(wxWindow* parent, const wxString& caption, const wxSize& size);

  // The type label chosen in the radio box ("Text" unless changed).
  wxString typeLabel() const;

  wxTextCtrl* nameText = nullptr;
  wxRadioBox* typeBox = nullptr;
  wxButton* okButton = nullptr;

private:
  void CreateControls();
  void OnOkClick(wxCommandEvent& event);

  wxDECLARE_DYNAMIC_CLASS(AddUserDefinedFieldDialog);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
