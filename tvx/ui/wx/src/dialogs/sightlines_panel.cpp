/*
 * Builds a settings page for sightlines and non-working time, then hands its state back as one
 * value. The constructor only lays out the controls; synchronize ties them to a layout by making a
 * new model and filling pending_, and until then the button handlers do nothing. Row changes go
 * straight to the model in pending_, while the mode and colour choices stay in the controls until
 * pendingValue collects both.
 */
#include "tvx/ui/wx/dialogs/sightlines_panel.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/ui/wx/dataview/sightline_column_renderer.hpp"
#include "tvx/ui/wx/dataview/sightlines_model.hpp"
#include "tvx/ui/wx/dialogs/add_edit_sightline_dlg.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

wxIMPLEMENT_CLASS(SightlinesPanel, wxPanel);

wxBEGIN_EVENT_TABLE(SightlinesPanel, wxPanel)
EVT_BUTTON(SightlinesPanel::createId, SightlinesPanel::OnCreateClick)
EVT_BUTTON(SightlinesPanel::editId, SightlinesPanel::OnEditClick)
EVT_BUTTON(SightlinesPanel::deleteId, SightlinesPanel::OnDeleteClick)
EVT_BUTTON(SightlinesPanel::moveUpId, SightlinesPanel::OnMoveUpClick)
EVT_BUTTON(SightlinesPanel::moveDownId, SightlinesPanel::OnMoveDownClick)
EVT_MENU(SightlinesPanel::resetMenuId, SightlinesPanel::OnResetToDefaults)
wxEND_EVENT_TABLE()

SightlinesPanel::SightlinesPanel(tvx::Project* project, wxWindow* parent, const wxSize& size) : project_(project) {
  // Command events from the child controls stop at this panel instead of climbing to the parent
  // window, so every button and menu event has to be handled here.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  // A page takes tab traversal, not the frame styles of a top-level window.
  wxPanel::Create(parent, pageId, wxDefaultPosition, size, wxTAB_TRAVERSAL);
  CreateControls();
  // The sizer is set inside CreateControls, so the minimum size can only be worked out after that
  // call.
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  Centre(wxBOTH);
}

SightlinesPanel::~SightlinesPanel() = default;

void SightlinesPanel::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  const int three = FromDIP(3);
  const wxSize spacer = FromDIP(wxSize(5, 5));

  // The doubled ampersand shows as one; a single one would mark a keyboard mnemonic.
  auto* lines = new wxStaticBoxSizer(wxHORIZONTAL, this, "Sightlines && Nets");
  column->Add(lines, 1, wxEXPAND | wxALL, three);
  // Controls inside a static box sizer take the box as their parent, not the panel.
  wxWindow* linesBox = lines->GetStaticBox();
  sightlineList =
      new wxDataViewCtrl(linesBox, listId, wxDefaultPosition, FromDIP(wxSize(350, 125)), wxDV_HORIZ_RULES);
  lines->Add(sightlineList, 1, wxEXPAND | wxALL, three);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  lines->Add(buttons, 0, wxALIGN_TOP, 0);
  // Each button brings its own top gap and only the last of a group adds a bottom one, so Edit and
  // Delete sit 3 DIPs apart rather than 6.
  auto button = [&](int id, const char* text, int sides) {
    auto* made = new wxButton(linesBox, id, text);
    buttons->Add(made, 0, wxEXPAND | sides, three);
    return made;
  };
  createButton = button(createId, "Create", wxTOP | wxBOTTOM | wxRIGHT);
  buttons->Add(spacer.x, spacer.y, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, three);
  editButton = button(editId, "Edit", wxTOP | wxRIGHT);
  deleteButton = button(deleteId, "Delete", wxTOP | wxBOTTOM | wxRIGHT);
  buttons->Add(spacer.x, spacer.y, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, three);
  moveUpButton = button(moveUpId, "Move Up", wxTOP | wxRIGHT);
  moveDownButton = button(moveDownId, "Move Down", wxTOP | wxBOTTOM | wxRIGHT);

  auto* nonWork = new wxStaticBoxSizer(wxVERTICAL, this, "Non-work");
  column->Add(nonWork, 0, wxEXPAND | wxALL, three);
  wxWindow* nonWorkBox = nonWork->GetStaticBox();
  auto* colours = new wxBoxSizer(wxHORIZONTAL);
  nonWork->Add(colours, 0, wxEXPAND | wxALL, three);
  // Starting colour only; synchronize replaces it when the layout has a timescaling.
  const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  auto swatch = [&](const char* text, int id) {
    colours->Add(new wxStaticText(nonWorkBox, wxID_STATIC, text), 0, wxALIGN_CENTER_VERTICAL | wxALL, three);
    auto* made = new ColorButton(nonWorkBox, id, grey, wxDefaultPosition, FromDIP(wxSize(27, 14)), 0,
                                 wxDefaultValidator, "color_button");
    colours->Add(made, 0, wxALIGN_CENTER_VERTICAL | wxALL, three);
    colours->AddSpacer(three);
    return made;
  };
  backgroundButton = swatch("Background", backgroundId);
  borderButton = swatch("Border", borderId);
  // wxRB_GROUP opens the group, and the two radio buttons created after it join it, so creation
  // order matters here.
  perActivityRadio = new wxRadioButton(nonWorkBox, perActivityId, "Show Non-Working Days for each activity",
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  nonWork->Add(perActivityRadio, 0, wxALL, three);
  sharedRadio = new wxRadioButton(nonWorkBox, sharedId, "Show Non-Working Days shared among all calendars");
  nonWork->Add(sharedRadio, 0, wxALL, three);
  // Hidden third member of the group that stands for "neither mode". Setting it clears both
  // visible buttons, which a radio group does not otherwise allow.
  noModeRadio = new wxRadioButton(nonWorkBox, wxID_ANY, "");
  noModeRadio->Hide();
  noModeRadio->SetValue(true);

  sightlineList->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) { updateButtons(); });
  // PopupMenu returns only once the menu has closed, so a menu on the stack lives long enough. The
  // chosen item reaches OnResetToDefaults through the event table.
  sightlineList->Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, [this](wxDataViewEvent&) {
    wxMenu menu;
    menu.Append(resetMenuId, "Reset to defaults");
    PopupMenu(&menu);
  });
  sightlineList->SetRowHeight(FromDIP(20));
  // With pending_ still empty this disables Edit, Delete and both move buttons. Create stays
  // enabled, but its handler returns early.
  updateButtons();
}

