/*
 * Builds and runs a dialog for editing one filter action: a show or hide operator, a row highlight
 * with two colours, or a list of highlighted cells. The constructor creates the controls, then
 * loadAction copies the action into them, and filterAction later turns the control state back into
 * an action. The list control shows cells_ through a view model that holds a pointer to that same
 * vector, so each change to the vector must be followed by a matching notification to the model.
 */
#include "tvx/ui/wx/dialogs/edit_filter_action_dlg.hpp"

#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/filter_working_set.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/error_tip.hpp"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

namespace {

// Channels are fractions of 255, so 198 becomes about 0.776. Both defaults serve the row buttons
// and the cell buttons alike.
const Color filter_action_default_foreground{0.0f, 97.0f / 255.0f, 0.0f, 1.0f};
const Color filter_action_default_background{198.0f / 255.0f, 239.0f / 255.0f, 206.0f / 255.0f, 1.0f};


} // namespace

// Keeps the pointer rather than copying the cells, so the vector must be non-null and outlive the
// model's use. The base class takes the row count once, here, and afterwards learns of changes
// only through Reset, RowAppended and RowDeleted.
HighlightedCellsDataViewModel::HighlightedCellsDataViewModel(const std::vector<HighlightCell>* cells,
                                                             const tvx::Layout* layout)
    : wxDataViewIndexListModel(static_cast<unsigned int>(cells->size())), cells_(cells),
      caption_(filter_column_caption(layout)) {}

// An unexpected column is logged but still answered with "string", so the caller gets a usable
// type either way.
wxString HighlightedCellsDataViewModel::GetColumnType(unsigned int column) const {
  if (column != 0) {
    TVX_LOG_ERROR("Invalid column requested in highlighted cell wxDataViewModel");
  }
  return "string";
}

// The row is checked because the base class keeps its own count, which can briefly differ from the
// vector's size. A row past the end gives an empty string instead of an out-of-range read.
void HighlightedCellsDataViewModel::GetValueByRow(wxVariant& variant, unsigned int row, unsigned int) const {
  variant = row < cells_->size()
                ? wxString::FromUTF8(caption_((*cells_)[row].column))
                : wxString();
}

// Shows the entry in the colours it will apply, making the list its own preview. Returning false
// leaves the row with default attributes.
bool HighlightedCellsDataViewModel::GetAttrByRow(unsigned int row, unsigned int, wxDataViewItemAttr& attributes) const {
  if (row >= cells_->size()) {
    return false;
  }
  attributes.SetColour(to_wxColour((*cells_)[row].foreground));
  attributes.SetBackgroundColour(to_wxColour((*cells_)[row].background));
  return true;
}

