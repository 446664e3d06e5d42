/*
 * Lets the user edit the activity codes and their values in a tree and pick the code that colours
 * the bars. The codes are loaded from the layout's storepoint into a CodeLibraryModel, and the
 * buttons and cell editors change that model. Handlers identify codes and values by uuid, and most
 * finish with updateButtons so that the buttons match the selection. barColorCode_ holds the
 * chosen code apart from the choice control, which is rebuilt from the model. After OK,
 * run_code_library_dialog returns the edited codes and the chosen code for the caller to apply.
 */
#include "tvx/ui/wx/dialogs/code_library_dialog.hpp"

#include "../platform/data_view_editing.hpp"

#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dataview/code_library_model.hpp"
#include "tvx/ui/wx/dataview/color_column_renderer.hpp"
#include "tvx/ui/wx/dialogs/code_import.hpp"
#include "tvx/ui/wx/dialogs/code_library_rules.hpp"
#include "tvx/ui/wx/progress_dialog.hpp"
#include "tvx/ui/wx/widgets/data_view_siblings.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

// Keeps pointers to the layout and the timescaling, so both must outlive the dialog. A null
// timescaling is allowed and disables the choice of bar colour.
CodeLibrary::CodeLibrary(tvx::Layout& layout, const Timescaling* timescaling, SpellCheckFunctions spelling,
                         wxWindow* parent, const wxString& caption, const wxSize& size)
    : layout_(&layout), timescaling_(timescaling), spelling_(std::move(spelling)) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  Create(parent, dialogId, caption, wxDefaultPosition, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER,
         "dialog");
  createControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

// Releases the reference held since the model was created. The tree holds another one from
// AssociateModel, so the model lives on until the tree, destroyed later as a child window, lets go
// of it.
CodeLibrary::~CodeLibrary() {
  if (model_ != nullptr) {
    model_->DecRef();
  }
}

