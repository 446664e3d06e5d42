#pragma once

// "Filters" (Tools > Filters): the project's filters and every layout's
// active filters, edited as working copies (FilterWorkingSet). Nothing
// changes in the project until the caller commits after wxID_OK.

#include "tvx/ui/wx/dialogs/filter_working_set.hpp"

#include <wx/dataview.h>
#include <wx/dialog.h>

#include <functional>
#include <optional>
#include <string>

class wxBitmapComboBox;
class wxButton;
class wxDataViewListCtrl;

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class CreateFilterDlg;
class EditFilterActionDlg;

class FiltersDlg : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int layoutComboId = 10001;
  static constexpr int filterListId = 10002;
  static constexpr int applyId = 10003;
  static constexpr int activeListId = 10004;
  static constexpr int upId = 10005;
  static constexpr int downId = 10006;
  static constexpr int removeId = 10007;
  static constexpr int clearAllId = 10008;
  static constexpr int createId = 10009;
  static constexpr int deleteId = 10010;
  static constexpr int editId = 10011;
  static constexpr int editActionId = 10012;
  static constexpr int copyId = 10013;
  static constexpr int addDefaultFiltersId = 9000;
  static constexpr int sortFiltersId = 9001;

  // The layout must be one of the project's.
  FiltersDlg(Project* project, tvx::Layout* layout, wxWindow* parent, const wxString& caption = "Filters",
             const wxSize& size = wxSize(267, 185));
  ~FiltersDlg() override;

  const FilterWorkingSet& workingSet() const { return workingSet_; }
  tvx::Layout* currentLayout() const;

  // Ask before deleting a filter in use (tests answer for the user).
  std::function<bool(const wxString& caption, const wxString& text)> confirmDelete;

  void onCreateClick(wxCommandEvent& event);
  void onEditClick(wxCommandEvent& event);
  void onCopyClick(wxCommandEvent& event);
  void onDeleteClick(wxCommandEvent& event);
  void onApplyFilterClick(wxCommandEvent& event);
  void onEditActionClick(wxCommandEvent& event);
  void onRemoveClick(wxCommandEvent& event);
  void onUpClick(wxCommandEvent& event);
  void onDownClick(wxCommandEvent& event);
  void onClearAllClick(wxCommandEvent& event);
  void onLayoutSelected(wxCommandEvent& event);
  void onAddDefaultFilters(wxCommandEvent& event);
  void onSortFilters(wxCommandEvent& event);
  void updateFilterButtons();
  void updateActiveFilterButtons();

  wxDataViewListCtrl* filterList = nullptr;
  wxDataViewListCtrl* activeList = nullptr;
  wxBitmapComboBox* layoutCombo = nullptr;
  wxButton* createButton = nullptr;
  wxButton* editButton = nullptr;
  wxButton* copyButton = nullptr;
  wxButton* deleteButton = nullptr;
  wxButton* applyButton = nullptr;
  wxButton* editActionButton = nullptr;
  wxButton* removeButton = nullptr;
  wxButton* upButton = nullptr;
  wxButton* downButton = nullptr;
  wxButton* clearAllButton = nullptr;

private:
  void createControls();
  void refreshFilterList();
  void refreshActiveFilterList();
  void appendFilterRow(const Filter& filter, const std::string& usage);
  wxVector<wxVariant> activeRow(const ActiveFilter& entry) const;
  void appendFiltered(const Filter& filter);
  std::optional<std::size_t> selectedFilter() const;
  std::optional<std::size_t> selectedActive() const;
  void selectFilterRow(std::size_t row);
  void selectActiveRow(std::size_t row);

  Project* project_;
  tvx::Layout* layout_;
  FilterWorkingSet workingSet_;
};

// Shows the filters dialog for the layout and, after OK, commits its
// working copies into the project; true when committed (the caller then
// flags the document as modified and updates its views).
bool run_filters_dialog(Project& project, tvx::Layout& layout, wxWindow* parent);

} // namespace tvx::ui::wx
