/*
 * Edits a graph in a dialog: its name, its list of elements and the settings of its curves and
 * histograms. Handlers write a change into the graph at once, and OK only checks the name before
 * the dialog closes. The list shows the graph through a GraphModel, so code that adds, removes or
 * moves elements changes the graph first, then notifies the model, and then brings the buttons up
 * to date. Init has to run before Create, because it clears the control pointers that Create
 * fills. Without a graph the dialog has its controls but no model, and the handlers leave early or
 * find nothing selected.
 */
#include "tvx/ui/wx/dialogs/timescaled_graph_builder.hpp"

#include "tvx/core/layout/graph.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dataview/color_column_renderer.hpp"
#include "tvx/ui/wx/dataview/graph_model.hpp"
#include "tvx/ui/wx/dialogs/add_graph_element.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"
#include "tvx/ui/wx/dialogs/timescaled_graph_builder_rules.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace tvx::ui::wx {

// The element dialog takes the storepoint by reference, so a null one has to be stopped here. The
// empty result is the one the click handlers treat as a cancelled dialog, so the graph stays
// unchanged. The last argument is the element to edit, or null to add new ones.
AddGraphElementDialogFunction default_add_graph_element_dialog() {
  return [](wxWindow* parent, const Storepoint* storepoint, std::vector<MaterialSwatch>& colorPool,
            const TimescaledGraphElement* editing) -> std::optional<std::vector<std::unique_ptr<GraphElement>>> {
    if (storepoint == nullptr) {
      TVX_LOG_WARN("No storepoint to build graph elements from; nothing was changed");
      return std::nullopt;
    }
    return run_add_graph_element_dialog(parent, *storepoint, colorPool, editing);
  };
}

// Creating the class by name needs the default constructor below.
wxIMPLEMENT_DYNAMIC_CLASS(TimescaledGraphBuilderDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(TimescaledGraphBuilderDialog, wxDialog)
  EVT_TEXT(TimescaledGraphBuilderDialog::nameId, TimescaledGraphBuilderDialog::OnGraphNameTextUpdated)
  EVT_BUTTON(TimescaledGraphBuilderDialog::addId, TimescaledGraphBuilderDialog::OnAddClick)
  EVT_BUTTON(TimescaledGraphBuilderDialog::editId, TimescaledGraphBuilderDialog::OnEditClick)
  EVT_BUTTON(TimescaledGraphBuilderDialog::renameId, TimescaledGraphBuilderDialog::OnRenameClick)
  EVT_BUTTON(TimescaledGraphBuilderDialog::removeId, TimescaledGraphBuilderDialog::OnRemoveClick)
  EVT_BUTTON(TimescaledGraphBuilderDialog::moveUpId, TimescaledGraphBuilderDialog::OnMoveUpClick)
  EVT_BUTTON(TimescaledGraphBuilderDialog::moveDownId, TimescaledGraphBuilderDialog::OnMoveDownClick)
  EVT_DATAVIEW_SELECTION_CHANGED(TimescaledGraphBuilderDialog::elementListId, TimescaledGraphBuilderDialog::OnElementSelectionChanged)
  EVT_RADIOBUTTON(TimescaledGraphBuilderDialog::individualCurvesId, TimescaledGraphBuilderDialog::OnIndividualCurvesSelected)
  EVT_RADIOBUTTON(TimescaledGraphBuilderDialog::combinedCurveId, TimescaledGraphBuilderDialog::OnCombinedCurveSelected)
  EVT_RADIOBUTTON(TimescaledGraphBuilderDialog::combinedAndIndividualId, TimescaledGraphBuilderDialog::OnCombinedAndIndividualSelected)
  EVT_RADIOBUTTON(TimescaledGraphBuilderDialog::stackedId, TimescaledGraphBuilderDialog::OnStackedSelected)
  EVT_RADIOBUTTON(TimescaledGraphBuilderDialog::sideBySideId, TimescaledGraphBuilderDialog::OnSideBySideSelected)
  EVT_BUTTON(TimescaledGraphBuilderDialog::combinedColorId, TimescaledGraphBuilderDialog::OnCombinedColorClick)
  EVT_CHOICE(TimescaledGraphBuilderDialog::curvePeriodId, TimescaledGraphBuilderDialog::OnCurvePeriodSelected)
  EVT_CHOICE(TimescaledGraphBuilderDialog::histogramPeriodId, TimescaledGraphBuilderDialog::OnHistogramPeriodSelected)
  EVT_CHECKBOX(TimescaledGraphBuilderDialog::sightlinesId, TimescaledGraphBuilderDialog::OnSightlinesClick)
  EVT_CHECKBOX(TimescaledGraphBuilderDialog::nonWorkingDaysId, TimescaledGraphBuilderDialog::OnNonWorkingDaysClick)
  EVT_BUTTON(wxID_OK, TimescaledGraphBuilderDialog::OnOkClick)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// A unit without an item leaves the selection alone, so a freshly made choice keeps showing its
// first item.
void show_period(wxChoice* choice, std::optional<BaseUnit> unit) {
  if (const std::optional<std::string_view> item = graph_period_item(unit)) {
    choice->SetStringSelection(wxString::FromUTF8(item->data(), item->size()));
  }
}

// Goes by the text of the item, so the choice must hold the texts of graph_period_items unchanged.
std::optional<BaseUnit> read_period(const wxChoice* choice) {
  return graph_period_unit(choice->GetStringSelection().utf8_string());
}

wxChoice* make_period_choice(wxWindow* parent, int id) {
  wxArrayString items;
  for (const std::string_view item : graph_period_items) {
    // A string_view need not end in a null character, so the length is passed along.
    items.Add(wxString::FromUTF8(item.data(), item.size()));
  }
  auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, items);
  choice->SetSelection(0);
  return choice;
}

} // namespace