void CodeLibrary::createControls() {
  const int border3 = ConvertDialogToPixels(wxSize(3, 0)).x;
  const int border1 = ConvertDialogToPixels(wxSize(1, 0)).x;
  const wxSize gap = ConvertDialogToPixels(wxSize(5, 5));
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 1, wxEXPAND | wxALL, 0);
  tree = new wxDataViewCtrl(this, treeId, wxDefaultPosition, ConvertDialogToPixels(wxSize(325, 215)), 0,
                            wxDefaultValidator, "dataviewCtrl");
  row->Add(tree, 1, wxEXPAND | wxALL, border3);
  auto* column = new wxBoxSizer(wxVERTICAL);
  row->Add(column, 0, wxEXPAND | wxALL, border1);
  const auto button = [&](wxButton*& target, int id, const char* label) {
    target = new wxButton(this, id, label);
    column->Add(target, 0, wxEXPAND | wxALL, border1);
  };
  const auto space = [&](int proportion) { column->Add(gap.x, gap.y, proportion, wxALIGN_CENTER_HORIZONTAL | wxALL, 0); };
  button(addCodeButton, addCodeId, "Add Code");
  button(addValueButton, addValueId, "Add Value");
  space(0);
  button(editButton, editId, "Edit");
  space(0);
  button(deleteButton, deleteId, "Delete");
  space(0);
  button(moveUpButton, moveUpId, "Move Up");
  button(moveDownButton, moveDownId, "Move Down");
  space(0);
  // Added by hand because it is centred at its own width, whereas the button helper stretches to
  // the width of the column.
  clearColorButton = new wxButton(this, clearColorId, "Clear Color");
  column->Add(clearColorButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border1);
  // The only gap with a proportion: it takes up the spare height and pushes the last two buttons
  // to the bottom.
  space(1);
  button(spellCheckButton, spellCheckId, "Spell Check");
  button(importButton, importId, "Import...");

  auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(colourRow, 0, wxEXPAND | wxALL, 0);
  colourRow->Add(new wxStaticText(this, wxID_STATIC, "Color bars by code:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border3);
  choice = new wxChoice(this, choiceId);
  colourRow->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, border3);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border3);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, "&OK");
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  ok->SetDefault();
  top->Add(buttons, 0, wxEXPAND | wxALL, border3);

  // A layout without a storepoint opens with an empty library.
  const Storepoint* storepoint = layout_->getStorepoint();
  model_ = new CodeLibraryModel(storepoint != nullptr ? storepoint->activityCodes() : std::vector<ActivityCode>{},
                                storepoint != nullptr ? storepoint->codeValueUsageCounts() : CodeValueUsageCounts{},
                                get_code_options(layout_));
  tree->AssociateModel(model_);
  // Must stay the first column, because showAndEdit and onEdit open the editor on column 0.
  tree->AppendIconTextColumn("Name", CodeLibraryModel::nameColumn, wxDATAVIEW_CELL_EDITABLE, wxCOL_WIDTH_AUTOSIZE,
                             wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
  tree->AppendColumn(new wxDataViewColumn("Bar Color", new ColorColumnRenderer, CodeLibraryModel::colorColumn, 100,
                                          wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE));
  tree->AppendTextColumn("Used By", CodeLibraryModel::usageColumn, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE,
                         wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);

  tree->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE) {
      deleteSelection();
    }
    // Skipped for each key so that the tree still handles its own keys, such as the arrows.
    event.Skip();
  });
  // GTK's key events reach the inner tree view, not the control itself.
  if (tree->GetMainWindow() != tree) {
    // Bound only where the inner window differs from the control. Two handlers on one window would
    // run deleteSelection twice for one key press, and the second run would take the neighbour
    // just selected.
    tree->GetMainWindow()->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_DELETE) {
        deleteSelection();
      }
      event.Skip();
    });
  }
  tree->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) { updateButtons(); });
  // An edit may have renamed a code or changed a colour, which affects the names in the choice and
  // the Clear Color button.
  tree->Bind(wxEVT_DATAVIEW_ITEM_VALUE_CHANGED, [this](wxDataViewEvent&) {
    updateBarColorCodeChoice();
    updateButtons();
  });
  tree->Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, [this](wxDataViewEvent&) {
    wxMenu menu;
    menu.Append(addColorCodeId, "Add Color Code");
    // The menu command travels up from the tree to the dialog, where the handler bound to
    // addColorCodeId runs it.
    tree->PopupMenu(&menu);
  });
  choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { onBarColorCodeChoice(); });
  addCodeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onAddCode(); });
  addValueButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onAddValue(); });
  editButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onEdit(); });
  deleteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { deleteSelection(); });
  moveUpButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onMove(-1); });
  moveDownButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onMove(1); });
  clearColorButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onClearColor(); });
  spellCheckButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onSpellCheck(); });
  importButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onImport(); });
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { onAddColorCode(); }, addColorCodeId);
  // Held in a function object so that the way of choosing a file can be replaced. An empty string
  // means that nothing was chosen.
  chooseImportFile = [](wxWindow* parent) {
    // Only existing files: a typed name that does not exist is refused here.
    wxFileDialog chooser(parent, "Choose a file", wxEmptyString, wxEmptyString, "Tarvena files (*.tqd)|*.tqd",
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    return chooser.ShowModal() == wxID_OK ? chooser.GetPath() : wxString();
  };

  if (timescaling_ != nullptr) {
    // Set before the call below, which selects the matching entry and resets barColorCode_ if
    // there is none.
    barColorCode_ = timescaling_->color_bars_by_code;
  }
  updateBarColorCodeChoice();
  updateButtons();
}

// Derives the state of the buttons from the current selection. Add Value is enabled on a value as
// well as on a code, because the new value then goes after the selected one.
void CodeLibrary::updateButtons() {
  const wxDataViewItem selected = tree->GetSelection();
  const bool any = selected.IsOk();
  addValueButton->Enable(any);
  editButton->Enable(any);
  deleteButton->Enable(any);
  // An item moves only among its siblings, so the first one cannot go up and the last one cannot
  // go down.
  moveUpButton->Enable(any && previous_sibling_item(model_, selected).IsOk());
  moveDownButton->Enable(any && next_sibling_item(model_, selected).IsOk());
  const ActivityCodeValue* value = any ? model_->findValue(selected) : nullptr;
  // Needs a value that has a colour; a selected code gives a null value here and disables the
  // button.
  clearColorButton->Enable(value != nullptr && value->color().has_value());
}