// May be called again for another layout: old columns are cleared so they do not pile up, and a
// new model takes the place of the previous one. The layout's address is kept in pending_, so the
// layout must outlive its use here.
void SightlinesPanel::synchronize(tvx::Layout& layout) {
  sightlineList->ClearColumns();
  // A model starts with one reference. AssociateModel adds a second, and the DecRef below gives up
  // the first, so the count goes 1, 2, 1 and the list's reference keeps the model alive.
  auto* model = new SightlinesModel(layout);
  pending_ = Pending{&layout, get_timescaling(layout), model};
  sightlineList->AssociateModel(model);
  // The list holds the model from here on.
  model->DecRef();

  // An activatable cell lets the user toggle the flag in place; the model has to supply a bool for
  // this column.
  auto* shown = new wxDataViewToggleRenderer("bool", wxDATAVIEW_CELL_ACTIVATABLE, wxALIGN_CENTER);
  sightlineList->AppendColumn(new wxDataViewColumn("Shown", shown, SightlinesModel::shownColumn, wxCOL_WIDTH_AUTOSIZE,
                                                   wxALIGN_CENTER, wxDATAVIEW_COL_RESIZABLE));
  sightlineList->AppendColumn(new wxDataViewColumn("", new SightlineColumnRenderer(), SightlinesModel::previewColumn,
                                                   FromDIP(100), wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE));
  sightlineList->AppendTextColumn("", SightlinesModel::descriptionColumn, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE,
                                  wxALIGN_NOT, wxDATAVIEW_COL_RESIZABLE);

  // A layout without a timescaling leaves the radio buttons and colours as they were.
  if (const Timescaling* timescaling = pending_->timescaling) {
    if (timescaling->non_work_mode == Timescaling::NonWorkMode::PerActivity) {
      perActivityRadio->SetValue(true);
    } else if (timescaling->non_work_mode == Timescaling::NonWorkMode::Shared) {
      sharedRadio->SetValue(true);
    } else {
      noModeRadio->SetValue(true);
    }
    backgroundButton->setColor(timescaling->non_work_background_color);
    borderButton->setColor(timescaling->non_work_border_color);
    backgroundButton->Refresh();
    borderButton->Refresh();
  }
  updateButtons();
}

