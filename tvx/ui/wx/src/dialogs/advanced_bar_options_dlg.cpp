/*
 * Lays out the options of a bar: a storepoint filter, matching groups for its start and finish,
 * colour overrides for the bar itself, and its labels. The constructor with arguments goes through
 * Create, which makes the window and then calls CreateControls to fill it from top to bottom.
 * Apart from the hidden radio button in unselectedPartner_, the controls are not stored in
 * members, so they are reached by their ids.
 */
#include "tvx/ui/wx/dialogs/advanced_bar_options_dlg.hpp"

#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

namespace {

// Selects the first entry, so the list passed in must not be empty. Entries keep the order given,
// and the selection index follows that order.
wxChoice* advanced_bar_choice(wxWindow* parent, int id, std::initializer_list<const char*> items) {
  auto* choice = new wxChoice(parent, id);
  for (const char* item : items) {
    choice->Append(item);
  }
  choice->SetSelection(0);
  return choice;
}

} // namespace

AdvancedBarOptionsDlg::AdvancedBarOptionsDlg() = default;

AdvancedBarOptionsDlg::AdvancedBarOptionsDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& position, const wxSize& size, long style) {
  Create(parent, id, caption, position, size, style);
}

AdvancedBarOptionsDlg::~AdvancedBarOptionsDlg() = default;

bool AdvancedBarOptionsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                   const wxSize& size, long style) {
  // Stops command events of the dialog's controls from propagating on to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  // Has to follow the window's creation, as the controls need an existing parent, and precede
  // SetSizeHints, which works on the sizer installed in it.
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

void AdvancedBarOptionsDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  const int border = FromDIP(3);
  // Used as a spacer that, together with its border, shifts a check box to the right so that it
  // reads as belonging to the radio button above it.
  const wxSize indent = FromDIP(wxSize(3, 3));

  auto* storepoint = new wxStaticBoxSizer(wxVERTICAL, this, "Storepoint Filter");
  // Controls inside a static box sizer are made children of the box and not of the dialog, which
  // is how wxWidgets expects them to be nested. The same holds for the other boxes below.
  wxStaticBox* storepointBox = storepoint->GetStaticBox();
  top->Add(storepoint, 0, wxEXPAND | wxALL, border);
  // wxRB_GROUP opens the group; the two radio buttons made later with the same parent join it, so
  // at most one of the three is on.
  auto* active = new wxRadioButton(storepointBox, activeStorepointId, "Show bar for active storepoint line",
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  storepoint->Add(active, 0, wxALL, border);
  auto* templateRow = new wxBoxSizer(wxHORIZONTAL);
  storepoint->Add(templateRow, 0, 0, 0);
  templateRow->Add(indent.x, indent.y, 0, wxALL, border);
  templateRow->Add(new wxCheckBox(storepointBox, templateId, "Use bar as template for creating comparison bars"), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, border);
  auto* otherRow = new wxBoxSizer(wxHORIZONTAL);
  storepoint->Add(otherRow, 0, wxEXPAND, 0);
  auto* other = new wxRadioButton(storepointBox, otherStorepointId, "Show bar for storepoint:");
  otherRow->Add(other, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  otherRow->Add(new wxChoice(storepointBox, storepointChoiceId), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM,
                border);
  // A third member of the group that the user does not see. Switching it on leaves both visible
  // buttons off, a state that a radio group cannot otherwise be relied on to show. Picking either
  // visible button switches this one off again. It is in no sizer, so it takes no room.
  unselectedPartner_ = new wxRadioButton(storepointBox, wxID_ANY, wxEmptyString);
  unselectedPartner_->SetValue(true);
  unselectedPartner_->Hide();
  auto* deleteRow = new wxBoxSizer(wxHORIZONTAL);
  storepoint->Add(deleteRow, 0, 0, 0);
  deleteRow->Add(indent.x, indent.y, 0, wxALL, border);
  deleteRow->Add(new wxCheckBox(storepointBox, deleteWhenUncomparedId,
                                "Delete this bar when storepoint is no longer compared"),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  auto* ends = new wxBoxSizer(wxHORIZONTAL);
  top->Add(ends, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
  // Builds one group for an end of the bar. Start and Finish get the same layout and entries, and
  // only the ids passed in tell their controls apart, so a change here affects both.
  auto endBox = [&](const char* title, int relationshipsId, int overridesId, int targetsId) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    wxStaticBox* parent = box->GetStaticBox();
    ends->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // Two columns with no gaps: captions and choices are added in turn, so each pair forms a row
    // and the order of the Add calls matters.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    box->Add(grid, 0, wxEXPAND, 0);
    grid->Add(new wxStaticText(parent, wxID_STATIC, "Relationships"), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
    grid->Add(advanced_bar_choice(parent, relationshipsId,
                                  {"Ignore", "Draw and Create", "Draw and Create Predecessors Only"}),
              0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    grid->Add(new wxStaticText(parent, wxID_STATIC, "Color Overrides"), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
    grid->Add(advanced_bar_choice(parent, overridesId, {"None", "Critical", "Activity Code", "Critical and Activity Code"}),
              0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    box->Add(new wxStaticText(parent, wxID_STATIC, "Modification targets:"), 0, wxALL, border);
    box->Add(new wxListCtrl(parent, targetsId, wxDefaultPosition, FromDIP(wxSize(67, 31)), wxLC_LIST), 0,
             wxEXPAND | wxALL, border);
  };
  endBox("Start", startRelationshipsId, startOverridesId, startTargetsId);
  endBox("Finish", finishRelationshipsId, finishOverridesId, finishTargetsId);

  auto* bar = new wxStaticBoxSizer(wxHORIZONTAL, this, "Bar");
  top->Add(bar, 0, wxEXPAND | wxALL, border);
  bar->Add(new wxStaticText(bar->GetStaticBox(), wxID_STATIC, "Color Overrides"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
           border);
  // Has the same four entries in the same order as the overrides of the two ends, so an index
  // means the same in all three.
  bar->Add(advanced_bar_choice(bar->GetStaticBox(), barOverridesId,
                               {"None", "Critical", "Activity Code", "Critical and Activity Code"}),
           0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  auto* labels = new wxStaticBoxSizer(wxHORIZONTAL, this, "Labels");
  top->Add(labels, 0, wxEXPAND | wxALL, border);
  // The proportion of 1 gives the list the spare width, while the column of buttons beside it
  // keeps its own.
  labels->Add(new wxListCtrl(labels->GetStaticBox(), labelsId, wxDefaultPosition, FromDIP(wxSize(67, 62)), wxLC_LIST),
              1, wxEXPAND | wxALL, border);
  auto* labelButtons = new wxBoxSizer(wxVERTICAL);
  labels->Add(labelButtons, 0, wxEXPAND, 0);
  labelButtons->Add(new wxButton(labels->GetStaticBox(), createLabelId, "Create"), 0,
                    wxALIGN_CENTER_HORIZONTAL | wxALL, border);
  labelButtons->Add(new wxButton(labels->GetStaticBox(), deleteLabelId, "Delete"), 0,
                    wxALIGN_CENTER_HORIZONTAL | wxALL, border);

  // The sections added to the top sizer all have a proportion of 0, so when the dialog is made
  // taller the extra height stays empty below these buttons.
  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
}

} // namespace tvx::ui::wx
