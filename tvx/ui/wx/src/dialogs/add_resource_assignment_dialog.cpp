/*
 * Asks for one resource of a storepoint together with its allocation, fixed attribute and accrual,
 * and returns them as a ResourceAssignmentChoice. The list control and rows_ are refilled together
 * by fillResourceList, so a row number in one is an index into the other. Selection and text
 * events lead to updateEnabling, which enables OK only while a resource is selected and the
 * allocation text can be read. After OK, choice collects the answer from the controls. The
 * storepoint is held by pointer and must outlive the dialog.
 */
#include "tvx/ui/wx/dialogs/add_resource_assignment_dialog.hpp"

#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/default_button_on_enter.hpp"
#include "tvx/ui/wx/dialogs/fit_to_display.hpp"
#include "tvx/ui/wx/dialogs/list_fitting.hpp"
#include "tvx/ui/wx/dialogs/resource_assignment_pick_rules.hpp"
#include "tvx/ui/wx/dialogs/resource_library_edits.hpp"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace tvx::ui::wx {

AddResourceAssignmentDialog::AddResourceAssignmentDialog(const Storepoint& storepoint, wxWindow* parent,
                                                         const wxString& title, const wxSize& size)
    : storepoint_(&storepoint) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  Create(parent, dialogId, title, wxDefaultPosition, size,
         wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  // Makes the controls that the rest of the constructor uses, and does the first fill and update
  // itself. The handlers are bound only at the end, so they do not run on half-made controls.
  createControls();
  // Opened at a size that shows the resources' columns whole and twelve rows.
  fit_list_to_columns(*list, 12);
  GetSizer()->SetSizeHints(this);
  Centre();
  fit_to_display(*this);
  press_default_button_on_enter(*this);

  list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { updateEnabling(); });
  list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { updateEnabling(); });
  // A click on a header fills the list anew, with the clicked column number deciding the order
  // through resource_pick_order.
  list->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { fillResourceList(event.GetColumn()); });
  allocationText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { updateEnabling(); });
}

void AddResourceAssignmentDialog::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 1, wxEXPAND | wxALL, border);
  list = new wxListView(this, listId, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 123)),
                        wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_THEME);
  row->Add(list, 1, wxEXPAND | wxALL, border);

  attributes = new wxPanel(this, panelId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  row->Add(attributes, 0, wxEXPAND, 0);
  auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
  grid->AddGrowableCol(1);
  attributes->SetSizer(grid);
  grid->Add(new wxStaticText(attributes, wxID_STATIC, "Fixed attribute:"), 0, wxALIGN_RIGHT | wxALL, border);
  auto* fixed = new wxBoxSizer(wxVERTICAL);
  total = new wxRadioButton(attributes, totalId, "Total", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  daily = new wxRadioButton(attributes, dailyId, "Daily");
  total->SetValue(true);
  fixed->Add(total, 0, wxALL, border);
  fixed->Add(daily, 0, wxALL, border);
  grid->Add(fixed, 0, wxALL, 0);
  grid->Add(new wxStaticText(attributes, wxID_STATIC, "Allocation:"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
            border);
  // The validator only filters the characters typed; whether the whole text is an amount is
  // decided by allocation().
  allocationText = new wxTextCtrl(attributes, allocationId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER, wxTextValidator(wxFILTER_NUMERIC));
  grid->Add(allocationText, 1, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, border);
  grid->Add(new wxStaticText(attributes, wxID_STATIC, "Accrue At:"), 0, wxALIGN_RIGHT | wxALL, border);
  auto* accrual = new wxBoxSizer(wxVERTICAL);
  // The five radio buttons share one parent, so wxRB_GROUP is needed here to begin a second group.
  // Without it, choosing Start would switch off Total or Daily.
  prorated = new wxRadioButton(attributes, proratedId, "Prorated", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  start = new wxRadioButton(attributes, startId, "Start");
  end = new wxRadioButton(attributes, endId, "End");
  prorated->SetValue(true);
  for (wxRadioButton* button : {prorated, start, end}) {
    accrual->Add(button, 0, wxALL, border);
  }
  grid->Add(accrual, 0, wxALL, 0);

  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND, 0);
  auto* buttons = new wxStdDialogButtonSizer;
  okButton = new wxButton(this, wxID_OK, "&OK");
  buttons->AddButton(okButton);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  okButton->SetDefault();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);

  // The position in this vector is the image number that resource_library_icon_index gives for a
  // row, so the order of the names matters.
  wxVector<wxBitmapBundle> icons;
  for (const char* name : {"icon-worker-30.svg", "icon-crane-48.svg", "icon-brick-wall-30.svg"}) {
    icons.push_back(BitmapManager::getSvgBitmapBundle(name, wxSize(20, 20)));
  }
  list->SetSmallImages(icons);
  for (const char* title : {"Name", "Type", "Maximum"}) {
    list->AppendColumn(title);
  }
  // Ends in updateEnabling, which uses attributes, okButton and allocationText, so it can run only
  // after those are made.
  fillResourceList(0);
  // Shows 0.000000 where the decimal separator is a point. The text handler is not bound yet,
  // hence the explicit updateEnabling after it.
  allocationText->SetValue(wxString::Format("%.6f", 0.0));
  updateEnabling();
}

// Refilling drops the selection, so after a click on a header the closing updateEnabling disables
// OK until a row is picked again. Freeze and Thaw hold back repainting while the rows change.
void AddResourceAssignmentDialog::fillResourceList(int column) {
  list->Freeze();
  list->DeleteAllItems();
  rows_ = resource_pick_order(storepoint_->resources().resources(), column);
  for (std::size_t index = 0; index < rows_.size(); ++index) {
    const Resource& resource = *rows_[index];
    // Rows are inserted at the index they have in rows_; selectedResource relies on that, so the
    // control must not be sorted on its own.
    const long row = list->InsertItem(static_cast<long>(index), wxString::FromUTF8(resource.name()),
                                      resource_library_icon_index(resource));
    list->SetItem(row, 1, wxString::FromUTF8(resource_library_cell_text(resource, 1)));
    list->SetItem(row, 2, wxString::FromUTF8(resource_pick_maximum_text(resource)));
  }
  if (!rows_.empty()) {
    for (int each = 0; each < 3; ++each) {
      list->SetColumnWidth(each, wxLIST_AUTOSIZE_USEHEADER);
    }
  }
  list->Thaw();
  updateEnabling();
}

// GetFirstSelected gives -1 when nothing is selected, which becomes null here. shared_from_this
// requires that the resource is already owned by a shared_ptr; the result then shares that
// ownership.
std::shared_ptr<Resource> AddResourceAssignmentDialog::selectedResource() const {
  const long row = list->GetFirstSelected();
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
    return nullptr;
  }
  return rows_[static_cast<std::size_t>(row)]->shared_from_this();
}

