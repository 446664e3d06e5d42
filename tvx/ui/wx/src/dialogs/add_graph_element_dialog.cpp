/*
 * Lets the user describe a graph element on one of four notebook pages and turns the answer into a
 * GraphElementList. The constructor builds the controls, fills the resource list and the custom
 * combo boxes from the storepoint, and, when given an element, shows its settings through
 * GraphElementChoices. Update methods then keep some controls enabled only while the radio buttons
 * make them relevant. After OK, graphElements reads the controls into a GraphElementChoices for
 * build_graph_elements, with the custom_ tags that filled the combo boxes. Storepoint, pool and
 * element are held by pointer and must outlive the dialog.
 */
#include "tvx/ui/wx/dialogs/add_graph_element_dialog.hpp"

#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_type.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dataview/resources_model.hpp"
#include "tvx/ui/wx/dialogs/add_graph_element.hpp"
#include "tvx/ui/wx/dialogs/graph_element_ui_states.hpp"
#include "tvx/ui/wx/widgets/error_tip.hpp"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/gbsizer.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace tvx::ui::wx {

namespace {

// Converts the labels one for one and in order, so a selection index in the control is also an
// index into the vector the labels came from. Choices stored and restored by number rest on this.
wxArrayString graph_element_items(const std::vector<std::string>& labels) {
  wxArrayString items;
  items.reserve(labels.size());
  for (const std::string& label : labels) {
    items.Add(wxString::FromUTF8(label));
  }
  return items;
}

// The position of an entry carries its meaning: updateResourceControls and updateCustomMaximum
// compare a selection with graph_draw_histogram, so the order here must stay in step with that
// constant.
wxArrayString graph_draw_items() {
  wxArrayString items;
  items.Add("Curve");
  items.Add("Histogram");
  return items;
}

// Read-only, so the user can pick an entry but not type one, and the selection index alone
// describes the choice. The box starts empty; populateCustomChoices adds the entries.
wxOwnerDrawnComboBox* custom_graph_choice(wxWindow* parent, int id) {
  return new wxOwnerDrawnComboBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxCB_READONLY);
}

// Adapts show_error_tip, which takes a pointer, to the reference form that errorTip is called
// with; both constructors install it.
void show_graph_element_error_tip(wxWindow& anchor, const wxString& title, const wxString& message) {
  show_error_tip(&anchor, title, message);
}

// An index outside the box is ignored and the present selection stays, so the box keeps a button
// on. With two items, 1 is selected while 2 and -1 change nothing.
void graph_element_select(wxRadioBox* box, int item) {
  if (item >= 0 && item < static_cast<int>(box->GetCount())) {
    box->SetSelection(item);
  }
}

// Unlike the radio box version, an index out of range clears the selection. With three entries, 2
// selects the last one, while 3 and -1 both give wxNOT_FOUND, so no stale entry is left showing.
void graph_element_select(wxOwnerDrawnComboBox* choice, int item) {
  choice->SetSelection(item >= 0 && item < static_cast<int>(choice->GetCount()) ? item : wxNOT_FOUND);
}

} // namespace

// Lets wxWidgets create the class by name, which needs the default constructor below.
wxIMPLEMENT_DYNAMIC_CLASS(AddGraphElementDialog, wxDialog);

AddGraphElementDialog::AddGraphElementDialog() : errorTip(show_graph_element_error_tip) {}

AddGraphElementDialog::AddGraphElementDialog(const Storepoint& storepoint, std::vector<MaterialSwatch>& pool,
                                             wxWindow* parent, const GraphElement* element, const wxString& title,
                                             const wxSize& size)
    : errorTip(show_graph_element_error_tip), storepoint_(&storepoint), pool_(&pool), element_(element) {
  // Stops command events of the dialog's controls from propagating on to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, title, wxDefaultPosition, size,
                   wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  // Installs the top sizer that the next lines reach through GetSizer, so it has to come first. It
  // also loads the element, and as the handlers are bound only afterwards, none of them runs while
  // controls are still being made.
  CreateControls();
  GetSizer()->SetSizeHints(this);
  GetSizer()->Fit(this);
  Centre(wxBOTH);
  // These are command events, which travel up from the control through its notebook page to the
  // dialog, so binding here by control id is enough.
  Bind(wxEVT_RADIOBUTTON, &AddGraphElementDialog::OnCombinedLaborSelected, this, combinedLaborId);
  Bind(wxEVT_RADIOBUTTON, &AddGraphElementDialog::OnIndividualResourceSelected, this, individualResourceId);
  Bind(wxEVT_RADIOBOX, &AddGraphElementDialog::OnResourceDrawSelected, this, resourceDrawId);
  Bind(wxEVT_RADIOBOX, &AddGraphElementDialog::OnCustomDrawSelected, this, customDrawId);
  Bind(wxEVT_BUTTON, &AddGraphElementDialog::OnOkClick, this, wxID_OK);
}