// Leaves the window itself uncreated: Create has to follow before the dialog can be used.
TimescaledGraphBuilderDialog::TimescaledGraphBuilderDialog() { Init(); }

// The project, the storepoint and the graph are not owned: the destructor frees none of them, so
// they must outlive the dialog. The graph is changed while the dialog is open, whichever button
// closes it later. The element dialog is stored before Init runs, which replaces it only when it
// is empty.
TimescaledGraphBuilderDialog::TimescaledGraphBuilderDialog(const Project* project, const Storepoint* storepoint,
                                                           Graph* graph, wxWindow* parent, const wxString& caption,
                                                           const wxSize& size,
                                                           AddGraphElementDialogFunction elementDialog)
    : addGraphElementDialog(std::move(elementDialog)), project_(project), storepoint_(storepoint), graph_(graph) {
  Init();
  Create(parent, caption, size);
}

TimescaledGraphBuilderDialog::~TimescaledGraphBuilderDialog() {
  if (model_ != nullptr) {
    // Models are reference counted. This gives up the dialog's own reference; the list holds
    // another one and releases it itself.
    model_->DecRef();
  }
}

void TimescaledGraphBuilderDialog::Init() {
  // A copy of the palette that belongs to this dialog. The element dialog gets it by reference, so
  // what it changes there is still in place at the next Add or Edit.
  colorPool_.assign(material_palette.begin(), material_palette.end());
  nameText = nullptr;
  elementList = nullptr;
  addButton = editButton = renameButton = removeButton = moveUpButton = moveDownButton = okButton = nullptr;
  individualCurvesRadio = combinedCurveRadio = combinedAndIndividualRadio = stackedRadio = sideBySideRadio = nullptr;
  combinedColorButton = nullptr;
  curvePeriodChoice = histogramPeriodChoice = nullptr;
  sightlinesCheck = nonWorkingDaysCheck = nullptr;
  // A function passed to the constructor stays; only an empty one is replaced.
  if (!addGraphElementDialog) {
    addGraphElementDialog = default_add_graph_element_dialog();
  }
}