// Rebuilds the entries from the model and selects the one for barColorCode_. Without timescaling
// the choice stays empty and disabled.
void CodeLibrary::updateBarColorCodeChoice() {
  choice->Clear();
  if (timescaling_ == nullptr) {
    choice->Disable();
    return;
  }
  for (const auto& entry : bar_color_choice_entries(model_->codes())) {
    choice->Append(wxString::FromUTF8(entry));
  }
  // By position, not by name: a code named "None", or two names that
  // differ in case only, still select the right entry.
  const int index = bar_color_choice_index(model_->codes(), barColorCode_);
  // Entry 0 stands for no code. Landing there, for instance after the chosen code was deleted,
  // also clears the stored uuid so that it does not name a code that is gone.
  if (index == 0) {
    barColorCode_.reset();
  }
  choice->SetSelection(index);
}

void CodeLibrary::onBarColorCodeChoice() {
  barColorCode_ = bar_color_code_at(model_->codes(), choice->GetSelection());
  // With no code for the selected position, the control goes back to the first entry and agrees
  // with the empty barColorCode_.
  if (!barColorCode_) {
    choice->SetSelection(0);
  }
}

// Brings a new item into view and opens its name for editing. The parent is expanded first, since
// a value below a collapsed code has no visible row to scroll to or edit. An invalid item, as from
// a failed insertion, is ignored.
void CodeLibrary::showAndEdit(const wxDataViewItem& item) {
  if (!item.IsOk()) {
    return;
  }
  const wxDataViewItem parent = model_->GetParent(item);
  if (parent.IsOk()) {
    tree->Expand(parent);
  }
  tree->EnsureVisible(item);
  tree->Select(item);
  updateButtons();
  tree->SetFocus();
  platform::edit_data_view_item(*tree, item, tree->GetColumn(0));
}

// With a selection, the new code goes after the selected code, or after the code that owns the
// selected value; without one it goes to the end. With codes A and B and a value of A selected, it
// lands between A and B.
void CodeLibrary::onAddCode() {
  ActivityCode code(new_code_name(model_->codes()), generate_uuid());
  const wxDataViewItem selected = tree->GetSelection();
  wxDataViewItem added;
  if (selected.IsOk()) {
    const ActivityCode* anchor = model_->findCode(selected);
    if (anchor == nullptr) {
      anchor = model_->findParentCode(selected);
    }
    if (anchor == nullptr) {
      return;
    }
    added = model_->insertCodeAfter(anchor->uuid(), std::move(code));
  } else {
    added = model_->appendCode(std::move(code));
  }
  showAndEdit(added);
  updateButtons();
}

// A selected code gets the new value at the end of its list, while a selected value gets it
// directly behind itself in the same code.
void CodeLibrary::onAddValue() {
  const wxDataViewItem selected = tree->GetSelection();
  if (!selected.IsOk()) {
    return;
  }
  wxDataViewItem added;
  if (const ActivityCode* code = model_->findCode(selected)) {
    added = model_->appendValue(code->uuid(), ActivityCodeValue(new_value_name(*code), generate_uuid()));
  } else {
    const ActivityCode* owner = model_->findParentCode(selected);
    const ActivityCodeValue* value = model_->findValue(selected);
    if (owner == nullptr || value == nullptr) {
      return;
    }
    added = model_->insertValueAfter(owner->uuid(), value->uuid(),
                                     ActivityCodeValue(new_value_name(*owner), generate_uuid()));
  }
  showAndEdit(added);
  updateButtons();
}

// Only names are edited from here; the focus goes to the tree first so that the editor opens in
// the active control.
void CodeLibrary::onEdit() {
  const wxDataViewItem selected = tree->GetSelection();
  if (selected.IsOk()) {
    tree->SetFocus();
    platform::edit_data_view_item(*tree, selected, tree->GetColumn(0));
  }
}