// Gives nullopt until synchronize has run once. The timescaling pointer is passed on as it is and
// may be null, so callers have to check it.
std::optional<FormatSightlinesPending> SightlinesPanel::pendingValue() const {
  if (!pending_) {
    return std::nullopt;
  }
  FormatSightlinesPending value;
  value.timescaling = pending_->timescaling;
  value.sightlines = pending_->model->sightlineVector();
  // When the hidden button is the chosen one, neither branch runs and nonWorkMode keeps its
  // initial value.
  if (perActivityRadio->GetValue()) {
    value.nonWorkMode = Timescaling::NonWorkMode::PerActivity;
  } else if (sharedRadio->GetValue()) {
    value.nonWorkMode = Timescaling::NonWorkMode::Shared;
  }
  value.nonWorkBackground = backgroundButton->color();
  value.nonWorkBorder = borderButton->color();
  return value;
}

void SightlinesPanel::updateButtons() {
  // Without pending_ the item is invalid and any is false, so the short-circuit below keeps the
  // model from being reached through an empty pending_.
  const wxDataViewItem selected = pending_ ? sightlineList->GetSelection() : wxDataViewItem();
  const bool any = selected.IsOk();
  editButton->Enable(any);
  deleteButton->Enable(any);
  moveUpButton->Enable(any && !pending_->model->isFirst(selected));
  moveDownButton->Enable(any && !pending_->model->isLast(selected));
}

// Ignores an invalid item, so callers can pass on what the model returned without a check. They
// refresh the buttons themselves.
void SightlinesPanel::select(const wxDataViewItem& item) {
  if (item.IsOk()) {
    sightlineList->Select(item);
    sightlineList->EnsureVisible(item);
  }
}

void SightlinesPanel::OnCreateClick(wxCommandEvent&) {
  if (!pending_) {
    return;
  }
  AddEditSightlineDlg dialog(std::nullopt, this);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  // Even after OK the dialog may yield no sightline, in which case no row is added.
  if (std::optional<SightlineKind> kind = dialog.getSightline(false)) {
    // The leading 1 is the shown flag, so a new row starts out visible. The list scrolls to it
    // without selecting it.
    const wxDataViewItem added = pending_->model->addSightline(Sightline{1, std::move(*kind)});
    sightlineList->EnsureVisible(added);
  }
}

void SightlinesPanel::OnEditClick(wxCommandEvent&) {
  const wxDataViewItem selected = pending_ ? sightlineList->GetSelection() : wxDataViewItem();
  // No pending state, no selection and a row without a sightline all end up as null and share the
  // early return.
  const Sightline* current = selected.IsOk() ? pending_->model->sightlineOf(selected) : nullptr;
  if (current == nullptr) {
    return;
  }
  AddEditSightlineDlg dialog(current->kind, this);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  if (std::optional<SightlineKind> kind = dialog.getSightline(false)) {
    // The row keeps its shown flag.
    pending_->model->updateSightline(selected, Sightline{current->visible, std::move(*kind)});
  }
}

void SightlinesPanel::OnDeleteClick(wxCommandEvent&) {
  const wxDataViewItem selected = pending_ ? sightlineList->GetSelection() : wxDataViewItem();
  if (!selected.IsOk()) {
    return;
  }
  // The model names the row to select next; without one nothing is reselected, and updateButtons
  // then brings the buttons in line.
  if (const std::optional<wxDataViewItem> next = pending_->model->removeSightline(selected)) {
    select(*next);
  }
  updateButtons();
}

void SightlinesPanel::OnMoveUpClick(wxCommandEvent&) {
  const wxDataViewItem selected = pending_ ? sightlineList->GetSelection() : wxDataViewItem();
  if (selected.IsOk()) {
    // Selecting the returned item lets repeated clicks carry on from there, and the buttons are
    // refreshed because the row may now be first.
    select(pending_->model->moveSightlineUp(selected));
    updateButtons();
  }
}

void SightlinesPanel::OnMoveDownClick(wxCommandEvent&) {
  const wxDataViewItem selected = pending_ ? sightlineList->GetSelection() : wxDataViewItem();
  if (selected.IsOk()) {
    select(pending_->model->moveSightlineDown(selected));
    updateButtons();
  }
}

void SightlinesPanel::OnResetToDefaults(wxCommandEvent&) {
  if (pending_) {
    // Replaces the rows only; the non-work mode and colours keep their current values.
    pending_->model->setSightlines(default_sightlines());
  }
}

} // namespace tvx::ui::wx