// Gives up the dialog's own reference to the model. The list control holds another one from
// AssociateModel and is destroyed later, by the base class, so the model lives as long as the
// control needs it.
AddGraphElementDialog::~AddGraphElementDialog() {
  if (resourcesModel_ != nullptr) {
    resourcesModel_->DecRef();
  }
}

void AddGraphElementDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  // Dialog units scale with the font: at an average character width of 8 pixels, 3 units come to 3
  // * 8 / 4 = 6 pixels.
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  const wxArrayString draw = graph_draw_items();
  // Reads notebook when called, not when defined, so the notebook must be created before the first
  // page is.
  auto page = [&](int id) {
    auto* panel = new wxPanel(notebook, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    return panel;
  };
  auto radioBox = [&](wxWindow* parent, int id, const char* label, const wxArrayString& items, long style) {
    // The number means rows or columns depending on the style. Laid out by rows, more than two
    // items get up to 4 rows, so six items fill two columns, while two items share one row. Laid
    // out by columns, the box has 1 column and its items are stacked.
    const int major = style == wxRA_SPECIFY_ROWS && items.size() > 2 ? 4 : 1;
    auto* box = new wxRadioBox(parent, id, label, wxDefaultPosition, wxDefaultSize, items, major, style);
    box->SetSelection(0);
    return box;
  };

  notebook = new wxNotebook(this, notebookId, wxDefaultPosition, wxDefaultSize, wxBK_DEFAULT);

  wxPanel* durations = page(durationsPageId);
  {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    durations->GetSizer()->Add(row, 0, wxEXPAND | wxALL, border);
    durationValue = radioBox(durations, durationValueId, "Duration",
                             graph_element_items(graph_element_page_labels(graph_durations_page)), wxRA_SPECIFY_ROWS);
    row->Add(durationValue, 1, wxEXPAND | wxALL, border);
    durationDraw = radioBox(durations, durationDrawId, "Draw", draw, wxRA_SPECIFY_COLS);
    row->Add(durationDraw, 0, wxEXPAND | wxALL, border);
  }

  wxPanel* resources = page(resourcesPageId);
  {
    wxSizer* column = resources->GetSizer();
    // wxGTK 3.2 cannot clear a wxRB_SINGLE button from the program, so the
    // two are one group of the toolkit's; the handlers still set both.
    combinedLabor = new wxRadioButton(resources, combinedLaborId, "Combined Labor Resources", wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
    combinedLabor->SetValue(true);
    column->Add(combinedLabor, 0, wxALL, border);
    individualResource = new wxRadioButton(resources, individualResourceId, "Individual Resource");
    column->Add(individualResource, 0, wxLEFT | wxRIGHT | wxTOP, border);
    // With wxDV_MULTIPLE several resources can be selected at once; choices() collects each
    // selected row.
    resourceList = new wxDataViewCtrl(resources, resourceListId, wxDefaultPosition,
                                      resources->ConvertDialogToPixels(wxSize(67, 70)), wxDV_MULTIPLE);
    column->Add(resourceList, 1, wxEXPAND | wxALL, border);
    resourceValue = radioBox(resources, resourceValueId, "Value",
                             graph_element_items(graph_element_page_labels(graph_resources_page)), wxRA_SPECIFY_ROWS);
    column->Add(resourceValue, 0, wxEXPAND | wxALL, border);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxEXPAND, 0);
    // The index of the selected entry goes straight into choices.resourceType, so this order is
    // part of what that number means.
    wxArrayString types;
    types.Add("Costs");
    types.Add("Units");
    resourceType = radioBox(resources, resourceTypeId, "Type", types, wxRA_SPECIFY_COLS);
    row->Add(resourceType, 1, wxEXPAND | wxALL, border);
    resourceDraw = radioBox(resources, resourceDrawId, "Draw", draw, wxRA_SPECIFY_COLS);
    row->Add(resourceDraw, 1, wxEXPAND | wxALL, border);
    wxArrayString maximum;
    maximum.Add("&Show when allocations exceed resource defined maximum");
    maximum.Add("&Don't show maximum");
    resourceMaximum = radioBox(resources, resourceMaximumId, "Maximum", maximum, wxRA_SPECIFY_COLS);
    row->Add(resourceMaximum, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  }

  wxPanel* costAccounts = page(costAccountsPageId);
  {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    costAccounts->GetSizer()->Add(row, 0, wxEXPAND, 0);
    costValue = radioBox(costAccounts, costValueId, "Value",
                         graph_element_items(graph_element_page_labels(graph_cost_accounts_page)), wxRA_SPECIFY_ROWS);
    row->Add(costValue, 1, wxEXPAND | wxALL, border);
    costDraw = radioBox(costAccounts, costDrawId, "Draw", draw, wxRA_SPECIFY_COLS);
    row->Add(costDraw, 0, wxEXPAND | wxALL, border);
  }

  wxPanel* custom = page(customPageId);
  {
    wxSizer* column = custom->GetSizer();
    customDraw = new wxRadioBox(custom, customDrawId, "Draw", wxDefaultPosition, wxDefaultSize, draw, 1,
                                wxRA_SPECIFY_ROWS);
    customDraw->SetSelection(0);
    column->Add(customDraw, 0, wxALL, border);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(custom->ConvertDialogToPixels(wxSize(7, 12)));
    column->Add(grid, 0, wxEXPAND | wxALL, border);
    // Puts a caption in column 0. Its control is added to column 1 with a row number of its own,
    // so the two numbers must be changed together.
    auto label = [&](const char* text, int row) {
      grid->Add(new wxStaticText(custom, wxID_STATIC, text), wxGBPosition(row, 0), wxDefaultSpan,
                wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
    };
    label("Quantity", 0);
    customQuantity = custom_graph_choice(custom, customQuantityId);
    grid->Add(customQuantity, wxGBPosition(0, 1), wxDefaultSpan, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, border);
    label("Start", 1);
    customStart = custom_graph_choice(custom, customStartId);
    grid->Add(customStart, wxGBPosition(1, 1), wxDefaultSpan, wxEXPAND | wxALL, border);
    label("Finish", 2);
    customFinish = custom_graph_choice(custom, customFinishId);
    grid->Add(customFinish, wxGBPosition(2, 1), wxDefaultSpan, wxEXPAND | wxALL, border);
    label("Maximum", 3);
    auto* maximumRow = new wxBoxSizer(wxHORIZONTAL);
    // Editable, unlike the three combo boxes above it, which is why choices() reads its text and
    // not an index.
    customMaximum = new wxComboBox(custom, customMaximumId, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxCB_DROPDOWN);
    maximumRow->Add(customMaximum, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    maximumRow->Add(new wxStaticText(custom, wxID_STATIC, "optional"), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
    grid->Add(maximumRow, wxGBPosition(3, 1), wxDefaultSpan, wxEXPAND, 0);
    grid->AddGrowableCol(1);
  }

  // The order of these calls fixes the page numbers. choices.page stores them and OnOkClick
  // compares them with graph_resources_page, so a page cannot be moved here without adjusting such
  // constants.
  notebook->AddPage(durations, "Durations");
  notebook->AddPage(resources, "Resources");
  notebook->AddPage(costAccounts, "Cost Accounts");
  notebook->AddPage(custom, "Custom");
  top->Add(notebook, 1, wxEXPAND | wxALL, border);

  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, "&Add");
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  ok->SetDefault();
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, border);

  // loadElement selects rows of the resource model and entries of the combo boxes, so both must be
  // filled before it. The update calls come last because loadElement returns early when there is
  // no element, and the enabled state has to be set in that case too.
  populateResources();
  populateCustomChoices();
  loadElement();
  updateResourceControls();
  updateCustomMaximum();
}

void AddGraphElementDialog::populateResources() {
  if (resourcesModel_ != nullptr) {
    resourcesModel_->DecRef();
  }
  std::vector<std::shared_ptr<Resource>> resources = resources_by_name(storepoint_->resources());
  // Each column's widest text, its header's included, with the cell's
  // padding (and the name's icon of 20 pixels).
  const auto text_width = [this](std::string_view text) {
    return resourceList->GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x;
  };
  const int padding = resourceList->FromDIP(16);
  resourceNameWidth_ = text_width("Resource");
  resourceTypeWidth_ = text_width("Type");
  resourceUnitWidth_ = text_width("Unit");
  for (const std::shared_ptr<Resource>& resource : resources) {
    // At a scale of 1, a name 90 pixels wide counts as 90 + 24 = 114. If that is the widest entry,
    // the column's full width becomes 114 + 16 = 130 once the padding is added.
    resourceNameWidth_ = std::max(resourceNameWidth_, text_width(resource->name()) + resourceList->FromDIP(24));
    resourceTypeWidth_ = std::max(resourceTypeWidth_, text_width(resource_type_name(resource->type())));
    resourceUnitWidth_ = std::max(resourceUnitWidth_, text_width(resource->unitsLabel()));
  }
  resourceNameWidth_ += padding;
  resourceTypeWidth_ += padding;
  resourceUnitWidth_ += padding;
  // The vector is moved only now, since the loop above still reads it. A new model starts with one
  // reference, which the dialog keeps and later drops with DecRef; AssociateModel takes the
  // control's own.
  resourcesModel_ = new ResourcesModel(std::move(resources));
  resourceList->AssociateModel(resourcesModel_);
  const int flags = wxDATAVIEW_COL_RESIZABLE;
  resourceList->AppendIconTextColumn("Resource", 0, wxDATAVIEW_CELL_INERT, resourceNameWidth_, wxALIGN_NOT, flags);
  resourceList->AppendTextColumn("Type", 1, wxDATAVIEW_CELL_INERT, resourceTypeWidth_, wxALIGN_NOT, flags);
  resourceList->AppendTextColumn("Unit", 2, wxDATAVIEW_CELL_INERT, resourceUnitWidth_, wxALIGN_NOT, flags);
  resourceList->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    fitResourceColumns();
    // Without Skip the control would not get to do its own layout on a resize.
    event.Skip();
  });
  fitResourceColumns();
}