void CodeLibrary::deleteSelection() {
  const wxDataViewItem selected = tree->GetSelection();
  if (!selected.IsOk()) {
    return;
  }
  // The neighbours are looked up while the item still exists. The next sibling is preferred, then
  // the previous one; with neither, nothing is selected afterwards.
  const wxDataViewItem previous = previous_sibling_item(model_, selected);
  const wxDataViewItem next = next_sibling_item(model_, selected);
  const wxDataViewItem neighbour = next.IsOk() ? next : previous;
  // The key is taken before the deletion too. It holds the code's uuid and, for a value only, the
  // value's uuid, so an empty value means that a whole code is to be deleted.
  const auto key = model_->keyOf(selected);
  if (!key) {
    return;
  }
  tree->UnselectAll();
  if (!key->value) {
    model_->deleteCode(key->code);
    // Only codes appear in the choice of bar colour, so deleting a value needs no rebuild.
    updateBarColorCodeChoice();
  } else {
    model_->deleteValue(key->code, *key->value);
  }
  // Selected after the deletion: GTK drops the selection with a deleted row.
  if (neighbour.IsOk()) {
    tree->Select(neighbour);
    tree->EnsureVisible(neighbour);
  }
  updateButtons();
}

// Only the sign of step matters: a negative one moves the item up by one place, anything else
// moves it down by one.
void CodeLibrary::onMove(int step) {
  const wxDataViewItem selected = tree->GetSelection();
  if (!selected.IsOk()) {
    return;
  }
  const auto key = model_->keyOf(selected);
  if (!key) {
    return;
  }
  if (!key->value) {
    step < 0 ? model_->moveCodeUp(key->code) : model_->moveCodeDown(key->code);
  } else {
    step < 0 ? model_->moveValueUp(key->code, *key->value) : model_->moveValueDown(key->code, *key->value);
  }
  // The item was removed and added again: expand its parent and select it.
  const wxDataViewItem parent = model_->GetParent(selected);
  if (parent.IsOk()) {
    tree->Expand(parent);
  }
  tree->Select(selected);
  tree->EnsureVisible(selected);
  updateButtons();
}

// Works on values only. The empty text goes through the model's SetValue for the colour column,
// the same entry point that cell edits use.
void CodeLibrary::onClearColor() {
  const wxDataViewItem selected = tree->GetSelection();
  if (selected.IsOk() && model_->findValue(selected) != nullptr) {
    model_->SetValue(wxVariant(wxString()), selected, CodeLibraryModel::colorColumn);
    updateButtons();
  }
}

