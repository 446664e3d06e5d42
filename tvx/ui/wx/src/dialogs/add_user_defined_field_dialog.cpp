/*
 * Asks for the name and type of a new user-defined field. Creation runs through Create, which
 * makes the window first and its controls second, and the event table sends the OK button to
 * OnOkClick. That handler lets the dialog close only when the trimmed name is not empty.
 */
#include "tvx/ui/wx/dialogs/add_user_defined_field_dialog.hpp"

#include "tvx/core/values/user_defined_field_type.hpp"
#include "tvx/ui/wx/dialogs/user_defined_field_rules.hpp"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {

wxIMPLEMENT_DYNAMIC_CLASS(AddUserDefinedFieldDialog, wxDialog);

wxBEGIN_EVENT_TABLE(AddUserDefinedFieldDialog, wxDialog)
  EVT_BUTTON(wxID_OK, AddUserDefinedFieldDialog::OnOkClick)
wxEND_EVENT_TABLE()

AddUserDefinedFieldDialog::AddUserDefinedFieldDialog() = default;

AddUserDefinedFieldDialog::AddUserDefinedFieldDialog(wxWindow* parent, const wxString& caption, const wxSize& size) {
  Create(parent, caption, size);
}

// On failure it returns before CreateControls, so the control members are usable only after Create
// has returned true.
bool AddUserDefinedFieldDialog::Create(wxWindow* parent, const wxString& caption, const wxSize& size) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL,
                        wxASCII_STR("dialog"))) {
    return false;
  }
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

void AddUserDefinedFieldDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  top->Add(grid, 0, wxEXPAND | wxALL, FromDIP(3));
  grid->Add(new wxStaticText(this, wxID_STATIC, "Name"), 0,
            wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, FromDIP(3));
  nameText = new wxTextCtrl(this, nameId, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(133), -1), 0);
  grid->Add(nameText, 0, wxEXPAND | wxALL, FromDIP(3));

  wxArrayString labels;
  // Walks the enum by number, so its values must run from 0 to user_defined_field_type_count - 1
  // without gaps. The button index then equals the enum value.
  for (int type = 0; type < user_defined_field_type_count; ++type) {
    const std::string_view label = user_defined_field_type_name(static_cast<UserDefinedFieldType>(type));
    labels.Add(wxString::FromUTF8(label.data(), label.size()));
  }
  typeBox = new wxRadioBox(this, typeId, "Type", wxDefaultPosition, wxDefaultSize, labels, 4, wxRA_SPECIFY_COLS);
  typeBox->SetSelection(0);
  top->Add(typeBox, 0, wxEXPAND | wxALL, FromDIP(3));
  // The only item with a proportion of 1, so it takes up extra height and the buttons stay at the
  // bottom.
  top->Add(FromDIP(3), FromDIP(3), 1, wxALIGN_CENTER_HORIZONTAL | wxALL, FromDIP(3));
  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
           wxEXPAND | wxALL, 0);

  auto* buttons = new wxStdDialogButtonSizer;
  okButton = new wxButton(this, wxID_OK, "&Add");
  okButton->SetDefault();
  buttons->AddButton(okButton);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(3));
  // Lets the user type the name at once, without clicking into the field.
  nameText->SetFocus();
}

// Returns the label shown, not the enum value; the first type is preselected, so there is one from
// the start.
wxString AddUserDefinedFieldDialog::typeLabel() const { return typeBox->GetStringSelection(); }

// Skip hands the click on to wxDialog, which closes the dialog. A name of blanks alone is meant to
// fail like an empty one, since the trimmed text is tested; the dialog then stays open behind the
// message.
void AddUserDefinedFieldDialog::OnOkClick(wxCommandEvent& event) {
  if (!trimmed_field_name(nameText->GetValue().utf8_string()).empty()) {
    event.Skip();
    return;
  }
  // The box over the dialog: under a bare X server the toolkit may find no
  // active window to centre it on.
  wxMessageBox(wxString::FromUTF8(udf_unnamed_text.data(), udf_unnamed_text.size()), "Message", wxOK | wxCENTRE,
               this);
}

} // namespace tvx::ui::wx