EditFilterActionDlg::EditFilterActionDlg(const FilterAction& action, tvx::Layout* layout, wxWindow* parent,
                                         const wxString& caption, const wxSize& size)
    : action_(action), layout_(layout) {
  // Stops command events from propagating past the dialog to its parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  createControls();
  // Fit replaces the requested size with what the sizer needs, and SetSizeHints then makes that
  // the minimum, so the user can enlarge the dialog but not squash the controls.
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

// Child windows are destroyed by the base class destructor, after this class's members are gone.
// Detaching the model first keeps the list control from reaching cells_ through it once the vector
// no longer exists.
EditFilterActionDlg::~EditFilterActionDlg() {
  if (cellList != nullptr) {
    cellList->AssociateModel(nullptr);
  }
}

void EditFilterActionDlg::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  const char* labels[5] = {"Show only matching activities",
                           "Show all matching activities from project even if previously filtered out",
                           "Hide matching activities", "Highlight matching activities",
                           "Highlight column cells for matching activities"};
  // wxRB_GROUP on the first button starts the group and the following four join it, so they must
  // be created in sequence. The index doubles as the meaning of the choice: 0 to 2 are visibility
  // operators, 3 highlights rows and 4 highlights cells.
  for (int i = 0; i < 5; ++i) {
    radios[i] = new wxRadioButton(this, showOnlyId + i, labels[i], wxDefaultPosition, wxDefaultSize,
                                  i == 0 ? wxRB_GROUP : 0);
    // The last button is created here to belong to the group, but is placed in the sizer later,
    // below the row colour controls.
    if (i == 4) {
      break;
    }
    top->Add(radios[i], 0, i == 3 ? (wxLEFT | wxRIGHT | wxTOP) : wxALL, border);
  }
  const wxSize rowButton = ConvertDialogToPixels(wxSize(20, 10));
  auto* rowColours = new wxBoxSizer(wxHORIZONTAL);
  top->Add(rowColours, 0, wxALL, border);
  rowColours->Add(border, border, 0, wxALL, ConvertDialogToPixels(wxSize(4, 0)).x);
  auto* rowGrid = new wxFlexGridSizer(2, 2, 0, 0);
  rowColours->Add(rowGrid, 0, 0, 0);
  rowLabels[0] = new wxStaticText(this, wxID_STATIC, "Foreground");
  rowForeground = new ColorButton(this, rowForegroundId, filter_action_default_foreground, wxDefaultPosition, rowButton);
  rowLabels[1] = new wxStaticText(this, wxID_STATIC, "Background");
  rowBackground = new ColorButton(this, rowBackgroundId, filter_action_default_background, wxDefaultPosition, rowButton);
  rowGrid->Add(rowLabels[0], 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  rowGrid->Add(rowForeground, 0, wxALL, border);
  rowGrid->Add(rowLabels[1], 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  rowGrid->Add(rowBackground, 0, wxALL, border);

  top->Add(radios[4], 0, wxALL, border);
  auto* cells = new wxBoxSizer(wxHORIZONTAL);
  top->Add(cells, 1, wxALL, border);
  cells->Add(border, border, 0, wxALL, ConvertDialogToPixels(wxSize(4, 0)).x);
  // The grid fills row by row, so the order of the Add calls matters: entry line and add button on
  // top, list and remove button beneath.
  auto* cellGrid = new wxFlexGridSizer(2, 2, 0, 0);
  cells->Add(cellGrid, 0, wxALIGN_CENTER_VERTICAL, 0);
  auto* cellLine = new wxBoxSizer(wxHORIZONTAL);
  cellGrid->Add(cellLine, 0, 0, 0);
  columnChoice = new wxChoice(this, columnChoiceId, wxDefaultPosition,
                              wxSize(ConvertDialogToPixels(wxSize(200, 0)).x, -1));
  cellLine->Add(columnChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  const wxSize cellButton = ConvertDialogToPixels(wxSize(15, 10));
  cellLabels[0] = new wxStaticText(this, wxID_STATIC, "Foreground");
  cellLine->Add(cellLabels[0], 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  cellForeground = new ColorButton(this, cellForegroundId, filter_action_default_foreground, wxDefaultPosition, cellButton);
  cellLine->Add(cellForeground, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  cellLabels[1] = new wxStaticText(this, wxID_STATIC, "Background");
  cellLine->Add(cellLabels[1], 0, wxALIGN_CENTER_VERTICAL | wxALL, ConvertDialogToPixels(wxSize(5, 0)).x);
  cellBackground = new ColorButton(this, cellBackgroundId, filter_action_default_background, wxDefaultPosition, cellButton);
  cellLine->Add(cellBackground, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  addCell = new wxBitmapButton(this, addCellId, BitmapManager::getSvgBitmapBundle("icon-add-30.svg", wxSize(20, 20)));
  cellGrid->Add(addCell, 0, wxALL, border);
  cellList = new wxDataViewCtrl(this, cellListId, wxDefaultPosition, ConvertDialogToPixels(wxSize(167, 62)),
                                wxDV_NO_HEADER | wxDV_SINGLE | wxDV_VARIABLE_LINE_HEIGHT);
  cellGrid->Add(cellList, 0, wxALL, border);
  removeCell =
      new wxBitmapButton(this, removeCellId, BitmapManager::getSvgBitmapBundle("icon-minus-30.svg", wxSize(20, 20)));
  cellGrid->Add(removeCell, 0, wxALIGN_TOP | wxALL, border);

  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);
  auto* standard = new wxStdDialogButtonSizer;
  standard->AddButton(new wxButton(this, wxID_OK, "&Edit Action"));
  standard->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  standard->Realize();
  top->Add(standard, 0, wxEXPAND | wxALL, border);

  cellList->AppendTextColumn("Cell", 0, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT,
                             wxDATAVIEW_COL_RESIZABLE);
  // The model is created before loadAction fills cells_, so its initial row count has to be
  // corrected there with Reset.
  model_ = new HighlightedCellsDataViewModel(&cells_, layout_);
  cellList->AssociateModel(model_.get());

  for (int i = 0; i < 5; ++i) {
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { updateEnabledControls(); }, showOnlyId + i);
  }
  Bind(wxEVT_BUTTON, &EditFilterActionDlg::onAddCellClick, this, addCellId);
  Bind(wxEVT_BUTTON, &EditFilterActionDlg::onRemoveCellClick, this, removeCellId);
  Bind(wxEVT_BUTTON, &EditFilterActionDlg::onOkClick, this, wxID_OK);
  // Must come last, since it writes to the controls and to model_.
  loadAction();
}

void EditFilterActionDlg::loadAction() {
  rowForeground->setColor(filter_action_default_foreground);
  rowBackground->setColor(filter_action_default_background);
  if (const auto* visibility = std::get_if<FilterVisibility>(&action_)) {
    // The operator's numeric value is used directly as a radio index, so 2 selects radios[2];
    // anything outside 0 to 2 falls back to the first button. filterAction does the reverse cast,
    // so enumerator order and button order must agree.
    const int index = static_cast<int>(visibility->op);
    radios[index >= 0 && index <= 2 ? index : 0]->SetValue(true);
  } else if (const auto* rows = std::get_if<HighlightRow>(&action_)) {
    radios[3]->SetValue(true);
    rowForeground->setColor(rows->foreground);
    rowBackground->setColor(rows->background);
  } else if (const auto* highlighted = std::get_if<HighlightCells>(&action_)) {
    radios[4]->SetValue(true);
    // Assigning changes the contents but not the vector object, so the model's pointer stays
    // valid. Only its row count needs refreshing.
    cells_ = highlighted->cells;
    model_->Reset(static_cast<unsigned int>(cells_.size()));
  }
  // columnTags_ and columnChoice are parallel: entry n of one describes entry n of the other, so
  // they are cleared and filled together. Without a Gantt layout that has a storepoint both stay
  // empty, and no cell can be added.
  columnTags_.clear();
  columnChoice->Clear();
  if (const auto* gantt = dynamic_cast<const GanttLayout*>(layout_); gantt != nullptr && gantt->getStorepoint()) {
    for (const auto& column : gantt->columns().columns()) {
      columnTags_.push_back(column.data);
      columnChoice->Append(wxString::FromUTF8(column_default_label(column.data, *gantt->getStorepoint(), *gantt)));
    }
    if (!columnTags_.empty()) {
      columnChoice->SetSelection(0);
    }
  }
  // These buttons hold the colours for the next cell to be added, not those of a loaded one, so
  // they start from the defaults.
  cellForeground->setColor(filter_action_default_foreground);
  cellBackground->setColor(filter_action_default_background);
  // Setting a radio button from code sends no wxEVT_RADIOBUTTON, so the enabled state has to be
  // brought up to date explicitly.
  updateEnabledControls();
}

// With a visibility operator chosen, both groups are disabled. Disabling discards nothing: colours
// and cells survive a switch to another option and back.
void EditFilterActionDlg::updateEnabledControls() {
  const bool rows = radios[3]->GetValue();
  const bool cells = radios[4]->GetValue();
  for (wxWindow* control : {static_cast<wxWindow*>(rowLabels[0]), static_cast<wxWindow*>(rowLabels[1]),
                            static_cast<wxWindow*>(rowForeground), static_cast<wxWindow*>(rowBackground)}) {
    control->Enable(rows);
  }
  for (wxWindow* control :
       {static_cast<wxWindow*>(columnChoice), static_cast<wxWindow*>(cellLabels[0]),
        static_cast<wxWindow*>(cellLabels[1]), static_cast<wxWindow*>(cellForeground),
        static_cast<wxWindow*>(cellBackground), static_cast<wxWindow*>(cellList), static_cast<wxWindow*>(addCell),
        static_cast<wxWindow*>(removeCell)}) {
    control->Enable(cells);
  }
}

void EditFilterActionDlg::onAddCellClick(wxCommandEvent&) {
  const int selection = columnChoice->GetSelection();
  // Covers an empty choice as well as one with nothing selected.
  if (selection == wxNOT_FOUND || static_cast<std::size_t>(selection) >= columnTags_.size()) {
    return;
  }
  // The column's own tag, kept beside the choice: labels need not be
  // unique, and comparison columns are not among the selectable tags.
  cells_.push_back(HighlightCell{columnTags_[static_cast<std::size_t>(selection)], cellForeground->color(),
                                 cellBackground->color()});
  // Called after the push so that the new row can already be read when the view asks for it.
  // Adding a column that is already listed simply gives a second entry.
  model_->RowAppended();
}

void EditFilterActionDlg::onRemoveCellClick(wxCommandEvent&) {
  const wxDataViewItem item = cellList->GetSelection();
  if (!item.IsOk()) {
    return;
  }
  const unsigned int row = model_->GetRow(item);
  if (row >= cells_.size()) {
    return;
  }
  // The row number is taken before the erase, because later entries move down by one: removing row
  // 1 of three makes the former row 2 the new row 1. RowDeleted applies the same shift to the
  // model's items.
  cells_.erase(cells_.begin() + row);
  model_->RowDeleted(row);
}

void EditFilterActionDlg::onOkClick(wxCommandEvent& event) {
  if (radios[4]->GetValue() && cells_.empty()) {
    lastError = "Highlighting cells action was selected but no cells were added to the highlight list.";
    if (showErrorTips && addCell->IsShownOnScreen()) {
      show_error_tip(addCell, "No Highlighed Cells", *lastError);
    }
    // Returning without Skip keeps the default OK handling from running, so the dialog stays open
    // and the user can add a cell or choose another option.
    return;
  }
  event.Skip();
}

// Reads the current control state, so it reflects edits as they stand when called. Only the chosen
// option's data is returned; for example, cells left in the list are ignored while radios[3] is
// selected.
FilterAction EditFilterActionDlg::filterAction() const {
  for (int i = 0; i < 3; ++i) {
    if (radios[i]->GetValue()) {
      return FilterVisibility{static_cast<FilterSetOperator>(i)};
    }
  }
  if (radios[3]->GetValue()) {
    return HighlightRow{rowForeground->color(), rowBackground->color()};
  }
  if (radios[4]->GetValue()) {
    return HighlightCells{cells_};
  }
  return FilterVisibility{};
}

} // namespace tvx::ui::wx
