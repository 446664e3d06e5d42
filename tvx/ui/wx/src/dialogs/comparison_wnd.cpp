/*
 * Shows the dialog in which the user picks the storepoints to compare with and how their rows are
 * matched and colored. Each handler first changes edits_ and then repeats the change in the list
 * control, so that row n on screen stays comparison n. Display names, the match setting and the
 * row formatting follow another path: they stay in their controls until the dialog is accepted.
 * run_comparison_window then returns a copy of the edits, and the layout itself is not changed
 * here.
 */
#include "tvx/ui/wx/dialogs/comparison_wnd.hpp"

#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include <cmath>

namespace tvx::ui::wx {

// The window id and position parameters are ignored: the id is fixed and the dialog is centred.
// The controls are created first, because the steps after that fill them from edits_.
ComparisonWnd::ComparisonWnd(const Project& project, const GanttLayout& layout, wxWindow* parent, wxWindowID,
                             const wxString& caption, const wxPoint&, const wxSize& size)
    : edits_(project, layout) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, 10000, caption, wxDefaultPosition, size,
                   wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog");
  createControls();
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  updateStorepointChoice();
  for (std::size_t index = 0; index < edits_.comparisons().size(); ++index) {
    addComparisonRow(index);
  }
  m_fldList->clearSelection();
  // Matches the buttons to the cleared selection; only Clear can be enabled now.
  updateButtons(std::nullopt);
  (edits_.matchBy == 1 ? m_matchIdRadio : m_matchUuidRadio)->SetValue(true);
  if (const auto* background = std::get_if<ComparisonBackground>(&edits_.rowFormatting)) {
    m_rowColorRadio->SetValue(true);
    // The slider works in tenths, so 0.8 becomes 8. Rounding keeps a small float error from
    // costing a whole step, as truncation could.
    m_minimumLightnessSlider->SetValue(static_cast<int>(std::lround(background->minimum_lightness * 10.0f)));
    enableLightness(true);
  } else {
    // Here 1 is the color tab and 2 the text color, and any other value selects None.
    // rowFormatting() has to use the same numbers when it reads the buttons.
    const std::int32_t kind = std::get<std::int32_t>(edits_.rowFormatting);
    (kind == 1 ? m_tabFormatRadio : kind == 2 ? m_textColorRadio : m_noneRadio)->SetValue(true);
    // Setting a radio button from code sends no event, so the slider's state has to be set by hand
    // here.
    enableLightness(false);
  }
}

