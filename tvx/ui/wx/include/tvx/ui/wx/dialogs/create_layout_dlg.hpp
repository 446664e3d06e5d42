#pragma once

// "Create Layout": a copy of one of the project's layouts, or a blank Gantt
// or network layout, under a proposed unique name. The dialog changes
// nothing in the project; after OK the caller takes the layout.

#include <wx/dialog.h>

#include <memory>
#include <string>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxListEvent;
class wxListView;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class CreateLayoutDlg : public wxDialog {
public:
  static constexpr int blankNetworkId = 10000;
  static constexpr int dialogId = 10007;
  static constexpr int nameId = 10008;
  static constexpr int cloneId = 10009;
  static constexpr int layoutListId = 10010;
  static constexpr int blankGanttId = 10011;

  // Names in reservedNames count as taken besides the project's layouts'.
  CreateLayoutDlg(Project* project, tvx::Layout* initialLayout, std::vector<std::string> reservedNames, wxWindow* parent,
                  const wxString& caption = "Create Layout", const wxSize& size = wxSize(267, 185));
  ~CreateLayoutDlg() override;

  // The layout made by Create; the dialog holds nothing afterwards.
  std::unique_ptr<tvx::Layout> takeLayout();

  bool isNameInUse() const;
  tvx::Layout* selectedLayout() const;
  void updateCreateButton();
  void updateNameInUseLabel();
  void fillLayoutList();

  void OnNameTextUpdated(wxCommandEvent& event);
  void OnCloneRadioSelected(wxCommandEvent& event);
  void OnLayoutListSelected(wxListEvent& event);
  void OnLayoutListDeselected(wxListEvent& event);
  void OnBlankGanttRadioSelected(wxCommandEvent& event);
  void OnBlankNetworkRadioSelected(wxCommandEvent& event);
  void OnCreateClick(wxCommandEvent& event);

  wxBoxSizer* nameRowSizer = nullptr;
  wxTextCtrl* nameText = nullptr;
  wxStaticText* nameInUseLabel = nullptr;
  wxRadioButton* cloneRadio = nullptr;
  wxListView* layoutList = nullptr;
  wxRadioButton* blankGanttRadio = nullptr;
  wxRadioButton* blankNetworkRadio = nullptr;
  wxButton* createButton = nullptr;

private:
  void CreateControls();
  // Sets the name as the dialog's own proposal (not the user's edit).
  void proposeName(const std::string& name);
  void proposeCloneName();
  void proposeBlankName(const char* prefix);
  void afterRadio();
  bool nameTaken(std::string_view name) const;

  Project* project_;
  tvx::Layout* initialLayout_;
  std::vector<std::string> reservedNames_;
  std::unique_ptr<tvx::Layout> createdLayout_;
};

} // namespace tvx::ui::wx