// updateEnabling and choice both use this reading of the text, so they cannot disagree on what
// counts as an amount.
std::optional<double> AddResourceAssignmentDialog::allocation() const {
  return resource_pick_allocation(allocationText->GetValue().utf8_string());
}

// Daily is expressed as FixedType::Base. Total is the answer whenever its button is on, and also
// when neither button is.
ResourceAssignment::FixedType AddResourceAssignmentDialog::fixedType() const {
  return !total->GetValue() && daily->GetValue() ? ResourceAssignment::FixedType::Base
                                                 : ResourceAssignment::FixedType::Total;
}

// Prorated doubles as the fallback if no button of the group is on.
ResourceAssignmentAccrueAt AddResourceAssignmentDialog::accrueAt() const {
  if (prorated->GetValue()) {
    return ResourceAssignmentAccrueAt::Prorated;
  }
  if (start->GetValue()) {
    return ResourceAssignmentAccrueAt::Start;
  }
  return end->GetValue() ? ResourceAssignmentAccrueAt::End : ResourceAssignmentAccrueAt::Prorated;
}

// Needs both a resource and a readable amount, the same two conditions under which updateEnabling
// enables OK.
std::optional<ResourceAssignmentChoice> AddResourceAssignmentDialog::choice() const {
  auto resource = selectedResource();
  const auto amount = allocation();
  if (!resource || !amount) {
    return std::nullopt;
  }
  return ResourceAssignmentChoice{std::move(resource), fixedType(), *amount, accrueAt()};
}

void AddResourceAssignmentDialog::updateEnabling() {
  const bool selected = list->GetFirstSelected() >= 0;
  // Disabling the panel disables the controls inside it too, so the attributes cannot be edited
  // before a resource is picked.
  attributes->Enable(selected);
  // OK answers exactly what the allocation text shows.
  okButton->Enable(selected && allocation().has_value());
}

// The result is empty when the dialog is cancelled, and also when choice finds no resource or
// amount.
std::optional<ResourceAssignmentChoice> run_add_resource_assignment_dialog(const Storepoint& storepoint,
                                                                           wxWindow* parent) {
  AddResourceAssignmentDialog dialog(storepoint, parent);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.choice();
}

} // namespace tvx::ui::wx
