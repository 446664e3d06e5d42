/*
 * Lets the user add, delete and rename user-defined fields on a private copy of the library. Each
 * button handler changes library_ through the rule functions and then rebuilds the list from it,
 * so the rows follow the data. The list holds no uuids: the name in the selected row is what
 * identifies a field. run_user_defined_fields_dialog hands the copy back only after OK and a real
 * change.
 */
#include "tvx/ui/wx/dialogs/user_defined_fields_dialog.hpp"

#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dialogs/add_user_defined_field_dialog.hpp"
#include "tvx/ui/wx/dialogs/fit_to_display.hpp"
#include "tvx/ui/wx/dialogs/list_fitting.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"
#include "tvx/ui/wx/dialogs/user_defined_field_rules.hpp"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {

// wx creates such a class by name through its default constructor, which leaves the window to a
// later Create().
wxIMPLEMENT_DYNAMIC_CLASS(UserDefinedFieldsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(UserDefinedFieldsDialog, wxDialog)
  EVT_LIST_ITEM_SELECTED(UserDefinedFieldsDialog::listId, UserDefinedFieldsDialog::OnFieldSelected)
  EVT_LIST_ITEM_DESELECTED(UserDefinedFieldsDialog::listId, UserDefinedFieldsDialog::OnFieldDeselected)
  EVT_BUTTON(UserDefinedFieldsDialog::addId, UserDefinedFieldsDialog::OnAddClick)
  EVT_BUTTON(UserDefinedFieldsDialog::deleteId, UserDefinedFieldsDialog::OnDeleteClick)
  EVT_BUTTON(UserDefinedFieldsDialog::renameId, UserDefinedFieldsDialog::OnRenameClick)
wxEND_EVENT_TABLE()

UserDefinedFieldsDialog::UserDefinedFieldsDialog() = default;

UserDefinedFieldsDialog::UserDefinedFieldsDialog(const UserDefinedFieldLibrary& library, wxWindow* parent,
                                                 const wxString& caption, const wxSize& size)
    : library_(library) {
  Create(parent, caption, size);
}

bool UserDefinedFieldsDialog::Create(wxWindow* parent, const wxString& caption, const wxSize& size) {
  // Set before the window is created. It stops command events of the controls from travelling on
  // to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, 10000, caption, wxDefaultPosition, size,
                        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL,
                        wxASCII_STR("dialog"))) {
    return false;
  }
  // Must come before the fitting below, which needs the list and the sizer made here.
  CreateControls();
  // Opened at a size that shows the fields' columns whole and ten rows.
  fit_list_to_columns(*fieldList, 10);
  // Fits the window to the sizer's minimum and makes that the smallest size allowed, so the size
  // passed in does not decide the final one. Centring follows because it depends on the size.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  fit_to_display(*this);
  return true;
}

void UserDefinedFieldsDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 1, wxEXPAND | wxALL, 0);
  fieldList = new wxListView(this, listId, wxDefaultPosition, FromDIP(wxSize(167, 123)), wxLC_REPORT);
  row->Add(fieldList, 1, wxEXPAND | wxALL, FromDIP(3));
  auto* column = new wxBoxSizer(wxVERTICAL);
  row->Add(column, 0, wxALL, 0);
  addButton = new wxButton(this, addId, "&Add");
  column->Add(addButton, 0, wxEXPAND | wxTOP | wxRIGHT, FromDIP(3));
  deleteButton = new wxButton(this, deleteId, "&Delete");
  column->Add(deleteButton, 0, wxEXPAND | wxTOP | wxRIGHT, FromDIP(3));
  renameButton = new wxButton(this, renameId, "&Rename");
  column->Add(renameButton, 0, wxEXPAND | wxTOP | wxRIGHT, FromDIP(3));
  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
           wxEXPAND | wxALL, 0);
  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, FromDIP(3));

  fieldList->AppendColumn("Field");
  fieldList->AppendColumn("Type");
  // Comes last: it fills both columns and disables the row buttons, so all of these must exist.
  refreshFieldList();
}

