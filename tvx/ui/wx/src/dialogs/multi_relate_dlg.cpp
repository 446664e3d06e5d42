/*
 * Shows the modal dialog in which the user picks a relationship type and checks the activities to
 * relate. The dialog owns a MultiRelateCandidates object, and its virtual list reads rows and
 * checks straight from it. Typing starts a short pause before the list is filtered, while a new
 * type rebuilds it at once. Each such change has to end in populateList, which brings the list's
 * item count back in step with the candidates. run_multi_relate_dialog wraps it all and returns
 * the choice, or nothing when the user cancels.
 */
#include "tvx/ui/wx/dialogs/multi_relate_dlg.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

// The candidates as the rows of a virtual list with check boxes: only the
// rows on screen are ever asked for.
class MultiRelateDlg::CandidateList : public wxListCtrl {
public:
  // The candidates are borrowed from the dialog and may be null, in which case the list stays
  // empty.
  CandidateList(wxWindow* parent, wxWindowID id, const wxSize& size, MultiRelateCandidates* candidates)
      : wxListCtrl(parent, id, wxDefaultPosition, size,
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxBORDER_THEME,
                   wxDefaultValidator, wxASCII_STR("listBox")),
        candidates_(candidates) {
    // A virtual list stores no check state of its own: the two events below write it to the
    // candidates, and OnGetItemIsChecked reads it back when a row is drawn.
    EnableCheckBoxes(true);
    AppendColumn(wxString());
    Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent& event) { check(event, true); });
    Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent& event) { check(event, false); });
    // The one column takes the whole width.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      // The width is held to at least 1, even when the window has shrunk to nothing. Skipping the
      // event lets the control do its own resizing too.
      SetColumnWidth(0, std::max(GetClientSize().GetWidth(), 1));
      event.Skip();
    });
  }

  // The row is tested against rowCount because the candidates can shrink before SetItemCount tells
  // the control; a repaint in between gets an empty text instead of an exception.
  wxString OnGetItemText(long item, long) const override {
    return candidates_ != nullptr && item >= 0 && static_cast<std::size_t>(item) < candidates_->rowCount()
               ? wxString::FromUTF8(candidates_->text(static_cast<std::size_t>(item)))
               : wxString();
  }
  bool OnGetItemIsChecked(long item) const override {
    return candidates_ != nullptr && item >= 0 && static_cast<std::size_t>(item) < candidates_->rowCount() &&
           candidates_->isChecked(static_cast<std::size_t>(item));
  }

private:
  void check(wxListEvent& event, bool checked) {
    const long item = event.GetIndex();
    if (candidates_ != nullptr && item >= 0 && static_cast<std::size_t>(item) < candidates_->rowCount()) {
      candidates_->setChecked(static_cast<std::size_t>(item), checked);
      // The control does not know that the stored state changed, so the row is redrawn by hand.
      RefreshItem(item);
    }
  }

  MultiRelateCandidates* candidates_;
};

wxIMPLEMENT_DYNAMIC_CLASS(MultiRelateDlg, wxDialog);

wxBEGIN_EVENT_TABLE(MultiRelateDlg, wxDialog)
  EVT_TEXT(MultiRelateDlg::searchId, MultiRelateDlg::OnSearchText)
  EVT_RADIOBOX(MultiRelateDlg::relateChoiceId, MultiRelateDlg::OnRelateChoice)
  EVT_BUTTON(wxID_OK, MultiRelateDlg::OnRelateClick)
  EVT_BUTTON(wxID_CANCEL, MultiRelateDlg::OnCancelClick)
wxEND_EVENT_TABLE()

MultiRelateDlg::MultiRelateDlg() = default;

// The window ID and position are accepted but not used: Create takes its own dialogId and centres
// the dialog. It also replaces the title.
MultiRelateDlg::MultiRelateDlg(Project* project, tvx::Layout* layout, const Activity* activity, bool addSuccessors,
                               RelationshipType wanted, wxWindow* parent, wxWindowID, const wxString& title,
                               const wxPoint& position, const wxSize& size)
    : project_(project), layout_(layout), activity_(activity), addSuccessors_(addSuccessors) {
  Create(wanted, parent, title, position, size);
}

// The children are destroyed by hand because the base class would do so only after the members,
// candidates_ among them, are gone.
MultiRelateDlg::~MultiRelateDlg() {
  searchPause_.Stop();
  // The list goes before the candidates it reads.
  DestroyChildren();
}

bool MultiRelateDlg::Create(RelationshipType wanted, wxWindow* parent, const wxString& title, const wxPoint&,
                            const wxSize& size) {
  // Keeps command events of the controls from travelling on to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, dialogId, title, wxDefaultPosition, size,
                        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX, wxASCII_STR("dialog"))) {
    return false;
  }
  // The candidates must exist before CreateControls, which hands their raw pointer to the list.
  // Without a layout, storepoint or activity the dialog still opens, with an empty list.
  const Storepoint* storepoint = layout_ != nullptr ? layout_->getStorepoint() : nullptr;
  if (storepoint != nullptr && activity_ != nullptr) {
    candidates_ = std::make_unique<MultiRelateCandidates>(*storepoint, *activity_, addSuccessors_);
  } else {
    TVX_LOG_ERROR("The multiple relating dialog has no activity to relate");
  }
  // SetOwner gives the timer its ID, so it has to come before GetId is read for the binding.
  searchPause_.SetOwner(this);
  Bind(wxEVT_TIMER, &MultiRelateDlg::OnSearchPause, this, searchPause_.GetId());
  CreateControls();
  // Fits the dialog to its controls and makes that its smallest size, so it has to follow
  // CreateControls.
  GetSizer()->SetSizeHints(this);
  Centre();
  SetTitle(addSuccessors_ ? "Add Successors" : "Add Predecessors");
  if (candidates_ != nullptr) {
    const std::array<bool, 4> enabled = candidates_->enabledItems();
    for (std::size_t item = 0; item < enabled.size(); ++item) {
      relateChoice->Enable(static_cast<unsigned>(item), enabled[item]);
    }
    // Setting the selection from code sends no event, so OnRelateChoice does not run and setType
    // is called here. It comes second because relationshipType reads the radio box.
    relateChoice->SetSelection(candidates_->initialItem(wanted));
    candidates_->setType(relationshipType());
  }
  populateList();
  search->SetFocus();
  return true;
}

void MultiRelateDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  const int border = FromDIP(3);
  top->Add(new wxStaticText(this, wxID_STATIC, "Create relationships to the following checked activities"), 0,
           wxALL, border);
  auto* inner = new wxBoxSizer(wxVERTICAL);
  top->Add(inner, 1, wxEXPAND | wxALL, border);
  // The labels must stand in the order of multi_relate_item_types, since an item's position is all
  // that links a label to its type.
  const wxString items[] = {"Finish to Start", "Finish to Finish", "Start to Start", "Start to Finish"};
  // Four items in two rows give two columns.
  relateChoice = new wxRadioBox(this, relateChoiceId, "Relate", wxDefaultPosition, wxDefaultSize, 4, items, 2,
                                wxRA_SPECIFY_ROWS, wxDefaultValidator, wxASCII_STR("radioBox"));
  relateChoice->SetSelection(0);
  inner->Add(relateChoice, 0, wxEXPAND | wxALL, border);
  search = new wxSearchCtrl(this, searchId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, wxASCII_STR("searchCtrl"));
  inner->Add(search, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  // The list has proportion 1 and so takes the extra height when the dialog is resized.
  candidateList = new CandidateList(this, listId, FromDIP(wxSize(230, 108)), candidates_.get());
  inner->Add(candidateList, 1, wxEXPAND | wxALL, border);
  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND,
           0);
  // The sizer knows the buttons by their standard IDs and puts them in the platform's order at
  // Realize, which must come after the last AddButton.
  auto* buttons = new wxStdDialogButtonSizer;
  auto* relate = new wxButton(this, wxID_OK, "&Relate");
  relate->SetDefault();
  buttons->AddButton(relate);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
}

// Applies the search text and shows the result. The timer is stopped first, as a pending search is
// covered by this call.
void MultiRelateDlg::populateList() {
  searchPause_.Stop();
  if (candidates_ == nullptr) {
    return;
  }
  candidates_->setSearch(search->GetValue().utf8_string());
  candidateList->SetItemCount(static_cast<long>(candidates_->rowCount()));
  // The repaint is needed even when the count is unchanged, because the same number of rows may
  // now hold other activities.
  candidateList->Refresh();
}

std::vector<const Activity*> MultiRelateDlg::checkedActivities() const {
  return candidates_ != nullptr ? candidates_->checkedActivities() : std::vector<const Activity*>{};
}

// Falls back to item 0 before the radio box exists.
RelationshipType MultiRelateDlg::relationshipType() const {
  return multi_relate_item_type(relateChoice != nullptr ? relateChoice->GetSelection() : 0);
}

// The type comes from the radio box, so it is filled in even when there are no candidates.
MultiRelateChoice MultiRelateDlg::choice() const {
  MultiRelateChoice chosen = candidates_ != nullptr ? candidates_->choice() : MultiRelateChoice{};
  chosen.type = relationshipType();
  return chosen;
}

// Each keystroke restarts the pause, so quick typing filters the list once, after the last key.
void MultiRelateDlg::OnSearchText(wxCommandEvent&) { searchPause_.StartOnce(searchPauseMilliseconds); }

void MultiRelateDlg::OnSearchPause(wxTimerEvent&) { populateList(); }

// The list is rebuilt for the new type, so that no checked activity is
// one the type cannot relate.
void MultiRelateDlg::OnRelateChoice(wxCommandEvent&) {
  if (candidates_ == nullptr) {
    return;
  }
  // setType still filters by the previous search; populateList then applies the text now in the
  // field, including any typed during the pause.
  candidates_->setType(relationshipType());
  populateList();
}

void MultiRelateDlg::OnRelateClick(wxCommandEvent& event) {
  if (candidates_ != nullptr && candidates_->checkedCount() > 0) {
    // Skipping passes the click to the standard handling, which closes the dialog with wxID_OK.
    // Without it, as when nothing is checked, the dialog stays open.
    event.Skip();
    return;
  }
  wxMessageDialog box(this, "Please choose at least one successor", "No successor chosen", wxOK);
  box.ShowModal();
}

void MultiRelateDlg::OnCancelClick(wxCommandEvent& event) { event.Skip(); }

// The choice is copied out while the dialog still exists. It holds UUIDs, so it stays usable once
// the dialog and its candidates are gone.
std::optional<MultiRelateChoice> run_multi_relate_dialog(wxWindow* parent, Project& project, Layout& layout,
                                                         const Activity& activity, bool addSuccessors,
                                                         RelationshipType wanted) {
  MultiRelateDlg dialog(&project, &layout, &activity, addSuccessors, wanted, parent, wxID_ANY, "Add",
                        wxDefaultPosition, wxSize(267, 185));
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.choice();
}

} // namespace tvx::ui::wx