// The controls are created first, then filled from the graph, and at the end the settings are
// stored back from the controls. The graph thus holds just what the controls show, even before the
// first click.
bool TimescaledGraphBuilderDialog::Create(wxWindow* parent, const wxString& caption, const wxSize& size) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialog");
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // Comes before the test for a graph: with no model yet, the selection counts as empty and the
  // buttons that act on selected elements are switched off.
  updateButtons();
  if (graph_ == nullptr) {
    return true;
  }
  setupElementList();
  // SetValue() sends a text event, so OnGraphNameTextUpdated runs here already.
  nameText->SetValue(wxString::FromUTF8(graph_->getName()));
  // These buttons are hidden but still have to be set. storeCurveSettings below reads them back,
  // and without this step a graph that shows its combined curve would be turned to individual
  // curves.
  switch (graph_->curvesShown()) {
  case Graph::CurvesShown::Individual:
    individualCurvesRadio->SetValue(true);
    break;
  case Graph::CurvesShown::Combined:
    combinedCurveRadio->SetValue(true);
    break;
  case Graph::CurvesShown::IndividualAndCombined:
    combinedAndIndividualRadio->SetValue(true);
    break;
  }
  combinedColorButton->setColor(graph_->combinedCurveColor());
  combinedColorButton->Refresh();
  show_period(curvePeriodChoice, graph_->curvesBaseUnit());
  (graph_->histogramsStyle() == Graph::HistogramsStyle::Stacked ? stackedRadio : sideBySideRadio)->SetValue(true);
  show_period(histogramPeriodChoice, graph_->histogramsBaseUnit());
  sightlinesCheck->SetValue(graph_->showSightlines());
  nonWorkingDaysCheck->SetValue(graph_->showNonWorkingDays());
  // May replace the name just shown with one suggested from the elements.
  updateGraphName();
  storeCurveSettings();
  storeHistogramSettings();
  return true;
}

