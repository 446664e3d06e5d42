#include "tvx/ui/wx/dialogs/multi_relate_dlg.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

// The candidates as rows: a check column and the item text.
class MultiRelateDlg::CandidateModel : public wxDataViewVirtualListModel {
public:
  explicit CandidateModel(MultiRelateCandidates* candidates)
      : wxDataViewVirtualListModel(static_cast<unsigned>(candidates->rowCount())), candidates_(candidates) {}

  void GetValueByRow(wxVariant& variant, unsigned row, unsigned column) const override {
    if (row >= candidates_->rowCount()) {
      variant = column == 0 ? wxVariant(false) : wxVariant(wxString());
      return;
    }
    if (column == 0) {
      variant = candidates_->isChecked(row);
    } else {
      variant = wxString::FromUTF8(candidates_->text(row));
    }
  }
  bool GetAttrByRow(unsigned, unsigned, wxDataViewItemAttr&) const override { return false; }
  bool SetValueByRow(const wxVariant& variant, unsigned row, unsigned column) override {
    if (column != 0 || row >= candidates_->rowCount()) {
      return false;
    }
    candidates_->setChecked(row, variant.GetBool());
    return true;
  }

private:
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

MultiRelateDlg::MultiRelateDlg(Project* project, tvx::Layout* layout, const Activity* activity, bool addSuccessors,
                               RelationshipType wanted, wxWindow* parent, wxWindowID, const wxString& title,
                               const wxPoint& position, const wxSize& size)
    : project_(project), layout_(layout), activity_(activity), addSuccessors_(addSuccessors) {
  Create(wanted, parent, title, position, size);
}

MultiRelateDlg::~MultiRelateDlg() {
  searchPause_.Stop();
  if (candidateList != nullptr) {
    // The list lets go of the model before the candidates go.
    candidateList->AssociateModel(nullptr);
  }
  if (model_ != nullptr) {
    model_->DecRef();
  }
}

bool MultiRelateDlg::Create(RelationshipType wanted, wxWindow* parent, const wxString& title, const wxPoint&,
                            const wxSize& size) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, dialogId, title, wxDefaultPosition, size,
                        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX, wxASCII_STR("dialog"))) {
    return false;
  }
  const Storepoint* storepoint = layout_ != nullptr ? layout_->getStorepoint() : nullptr;
  if (storepoint != nullptr && activity_ != nullptr) {
    candidates_ = std::make_unique<MultiRelateCandidates>(*storepoint, *activity_, addSuccessors_);
  } else {
    TVX_LOG_ERROR("The multiple relating dialog has no activity to relate");
  }
  searchPause_.SetOwner(this);
  Bind(wxEVT_TIMER, &MultiRelateDlg::OnSearchPause, this, searchPause_.GetId());
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre();
  SetTitle(addSuccessors_ ? "Add Successors" : "Add Predecessors");
  if (candidates_ != nullptr) {
    const std::array<bool, 4> enabled = candidates_->enabledItems();
    for (std::size_t item = 0; item < enabled.size(); ++item) {
      relateChoice->Enable(static_cast<unsigned>(item), enabled[item]);
    }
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
  const wxString items[] = {"Finish to Start", "Finish to Finish", "Start to Start", "Start to Finish"};
  relateChoice = new wxRadioBox(this, relateChoiceId, "Relate", wxDefaultPosition, wxDefaultSize, 4, items, 2,
                                wxRA_SPECIFY_ROWS, wxDefaultValidator, wxASCII_STR("radioBox"));
  relateChoice->SetSelection(0);
  inner->Add(relateChoice, 0, wxEXPAND | wxALL, border);
  search = new wxSearchCtrl(this, searchId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, wxASCII_STR("searchCtrl"));
  inner->Add(search, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  candidateList = new wxDataViewCtrl(this, listId, wxDefaultPosition, FromDIP(wxSize(230, 108)),
                                     wxDV_SINGLE | wxDV_NO_HEADER, wxDefaultValidator, wxASCII_STR("listBox"));
  if (candidates_ != nullptr) {
    model_ = new CandidateModel(candidates_.get());
    candidateList->AssociateModel(model_);
  }
  candidateList->AppendToggleColumn(wxString(), 0, wxDATAVIEW_CELL_ACTIVATABLE, FromDIP(24));
  candidateList->AppendTextColumn(wxString(), 1, wxDATAVIEW_CELL_INERT, -1);
  inner->Add(candidateList, 1, wxEXPAND | wxALL, border);
  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND,
           0);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* relate = new wxButton(this, wxID_OK, "&Relate");
  relate->SetDefault();
  buttons->AddButton(relate);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
}

void MultiRelateDlg::populateList() {
  searchPause_.Stop();
  if (candidates_ == nullptr || model_ == nullptr) {
    return;
  }
  candidateList->Freeze();
  candidates_->setSearch(search->GetValue().utf8_string());
  model_->Reset(static_cast<unsigned>(candidates_->rowCount()));
  candidateList->Thaw();
}

std::vector<const Activity*> MultiRelateDlg::checkedActivities() const {
  return candidates_ != nullptr ? candidates_->checkedActivities() : std::vector<const Activity*>{};
}

RelationshipType MultiRelateDlg::relationshipType() const {
  return multi_relate_item_type(relateChoice != nullptr ? relateChoice->GetSelection() : 0);
}

MultiRelateChoice MultiRelateDlg::choice() const {
  MultiRelateChoice chosen = candidates_ != nullptr ? candidates_->choice() : MultiRelateChoice{};
  chosen.type = relationshipType();
  return chosen;
}

void MultiRelateDlg::OnSearchText(wxCommandEvent&) { searchPause_.StartOnce(searchPauseMilliseconds); }

void MultiRelateDlg::OnSearchPause(wxTimerEvent&) { populateList(); }

// The list is rebuilt for the new type, so that no checked activity is
// one the type cannot relate.
void MultiRelateDlg::OnRelateChoice(wxCommandEvent&) {
  if (candidates_ == nullptr) {
    return;
  }
  candidates_->setType(relationshipType());
  populateList();
}

void MultiRelateDlg::OnRelateClick(wxCommandEvent& event) {
  if (candidates_ != nullptr && candidates_->checkedCount() > 0) {
    event.Skip();
    return;
  }
  wxMessageDialog box(this, "Please choose at least one successor", "No successor chosen", wxOK);
  box.ShowModal();
}

void MultiRelateDlg::OnCancelClick(wxCommandEvent& event) { event.Skip(); }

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