// Gives the name column what the other two leave, up to its full width. With a client width of
// 400, type 80, unit 60 and 20 for the scroll bar, room is 240: a full width of 300 is cut to 240,
// one of 130 stays 130. If room drops to 50, the lower bound of 80 replaces it.
void AddGraphElementDialog::fitResourceColumns() {
  if (resourceList->GetColumnCount() < 3) {
    return;
  }
  // Room for the vertical scroll bar beside the rows.
  const int room = resourceList->GetClientSize().x - resourceTypeWidth_ - resourceUnitWidth_ -
                   resourceList->FromDIP(20);
  const int name = std::min(resourceNameWidth_, std::max(room, resourceList->FromDIP(80)));
  // Size events come in quick succession, so the column is touched only when its width really
  // changes.
  if (resourceList->GetColumn(0)->GetWidth() != name) {
    resourceList->GetColumn(0)->SetWidth(name);
  }
}

// The combo boxes hold only labels, so custom_ is kept: a selected index has a meaning only
// together with this set of tags. Start and Finish get the same list, so an index stands for the
// same date label in both.
void AddGraphElementDialog::populateCustomChoices() {
  custom_ = custom_graph_tags(*storepoint_);
  for (wxOwnerDrawnComboBox* choice : {customQuantity, customStart, customFinish}) {
    choice->Clear();
  }
  if (!custom_.quantityLabels.empty()) {
    customQuantity->Append(graph_element_items(custom_.quantityLabels));
  }
  if (!custom_.dateLabels.empty()) {
    const wxArrayString dates = graph_element_items(custom_.dateLabels);
    customStart->Append(dates);
    customFinish->Append(dates);
  }
}