void TimescaledGraphBuilderDialog::CreateControls() {
  // Converts dialog units, which follow the size of the dialog font, so the layout grows with the
  // text.
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  const int border = du(3, 3).x;

  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* nameRow = new wxGridBagSizer(0, 0);
  nameRow->SetEmptyCellSize(du(7, 12));
  top->Add(nameRow, 0, wxEXPAND | wxALL, border);
  nameRow->Add(new wxStaticText(this, wxID_STATIC, "Graph name"), wxGBPosition(0, 0), wxGBSpan(1, 1),
               wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  nameText = new wxTextCtrl(this, nameId, wxEmptyString);
  nameRow->Add(nameText, wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, border);
  nameRow->AddGrowableCol(1);

  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(listRow, 1, wxEXPAND | wxALL, border);
  // Several rows can be selected at once, which is why the handlers work on lists of elements.
  elementList = new wxDataViewCtrl(this, elementListId, wxDefaultPosition, du(333, 92), wxDV_MULTIPLE);
  listRow->Add(elementList, 1, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, border);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  listRow->Add(buttons, 0, wxEXPAND | wxALL, border);
  // Makes a button and adds it to the column, so the order of the calls is the order from top to
  // bottom.
  const auto button = [&](int id, const char* label, int flags) {
    auto* made = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    buttons->Add(made, 0, wxEXPAND | flags, border);
    return made;
  };
  addButton = button(addId, "Add", wxALL);
  editButton = button(editId, "Edit", wxLEFT | wxRIGHT | wxBOTTOM);
  renameButton = button(renameId, "Rename", wxLEFT | wxRIGHT | wxBOTTOM);
  buttons->Add(du(5, 5).x, du(5, 5).y, 0, 0, 0);
  removeButton = button(removeId, "Remove", wxLEFT | wxRIGHT | wxBOTTOM);
  // Takes up the spare height and so pushes the move buttons to the lower end of the column.
  buttons->AddStretchSpacer(1);
  moveUpButton = button(moveUpId, "Move Up", wxLEFT | wxRIGHT | wxBOTTOM);
  moveDownButton = button(moveDownId, "Move Down", wxLEFT | wxRIGHT | wxBOTTOM);

  auto* settingsRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(settingsRow, 0, wxEXPAND | wxALL, border);

  auto* curves = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Curves"), wxVERTICAL);
  settingsRow->Add(curves, 1, wxEXPAND | wxALL, border);
  // The controls inside the frame are children of the static box. Their command events rise
  // through it to the dialog, where the event table handles them.
  wxWindow* curvesBox = curves->GetStaticBox();
  auto* curveGrid = new wxGridBagSizer(0, 0);
  curveGrid->SetEmptyCellSize(du(7, 12));
  curves->Add(curveGrid, 0, wxEXPAND | wxALL, border);
  const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
  curveGrid->Add(new wxStaticText(curvesBox, wxID_STATIC, "Period"), wxGBPosition(0, 0), wxGBSpan(1, 1), labelFlags,
                 border);
  curvePeriodChoice = make_period_choice(curvesBox, curvePeriodId);
  curveGrid->Add(curvePeriodChoice, wxGBPosition(0, 1), wxGBSpan(1, 2), wxEXPAND | wxALL, border);
  // The combined curve's settings are kept but not offered: only the
  // period shows.
  auto* colorLabel = new wxStaticText(curvesBox, wxID_STATIC, "Combined color");
  curveGrid->Add(colorLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), labelFlags, border);
  combinedColorButton = new ColorButton(curvesBox, combinedColorId, Color{0.5f, 0.5f, 0.5f, 1.0f}, wxDefaultPosition,
                                        du(23, 12), 0, wxDefaultValidator, "color_button");
  curveGrid->Add(combinedColorButton, wxGBPosition(1, 1), wxGBSpan(1, 2), wxALL, border);
  auto* showLabel = new wxStaticText(curvesBox, wxID_STATIC, "Show");
  curveGrid->Add(showLabel, wxGBPosition(2, 0), wxGBSpan(1, 1), labelFlags, border);
  // wxGTK cannot switch a single radio button off from the program, so each
  // set of buttons is one toolkit group.
  individualCurvesRadio = new wxRadioButton(curvesBox, individualCurvesId, "Individual curves", wxDefaultPosition,
                                            wxDefaultSize, wxRB_GROUP);
  // A radio button without wxRB_GROUP joins the group begun before it, so these must be created
  // right after the first button.
  combinedCurveRadio = new wxRadioButton(curvesBox, combinedCurveId, "Combined curve");
  combinedAndIndividualRadio = new wxRadioButton(curvesBox, combinedAndIndividualId, "Combined and individual curves");
  individualCurvesRadio->SetValue(true);
  curveGrid->Add(individualCurvesRadio, wxGBPosition(2, 2), wxGBSpan(1, 1), wxALL, border);
  curveGrid->Add(combinedCurveRadio, wxGBPosition(3, 2), wxGBSpan(1, 1), wxALL, border);
  curveGrid->Add(combinedAndIndividualRadio, wxGBPosition(4, 2), wxGBSpan(1, 1), wxALL, border);
  // Hidden and not left out, because Create and storeCurveSettings still use the color button and
  // the radio buttons. The sizer gives hidden controls no room. The list names its type since
  // pointers to different classes have no common type to deduce.
  for (wxWindow* hidden : std::initializer_list<wxWindow*>{colorLabel, combinedColorButton, showLabel,
                                                           individualCurvesRadio, combinedCurveRadio,
                                                           combinedAndIndividualRadio}) {
    hidden->Hide();
  }

  auto* histograms = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Histograms"), wxVERTICAL);
  settingsRow->Add(histograms, 1, wxEXPAND | wxALL, border);
  wxWindow* histogramsBox = histograms->GetStaticBox();
  auto* histogramGrid = new wxGridBagSizer(0, 0);
  histogramGrid->SetEmptyCellSize(du(7, 12));
  histograms->Add(histogramGrid, 0, wxEXPAND | wxALL, border);
  histogramGrid->Add(new wxStaticText(histogramsBox, wxID_STATIC, "Period"), wxGBPosition(0, 0), wxGBSpan(1, 1),
                     labelFlags, border);
  histogramPeriodChoice = make_period_choice(histogramsBox, histogramPeriodId);
  histogramGrid->Add(histogramPeriodChoice, wxGBPosition(0, 1), wxGBSpan(1, 2), wxEXPAND | wxALL, border);
  histogramGrid->Add(new wxStaticText(histogramsBox, wxID_STATIC, "Style"), wxGBPosition(1, 0), wxGBSpan(1, 1),
                     labelFlags, border);
  // Starts a group of its own; otherwise the histogram styles could count as further buttons of an
  // earlier group.
  stackedRadio =
      new wxRadioButton(histogramsBox, stackedId, "Stacked", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  sideBySideRadio = new wxRadioButton(histogramsBox, sideBySideId, "Side by side");
  // One button of the group is always on, so storeHistogramSettings needs to ask only this one.
  stackedRadio->SetValue(true);
  histogramGrid->Add(stackedRadio, wxGBPosition(1, 1), wxGBSpan(1, 1), wxALL, border);
  histogramGrid->Add(sideBySideRadio, wxGBPosition(2, 1), wxGBSpan(1, 1), wxALL, border);

  auto* checks = new wxBoxSizer(wxVERTICAL);
  top->Add(checks, 0, wxALL, border);
  sightlinesCheck = new wxCheckBox(this, sightlinesId, "Show Sightlines");
  checks->Add(sightlinesCheck, 0, wxALL, border);
  nonWorkingDaysCheck = new wxCheckBox(this, nonWorkingDaysId, "Show Non-Working Days");
  checks->Add(nonWorkingDaysCheck, 0, wxALL, border);

  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
  // Can only be found after the line above has made the buttons. The cast gives null if the window
  // with this id is not a button.
  okButton = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
}

// Expects a graph, since the model is built on a reference to it; Create calls this only after its
// test for null.
void TimescaledGraphBuilderDialog::setupElementList() {
  if (model_ != nullptr) {
    model_->DecRef();
  }
  // The new model starts with one reference, which belongs to the dialog. The list takes its own
  // when the model is associated.
  model_ = new GraphModel(*graph_, storepoint_);
  elementList->AssociateModel(model_);
  const char* headers[] = {"Label", "Value", "Start", "Finish", "Draw"};
  // The loop index is also the model column, so the headers must stay in the order of the model.
  // Only column 0, the label, can be edited; OnRenameClick depends on that.
  for (unsigned column = 0; column < 5; ++column) {
    elementList->AppendTextColumn(headers[column], column,
                                  column == 0 ? wxDATAVIEW_CELL_EDITABLE : wxDATAVIEW_CELL_INERT,
                                  wxCOL_WIDTH_AUTOSIZE, wxALIGN_NOT, wxDATAVIEW_COL_RESIZABLE);
  }
  // Model column 5, directly after the five text columns, drawn by its own renderer.
  elementList->AppendColumn(
      new wxDataViewColumn("Color", new ColorColumnRenderer, 5, 50, wxALIGN_NOT, wxDATAVIEW_COL_RESIZABLE));
}

// Stores the whole group from the controls, whichever of them changed. A control must therefore
// show its new state before this is called. If no radio button is on, the graph keeps the curves
// it shows.
void TimescaledGraphBuilderDialog::storeCurveSettings() {
  if (graph_ == nullptr) {
    return;
  }
  if (individualCurvesRadio->GetValue()) {
    graph_->setCurvesShown(Graph::CurvesShown::Individual);
  } else if (combinedCurveRadio->GetValue()) {
    graph_->setCurvesShown(Graph::CurvesShown::Combined);
  } else if (combinedAndIndividualRadio->GetValue()) {
    graph_->setCurvesShown(Graph::CurvesShown::IndividualAndCombined);
  }
  graph_->setCurvesBaseUnit(read_period(curvePeriodChoice));
}

void TimescaledGraphBuilderDialog::storeHistogramSettings() {
  if (graph_ == nullptr) {
    return;
  }
  graph_->setHistogramsStyle(stackedRadio->GetValue() ? Graph::HistogramsStyle::Stacked
                                                      : Graph::HistogramsStyle::SideBySide);
  graph_->setHistogramsBaseUnit(read_period(histogramPeriodChoice));
}

// Suggests a name after the elements have changed. A text the user typed is passed along, so the
// suggestion can take it into account; an untouched field is passed as no text at all.
void TimescaledGraphBuilderDialog::updateGraphName() {
  if (graph_ == nullptr || project_ == nullptr) {
    return;
  }
  std::optional<std::string> typed;
  if (nameText->IsModified()) {
    typed = nameText->GetValue().utf8_string();
  }
  const std::optional<std::string> name = suggest_graph_name(*graph_, *project_, storepoint_, std::move(typed));
  // No suggestion: the field and the graph keep the name they have.
  if (!name) {
    return;
  }
  // Set by the program: counts as not typed, so the next suggestion comes
  // from the elements again.
  nameText->ChangeValue(wxString::FromUTF8(*name));
  // wxGTK keeps the typed flag through ChangeValue.
  nameText->DiscardEdits();
  nameText->SetInsertionPointEnd();
  // ChangeValue() sends no text event, so the graph must be given the name here. It is read back
  // from the field, so that the graph holds the text the user sees.
  graph_->setName(nameText->GetValue().utf8_string());
}

void TimescaledGraphBuilderDialog::updateButtons() {
  // Edit and Rename act on exactly one element, Remove and the moves on
  // every selected one.
  const std::size_t selected = selectedElements().size();
  // With two elements selected, Edit and Rename are off while Remove and both moves are on; with
  // none, all five are off.
  for (wxButton* single : {editButton, renameButton}) {
    single->Enable(selected == 1);
  }
  for (wxButton* any : {removeButton, moveUpButton, moveDownButton}) {
    any->Enable(selected > 0);
  }
}

void TimescaledGraphBuilderDialog::OnElementSelectionChanged(wxDataViewEvent& /*event*/) { updateButtons(); }

// Gives the selection in the order of the graph, which the moves depend on. Without a graph or a
// model the result is empty, and callers rely on this to get by without a test of their own.
std::vector<const GraphElement*> TimescaledGraphBuilderDialog::selectedElements() const {
  std::vector<const GraphElement*> selected;
  // The list has no model before the graph's elements are set up.
  if (graph_ == nullptr || model_ == nullptr) {
    return selected;
  }
  wxDataViewItemArray items;
  elementList->GetSelections(items);
  for (const wxDataViewItem& item : items) {
    selected.push_back(GraphModel::elementOf(item));
  }
  // In list order: elements the graph no longer has go last.
  const auto position = [this](const GraphElement* element) {
    // An element that is not found gets the position one past the end: with three elements these
    // are 0, 1 and 2, and an unknown one gets 3 and sorts behind them.
    const auto& elements = graph_->elements();
    return std::find_if(elements.begin(), elements.end(), [element](const auto& e) { return e.get() == element; }) -
           elements.begin();
  };
  std::stable_sort(selected.begin(), selected.end(),
                   [&](const GraphElement* a, const GraphElement* b) { return position(a) < position(b); });
  return selected;
}

// Only adds to the selection. The selection made here sends no event, so the caller has to bring
// the buttons up to date.
void TimescaledGraphBuilderDialog::selectElements(const std::vector<const GraphElement*>& elements) {
  for (const GraphElement* element : elements) {
    elementList->Select(GraphModel::itemOf(element));
  }
}

// The graph follows each change of the text, so it can hold an empty or already used name until
// OnOkClick checks it.
void TimescaledGraphBuilderDialog::OnGraphNameTextUpdated(wxCommandEvent& /*event*/) {
  if (graph_ != nullptr) {
    graph_->setName(nameText->GetValue().utf8_string());
  }
}

void TimescaledGraphBuilderDialog::OnAddClick(wxCommandEvent& /*event*/) {
  if (graph_ == nullptr) {
    return;
  }
  // The null at the end asks for new elements instead of editing one.
  std::optional<std::vector<std::unique_ptr<GraphElement>>> built =
      addGraphElementDialog(this, storepoint_, colorPool_, nullptr);
  if (!built) {
    return;
  }
  for (std::unique_ptr<GraphElement>& element : *built) {
    // Taken before the move, which leaves the unique_ptr empty; the model needs the address
    // afterwards.
    const GraphElement* added = element.get();
    graph_->addElement(std::move(element));
    // The empty item stands for the invisible root, as the list has no levels. The graph already
    // holds the element when the model hears of it.
    model_->ItemAdded(wxDataViewItem(), GraphModel::itemOf(added));
  }
  updateGraphName();
  updateButtons();
}

void TimescaledGraphBuilderDialog::OnEditClick(wxCommandEvent& /*event*/) {
  const std::vector<const GraphElement*> selected = selectedElements();
  // The button is off in this case, but the handler does not depend on that.
  if (selected.size() != 1) {
    return;
  }
  const GraphElement* edited = selected.front();
  // An element of another type gives null here, the same value OnAddClick passes, but the result
  // still goes in place of the selected element.
  std::optional<std::vector<std::unique_ptr<GraphElement>>> built = addGraphElementDialog(
      this, storepoint_, colorPool_, dynamic_cast<const TimescaledGraphElement*>(edited));
  // Cancelling and a result without elements both leave the edited element where it is.
  if (!built || built->empty()) {
    return;
  }
  const EditedElements result = put_edited_elements(*graph_, edited, std::move(*built));
  // Nothing was exchanged in the graph, so the model must not hear of a change either.
  if (!result.replaced) {
    return;
  }
  // The graph is already changed; the rows now follow. With one replacement and two appended
  // elements, the model hears of one deletion and three additions.
  model_->ItemDeleted(wxDataViewItem(), GraphModel::itemOf(edited));
  model_->ItemAdded(wxDataViewItem(), GraphModel::itemOf(result.replacement));
  for (const GraphElement* appended : result.appended) {
    model_->ItemAdded(wxDataViewItem(), GraphModel::itemOf(appended));
  }
  updateGraphName();
  // The replaced row left the selection without an event.
  updateButtons();
}

void TimescaledGraphBuilderDialog::OnRenameClick(wxCommandEvent& /*event*/) {
  const std::vector<const GraphElement*> selected = selectedElements();
  if (selected.size() == 1) {
    // Opens the editor in the label cell of the row; this handler does not change the name itself.
    elementList->EditItem(GraphModel::itemOf(selected.front()), elementList->GetColumn(0));
  }
}

void TimescaledGraphBuilderDialog::OnRemoveClick(wxCommandEvent& /*event*/) {
  const GraphElement* next = nullptr;
  // The selection is collected once, before the loop, so removing elements does not disturb it.
  // Without a graph it is empty, and the body, which uses graph_ untested, does not run.
  for (const GraphElement* element : selectedElements()) {
    // Only an element the graph still has is removed from it, but its row goes in either case.
    const bool present = std::any_of(graph_->elements().begin(), graph_->elements().end(),
                                     [element](const auto& e) { return e.get() == element; });
    // Just the last removal may name the next selection, because an earlier answer may be removed
    // in a later round. If A and B are selected and removing A names B, that answer is dropped
    // when B goes as well.
    next = nullptr;
    if (present) {
      next = graph_->removeElement(element).value_or(nullptr);
    }
    model_->ItemDeleted(wxDataViewItem(), GraphModel::itemOf(element));
  }
  if (next != nullptr) {
    elementList->Select(GraphModel::itemOf(next));
  }
  // Selections the program makes send no event.
  updateButtons();
}

// Moves the selected elements one place each, first in the graph and then in the list, and selects
// them again.
void TimescaledGraphBuilderDialog::moveSelected(bool up) {
  std::vector<const GraphElement*> selected = selectedElements();
  if (selected.empty()) {
    return;
  }
  // The element nearest the goal must go first. With B and C selected in A, B, C, moving up takes
  // B past A and then C past A, which gives B, C, A. In the other order C would pass B and B would
  // pass C again, and nothing would change. Moving down needs the reverse for the same reason.
  if (!up) {
    std::reverse(selected.begin(), selected.end());
  }
  for (const GraphElement* element : selected) {
    // Looked up again in each round, since the moves before it have shifted the positions.
    const auto& elements = graph_->elements();
    const auto found =
        std::find_if(elements.begin(), elements.end(), [element](const auto& e) { return e.get() == element; });
    if (found == elements.end()) {
      continue;
    }
    // An element already at the edge it is heading for is left alone, while the rest of the
    // selection goes on.
    if (up && found != elements.begin()) {
      graph_->moveElementUp(element);
    } else if (!up && found + 1 != elements.end()) {
      graph_->moveElementDown(element);
    }
  }
  wxDataViewItemArray items;
  for (const GraphElement* element : selected) {
    items.Add(GraphModel::itemOf(element));
  }
  // The model has no notice for a moved row, so the rows are taken out and put back, which makes
  // the list read the new order. Rows taken out lose their selection, hence the call to
  // selectElements afterwards.
  model_->ItemsDeleted(wxDataViewItem(), items);
  model_->ItemsAdded(wxDataViewItem(), items);
  selectElements(selected);
  updateButtons();
}

void TimescaledGraphBuilderDialog::OnMoveUpClick(wxCommandEvent& /*event*/) { moveSelected(true); }

void TimescaledGraphBuilderDialog::OnMoveDownClick(wxCommandEvent& /*event*/) { moveSelected(false); }

// Like the other radio handlers, sets the button first, because the store function reads the state
// of the controls and not the event. The toolkit switches off the other buttons of the group.
void TimescaledGraphBuilderDialog::OnIndividualCurvesSelected(wxCommandEvent& /*event*/) {
  individualCurvesRadio->SetValue(true);
  storeCurveSettings();
}

void TimescaledGraphBuilderDialog::OnCombinedCurveSelected(wxCommandEvent& /*event*/) {
  combinedCurveRadio->SetValue(true);
  storeCurveSettings();
}

void TimescaledGraphBuilderDialog::OnCombinedAndIndividualSelected(wxCommandEvent& /*event*/) {
  combinedAndIndividualRadio->SetValue(true);
  storeCurveSettings();
}

void TimescaledGraphBuilderDialog::OnStackedSelected(wxCommandEvent& /*event*/) {
  stackedRadio->SetValue(true);
  storeHistogramSettings();
}

void TimescaledGraphBuilderDialog::OnSideBySideSelected(wxCommandEvent& /*event*/) {
  sideBySideRadio->SetValue(true);
  storeHistogramSettings();
}

// Changes nothing in the graph and passes the click on for further handling.
void TimescaledGraphBuilderDialog::OnCombinedColorClick(wxCommandEvent& event) { event.Skip(); }

void TimescaledGraphBuilderDialog::OnCurvePeriodSelected(wxCommandEvent& /*event*/) { storeCurveSettings(); }

void TimescaledGraphBuilderDialog::OnHistogramPeriodSelected(wxCommandEvent& /*event*/) { storeHistogramSettings(); }

void TimescaledGraphBuilderDialog::OnSightlinesClick(wxCommandEvent& /*event*/) {
  if (graph_ != nullptr) {
    graph_->setShowSightlines(sightlinesCheck->GetValue());
  }
}

void TimescaledGraphBuilderDialog::OnNonWorkingDaysClick(wxCommandEvent& /*event*/) {
  if (graph_ != nullptr) {
    graph_->setShowNonWorkingDays(nonWorkingDaysCheck->GetValue());
  }
}

// The dialog closes only if the event is skipped, because that lets the default handling of
// wxDialog see the click. Without a graph or a project there is no name to check, so the click
// goes straight through.
void TimescaledGraphBuilderDialog::OnOkClick(wxCommandEvent& event) {
  if (graph_ == nullptr || project_ == nullptr) {
    event.Skip();
    return;
  }
  const std::string text = nameText->GetValue().utf8_string();
  switch (check_graph_name(*graph_, *project_, text)) {
  case GraphNameCheck::Empty:
    // Passed without a length, so these constants must end in a null character, as string literals
    // do.
    wxMessageBox(wxString(graph_name_empty_message.data()), wxString(graph_name_caption.data()),
                 wxOK | wxICON_WARNING, this);
    // Returning without Skip() keeps the dialog open, so the user can correct the name.
    return;
  case GraphNameCheck::Taken:
    wxMessageBox(wxString(graph_name_taken_message.data()), wxString(graph_name_caption.data()),
                 wxOK | wxICON_WARNING, this);
    return;
  // Nothing is left to store, since the graph received its name and settings while they were being
  // edited.
  case GraphNameCheck::Accepted:
    break;
  }
  event.Skip();
}

} // namespace tvx::ui::wx
