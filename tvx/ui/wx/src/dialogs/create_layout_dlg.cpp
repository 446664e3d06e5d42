/*
 * Asks for the name of a new layout and for its origin: a clone of a project layout, a blank Gantt
 * layout or a blank network layout. Changes to the name, the list selection or the radio buttons
 * re-evaluate the Create button, and choosing an origin also proposes a free name as long as the
 * user hasn't edited the field. OnCreateClick builds the layout while the dialog is still open and
 * stores it, and the caller collects it with takeLayout.
 */
#include "tvx/ui/wx/dialogs/create_layout_dlg.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/layout_creation_rules.hpp"
#include "tvx/ui/wx/dialogs/layout_name_rules.hpp"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace tvx::ui::wx {

// The handlers are bound before CreateControls, so events raised while it fills the controls
// already reach them. Fit and SetSizeHints follow, as they need the finished sizer.
CreateLayoutDlg::CreateLayoutDlg(Project* project, tvx::Layout* initialLayout, std::vector<std::string> reservedNames,
                                 wxWindow* parent, const wxString& caption, const wxSize& size)
    : project_(project), initialLayout_(initialLayout), reservedNames_(std::move(reservedNames)) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  Bind(wxEVT_TEXT, &CreateLayoutDlg::OnNameTextUpdated, this, nameId);
  Bind(wxEVT_RADIOBUTTON, &CreateLayoutDlg::OnCloneRadioSelected, this, cloneId);
  Bind(wxEVT_LIST_ITEM_SELECTED, &CreateLayoutDlg::OnLayoutListSelected, this, layoutListId);
  Bind(wxEVT_LIST_ITEM_DESELECTED, &CreateLayoutDlg::OnLayoutListDeselected, this, layoutListId);
  Bind(wxEVT_RADIOBUTTON, &CreateLayoutDlg::OnBlankGanttRadioSelected, this, blankGanttId);
  Bind(wxEVT_RADIOBUTTON, &CreateLayoutDlg::OnBlankNetworkRadioSelected, this, blankNetworkId);
  Bind(wxEVT_BUTTON, &CreateLayoutDlg::OnCreateClick, this, wxID_OK);
  CreateControls();
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

CreateLayoutDlg::~CreateLayoutDlg() = default;

void CreateLayoutDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  const int border = FromDIP(3);
  nameRowSizer = new wxBoxSizer(wxHORIZONTAL);
  top->Add(nameRowSizer, 0, wxEXPAND, 0);
  nameRowSizer->Add(new wxStaticText(this, wxID_STATIC, "Name:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  nameText = new wxTextCtrl(this, nameId, wxEmptyString);
  nameRowSizer->Add(nameText, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  nameInUseLabel = new wxStaticText(this, wxID_STATIC, "Name already in use");
  nameRowSizer->Add(nameInUseLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  nameInUseLabel->Hide();
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND, 0);

  cloneRadio = new wxRadioButton(this, cloneId, "Clone existing layout", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  cloneRadio->SetValue(true);
  top->Add(cloneRadio, 0, wxALL, border);
  auto* indented = new wxBoxSizer(wxVERTICAL);
  top->Add(indented, 1, wxEXPAND | wxLEFT, FromDIP(7));
  layoutList = new wxListView(this, layoutListId, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
  layoutList->SetMinSize(FromDIP(wxSize(200, 62)));
  indented->Add(layoutList, 1, wxEXPAND | wxALL, border);
  wxVector<wxBitmapBundle> images;
  // The order matters: fillLayoutList uses index 0 for Gantt and 1 for network layouts.
  images.push_back(BitmapManager::getSvgBitmapBundle("gantt-layout-32.svg", wxSize(21, 21)));
  images.push_back(BitmapManager::getSvgBitmapBundle("network-layout-32.svg", wxSize(21, 21)));
  layoutList->SetSmallImages(images);
  blankGanttRadio = new wxRadioButton(this, blankGanttId, "Create blank Gantt layout");
  top->Add(blankGanttRadio, 0, wxALL, border);
  blankNetworkRadio = new wxRadioButton(this, blankNetworkId, "Create blank Network Diagram layout");
  top->Add(blankNetworkRadio, 0, wxALL, border);
  // A blank layout shows the current storepoint: none without storepoints.
  const bool hasStorepoint = project_ != nullptr && project_->currentStorepoint() != nullptr;
  blankGanttRadio->Enable(hasStorepoint);
  blankNetworkRadio->Enable(hasStorepoint);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND, 0);

  auto* buttons = new wxStdDialogButtonSizer();
  createButton = new wxButton(this, wxID_OK, "&Create");
  createButton->SetDefault();
  buttons->AddButton(createButton);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);

  nameInUseLabel->SetForegroundColour(wxColour(200, 32, 32));
  // SetValue can send a text event, and OnNameTextUpdated touches the label, the list, the radio
  // buttons and the Create button, so it comes after all of them exist. It also leaves the field
  // unmodified, which keeps name proposals possible.
  nameText->SetValue(wxEmptyString);
  // A report list needs a column before fillLayoutList inserts rows.
  layoutList->AppendColumn("Name", wxLIST_FORMAT_LEFT, layoutList->GetClientSize().x);
  fillLayoutList();
  for (long item = 0; item < layoutList->GetItemCount(); ++item) {
    if (initialLayout_ != nullptr && layoutList->GetItemData(item) == reinterpret_cast<wxUIntPtr>(initialLayout_)) {
      // Selecting raises the list event, through which a clone name is proposed for the initial
      // layout. If that layout is null or not in the list, nothing is selected and Create stays
      // disabled until the user chooses.
      layoutList->Select(item);
      layoutList->EnsureVisible(item);
      break;
    }
  }
  layoutList->Enable(cloneRadio->GetValue());
  updateCreateButton();
  updateNameInUseLabel();
  // With the whole proposal selected, typing replaces it.
  nameText->SelectAll();
  nameText->ShowPosition(0);
  nameText->SetFocus();
}

// Checks the project's layouts and then the reserved names, by exact comparison. Without a project
// only the reserved names count.
bool CreateLayoutDlg::nameTaken(std::string_view name) const {
  if (project_ != nullptr) {
    for (const auto& layout : project_->layouts()) {
      if (layout->getName() == name) {
        return true;
      }
    }
  }
  return std::find(reservedNames_.begin(), reservedNames_.end(), name) != reservedNames_.end();
}

bool CreateLayoutDlg::isNameInUse() const { return nameTaken(nameText->GetValue().utf8_string()); }

// The pointer kept in the row is only compared with the project's current layouts, not
// dereferenced. A layout removed since the list was filled therefore gives null instead of a
// dangling pointer.
tvx::Layout* CreateLayoutDlg::selectedLayout() const {
  const long item = layoutList->GetFirstSelected();
  if (item < 0 || project_ == nullptr) {
    return nullptr;
  }
  const auto* wanted = reinterpret_cast<const tvx::Layout*>(layoutList->GetItemData(item));
  for (const auto& layout : project_->layouts()) {
    if (layout.get() == wanted) {
      return layout.get();
    }
  }
  return nullptr;
}

// Cloning needs a selected row, a blank layout only its radio button. The empty name is tested
// separately because it normally isn't in use.
void CreateLayoutDlg::updateCreateButton() {
  const bool kindChosen = (cloneRadio->GetValue() && layoutList->GetFirstSelected() >= 0) ||
                          blankGanttRadio->GetValue() || blankNetworkRadio->GetValue();
  createButton->Enable(!isNameInUse() && !nameText->IsEmpty() && kindChosen);
}

void CreateLayoutDlg::updateNameInUseLabel() {
  const bool show = isNameInUse();
  // The row is laid out again only when the label appears or disappears, not on each keystroke.
  if (nameInUseLabel->IsShown() != show) {
    nameInUseLabel->Show(show);
    Layout();
  }
}

void CreateLayoutDlg::fillLayoutList() {
  layoutList->Freeze();
  layoutList->DeleteAllItems();
  if (project_ != nullptr) {
    long row = 0;
    for (const auto& layout : project_->layouts()) {
      const int image = dynamic_cast<const NetworkLayout*>(layout.get()) != nullptr ? 1 : 0;
      const long item = layoutList->InsertItem(row++, wxString::FromUTF8(layout->getName()), image);
      // selectedLayout and the preselection in CreateControls find the layout by this pointer.
      layoutList->SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(layout.get()));
    }
  }
  layoutList->Thaw();
  updateCreateButton();
}

void CreateLayoutDlg::proposeName(const std::string& name) {
  // ChangeValue sends no text event: evaluate as the event would.
  nameText->ChangeValue(wxString::FromUTF8(name));
  // Keeps the field unmodified, so the next selection may replace this proposal with its own.
  nameText->DiscardEdits();
  updateCreateButton();
  updateNameInUseLabel();
}

// A name edited by the user wins, and without a selected layout the present name stays.
void CreateLayoutDlg::proposeCloneName() {
  const tvx::Layout* layout = selectedLayout();
  if (nameText->IsModified() || layout == nullptr) {
    return;
  }
  proposeName(propose_clone_layout_name(layout->getName(), [this](std::string_view name) { return nameTaken(name); }));
}

// An edited name is kept and the focus stays where it is. Otherwise the proposal is selected in
// full, ready to be typed over.
void CreateLayoutDlg::proposeBlankName(const char* prefix) {
  if (nameText->IsModified()) {
    return;
  }
  proposeName(propose_blank_layout_name(prefix, [this](std::string_view name) { return nameTaken(name); }));
  nameText->SetFocus();
  nameText->SelectAll();
  nameText->ShowPosition(0);
}

// The list is usable only for cloning. Disabling it doesn't clear its selection, so going back to
// cloning finds the same layout chosen.
void CreateLayoutDlg::afterRadio() {
  layoutList->Enable(cloneRadio->GetValue());
  updateCreateButton();
}

void CreateLayoutDlg::OnNameTextUpdated(wxCommandEvent&) {
  updateCreateButton();
  updateNameInUseLabel();
}

void CreateLayoutDlg::OnCloneRadioSelected(wxCommandEvent&) {
  proposeCloneName();
  afterRadio();
}

void CreateLayoutDlg::OnLayoutListSelected(wxListEvent&) {
  proposeCloneName();
  updateCreateButton();
}

// With no row left selected there is nothing to clone, so Create may have to be disabled.
void CreateLayoutDlg::OnLayoutListDeselected(wxListEvent&) { updateCreateButton(); }

void CreateLayoutDlg::OnBlankGanttRadioSelected(wxCommandEvent&) {
  proposeBlankName("Gantt");
  afterRadio();
}

void CreateLayoutDlg::OnBlankNetworkRadioSelected(wxCommandEvent&) {
  proposeBlankName("Network");
  afterRadio();
}

// Builds the layout for the chosen origin. The name is moved in one branch at most, so it is still
// intact there.
void CreateLayoutDlg::OnCreateClick(wxCommandEvent& event) {
  std::string name = nameText->GetValue().utf8_string();
  std::unique_ptr<tvx::Layout> created;
  if (cloneRadio->GetValue()) {
    if (const tvx::Layout* layout = selectedLayout()) {
      created = layout->clone(std::move(name));
    }
  } else if (project_ != nullptr && blankGanttRadio->GetValue()) {
    created = make_blank_gantt_layout(*project_, std::move(name));
  } else if (project_ != nullptr && blankNetworkRadio->GetValue()) {
    created = make_blank_network_layout(*project_, std::move(name));
  }
  createdLayout_ = std::move(created);
  // The dialog closes only if a layout was made. If the selected one has left the project,
  // selectedLayout gives null and the dialog stays open.
  if (createdLayout_) {
    event.Skip();
  }
}

// Hands ownership to the caller, so a second call returns null, as does a call when no layout was
// created.
std::unique_ptr<tvx::Layout> CreateLayoutDlg::takeLayout() { return std::move(createdLayout_); }

} // namespace tvx::ui::wx
