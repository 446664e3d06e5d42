/*
 * Lets the user name a filter and build its criteria as a tree of groups, negations and single
 * criteria, starting empty or from a filter handed to setFilter. The model owns the criteria being
 * edited; buttons and drops change it through one selected or targeted item, then restore
 * expansion and selection in the view. A node is replaced by inserting its successor right after
 * it and deleting it afterwards, which keeps its place among its siblings. filter() clones the
 * tree under the uuid held at that moment, so that uuid decides whether the caller gets an edit of
 * the old filter or a new one.
 */
#include "tvx/ui/wx/dialogs/create_filter_dlg.hpp"

#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/filter_references.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/help_topics.hpp"
#include "tvx/ui/wx/idle_updates.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/clipboard/criteria_data_object.hpp"
#include "tvx/ui/wx/dataview/criteria_tree_model.hpp"
#include "tvx/ui/wx/dataview/full_width_choice_renderer.hpp"
#include "tvx/ui/wx/dialogs/create_criteria_dlg.hpp"
#include "tvx/ui/wx/dialogs/filter_working_set.hpp"
#include "tvx/ui/wx/widgets/error_tip.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace tvx::ui::wx {

namespace {

// The result is owned by the caller and has a group at its root, which the root handling in this
// dialog relies on. No criteria gives an empty All of, a stored Any of is cloned as it is, and a
// lone criterion A becomes All of(A). The input itself is not changed.
std::unique_ptr<Criteria> filter_editor_root(const Criteria* criteria) {
  if (criteria == nullptr) {
    return std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  }
  if (dynamic_cast<const ContainerCriteria*>(criteria) != nullptr) {
    return criteria->clone();
  }
  // The editor adds to groups: a single stored criterion gets one.
  auto group = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  group->addChild(criteria->clone());
  return group;
}

// Marks the drags of one open editor. Zero is drawn again, so an identity whose upper half is zero
// can't match this editor in onDrop.
std::uint32_t filter_editor_token() {
  std::random_device device;
  std::uint32_t token = 0;
  while (token == 0) {
    token = device();
  }
  return token;
}

// Only a solid brush has one colour to show; a bar with another kind of brush gets the fixed
// colour below.
Color filter_bar_icon_color(const Bar& bar) {
  if (const auto* solid = std::get_if<SolidBrush>(&bar.brush)) {
    return solid->color;
  }
  return Color{0.404f, 1.0f, 0.0f, 1.0f};
}


} // namespace

// The project, the layout and the span of existing filters are held, not copied, so they must
// outlive the dialog. The callbacks are set before the window is created, and the sizer hints are
// applied after createControls, once there is a sizer to measure.
CreateFilterDlg::CreateFilterDlg(Project* project, tvx::Layout* layout, std::span<const std::unique_ptr<Filter>> existing,
                                 wxWindow* parent, const wxString& caption, const wxSize& size)
    : project_(project), layout_(layout), existing_(existing), uuid_(generate_uuid()), token_(filter_editor_token()) {
  // A null argument asks for a new criterion, otherwise the editor starts from the given one.
  // Cancelling returns null, which the callers take as leaving the tree untouched. The result is
  // built before the local editor goes out of scope.
  runCriteriaEditor = [this](const Criteria* current) -> std::unique_ptr<Criteria> {
    CreateCriteriaDlg editor(project_, layout_, this, "Create Criteria", wxSize(267, 185));
    if (current != nullptr) {
      editor.editCriteria(*current);
    }
    if (editor.ShowModal() != wxID_OK) {
      return nullptr;
    }
    return editor.buildCriteria();
  };
  // Asked by onDrop only when the drop effect reports neither a move nor a copy.
  copyModifierHeld = [] { return wxGetKeyState(WXK_CONTROL); };
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog");
  createControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  bind_help_topic(*this, HelpTopic::Expressions);
}

// The child control is destroyed by the base class, after the members of this class. Detaching it
// here keeps it from using the model once model_ has let go of it.
CreateFilterDlg::~CreateFilterDlg() {
  if (tree != nullptr) {
    tree->AssociateModel(nullptr);
  }
}

