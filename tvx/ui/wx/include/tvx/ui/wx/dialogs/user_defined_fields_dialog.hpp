#pragma once

// Edits a copy of a storepoint's user-defined field library: fields are
// added, renamed and deleted in the copy; the opener replaces the library
// with it after OK.

#include "tvx/core/values/user_defined_field.hpp"

#include <wx/dialog.h>

#include <optional>

class wxButton;
class wxListEvent;
class wxListView;

namespace tvx::ui::wx {

class UserDefinedFieldsDialog : public wxDialog {
public:
  static constexpr int listId = 10001;
  static constexpr int addId = 10002;
  static constexpr int deleteId = 10003;
  static constexpr int renameId = 10004;

  UserDefinedFieldsDialog();
  UserDefinedFieldsDialog(const UserDefinedFieldLibrary& library, wxWindow* parent,
                          const wxString& caption = "User Defined Fields", const wxSize& size = wxSize(267, 185));
  bool Create(wxWindow* parent, const wxString& caption, const wxSize& size);

  const UserDefinedFieldLibrary& workingLibrary() const { return library_; }
  // Refills the list from the working library, in name order.
  void refreshFieldList();

  wxListView* fieldList = nullptr;
  wxButton* addButton = nullptr;
  wxButton* deleteButton = nullptr;
  wxButton* renameButton = nullptr;

  void OnAddClick(wxCommandEvent& event);
  void OnDeleteClick(wxCommandEvent& event);
  void OnRenameClick(wxCommandEvent& event);

private:
  void CreateControls();
  void OnFieldSelected(wxListEvent& event);
  void OnFieldDeselected(wxListEvent& event);
  void enableRowButtons(bool enable);
  std::string selectedName() const;
  void refuse(std::string_view text);

  UserDefinedFieldLibrary library_;

  wxDECLARE_DYNAMIC_CLASS(UserDefinedFieldsDialog);
  wxDECLARE_EVENT_TABLE();
};

// Shows the dialog modally over the library; the edited library after OK
// when it differs from the given one, nothing after Cancel or when OK left
// it as it was.
std::optional<UserDefinedFieldLibrary> run_user_defined_fields_dialog(const UserDefinedFieldLibrary& library,
                                                                       wxWindow* parent);

} // namespace tvx::ui::wx
