#pragma once

// "Create Filter" / "Edit Filter": a filter's name and criteria tree. The
// tree is the model's own copy; the caller takes filter() after wxID_OK, or
// after createNewResult when an edited filter is saved as a new one. In
// edit mode the places that use the filter are listed.

#include "tvx/core/filter/filter.hpp"

#include <wx/dataview.h>
#include <wx/dialog.h>

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class wxButton;
class wxDataViewListCtrl;
class wxStaticLine;
class wxTextCtrl;

namespace tvx {
class Criteria;
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class CriteriaTreeModel;

class CreateFilterDlg : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int nameId = 10001;
  static constexpr int addCriteriaId = 10002;
  static constexpr int deleteId = 10003;
  static constexpr int treeId = 10004;
  static constexpr int addGroupId = 10005;
  static constexpr int negateId = 10006;
  static constexpr int editCriteriaId = 10007;
  static constexpr int copyId = 10008;
  // Its own id: the name field has 10001.
  static constexpr int usedById = 10009;
  static constexpr int createNewId = 5104;
  static constexpr int createNewResult = 4998;

  CreateFilterDlg(Project* project, tvx::Layout* layout, std::span<const std::unique_ptr<Filter>> existing,
                  wxWindow* parent, const wxString& caption = "Create Filter", const wxSize& size = wxSize(267, 185));
  ~CreateFilterDlg() override;

  // Edit mode for the filter (a root that is no group is wrapped in
  // "All of").
  void setFilter(const Filter& filter);
  Filter filter() const;
  const boost::uuids::uuid& uuid() const { return uuid_; }
  CriteriaTreeModel& model() const { return *model_; }

  // Runs the criteria editor (loaded with the criterion when one is
  // given): the built criterion, or null. Tests may replace it.
  std::function<std::unique_ptr<Criteria>(const Criteria* existing)> runCriteriaEditor;

  // The tree's operations (buttons, drag and drop); public for tests.
  void onAddCriteriaClick(wxCommandEvent& event);
  void onEditCriteriaClick(wxCommandEvent& event);
  void onAddGroupClick(wxCommandEvent& event);
  void onCopyClick(wxCommandEvent& event);
  void onNegateClick(wxCommandEvent& event);
  void onDeleteClick(wxCommandEvent& event);
  void onBeginDrag(wxDataViewEvent& event);
  void onDropPossible(wxDataViewEvent& event);
  void onDrop(wxDataViewEvent& event);
  // Whether a drop without a reported effect copies (Ctrl held).
  std::function<bool()> copyModifierHeld;

  // The identity drag data gives a node: this editor's token (high half)
  // and the node's serial (low half).
  std::uint64_t dragIdentity(const wxDataViewItem& item);
  std::uint32_t token() const { return token_; }

  // The last refusal shown on the name field.
  std::optional<wxString> lastNameError;
  bool showErrorTips = true;

  wxTextCtrl* nameField = nullptr;
  wxDataViewCtrl* tree = nullptr;
  wxDataViewListCtrl* usedBy = nullptr;
  wxSizer* usageSection = nullptr;
  wxButton* confirmButton = nullptr;
  wxButton* createNewButton = nullptr;

private:
  void createControls();
  void replaceModel(std::unique_ptr<Criteria> criteria);
  void onNameText(wxCommandEvent& event);
  void onOkClick(wxCommandEvent& event);
  void onCreateNewClick(wxCommandEvent& event);
  void updateConfirm();
  bool nameRefused(bool refuseOwn);
  void setNameByProgram(const std::string& name);
  wxDataViewItem selection() const;
  // Whether the selection gives the button's operation something to act
  // on: its button is enabled only then.
  bool selectionAllows(int buttonId) const;
  void select(const wxDataViewItem& item);
  void expandBelow(const wxDataViewItem& item);
  // Places a new node by the placement rule (a selected group takes it as
  // its last child) or, with `afterOnly`, right after the node.
  wxDataViewItem place(const wxDataViewItem& at, std::unique_ptr<Criteria> criterion, bool afterOnly);
  void fillUsages();

  Project* project_;
  tvx::Layout* layout_;
  std::span<const std::unique_ptr<Filter>> existing_;
  boost::uuids::uuid uuid_;
  wxObjectDataPtr<CriteriaTreeModel> model_;
  wxDataViewColumn* column_ = nullptr;
  bool nameTyped_ = false;
  bool settingName_ = false;
  std::uint32_t token_;
};

} // namespace tvx::ui::wx