void CreateFilterDlg::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(nameRow, 0, wxALL, border);
  nameRow->Add(new wxStaticText(this, wxID_STATIC, "Name"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  nameField = new wxTextCtrl(this, nameId, wxEmptyString, wxDefaultPosition,
                             wxSize(ConvertDialogToPixels(wxSize(200, 0)).x, -1));
  nameRow->Add(nameField, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Criteria");
  top->Add(box, 1, wxEXPAND | wxALL, border);
  tree = new wxDataViewCtrl(box->GetStaticBox(), treeId, wxDefaultPosition, ConvertDialogToPixels(wxSize(333, 123)),
                            wxDV_NO_HEADER | wxDV_SINGLE);
  box->Add(tree, 1, wxEXPAND | wxALL, border);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  box->Add(buttons, 0, wxEXPAND | wxALL, border);
  const auto button = [&](int id, const wxString& label) {
    auto* control = new wxButton(box->GetStaticBox(), id, label);
    buttons->Add(control, 0, wxEXPAND | wxBOTTOM, border);
  };
  button(addCriteriaId, "Add Criteria...");
  button(editCriteriaId, "Edit Criteria...");
  button(addGroupId, "Add Group");
  button(copyId, "Copy");
  buttons->AddSpacer(border);
  button(negateId, "Negate");
  buttons->AddSpacer(border);
  button(deleteId, "Delete");

  usageSection = new wxBoxSizer(wxVERTICAL);
  top->Add(usageSection, 0, wxEXPAND | wxALL, border);
  usedBy = new wxDataViewListCtrl(this, usedById, wxDefaultPosition,
                                  wxSize(-1, ConvertDialogToPixels(wxSize(0, 50)).y));
  usageSection->Add(usedBy, 2, wxEXPAND | wxALL, border);
  usageSection->Add(new wxStaticText(this, wxID_STATIC,
                                     "Modifying this filter will affect the filtering at all locations that use it. "
                                     "If this is not desired you can create new filter instead."),
                    0, wxEXPAND | wxALL, border);
  usageSection->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);

  auto* standard = new wxStdDialogButtonSizer;
  confirmButton = new wxButton(this, wxID_OK, "&Create");
  standard->AddButton(confirmButton);
  standard->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  // SetNegativeButton gives this button its place whatever its id, whereas AddButton sorts by
  // stock ids. It has to come before Realize, which lays out the row.
  createNewButton = new wxButton(this, createNewId, "&Create New");
  standard->SetNegativeButton(createNewButton);
  standard->Realize();
  top->Add(standard, 0, wxEXPAND | wxALL, border);

  // From here on model_ is set; expandBelow and the handlers use it without a null check.
  replaceModel(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
  wxArrayString choices;
  choices.Add("All of");
  choices.Add("Any of");
  // GTK places the measured cell inside the whole column by this
  // alignment: aligned right, every row would sit at the far edge, away
  // from its tree lines.
  auto* renderer = new DataViewFullWidthChoiceRenderer(choices, wxDATAVIEW_CELL_EDITABLE,
                                                       wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  // Fills the tree less a small margin but stays usable in a narrow one: a width of 400 gives 390,
  // a width of 40 gives 50.
  column_ = new wxDataViewColumn("Container", renderer, 0, std::max(tree->GetSize().x - 10, 50), wxALIGN_LEFT,
                                 wxDATAVIEW_COL_RESIZABLE);
  tree->AppendColumn(column_);
  expandBelow(model_->rootItem());
  // The in-place editor offers the choice between All of and Any of, which only a group has.
  tree->Bind(wxEVT_DATAVIEW_ITEM_START_EDITING, [](wxDataViewEvent& event) {
    if (!CriteriaTreeModel::isGroup(event.GetItem())) {
      event.Veto();
    }
  });
  // Source and target share one format, so a criterion can be dragged within this tree.
  tree->EnableDragSource(criteria_data_format());
  tree->EnableDropTarget(criteria_data_format());
  tree->Bind(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, &CreateFilterDlg::onBeginDrag, this);
  tree->Bind(wxEVT_DATAVIEW_ITEM_DROP_POSSIBLE, &CreateFilterDlg::onDropPossible, this);
  tree->Bind(wxEVT_DATAVIEW_ITEM_DROP, &CreateFilterDlg::onDrop, this);
  tree->SetIndent(tree->GetIndent() + 10);
  usedBy->AppendIconTextColumn("Used By", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
                               wxDATAVIEW_COL_RESIZABLE);
  // Stays hidden unless fillUsages finds a place that uses the filter, so a new filter is offered
  // only Create and Cancel.
  top->Hide(usageSection, true);
  createNewButton->Hide();

  // Bound once the controls exist, because the handlers use nameField, tree and confirmButton
  // directly.
  Bind(wxEVT_TEXT, &CreateFilterDlg::onNameText, this, nameId);
  Bind(wxEVT_BUTTON, &CreateFilterDlg::onAddCriteriaClick, this, addCriteriaId);
  Bind(wxEVT_BUTTON, &CreateFilterDlg::onEditCriteriaClick, this, editCriteriaId);
  Bind(wxEVT_BUTTON, &CreateFilterDlg::onAddGroupClick, this, addGroupId);
  Bind(wxEVT_BUTTON, &CreateFilterDlg::onCopyClick, this, copyId);
  Bind(wxEVT_BUTTON, &CreateFilterDlg::onNegateClick, this, negateId);
  Bind(wxEVT_BUTTON, &CreateFilterDlg::onDeleteClick, this, deleteId);
  Bind(wxEVT_BUTTON, &CreateFilterDlg::onOkClick, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CreateFilterDlg::onCreateNewClick, this, createNewId);
  // These four buttons depend on the selection and are re-evaluated in update events. Add Criteria
  // and Add Group need no such check, since place falls back to the root when nothing is selected.
  // The id is captured by value because the loop variable changes.
  for (const int id : {editCriteriaId, copyId, negateId, deleteId}) {
    Bind(wxEVT_UPDATE_UI, [this, id](wxUpdateUIEvent& event) { event.Enable(selectionAllows(id)); }, id);
    if (wxWindow* button = FindWindow(id)) {
      ask_for_idle_updates(*button);
    }
  }
  updateConfirm();
}

// Items obtained from the previous model must not be used after this. Callers follow up with
// expandBelow on the new root. Without a layout the model gets a null storepoint.
void CreateFilterDlg::replaceModel(std::unique_ptr<Criteria> criteria) {
  model_ = new CriteriaTreeModel(std::move(criteria), layout_, layout_ != nullptr ? layout_->getStorepoint() : nullptr,
                                 project_);
  tree->AssociateModel(model_.get());
}

// Opens the item and then recurses into its children, ending at nodes that are not containers. For
// All of(A, Not(B)) it opens the root, returns at once for A, and opens the negation so that B
// shows.
void CreateFilterDlg::expandBelow(const wxDataViewItem& item) {
  if (!item.IsOk() || !model_->IsContainer(item)) {
    return;
  }
  // A group that was empty could not be expanded: open the way down first.
  tree->ExpandAncestors(item);
  tree->Expand(item);
  wxDataViewItemArray children;
  model_->GetChildren(item, children);
  for (const wxDataViewItem& child : children) {
    expandBelow(child);
  }
}

// Switches the dialog from creating to editing. The tree is built from a clone, so the given
// filter keeps its criteria and the caller has to apply the result of filter().
void CreateFilterDlg::setFilter(const Filter& filter) {
  SetTitle("Edit Filter");
  confirmButton->SetLabel("Edit");
  // Not counted as typed, so a name that equals the text of the only criterion can still follow
  // that criterion when it is edited.
  setNameByProgram(filter.getName());
  replaceModel(filter_editor_root(filter.criteria()));
  expandBelow(model_->rootItem());
  // Must be set before fillUsages, which looks up usages by it. It also makes filter() return the
  // edit under the old identity and lets nameRefused(false) accept the filter's own name.
  uuid_ = filter.getUuid();
  fillUsages();
}

// Lists where the project uses the filter and reveals the warning and Create New only if there is
// such a place. Without a project or a usage it returns before anything is shown.
void CreateFilterDlg::fillUsages() {
  usedBy->DeleteAllItems();
  if (project_ == nullptr) {
    return;
  }
  const FilterReferences references = filter_references(*project_);
  const auto it = references.find(uuid_);
  if (it == references.end() || it->second.empty()) {
    return;
  }
  GetSizer()->Show(usageSection, true, true);
  createNewButton->Show();
  for (const FilterUsage& usage : it->second) {
    const std::string layoutName = usage.layout != nullptr ? usage.layout->getName() : std::string();
    wxVector<wxVariant> row;
    // A usage is either an active filter of a layout or a bar drawn with the filter; std::get in
    // the other branch would throw for anything else. A usage without a layout shows an empty
    // layout name.
    if (const auto* const* active = std::get_if<const ActiveFilter*>(&usage.use)) {
      const std::string text =
          fmt::format("{} in layout '{}'", filter_display_mode_description((*active)->mode, filter_column_caption(usage.layout)),
                      layoutName);
      const wxBitmapBundle& icon =
          BitmapManager::getSvgBitmapBundle(filter_action_icon_name((*active)->mode), wxSize(20, 20));
      row.push_back(wxVariant(wxDataViewIconText(wxString::FromUTF8(text), icon)));
    } else {
      const Bar* bar = std::get<const Bar*>(usage.use);
      const Color color = filter_bar_icon_color(*bar);
      HsvColor hsv = rgb_to_hsv(color);
      // The outline is the bar colour made darker: a value of 1.0 becomes 0.8, and 0.1 would fall
      // to -0.1 and is clamped to 0.
      hsv.value = std::clamp(hsv.value - 0.2f, 0.0f, 1.0f);
      const Color outline = hsv_to_rgb(hsv);
      const wxBitmapBundle& icon = BitmapManager::getSvgTemplateBitmapBundle(
          "bar-32.template-svg", wxSize(21, 21),
          {{"BAR_HEX_COLOR", color_to_hex(color)}, {"BAR_OUTLINE_HEX_COLOR", color_to_hex(outline)}});
      const std::string text = fmt::format("'{}' bar in layout '{}'", bar->name, layoutName);
      row.push_back(wxVariant(wxDataViewIconText(wxString::FromUTF8(text), icon)));
    }
    usedBy->AppendItem(row);
  }
  // The section and the button were just unhidden and have no proper place until the sizers run
  // again.
  Layout();
}

// Leaves the editor's tree intact, so it can be called repeatedly. After Create New it carries the
// fresh uuid.
Filter CreateFilterDlg::filter() const {
  Filter result(nameField->GetValue().utf8_string(), uuid_);
  result.setCriteria(model_->root().clone());
  return result;
}

// SetValue sends a text event while it runs, so onNameText is entered before the flag is cleared.
// Without the flag a proposed name would count as typed and block later proposals.
void CreateFilterDlg::setNameByProgram(const std::string& name) {
  settingName_ = true;
  nameField->SetValue(wxString::FromUTF8(name));
  settingName_ = false;
  updateConfirm();
}

// Once nameTyped_ is set, adding or editing criteria no longer proposes a name, even if the user
// empties the field again.
void CreateFilterDlg::onNameText(wxCommandEvent&) {
  if (!settingName_) {
    nameTyped_ = true;
  }
  updateConfirm();
}

// Only an empty name disables the button; a duplicate is found on click by nameRefused.
void CreateFilterDlg::updateConfirm() { confirmButton->Enable(!nameField->GetValue().empty()); }

// Compares names exactly, including case. When editing the filter "Late", keeping that name passes
// with refuseOwn false because the uuid matches, while Create New passes true and is refused, as
// two filters would then be called "Late". The error text is stored even when no tip can be shown.
bool CreateFilterDlg::nameRefused(bool refuseOwn) {
  const std::string name = nameField->GetValue().utf8_string();
  const auto it = std::find_if(existing_.begin(), existing_.end(),
                               [&name](const std::unique_ptr<Filter>& filter) { return filter->getName() == name; });
  if (it == existing_.end() || (!refuseOwn && (*it)->getUuid() == uuid_)) {
    return false;
  }
  lastNameError = "A filter with this name already exists";
  if (showErrorTips && nameField->IsShownOnScreen()) {
    show_error_tip(nameField, "Invalid name", *lastNameError);
  }
  return true;
}

void CreateFilterDlg::onOkClick(wxCommandEvent& event) {
  if (!nameRefused(false)) {
    // Skipping passes the click on to wxDialog, which closes with wxID_OK; without it the dialog
    // stays open for another name.
    event.Skip();
  }
}

void CreateFilterDlg::onCreateNewClick(wxCommandEvent&) {
  if (nameRefused(true)) {
    return;
  }
  // Changed only after the name is accepted, so a refused click leaves the edited filter's
  // identity in place. The caller tells this outcome from a plain edit by the return code.
  uuid_ = generate_uuid();
  SetReturnCode(createNewResult);
  EndDialog(createNewResult);
}

// Returns an empty item when nothing is selected, or when the view still reports an item the model
// no longer holds, so the handlers don't act on a deleted node.
wxDataViewItem CreateFilterDlg::selection() const {
  if (tree->GetSelectedItemsCount() == 0) {
    return {};
  }
  const wxDataViewItem item = tree->GetSelection();
  return model_->contains(item) ? item : wxDataViewItem();
}

// In All of(A, Not(B)), A allows all four buttons, the negation all but Edit, B all but Delete,
// and the root only Edit and Delete. An empty root allows only Edit.
bool CreateFilterDlg::selectionAllows(int buttonId) const {
  const wxDataViewItem item = selection();
  if (!item.IsOk()) {
    return false;
  }
  const bool root = item == model_->rootItem();
  switch (buttonId) {
  case editCriteriaId:
    // A group's operator is edited in place; a negation has nothing of its own.
    return !CriteriaTreeModel::isNegation(item);
  case copyId:
  case negateId:
    return !root;
  case deleteId: {
    // The root is emptied, not removed; the model keeps a negation's child.
    if (CriteriaTreeModel::isNegation(model_->GetParent(item))) {
      return false;
    }
    wxDataViewItemArray children;
    return !root || model_->GetChildren(item, children) != 0;
  }
  default:
    return true;
  }
}

// Does nothing for an empty item, so results of model calls can be passed on unchecked. The
// ancestors are opened first, as a row in a closed branch can't be scrolled to.
void CreateFilterDlg::select(const wxDataViewItem& item) {
  if (item.IsOk()) {
    tree->ExpandAncestors(item);
    tree->EnsureVisible(item);
    tree->Select(item);
  }
}

// Inserts near an item and returns the new node, or an empty item if there is no place, in which
// case the criterion is discarded. In All of(A, Not(B)), no item or the root adds to the root, A
// inserts after A, and B inserts after the whole negation. With afterOnly a group counts as a
// sibling instead of a destination, so the root yields nothing. B in Not(Not(B)) yields nothing
// either, because the outer parent is no group.
wxDataViewItem CreateFilterDlg::place(const wxDataViewItem& at, std::unique_ptr<Criteria> criterion, bool afterOnly) {
  if (!at.IsOk()) {
    return model_->addCriteria(model_->rootItem(), std::move(criterion));
  }
  if (!afterOnly && CriteriaTreeModel::isGroup(at)) {
    return model_->addCriteria(at, std::move(criterion));
  }
  const wxDataViewItem parent = model_->GetParent(at);
  if (CriteriaTreeModel::isGroup(parent)) {
    return model_->insertCriteriaAfter(parent, at, std::move(criterion));
  }
  if (parent.IsOk()) {
    // The child of a negation: after the negation in its group.
    const wxDataViewItem group = model_->GetParent(parent);
    if (CriteriaTreeModel::isGroup(group)) {
      return model_->insertCriteriaAfter(group, parent, std::move(criterion));
    }
  }
  return {};
}

void CreateFilterDlg::onAddCriteriaClick(wxCommandEvent&) {
  std::unique_ptr<Criteria> criterion = runCriteriaEditor(nullptr);
  if (!criterion) {
    return;
  }
  const wxDataViewItem node = place(selection(), std::move(criterion), false);
  if (!node.IsOk()) {
    return;
  }
  select(node);
  // The first criterion lends its text as the name, unless the user has typed or a name is already
  // there.
  if (!nameTyped_ && nameField->GetValue().empty()) {
    setNameByProgram(model_->nodeText(node));
  }
}

void CreateFilterDlg::onEditCriteriaClick(wxCommandEvent&) {
  const wxDataViewItem item = selection();
  if (!item.IsOk() || CriteriaTreeModel::isNegation(item)) {
    return;
  }
  if (CriteriaTreeModel::isGroup(item)) {
    tree->EditItem(item, column_);
    return;
  }
  // Read now because the node is deleted before the name is compared with it.
  const std::string oldText = model_->nodeText(item);
  std::unique_ptr<Criteria> criterion = runCriteriaEditor(CriteriaTreeModel::nodeOf(item));
  if (!criterion) {
    return;
  }
  const wxDataViewItem parent = model_->GetParent(item);
  wxDataViewItem node;
  wxDataViewItem shown;
  if (CriteriaTreeModel::isGroup(parent)) {
    // The old node marks the position, so it may be deleted only after the insert.
    node = model_->insertCriteriaAfter(parent, item, std::move(criterion));
    model_->deleteCriteria(item);
    shown = node;
  } else if (CriteriaTreeModel::isNegation(parent)) {
    const wxDataViewItem group = model_->GetParent(parent);
    // A negation's child can't be swapped alone, so the whole negation is rebuilt around the new
    // criterion and put in the old one's place. The inner criterion is then selected, as it was
    // before.
    node = model_->insertCriteriaAfter(group, parent, std::make_unique<NotCriteria>(std::move(criterion)));
    model_->deleteCriteria(parent);
    expandBelow(node);
    wxDataViewItemArray children;
    model_->GetChildren(node, children);
    shown = children.empty() ? node : children[0];
  }
  if (!shown.IsOk()) {
    return;
  }
  select(shown);
  wxDataViewItemArray top;
  // A name that merely repeated the only criterion follows it: with All of(A) named after A,
  // editing A to C renames the filter to C's text. With a second criterion in the root the name
  // stays.
  const bool single = model_->GetChildren(model_->rootItem(), top) == 1;
  if (!nameTyped_ && (nameField->GetValue().empty() || (single && nameField->GetValue().utf8_string() == oldText))) {
    setNameByProgram(model_->nodeText(shown));
  }
}

void CreateFilterDlg::onAddGroupClick(wxCommandEvent&) {
  const wxDataViewItem node =
      place(selection(), std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf), false);
  if (!node.IsOk()) {
    return;
  }
  tree->Expand(node);
  select(node);
  // The in-place editor needs a visible control; the group is added either way.
  if (IsShownOnScreen()) {
    tree->EditItem(node, column_);
  }
}

void CreateFilterDlg::onCopyClick(wxCommandEvent&) {
  const wxDataViewItem item = selection();
  if (!item.IsOk() || item == model_->rootItem()) {
    return;
  }
  // Passing true puts the copy of a group beside it instead of inside it. Copying B out of Not(B)
  // gives a plain B after the negation.
  const wxDataViewItem copy = place(item, CriteriaTreeModel::nodeOf(item)->clone(), true);
  if (copy.IsOk()) {
    select(copy);
    expandBelow(copy);
  }
}

// Toggles a negation: A becomes Not(A), and Not(B) becomes B whether the negation or B itself is
// selected. After wrapping, the inner criterion is selected, so a second click undoes the first.
// The root can't be negated.
void CreateFilterDlg::onNegateClick(wxCommandEvent&) {
  const wxDataViewItem item = selection();
  if (!item.IsOk() || item == model_->rootItem()) {
    return;
  }
  const wxDataViewItem parent = model_->GetParent(item);
  if (const auto* negation = dynamic_cast<const NotCriteria*>(CriteriaTreeModel::nodeOf(item))) {
    // A negation without a child has nothing to unwrap, and one directly inside another has no
    // group to receive its child.
    if (negation->negated() == nullptr || !CriteriaTreeModel::isGroup(parent)) {
      return;
    }
    const wxDataViewItem copy = model_->insertCriteriaAfter(parent, item, negation->negated()->clone());
    model_->deleteCriteria(item);
    expandBelow(copy);
    select(copy);
  } else if (CriteriaTreeModel::isNegation(parent)) {
    const wxDataViewItem group = model_->GetParent(parent);
    const wxDataViewItem copy =
        model_->insertCriteriaAfter(group, parent, CriteriaTreeModel::nodeOf(item)->clone());
    model_->deleteCriteria(parent);
    expandBelow(copy);
    select(copy);
  } else if (CriteriaTreeModel::isGroup(parent)) {
    const wxDataViewItem wrapped = model_->insertCriteriaAfter(
        parent, item, std::make_unique<NotCriteria>(CriteriaTreeModel::nodeOf(item)->clone()));
    model_->deleteCriteria(item);
    expandBelow(wrapped);
    wxDataViewItemArray children;
    model_->GetChildren(wrapped, children);
    select(children.empty() ? wrapped : children[0]);
  }
}

void CreateFilterDlg::onDeleteClick(wxCommandEvent&) {
  const wxDataViewItem item = selection();
  if (!item.IsOk()) {
    return;
  }
  // The model names the item to select next; select ignores an empty one.
  const wxDataViewItem next = model_->deleteCriteria(item);
  select(next);
}

// Packs the editor's token into the upper 32 bits and the node's serial into the lower: token 2
// and serial 5 give 0x0000000200000005. The token is widened first, since shifting a 32-bit value
// by 32 is undefined. onDrop splits the value at the same bit.
std::uint64_t CreateFilterDlg::dragIdentity(const wxDataViewItem& item) {
  return (std::uint64_t{token_} << 32) | model_->serialOf(item);
}

// Only a direct child of a group can be dragged. The root has no parent, and taking the child out
// of a negation would leave it empty.
void CreateFilterDlg::onBeginDrag(wxDataViewEvent& event) {
  const wxDataViewItem item = event.GetItem();
  if (!item.IsOk() || !CriteriaTreeModel::isGroup(model_->GetParent(item))) {
    event.Veto();
    return;
  }
  event.SetDataObject(new CriteriaDataObject(*CriteriaTreeModel::nodeOf(item), dragIdentity(item)));
  // Without this flag the drag would offer copying only.
  event.SetDragFlags(wxDrag_AllowMove);
  event.Allow();
}

// Refuses a negation and its child as targets, because a negation holds one criterion and has no
// room for another. onDrop repeats the check before it changes the tree.
void CreateFilterDlg::onDropPossible(wxDataViewEvent& event) {
  const wxDataViewItem target = event.GetItem();
  if (event.GetDataFormat() != criteria_data_format() || !target.IsOk() || !model_->contains(target) ||
      CriteriaTreeModel::isNegation(target) || CriteriaTreeModel::isNegation(model_->GetParent(target))) {
    event.Veto();
    return;
  }
  event.Allow();
}

// Reads the dropped criterion, decides between move and copy, inserts it, and only then removes
// the source. A refusal on the way therefore leaves the dragged node where it was.
void CreateFilterDlg::onDrop(wxDataViewEvent& event) {
  if (event.GetDataFormat() != criteria_data_format() || event.GetDataBuffer() == nullptr) {
    event.Veto();
    return;
  }
  CriteriaPayload payload = read_criteria_payload(
      std::string_view(static_cast<const char*>(event.GetDataBuffer()), event.GetDataSize()));
  if (!payload.criteria) {
    event.Veto();
    return;
  }
  const wxDataViewItem target = event.GetItem();
  if (!target.IsOk()) {
    TVX_LOG_INFO("Criteria dropped on background (proposed index = {})", event.GetProposedDropIndex());
    return;
  }
  if (!model_->contains(target) || CriteriaTreeModel::isNegation(target) ||
      CriteriaTreeModel::isNegation(model_->GetParent(target))) {
    event.Veto();
    return;
  }
  // A move without a reported effect unless Ctrl is held; the source is
  // named only by this editor's own token.
  const wxDragResult effect = event.GetDropEffect();
  // An explicit copy stays a copy and an explicit move a move; with any other effect, Ctrl makes
  // it a copy and no Ctrl a move.
  const bool move = effect == wxDragMove || (effect != wxDragCopy && !copyModifierHeld());
  wxDataViewItem source;
  // With another editor's token the source stays empty, so such a criterion is inserted here and
  // nothing is deleted.
  if (move && payload.identity >> 32 == token_) {
    source = model_->itemOfSerial(static_cast<std::uint32_t>(payload.identity & 0xffff'ffffu));
  }
  if (source.IsOk() && model_->isWithin(target, source)) {
    // Into the dragged node's own subtree: the node would be lost.
    event.Veto();
    return;
  }
  wxDataViewItem node;
  if (CriteriaTreeModel::isGroup(target)) {
    const int index = event.GetProposedDropIndex();
    const auto& group = dynamic_cast<const ContainerCriteria&>(*CriteriaTreeModel::nodeOf(target));
    // A negative index means a drop on the group itself and appends. The index counts the children
    // with the dragged node still among them.
    const std::size_t position = index < 0 ? group.children().size() : static_cast<std::size_t>(index);
    node = model_->insertCriteriaAt(target, position, std::move(payload.criteria));
  } else {
    node = place(target, std::move(payload.criteria), true);
  }
  if (!node.IsOk()) {
    event.Veto();
    return;
  }
  expandBelow(node);
  // Deleting last keeps the index right: dragging A to index 2 in All of(A, B, C) first gives A,
  // B, A, C and then B, A, C.
  if (source.IsOk()) {
    model_->deleteCriteria(source);
  }
}

} // namespace tvx::ui::wx