// Checks each code name followed by the names of its values: A, the values of A, then B.
// Corrections go into the model at once, so those made before a cancel remain. After begin, each
// return path calls end.
void CodeLibrary::onSpellCheck() {
  // An unset function is treated like a spell checker that is unavailable.
  if (!spelling_.available || !spelling_.available()) {
    wxMessageBox("There was a problem initializing the spell check engine\nMake sure the dictionaries are installed",
                 "Spell Checker", wxOK | wxICON_ERROR, this);
    return;
  }
  bool localCancel = false;
  // The checker reports a cancel through this flag. Without one, a local flag that stays false
  // stands in, and the loop runs to the end.
  bool* cancelled = spelling_.cancelled != nullptr ? spelling_.cancelled : &localCancel;
  spelling_.begin(this);
  *cancelled = false;
  const auto checkItem = [&](const wxDataViewItem& item, const std::string& name) {
    tree->EnsureVisible(item);
    tree->Select(item);
    const wxString result = spelling_.check(wxString::FromUTF8(name));
    // Tested before the result is used, so a cancelled check does not rename the item.
    if (*cancelled) {
      return false;
    }
    if (result.utf8_string() != name) {
      wxVariant value;
      // The current cell is read first and only its text replaced, which keeps the icon that
      // shares the cell with the name.
      model_->GetValue(value, item, CodeLibraryModel::nameColumn);
      wxDataViewIconText text;
      text << value;
      text.SetText(result);
      wxVariant corrected;
      corrected << text;
      model_->SetValue(corrected, item, CodeLibraryModel::nameColumn);
    }
    return true;
  };
  // By uuid: a rename keeps the items, but not the name copies.
  std::vector<std::pair<boost::uuids::uuid, std::vector<boost::uuids::uuid>>> order;
  // The order is fixed up front, because the corrections below change the model while the loop is
  // running.
  for (const auto& code : model_->codes()) {
    std::vector<boost::uuids::uuid> values;
    for (const auto& value : code.values()) {
      values.push_back(value.uuid());
    }
    order.emplace_back(code.uuid(), std::move(values));
  }
  for (const auto& [codeUuid, values] : order) {
    const wxDataViewItem codeItem = model_->codeItem(codeUuid);
    // Looked up afresh for each uuid rather than kept from the first pass; an item that can no
    // longer be found is skipped.
    const ActivityCode* code = model_->findCode(codeItem);
    if (code == nullptr) {
      continue;
    }
    if (!checkItem(codeItem, code->name())) {
      spelling_.end();
      return;
    }
    for (const auto& valueUuid : values) {
      const wxDataViewItem valueItem = model_->valueItem(codeUuid, valueUuid);
      const ActivityCodeValue* value = model_->findValue(valueItem);
      if (value == nullptr) {
        continue;
      }
      if (!checkItem(valueItem, value->name())) {
        spelling_.end();
        return;
      }
    }
  }
  spelling_.end();
  wxMessageBox("Spelling check finished.", "Message", wxOK | wxCENTRE, this);
}

void CodeLibrary::onImport() {
  const wxString path = chooseImportFile ? chooseImportFile(this) : wxString();
  if (path.empty()) {
    return;
  }
  // The result lives outside the inner block, so the progress dialog and the window disabler are
  // gone before a message box appears or codes are merged.
  CodeImportResult result;
  {
    ProgressDialog progress(wxEmptyString, this);
    progress.Show();
    // The progress dialog yields while the file loads: nothing else of this
    // dialog (OK, Cancel, a second Import) may run meanwhile.
    wxWindowDisabler disabled(&progress);
    result = load_codes_for_import(std::filesystem::path(path.utf8_string()),
                                   [&progress](double fraction, std::string_view text) {
                                     progress.update(fraction, text);
                                     return true;
                                   });
    progress.Hide();
  }
  // Unset codes mean that loading failed, and the message explains why. A file with an empty list
  // of codes is no failure and goes on to the merge.
  if (!result.codes) {
    wxMessageBox(wxString::FromUTF8(result.message), wxString::FromUTF8(result.caption),
                 wxOK | (result.error ? wxICON_ERROR : wxICON_WARNING), this);
    return;
  }
  model_->mergeCodes(std::move(*result.codes));
  updateButtons();
}

void CodeLibrary::onAddColorCode() {
  model_->mergeCodes({material_color_code()});
  // A bar colour code already chosen is kept. Otherwise the first code named "Color" in the merged
  // list is selected, and the choice is rebuilt to show it.
  if (!barColorCode_) {
    for (const auto& code : model_->codes()) {
      if (code.name() == "Color") {
        barColorCode_ = code.uuid();
        break;
      }
    }
    updateBarColorCodeChoice();
  }
  updateButtons();
}

// The last member tells the caller whether there was a timescaling to colour. When it is false,
// barColorCode_ did not come from the choice, though onAddColorCode may still have set it.
CodeLibraryChanges CodeLibrary::takeChanges() {
  return CodeLibraryChanges{model_->codes(), barColorCode_, timescaling_ != nullptr};
}

// Returns nullopt unless the dialog was closed with OK, so that a cancelled session hands back no
// edits. The changes are collected while the dialog and its model still exist.
std::optional<CodeLibraryChanges> run_code_library_dialog(tvx::Layout& layout, SpellCheckFunctions spelling,
                                                          wxWindow* parent) {
  CodeLibrary dialog(layout, get_timescaling(layout), std::move(spelling), parent);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.takeChanges();
}

} // namespace tvx::ui::wx
