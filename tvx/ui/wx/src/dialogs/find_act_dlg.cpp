/*
 * Lets the user find an activity of a storepoint by text or by day and pick it from a list. The
 * selected field decides whether the text box or the date picker is shown. A search hands both
 * inputs to FindActivitySearch, keeps the activities found in the dialog and gives the virtual
 * list its new row count. The list fetches row texts from that same vector on demand, and
 * selecting a row records its activity as the chosen one. Create() has to run first, since it
 * makes both the search and the controls.
 */
#include "tvx/ui/wx/dialogs/find_act_dlg.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/conversions.hpp"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>

namespace tvx::ui::wx {

// The result list reads its rows from the dialog's results: a search
// replaces the row count, never appends row by row.
class FindResultList final : public wxListCtrl {
public:
  FindResultList(wxWindow* parent, const std::vector<Activity*>& results)
      : wxListCtrl(parent, FindActDlg::resultListId, wxDefaultPosition, parent->FromDIP(wxSize(67, 154)),
                   wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_VIRTUAL),
        results_(results) {}

protected:
  // Called by wxListCtrl when it needs a cell's text. The bounds check covers the moment in
  // search() when the results are replaced but the row count is still the old one: after going
  // from 50 hits to 3, row 10 gives an empty text.
  wxString OnGetItemText(long item, long column) const override {
    if (item < 0 || static_cast<std::size_t>(item) >= results_.size()) {
      return {};
    }
    const Activity& activity = *results_[static_cast<std::size_t>(item)];
    return wxString::FromUTF8(column == 0 ? activity.getId() : activity.getDescription());
  }

private:
  // Refers to the dialog's own vector, so a new search shows here without copying. The vector has
  // to outlive this list.
  const std::vector<Activity*>& results_;
};

wxIMPLEMENT_DYNAMIC_CLASS(FindActDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(FindActDlg, wxDialog)
  EVT_RADIOBOX(FindActDlg::searchById, FindActDlg::onSearchByChanged)
  EVT_BUTTON(FindActDlg::searchButtonId, FindActDlg::onSearch)
  EVT_TEXT_ENTER(FindActDlg::searchTextId, FindActDlg::onTextEnter)
  EVT_LIST_ITEM_SELECTED(FindActDlg::resultListId, FindActDlg::onItemSelected)
  EVT_LIST_ITEM_ACTIVATED(FindActDlg::resultListId, FindActDlg::onItemActivated)
wxEND_EVENT_TABLE()
// clang-format on

FindActDlg::FindActDlg() = default;

FindActDlg::FindActDlg(wxWindow* parent, Storepoint* storepoint, const wxString& caption, const wxSize& size) {
  Create(parent, storepoint, caption, size);
}

bool FindActDlg::Create(wxWindow* parent, Storepoint* storepoint, const wxString& caption, const wxSize& size) {
  storepoint_ = storepoint;
  // The search collects its activities here, so it finds only those the storepoint held at this
  // point. Without a storepoint there is no search object and each search comes back empty.
  if (storepoint_ != nullptr) {
    search_ = std::make_unique<FindActivitySearch>(*storepoint_);
  }
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog")) {
    return false;
  }
  createControls();
  // The minimum size is taken while the text box and the date picker are both visible, so the row
  // has room for whichever is shown later. Hiding the picker first would leave it out of the sum.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // SetSelection(0) in createControls() sends no event, so onSearchByChanged() has not run and the
  // starting state is set by hand.
  datePicker->Hide();
  searchRow->Layout();
  searchText->SetFocus();
  return true;
}

// Members are destroyed before the wxDialog base, which would otherwise delete the child windows
// only after the vector was gone.
FindActDlg::~FindActDlg() {
  // The list reads the results while it exists.
  DestroyChildren();
}

void FindActDlg::createControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  wxString choices[find_activity_field_labels.size()];
  // A label's position is the numeric value of its FindActivityField, because the handlers cast
  // the radio box selection straight to that type.
  for (std::size_t i = 0; i < find_activity_field_labels.size(); ++i) {
    choices[i] = find_activity_field_labels[i];
  }
  searchByBox = new wxRadioBox(this, searchById, "Search By", wxDefaultPosition, wxDefaultSize,
                               static_cast<int>(find_activity_field_labels.size()), choices, 2, wxRA_SPECIFY_ROWS);
  searchByBox->SetSelection(0);
  top->Add(searchByBox, 0, wxEXPAND | wxALL, border);
  searchRow = new wxBoxSizer(wxHORIZONTAL);
  // Without wxTE_PROCESS_ENTER the box sends no wxEVT_TEXT_ENTER and onTextEnter() would not run.
  searchText = new wxTextCtrl(this, searchTextId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_PROCESS_ENTER);
  searchRow->Add(searchText, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  datePicker = new wxDatePickerCtrl(this, datePickerId, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                    wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  searchRow->Add(datePicker, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  searchRow->Add(new wxButton(this, searchButtonId, "Search"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  top->Add(searchRow, 0, wxEXPAND);
  resultList = new FindResultList(this, results_);
  resultList->AppendColumn("ID", wxLIST_FORMAT_LEFT);
  resultList->AppendColumn("Description", wxLIST_FORMAT_LEFT);
  top->Add(resultList, 1, wxEXPAND | wxALL, border);
  auto* buttons = new wxStdDialogButtonSizer;
  okButton = new wxButton(this, wxID_OK, "&OK");
  buttons->AddButton(okButton);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
  SetSizer(top);
}

void FindActDlg::search() {
  // With no selection GetSelection() gives -1, which max() turns into 0, the first field.
  const auto field = static_cast<FindActivityField>(std::max(0, searchByBox->GetSelection()));
  wxDateTime day = datePicker->GetValue();
  const Date chosenDay = day.IsValid() ? to_ptime(day.ResetTime()).date() : Date();
  results_ = search_ != nullptr ? search_->search(field, searchText->GetValue().utf8_string(), chosenDay)
                                : std::vector<Activity*>{};
  // The assignment above keeps the same vector object, so the list's reference stays valid.
  // Refresh() is needed when the count does not change: five hits replaced by five others must
  // still be redrawn.
  resultList->SetItemCount(static_cast<long>(results_.size()));
  resultList->Refresh();
  // Each column as wide as its heading or its longest text by characters:
  // measuring every row of a long list would cost more than it shows.
  const std::array<const char*, 2> headings = {"ID", "Description"};
  for (int column = 0; column < 2; ++column) {
    const std::string* longest = nullptr;
    for (const Activity* activity : results_) {
      const std::string& text = column == 0 ? activity->getId() : activity->getDescription();
      if (longest == nullptr || text.size() > longest->size()) {
        longest = &text;
      }
    }
    int width = resultList->GetTextExtent(headings[static_cast<std::size_t>(column)]).x;
    if (longest != nullptr) {
      // Only one text per column is measured. With a heading 20 pixels wide and a longest text of
      // 84, the column gets 84 plus the padding of FromDIP(16), which is 100 at normal scaling.
      width = std::max(width, resultList->GetTextExtent(wxString::FromUTF8(*longest)).x);
    }
    resultList->SetColumnWidth(column, width + FromDIP(16));
  }
}

// Clears the choice first, so -1 (no row selected) or a row past the results leaves it null rather
// than at an earlier activity.
void FindActDlg::chooseRow(long row) {
  chosen_ = nullptr;
  if (row >= 0 && static_cast<std::size_t>(row) < results_.size()) {
    chosen_ = results_[static_cast<std::size_t>(row)];
  }
}

void FindActDlg::onSearchByChanged(wxCommandEvent&) {
  const bool text = find_activity_field_is_text(static_cast<FindActivityField>(searchByBox->GetSelection()));
  searchText->Show(text);
  datePicker->Show(!text);
  searchRow->Layout();
}

void FindActDlg::onSearch(wxCommandEvent&) { search(); }

// Enter goes further than the Search button: it also selects the first hit and moves the focus to
// the list. With no hits the focus stays in the text box, ready for another try.
void FindActDlg::onTextEnter(wxCommandEvent&) {
  search();
  if (!results_.empty()) {
    // The list reports this selection as a click's (the generic list of
    // GTK does too), so the selection handler chooses the activity.
    resultList->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    resultList->SetFocus();
  }
}

void FindActDlg::onItemSelected(wxListEvent& event) {
  chooseRow(resultList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
  event.Skip();
}

// Activating a row sends the OK button a click of its own, so the dialog closes by the same route
// as a real press, handlers included.
void FindActDlg::onItemActivated(wxListEvent&) {
  wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
  click.SetEventObject(okButton);
  okButton->GetEventHandler()->ProcessEvent(click);
}

} // namespace tvx::ui::wx