void ComparisonWnd::createControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  // Row 1 and column 0 meet at the comparison list, which thus takes up the extra space.
  grid->AddGrowableRow(1);
  grid->AddGrowableCol(0);
  auto* addRow = new wxBoxSizer(wxHORIZONTAL);
  m_storepointChoice = new wxChoice(this, storepointChoiceId, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                    wxDefaultValidator, "choice");
  addRow->Add(m_storepointChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  m_addButton = new wxButton(this, addId, "Add");
  addRow->Add(m_addButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  grid->Add(addRow, 1, wxEXPAND);
  // Fills the second cell of the first row; without it the list would move up beside the Add
  // button.
  grid->AddSpacer(0);
  m_fldList = new FieldListCtrl(this, listId, wxDefaultPosition, FromDIP(wxSize(380, 160)),
                                wxTAB_TRAVERSAL | wxBORDER_SIMPLE);
  grid->Add(m_fldList, 1, wxEXPAND | wxALL, border);
  auto* side = new wxBoxSizer(wxVERTICAL);
  m_moveUpButton = new wxButton(this, moveUpId, "Move Up");
  side->Add(m_moveUpButton, 0, wxEXPAND | wxALL, border);
  m_moveDownButton = new wxButton(this, moveDownId, "Move Down");
  side->Add(m_moveDownButton, 0, wxEXPAND | wxALL, border);
  side->AddSpacer(FromDIP(6));
  m_removeButton = new wxButton(this, removeId, "Remove");
  side->Add(m_removeButton, 0, wxEXPAND | wxALL, border);
  side->AddSpacer(FromDIP(6));
  side->AddStretchSpacer(1);
  m_clearButton = new wxButton(this, clearId, "Clear");
  side->Add(m_clearButton, 0, wxEXPAND | wxALL, border);
  grid->Add(side, 0, wxEXPAND);
  top->Add(grid, 1, wxEXPAND);

  auto* match = new wxStaticBoxSizer(wxVERTICAL, this, "Match activities by");
  // wxRB_GROUP starts a group that runs until the next button with that style, so the creation
  // order of the radio buttons decides which of them exclude each other.
  m_matchUuidRadio = new wxRadioButton(match->GetStaticBox(), matchUuidId, "UUID", wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
  match->Add(m_matchUuidRadio, 0, wxALL, border);
  m_matchIdRadio = new wxRadioButton(match->GetStaticBox(), matchIdId, "ID");
  match->Add(m_matchIdRadio, 0, wxALL, border);
  top->Add(match, 0, wxEXPAND | wxALL, border);

  auto* formatting = new wxStaticBoxSizer(wxVERTICAL, this, "Compared gantt row formatting");
  wxWindow* box = formatting->GetStaticBox();
  // Starts the second group. The three formatting buttons created below have no group style and so
  // belong to it.
  m_tabFormatRadio = new wxRadioButton(box, tabFormatId, "Add comparison color tab", wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
  m_tabFormatRadio->SetValue(true);
  formatting->Add(m_tabFormatRadio, 0, wxALL, border);
  auto* rows = new wxGridBagSizer(0, 0);
  m_rowColorRadio = new wxRadioButton(box, rowColorId, "Color row by comparison color");
  rows->Add(m_rowColorRadio, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, border);
  rows->Add(FromDIP(10), FromDIP(5), wxGBPosition(0, 1));
  m_minimumLightnessLabel = new wxStaticText(box, wxID_STATIC, "Minimum lightness");
  rows->Add(m_minimumLightnessLabel, wxGBPosition(0, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // The range 0 to 10 stands for a lightness of 0.0 to 1.0.
  m_minimumLightnessSlider = new wxSlider(box, lightnessSliderId, 8, 0, 10, wxDefaultPosition, FromDIP(wxSize(120, -1)),
                                          wxSL_HORIZONTAL | wxSL_VALUE_LABEL);
  rows->Add(m_minimumLightnessSlider, wxGBPosition(0, 3), wxGBSpan(2, 1), wxEXPAND | wxALL, border);
  m_textColorRadio = new wxRadioButton(box, textColorId, "Color row text by comparison color");
  rows->Add(m_textColorRadio, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, border);
  formatting->Add(rows, 0, wxEXPAND);
  m_noneRadio = new wxRadioButton(box, noneId, "None");
  formatting->Add(m_noneRadio, 0, wxALL, border);
  top->Add(formatting, 0, wxEXPAND | wxALL, border);

  auto* tip = new wxBoxSizer(wxHORIZONTAL);
  tip->Add(new wxStaticBitmap(this, wxID_STATIC, BitmapManager::getSvgBitmapBundle("icon-info-30.svg", wxSize(20, 20))),
           0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  tip->Add(new wxStaticText(this, wxID_STATIC,
                            "Tip: Only the Active storepoint is modifiable.  Inactive storepoints are read-only."),
           0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  top->Add(tip, 0, wxALL, border);
  top->Add(new wxStaticLine(this, 10008), 0, wxEXPAND);
  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
  SetSizer(top);

  using Column = FieldListCtrl::ColumnDefinition;
  // These names are the keys under which addComparisonRow places its controls and onOkClick finds
  // the display names, so a renamed column must be changed there too.
  m_fldList->setColumnDefinitions({Column("Active", "Active", false, 1, 1, -2), Column("Color", "Color", false, 1, 1, -2),
                                   Column("Display Name", "Display Name", false, 1, 1, -2),
                                   Column("Storepoint", "Storepoint", true, 0, 1, -1)});

  Bind(wxEVT_BUTTON, &ComparisonWnd::onAddClick, this, addId);
  // Both move buttons share one handler, which tells them apart by the event's id.
  Bind(wxEVT_BUTTON, &ComparisonWnd::onMoveClick, this, moveUpId);
  Bind(wxEVT_BUTTON, &ComparisonWnd::onMoveClick, this, moveDownId);
  Bind(wxEVT_BUTTON, &ComparisonWnd::onRemoveClick, this, removeId);
  Bind(wxEVT_BUTTON, &ComparisonWnd::onClearClick, this, clearId);
  Bind(wxEVT_BUTTON, &ComparisonWnd::onOkClick, this, wxID_OK);
  for (const int id : {tabFormatId, rowColorId, textColorId, noneId}) {
    Bind(
        wxEVT_RADIOBUTTON,
        [this](wxCommandEvent& event) {
          // The lightness matters only when rows are colored, so any other choice in the group
          // disables it.
          enableLightness(event.GetId() == rowColorId);
          event.Skip();
        },
        id);
  }
  Bind(
      EVT_FIELDLISTCTRL_ROW_SELECTED,
      [this](wxCommandEvent& event) {
        const wxWindowUpdateLocker freeze(this);
        // A negative number means that no row is selected. It must not reach the cast, which would
        // turn it into a huge index.
        updateButtons(event.GetInt() >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(event.GetInt()))
                                          : std::nullopt);
      },
      listId);
}

// Finds an id that no child window uses, so that each color button gets its own. The search starts
// after the last id handed out and goes back to 12001 when it meets a used id of 22000 or more; if
// 22000 is taken, 12001 is tried next. It ends only when a free id turns up.
int ComparisonWnd::nextControlId() {
  int candidate = nextControlId_ + 1;
  while (FindWindow(candidate) != nullptr) {
    candidate = candidate >= 22000 ? 12001 : candidate + 1;
  }
  nextControlId_ = candidate;
  return candidate;
}

// Adds the list row for a comparison already in edits_. Rows have to be added in index order,
// because the handlers use a row's position as the comparison's index.
void ComparisonWnd::addComparisonRow(std::size_t index) {
  const Comparison& comparison = edits_.comparisons()[index];
  const bool active = edits_.isActive(index);
  FieldListCtrl::Row& row = m_fldList->addRow();
  row.setControl("Active", new wxStaticText(m_fldList, wxID_STATIC, active ? "Active" : ""));
  // The active comparison shows its fixed color instead of the stored one, and its button is
  // disabled below so that it cannot be changed.
  auto* color = new ColorButton(m_fldList, nextControlId(), active ? comparison_active_color : comparison.color,
                                wxDefaultPosition, FromDIP(wxSize(20, 10)));
  color->SetBackgroundColour(*wxWHITE);
  color->Bind(wxEVT_COLOURPICKER_CHANGED, &ComparisonWnd::onColorChanged, this);
  color->Enable(!active);
  row.setControl("Color", color);
  // Typing here does not update edits_; the text is collected in onOkClick.
  row.setControl("Display Name", new wxTextCtrl(m_fldList, displayNameId, wxString::FromUTF8(comparison.list_name),
                                                wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text"));
  // A storepoint gone from the project shows an empty name.
  row.setControl("Storepoint", new wxStaticText(m_fldList, wxID_STATIC, wxString::FromUTF8(edits_.storepointLabel(index))));
}

// Refills the choice in candidate order, so that the selected position can go straight to
// edits_.add. It has to run after each change to the candidates, or a position would name the
// wrong storepoint.
void ComparisonWnd::updateStorepointChoice() {
  m_storepointChoice->Clear();
  for (std::size_t candidate = 0; candidate < edits_.candidates().size(); ++candidate) {
    m_storepointChoice->Append(wxString::FromUTF8(edits_.candidateLabel(candidate)));
  }
  const bool any = !edits_.candidates().empty();
  m_storepointChoice->Enable(any);
  m_addButton->Enable(any);
}

void ComparisonWnd::updateButtons(std::optional<std::size_t> selected) {
  const ComparisonButtonStates states = edits_.buttonStates(selected);
  m_moveUpButton->Enable(states.moveUp);
  m_moveDownButton->Enable(states.moveDown);
  m_removeButton->Enable(states.remove);
  m_clearButton->Enable(states.clear);
}

// Turns the list's row id into a position, which is also the index in edits_. The result is empty
// when no row is selected.
std::optional<std::size_t> ComparisonWnd::selectedIndex() const {
  if (!m_fldList->hasSelection()) {
    return std::nullopt;
  }
  return m_fldList->rowIndex(m_fldList->selectedId());
}

void ComparisonWnd::enableLightness(bool enable) {
  m_minimumLightnessLabel->Enable(enable);
  m_minimumLightnessSlider->Enable(enable);
}

// Reads the radio buttons back into the form the constructor takes apart. A slider at 8 gives a
// background with a minimum lightness of 0.8; with none of the first three set, the result is 0.
ComparisonRowFormatting ComparisonWnd::rowFormatting() const {
  if (m_tabFormatRadio->GetValue()) {
    return std::int32_t{1};
  }
  if (m_rowColorRadio->GetValue()) {
    return ComparisonBackground{static_cast<float>(m_minimumLightnessSlider->GetValue()) / 10.0f};
  }
  if (m_textColorRadio->GetValue()) {
    return std::int32_t{2};
  }
  return std::int32_t{0};
}

void ComparisonWnd::onAddClick(wxCommandEvent&) {
  const int choice = m_storepointChoice->GetSelection();
  if (choice == wxNOT_FOUND) {
    return;
  }
  const wxWindowUpdateLocker freeze(this);
  // The choice's position is the candidate's index, as updateStorepointChoice filled it in that
  // order.
  const std::optional<std::size_t> added = edits_.add(static_cast<std::size_t>(choice));
  if (!added) {
    return;
  }
  addComparisonRow(*added);
  m_fldList->selectRow(m_fldList->rowIndexId(static_cast<unsigned>(*added)));
  // The added storepoint is no longer a candidate, so the choice has to be filled again before the
  // next click.
  updateStorepointChoice();
  updateButtons(*added);
}

void ComparisonWnd::onMoveClick(wxCommandEvent& event) {
  const std::optional<std::size_t> selected = selectedIndex();
  if (!selected) {
    return;
  }
  const wxWindowUpdateLocker freeze(this);
  const std::size_t moved = event.GetId() == moveUpId ? edits_.moveUp(*selected) : edits_.moveDown(*selected);
  // At either end of the list the index comes back unchanged, and the rows are left as they are.
  if (moved != *selected) {
    m_fldList->swapRows(m_fldList->rowIndexId(static_cast<unsigned>(*selected)),
                        m_fldList->rowIndexId(static_cast<unsigned>(moved)));
  }
  updateButtons(moved);
}

void ComparisonWnd::onRemoveClick(wxCommandEvent&) {
  const std::optional<std::size_t> selected = selectedIndex();
  // edits_ decides first: if it refuses, as it does for the active comparison, the list row stays
  // and the two remain in step.
  if (!selected || !edits_.remove(*selected)) {
    return;
  }
  const wxWindowUpdateLocker freeze(this);
  m_fldList->deleteSelectedRow();
  updateStorepointChoice();
  // The selection is read again, since the deleted row's index may now belong to another row or to
  // none.
  updateButtons(selectedIndex());
}

void ComparisonWnd::onClearClick(wxCommandEvent&) {
  const wxWindowUpdateLocker freeze(this);
  edits_.clear();
  m_fldList->clearRows();
  // At most one comparison is left after clearing, so adding row 0 restores the whole list.
  if (!edits_.comparisons().empty()) {
    addComparisonRow(0);
    m_fldList->selectRow(m_fldList->rowIndexId(0));
  }
  updateStorepointChoice();
  // With an empty list, index 0 is out of range and buttonStates treats it as no selection.
  updateButtons(0);
}

void ComparisonWnd::onColorChanged(wxColourPickerEvent& event) {
  auto* button = dynamic_cast<ColorButton*>(event.GetEventObject());
  if (button == nullptr) {
    return;
  }
  // The row is found from the button itself, not from an index stored at creation, which would go
  // stale once rows are moved or removed.
  const FieldListCtrl::ControlLocation location = m_fldList->locateControl(button);
  if (location.rowId.empty()) {
    return;
  }
  edits_.setColor(m_fldList->rowIndex(location.rowId), button->color());
  button->Refresh();
}

// Copies the display names from the text boxes into edits_, row by row, before the dialog closes.
void ComparisonWnd::onOkClick(wxCommandEvent& event) {
  for (unsigned index = 0; index < m_fldList->rowCount(); ++index) {
    const auto* field = dynamic_cast<wxTextCtrl*>(m_fldList->row(m_fldList->rowIndexId(index)).control("Display Name"));
    if (field != nullptr) {
      edits_.setListName(index, field->GetValue().utf8_string());
    }
  }
  // Lets the dialog's own OK handling run; without it the dialog would stay open.
  event.Skip();
}

std::optional<ComparisonEdits> run_comparison_window(const Project& project, const GanttLayout& layout,
                                                     wxWindow* parent) {
  ComparisonWnd window(project, layout, parent);
  if (window.ShowModal() != wxID_OK) {
    // Cancelling drops the edits together with the window, and the layout keeps its comparisons.
    return std::nullopt;
  }
  // Takes a copy, because the window and its edits_ are destroyed on return. The copy still points
  // to the project and layout, so both must outlive it.
  ComparisonEdits edits = window.edits();
  // The match and formatting controls have not written to edits_ while the dialog was open, so
  // their final state is read here.
  edits.matchBy = window.m_matchUuidRadio->GetValue() ? 0 : 1;
  edits.rowFormatting = window.rowFormatting();
  return edits;
}

} // namespace tvx::ui::wx