// Without an element the dialog keeps its adding form. An element that is not a
// TimescaledGraphElement changes only the title and the button; the pages then keep their default
// choices.
void AddGraphElementDialog::loadElement() {
  if (element_ == nullptr) {
    return;
  }
  SetTitle("Edit Graph Element");
  // The button was a local in CreateControls, so it is looked up by id. The cast gives null both
  // for a missing window and for one of another type.
  if (auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK))) {
    ok->SetLabel("Edit");
  }
  if (dynamic_cast<const TimescaledGraphElement*>(element_) == nullptr) {
    return;
  }
  showChoices(choices_for_element(*element_, custom_, *storepoint_));
}

// The counterpart of showChoices: the fields filled here are the ones put back there, so a new
// control has to be added to both.
GraphElementChoices AddGraphElementDialog::choices() const {
  GraphElementChoices choices;
  choices.page = notebook->GetSelection();
  choices.durationValue = durationValue->GetSelection();
  choices.durationDraw = durationDraw->GetSelection();
  choices.individualResources = individualResource->GetValue();
  // Rows may stay selected in the disabled list after a switch back to combined labor. They are
  // collected only in individual mode, and otherwise resources stays empty.
  if (choices.individualResources) {
    wxDataViewItemArray selected;
    resourceList->GetSelections(selected);
    for (const wxDataViewItem& item : selected) {
      if (auto resource = ResourcesModel::resourceOf(item)) {
        choices.resources.push_back(std::move(resource));
      }
    }
  }
  choices.resourceValue = resourceValue->GetSelection();
  choices.resourceType = resourceType->GetSelection();
  choices.resourceDraw = resourceDraw->GetSelection();
  choices.resourceMaximum = resourceMaximum->GetSelection();
  choices.costValue = costValue->GetSelection();
  choices.costDraw = costDraw->GetSelection();
  choices.customQuantity = customQuantity->GetSelection();
  choices.customStart = customStart->GetSelection();
  choices.customFinish = customFinish->GetSelection();
  choices.customMaximum = customMaximum->GetValue().utf8_string();
  choices.customDraw = customDraw->GetSelection();
  return choices;
}