// Rebuilds all rows in the sorted order of fields_by_name. Call it after every change to library_.
void UserDefinedFieldsDialog::refreshFieldList() {
  // Holds back painting while the rows are replaced; each Freeze() needs its Thaw().
  fieldList->Freeze();
  fieldList->DeleteAllItems();
  long row = 0;
  for (const UserDefinedField* field : fields_by_name(library_)) {
    const std::string_view type = user_defined_field_type_name(field->type());
    fieldList->InsertItem(row, wxString::FromUTF8(field->name()));
    fieldList->SetItem(row, 1, wxString::FromUTF8(type.data(), type.size()));
    ++row;
  }
  // With no rows the name column keeps its width; otherwise it fits the wider of its header and
  // its longest name.
  if (fieldList->GetItemCount() > 0) {
    fieldList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
  }
  fieldList->Thaw();
  fieldList->Refresh(true);
  // The rebuild dropped the selection, so Delete and Rename have no row to work on.
  enableRowButtons(false);
}

void UserDefinedFieldsDialog::enableRowButtons(bool enable) {
  deleteButton->Enable(enable);
  renameButton->Enable(enable);
}

void UserDefinedFieldsDialog::OnFieldSelected(wxListEvent& event) {
  enableRowButtons(true);
  event.Skip();
}

void UserDefinedFieldsDialog::OnFieldDeselected(wxListEvent& event) {
  enableRowButtons(false);
  event.Skip();
}

// Gives the first selected row's name as UTF-8, the form the library is searched by, or an empty
// string with no selection. Callers check the selection themselves.
std::string UserDefinedFieldsDialog::selectedName() const {
  const long row = fieldList->GetFirstSelected();
  return row < 0 ? std::string() : fieldList->GetItemText(row, 0).utf8_string();
}

void UserDefinedFieldsDialog::refuse(std::string_view text) {
  wxMessageBox(wxString::FromUTF8(text.data(), text.size()), "Message", wxOK | wxCENTRE, this);
}

void UserDefinedFieldsDialog::OnAddClick(wxCommandEvent&) {
  AddUserDefinedFieldDialog dialog(this, "Add User Defined Field", wxSize(267, 185));
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  const std::optional<UserDefinedType> type = user_defined_type_from_string(dialog.typeLabel().utf8_string());
  // A label that matches no type adds nothing and shows no message.
  if (!type) {
    return;
  }
  // Every new field gets a fresh uuid. On a refusal the entry dialog is already closed, so the
  // user has to press Add again to retry.
  if (const auto refusal =
          add_library_field(library_, UserDefinedField(dialog.nameText->GetValue().utf8_string(), *type,
                                                       generate_uuid()))) {
    refuse(*refusal);
    return;
  }
  refreshFieldList();
}

void UserDefinedFieldsDialog::OnDeleteClick(wxCommandEvent&) {
  if (fieldList->GetFirstSelected() < 0) {
    return;
  }
  // There is no question first: the field leaves the working copy at once, and Cancel in this
  // dialog still keeps it in the caller's library.
  if (delete_library_field(library_, selectedName())) {
    refreshFieldList();
  }
}

void UserDefinedFieldsDialog::OnRenameClick(wxCommandEvent&) {
  if (fieldList->GetFirstSelected() < 0) {
    return;
  }
  // Taken before the entry dialog opens, as the key for the rename afterwards.
  const std::string old_name = selectedName();
  // The dialog for adding serves for renaming too: title and button label are replaced and the old
  // name is filled in. The type choice is hidden because a rename leaves the type alone.
  AddUserDefinedFieldDialog dialog(this, "Add User Defined Field", wxSize(267, 185));
  dialog.SetTitle("Rename User Defined Field");
  dialog.okButton->SetLabel("&Rename");
  dialog.nameText->SetValue(wxString::FromUTF8(old_name));
  dialog.typeBox->Hide();
  // Closes the gap left by the hidden type box.
  dialog.Layout();
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  if (const auto refusal = rename_library_field(library_, old_name, dialog.nameText->GetValue().utf8_string())) {
    refuse(*refusal);
    return;
  }
  refreshFieldList();
}

// Returns the edited library, or nullopt when the user cancelled or the result equals the input,
// so a caller can take any value as a change to store. Adding a field and deleting it again counts
// as no change.
std::optional<UserDefinedFieldLibrary> run_user_defined_fields_dialog(const UserDefinedFieldLibrary& library,
                                                                       wxWindow* parent) {
  UserDefinedFieldsDialog dialog(library, parent, "User Defined Fields", wxSize(267, 185));
  if (dialog.ShowModal() != wxID_OK || !libraries_differ(dialog.workingLibrary(), library)) {
    return std::nullopt;
  }
  return dialog.workingLibrary();
}

} // namespace tvx::ui::wx
