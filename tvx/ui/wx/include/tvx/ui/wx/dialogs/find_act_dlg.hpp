#pragma once

// "Find Activity": searches the storepoint's activities by ID, description
// or one of six dates and lists the matches by ID and description. The
// opener binds its own OK handler, which acts on the chosen activity while
// the dialog is open.

#include "tvx/ui/wx/dialogs/find_activity_search.hpp"

#include <wx/dialog.h>

#include <memory>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxDatePickerCtrl;
class wxListCtrl;
class wxListEvent;
class wxRadioBox;
class wxTextCtrl;

namespace tvx::ui::wx {

class FindActDlg : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(FindActDlg);
  wxDECLARE_EVENT_TABLE();

public:
  static constexpr int dialogId = 10000;
  static constexpr int searchById = 10001;
  static constexpr int searchTextId = 10002;
  static constexpr int searchButtonId = 10003;
  static constexpr int resultListId = 10004;
  static constexpr int datePickerId = 10005;

  FindActDlg();
  // storepoint must outlive the dialog.
  FindActDlg(wxWindow* parent, Storepoint* storepoint, const wxString& caption = "Find Activity",
             const wxSize& size = wxSize(267, 185));
  bool Create(wxWindow* parent, Storepoint* storepoint, const wxString& caption = "Find Activity",
              const wxSize& size = wxSize(267, 185));
  ~FindActDlg() override;

  // The activity of the selected row; null when none.
  Activity* chosenActivity() const { return chosen_; }
  // The rows of the last search.
  const std::vector<Activity*>& results() const { return results_; }
  // Runs the search of the fields as "Search" does.
  void search();

  wxRadioBox* searchByBox = nullptr;
  wxBoxSizer* searchRow = nullptr;
  wxTextCtrl* searchText = nullptr;
  wxDatePickerCtrl* datePicker = nullptr;
  // Virtual: its rows read results().
  wxListCtrl* resultList = nullptr;
  wxButton* okButton = nullptr;

private:
  void createControls();
  void chooseRow(long row);
  void onSearchByChanged(wxCommandEvent& event);
  void onSearch(wxCommandEvent& event);
  void onTextEnter(wxCommandEvent& event);
  void onItemSelected(wxListEvent& event);
  void onItemActivated(wxListEvent& event);

  Storepoint* storepoint_ = nullptr;
  Activity* chosen_ = nullptr;
  std::unique_ptr<FindActivitySearch> search_;
  std::vector<Activity*> results_;
};

} // namespace tvx::ui::wx