void AddGraphElementDialog::showChoices(const GraphElementChoices& choices) {
  if (choices.page >= 0 && choices.page < static_cast<int>(notebook->GetPageCount())) {
    notebook->SetSelection(static_cast<std::size_t>(choices.page));
  }
  graph_element_select(durationValue, choices.durationValue);
  graph_element_select(durationDraw, choices.durationDraw);
  combinedLabor->SetValue(!choices.individualResources);
  individualResource->SetValue(choices.individualResources);
  // In a list with multiple selection, Select adds to what is already selected, so the old rows
  // are cleared first.
  resourceList->UnselectAll();
  for (const auto& resource : choices.resources) {
    if (resource) {
      resourceList->Select(ResourcesModel::itemOf(*resource));
    }
  }
  graph_element_select(resourceValue, choices.resourceValue);
  graph_element_select(resourceType, choices.resourceType);
  graph_element_select(resourceDraw, choices.resourceDraw);
  graph_element_select(resourceMaximum, choices.resourceMaximum);
  graph_element_select(costValue, choices.costValue);
  graph_element_select(costDraw, choices.costDraw);
  graph_element_select(customQuantity, choices.customQuantity);
  graph_element_select(customStart, choices.customStart);
  graph_element_select(customFinish, choices.customFinish);
  customMaximum->SetValue(wxString::FromUTF8(choices.customMaximum));
  graph_element_select(customDraw, choices.customDraw);
  // Setting these controls from code does not raise the events the handlers wait for, so the
  // enabled state is brought up to date by hand.
  updateResourceControls();
  updateCustomMaximum();
}

// Reads the live controls, so it must be called while the dialog still exists.
GraphElementList AddGraphElementDialog::graphElements() {
  return build_graph_elements(choices(), custom_, *storepoint_, *pool_);
}

// The maximum needs both conditions: individual resources drawn as a curve, or combined labor
// drawn as a histogram, leave it disabled. A disabled box keeps its selection, and choices() still
// reads it.
void AddGraphElementDialog::updateResourceControls() {
  const bool individual = individualResource->GetValue();
  resourceList->Enable(individual);
  resourceMaximum->Enable(individual && resourceDraw->GetSelection() == graph_draw_histogram);
}

void AddGraphElementDialog::updateCustomMaximum() {
  customMaximum->Enable(customDraw->GetSelection() == graph_draw_histogram);
}

// SetValue sends no event, so setting both buttons here does not start the other handler.
void AddGraphElementDialog::OnCombinedLaborSelected(wxCommandEvent&) {
  combinedLabor->SetValue(true);
  individualResource->SetValue(false);
  updateResourceControls();
}

void AddGraphElementDialog::OnIndividualResourceSelected(wxCommandEvent&) {
  combinedLabor->SetValue(false);
  individualResource->SetValue(true);
  updateResourceControls();
}

void AddGraphElementDialog::OnResourceDrawSelected(wxCommandEvent& event) {
  updateResourceControls();
  event.Skip();
}

void AddGraphElementDialog::OnCustomDrawSelected(wxCommandEvent& event) {
  updateCustomMaximum();
  event.Skip();
}

// Skip lets wxDialog go on to validate and close with wxID_OK; returning without it keeps the
// dialog open. A resource is demanded only while the Resources page is in front, so an empty
// selection there does not block OK on the Durations page.
void AddGraphElementDialog::OnOkClick(wxCommandEvent& event) {
  if (notebook->GetSelection() == graph_resources_page && individualResource->GetValue() &&
      resourceList->GetSelectedItemsCount() == 0) {
    errorTip(*resourceList, "Error", "A resource must be selected");
    return;
  }
  event.Skip();
}

// After ShowModal returns, the controls exist until the dialog leaves scope, so the answer can
// still be read from them. An empty optional means the dialog was not confirmed, which differs
// from an empty list.
std::optional<GraphElementList> run_add_graph_element_dialog(wxWindow* parent, const Storepoint& storepoint,
                                                             std::vector<MaterialSwatch>& pool,
                                                             const GraphElement* element) {
  AddGraphElementDialog dialog(storepoint, pool, parent, element);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.graphElements();
}

} // namespace tvx::ui::wx
