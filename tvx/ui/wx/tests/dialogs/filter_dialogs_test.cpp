/*
 * Covers four dialogs that build on each other: the criteria editor makes one criterion, the
 * filter editor arranges criteria in a tree, the action editor says what a filter does to matching
 * activities, and the filters dialog brings these together over a working copy. Tests send events
 * to a dialog's controls, or call its handlers directly, and then read the built filter, criterion
 * or action. Nested dialogs are replaced by function hooks or answered by a ModalAnswer. The
 * project changes only when the working set is committed, and several tests check that it stayed
 * as it was before.
 */
#include "tvx/ui/wx/dialogs/create_criteria_dlg.hpp"
#include "tvx/ui/wx/dialogs/create_filter_dlg.hpp"
#include "tvx/ui/wx/dialogs/edit_filter_action_dlg.hpp"
#include "tvx/ui/wx/dialogs/filters_dlg.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/clipboard/criteria_data_object.hpp"
#include "tvx/ui/wx/dataview/criteria_tree_model.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/error_tip.hpp"
#include "tvx/ui/wx/widgets/expression_entry.hpp"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::ModalAnswer;

// Makes the smallest usable criterion, an "is true" test on one field. Tests use different fields
// so that nodes can be told apart by equals().
std::unique_ptr<Criteria> dialog_leaf(ActivityDataTarget target) {
  return std::make_unique<UnaryCriteria>(CriteriaDataTag(ActivityDataTag(target)), UnaryCriteriaOperator::IsTrue);
}

// Sends the press to the dialog whether or not the button is enabled, and does not drain the event
// loop. Callers that look at focus, selection or a screenshot afterwards have to do that
// themselves.
void dialog_click(wxWindow& dialog, int id) {
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(dialog.FindWindow(id));
  dialog.GetEventHandler()->ProcessEvent(event);
}

// A missing entry fails the test here, but the assertion leaves just this helper and the caller
// runs on. The event is sent by hand because selecting from code causes none, and the dialog
// rebuilds its controls in the handler.
void dialog_choose(wxChoice& choice, const wxString& text) {
  ASSERT_NE(choice.FindString(text, true), wxNOT_FOUND) << text;
  choice.SetStringSelection(text);
  wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
  event.SetEventObject(&choice);
  event.SetInt(choice.GetSelection());
  choice.GetEventHandler()->ProcessEvent(event);
}

// A project with a Gantt layout, a code "Phase" with two values and a
// filter "Tasks" used by an active filter and a bar.
class FilterDialogsTest : public ::testing::Test {
protected:
  // The order matters: the filters are added before the layout, because the bar and the active
  // filter point at filter objects the project owns.
  FilterDialogsTest() {
    BitmapManager::registerEmbeddedFiles();
    storepoint = project.createStorepoint("Current", true);
    ActivityCode phase("Phase", generate_uuid());
    phase.addValue(ActivityCodeValue("Design", generate_uuid()));
    phase.addValue(ActivityCodeValue("Build", generate_uuid()));
    storepoint->addActivityCode(phase);
    auto tasks = std::make_unique<Filter>("Tasks");
    tasks->setCriteria(dialog_leaf(ActivityDataTarget::Completed));
    project.addFilter(std::move(tasks));
    project.addFilter(std::make_unique<Filter>("All"));
    auto layout = std::make_unique<GanttLayout>(generate_uuid(), "Gantt");
    layout->setStorepoint(storepoint);
    Bar bar;
    bar.name = "Task";
    bar.filter = project.getFilterByName("Tasks");
    layout->timescaling().addBar(bar);
    layout->addActiveFilter(project.getFilterByName("Tasks"), HighlightRow{});
    // The layout has been moved into the project, so the pointer is taken from what addLayout
    // returns.
    gantt = dynamic_cast<GanttLayout*>(project.addLayout(std::move(layout)));
    // The filter editor compares names with this list, so it gets a copy of each project filter,
    // "Tasks" and "All".
    for (const auto& filter : project.filters()) {
      existing.push_back(std::make_unique<Filter>(*filter));
    }
  }
  // Destroy() just queues a top-level window for deletion. Draining the loop here deletes the
  // dialogs while the project, the layout and the filter copies still exist, since members go
  // after this body.
  ~FilterDialogsTest() override { tvx::testing::yield_until_idle(); }
  const Filter& tasks() { return *project.getFilterByName("Tasks"); }

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout* gantt = nullptr;
  std::vector<std::unique_ptr<Filter>> existing;
};

// ---- Filter editor ----

TEST_F(FilterDialogsTest, NewFilterIsNamedAfterItsFirstCriterion) {
  auto* dialog = new CreateFilterDlg(&project, gantt, existing, nullptr);
  // Switches off the tip windows; the refusal is still recorded in lastNameError, which is what
  // the test reads.
  dialog->showErrorTips = false;
  dialog->Show();
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_FALSE(dialog->confirmButton->IsEnabled()) << "no name yet";
  EXPECT_FALSE(dialog->createNewButton->IsShown());
  EXPECT_EQ(dialog->FindWindow(CreateFilterDlg::usedById), dialog->usedBy);
  int runs = 0;
  // Replaces the nested criteria editor, so no modal window opens. The two runs return different
  // fields: if the second criterion renamed the filter, the name would change and the check below
  // would notice.
  dialog->runCriteriaEditor = [&runs](const Criteria*) {
    ++runs;
    return dialog_leaf(runs == 1 ? ActivityDataTarget::Completed : ActivityDataTarget::InProgress);
  };
  dialog_click(*dialog, CreateFilterDlg::addCriteriaId);
  const std::string first = dialog->nameField->GetValue().utf8_string();
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(dialog->confirmButton->IsEnabled());
  dialog_click(*dialog, CreateFilterDlg::addCriteriaId);
  EXPECT_EQ(dialog->nameField->GetValue().utf8_string(), first) << "a second criterion does not rename";
  // The filter can be built at any moment from the current name and tree, without pressing OK
  // first.
  const Filter result = dialog->filter();
  const auto* root = dynamic_cast<const ContainerCriteria*>(result.criteria());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->children().size(), 2u);
  EXPECT_EQ(result.getName(), first);

  // A name another filter bears is refused; letter case counts.
  dialog->nameField->SetValue("Tasks");
  dialog_click(*dialog, wxID_OK);
  EXPECT_EQ(dialog->lastNameError, wxString("A filter with this name already exists"));
  EXPECT_TRUE(dialog->IsShown());
  // The last error stays until it is cleared, so without this the check after the accepted "tasks"
  // would still see the refusal of "Tasks".
  dialog->lastNameError.reset();
  dialog->nameField->SetValue("tasks");
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "create_filter_new").empty());
  dialog_click(*dialog, wxID_OK);
  EXPECT_FALSE(dialog->lastNameError);
  EXPECT_FALSE(dialog->IsShown());
  dialog->Destroy();
}

// Keys on the display: a typed name is the user's, Tab leaves the field,
// Escape cancels.
TEST_F(FilterDialogsTest, TypedNameStaysAndEscapeCancels) {
  auto* dialog = new CreateFilterDlg(&project, gantt, existing, nullptr);
  dialog->Show();
  // The keys below are real input and go to whichever window has the focus, so the dialog is
  // raised, the field focused and the loop drained before the first one.
  dialog->Raise();
  dialog->runCriteriaEditor = [](const Criteria*) { return dialog_leaf(ActivityDataTarget::Completed); };
  dialog->nameField->SetFocus();
  tvx::testing::yield_until_idle();
  wxUIActionSimulator keys;
  keys.Text("late");
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dialog->nameField->GetValue(), "late");
  EXPECT_TRUE(dialog->confirmButton->IsEnabled());
  // Selects the whole text, so that a single Backspace empties the field.
  dialog->nameField->SetSelection(-1, -1);
  keys.Char(WXK_BACK);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(dialog->confirmButton->IsEnabled());
  // The name is empty again, as in a new dialog, but the user has touched it. The dialog therefore
  // has to remember the editing and cannot go by the empty text alone.
  dialog_click(*dialog, CreateFilterDlg::addCriteriaId);
  EXPECT_TRUE(dialog->nameField->GetValue().empty()) << "a name the user emptied is not filled in";
  dialog->nameField->SetFocus();
  tvx::testing::yield_until_idle();
  keys.Char(WXK_TAB);
  tvx::testing::yield_until_idle();
  EXPECT_NE(wxWindow::FindFocus(), dialog->nameField);
  keys.Char(WXK_ESCAPE);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(dialog->IsShown()) << "Escape ends the dialog as Cancel";
  dialog->Destroy();
}

TEST_F(FilterDialogsTest, EditModeListsUsagesAndCreateNewTakesANewUuid) {
  auto* dialog = new CreateFilterDlg(&project, gantt, existing, nullptr);
  dialog->showErrorTips = false;
  // Loading a filter turns the dialog into an editor: other title and button label, a visible
  // second button, and the uuid of the loaded filter.
  dialog->setFilter(tasks());
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dialog->GetTitle(), "Edit Filter");
  EXPECT_EQ(dialog->confirmButton->GetLabel(), "Edit");
  EXPECT_TRUE(dialog->createNewButton->IsShown());
  // The two usages come from the fixture: one active filter and one bar in the Gantt layout.
  ASSERT_EQ(dialog->usedBy->GetItemCount(), 2);
  wxVariant cell;
  dialog->usedBy->GetValue(cell, 0, 0);
  // The cell holds an icon and a text together, so the variant is unpacked into that type before
  // the text can be compared.
  wxDataViewIconText first;
  first << cell;
  EXPECT_EQ(first.GetText(), "Highlight matching activities in layout 'Gantt'") << "active filters before bars";
  dialog->usedBy->GetValue(cell, 1, 0);
  wxDataViewIconText second;
  second << cell;
  EXPECT_EQ(second.GetText(), "'Task' bar in layout 'Gantt'");
  // A single stored leaf is shown inside an "All of" group.
  const auto& root = dynamic_cast<const ContainerCriteria&>(dialog->model().root());
  EXPECT_EQ(root.children().size(), 1u);
  EXPECT_EQ(dialog->uuid(), tasks().getUuid());
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "create_filter_edit").empty());

  // Keeping its own name is fine for "Edit", refused for "Create New".
  dialog_click(*dialog, CreateFilterDlg::createNewId);
  // "Tasks" belongs to the filter being edited. As a new filter it would be a second one with the
  // same name, so the dialog stays open.
  EXPECT_TRUE(dialog->lastNameError);
  EXPECT_TRUE(dialog->IsShown());
  dialog->nameField->SetValue("Tasks 2");
  dialog_click(*dialog, CreateFilterDlg::createNewId);
  EXPECT_FALSE(dialog->IsShown());
  // A return code of its own lets the caller tell a new filter from an edited one.
  EXPECT_EQ(dialog->GetReturnCode(), CreateFilterDlg::createNewResult);
  // The new uuid keeps the result from being taken for the filter that was loaded.
  EXPECT_NE(dialog->filter().getUuid(), tasks().getUuid());
  dialog->Destroy();
}

TEST_F(FilterDialogsTest, NegateTwiceRestoresAndAddingInsideANegationGoesAfterIt) {
  auto* dialog = new CreateFilterDlg(&project, gantt, existing, nullptr);
  dialog->Show();
  dialog->runCriteriaEditor = [](const Criteria*) { return dialog_leaf(ActivityDataTarget::Scheduled); };
  CriteriaTreeModel& model = dialog->model();
  const wxDataViewItem leaf = model.addCriteria(model.rootItem(), dialog_leaf(ActivityDataTarget::Completed));
  // A deep copy taken before the first negation, to compare with the tree after the second.
  const std::unique_ptr<Criteria> before = model.root().clone();
  dialog->tree->Select(leaf);
  // Negating wraps the leaf in a negation node and leaves the selection on the leaf inside, which
  // is why the parent of the selected item is checked below.
  dialog_click(*dialog, CreateFilterDlg::negateId);
  tvx::testing::yield_until_idle();
  // The root container is edited in place, so this reference stays good through the rest of the
  // test.
  const auto& root = dynamic_cast<const ContainerCriteria&>(model.root());
  ASSERT_EQ(root.children().size(), 1u);
  ASSERT_NE(dynamic_cast<const NotCriteria*>(root.children()[0].get()), nullptr);
  const wxDataViewItem inner = dialog->tree->GetSelection();
  EXPECT_EQ(model.GetParent(inner), CriteriaTreeModel::itemOf(root.children()[0].get()));
  // Adding while the leaf inside the negation is selected: after the negation.
  dialog_click(*dialog, CreateFilterDlg::addCriteriaId);
  // A negation holds a single criterion, so the new one cannot go in beside the leaf. It becomes
  // the second child of the root instead.
  ASSERT_EQ(root.children().size(), 2u);
  // Takes the added criterion out again, so that the comparison with the copy is about the
  // negation alone.
  model.deleteCriteria(CriteriaTreeModel::itemOf(root.children()[1].get()));
  dialog->tree->Select(inner);
  // The leaf inside the negation is still the target: negating it removes the wrapper instead of
  // adding a second one.
  dialog_click(*dialog, CreateFilterDlg::negateId);
  EXPECT_TRUE(model.root().equals(*before));
  // Copy puts a copy after the node; Delete on the root empties it.
  dialog->tree->Select(CriteriaTreeModel::itemOf(root.children()[0].get()));
  dialog_click(*dialog, CreateFilterDlg::copyId);
  EXPECT_EQ(root.children().size(), 2u);
  dialog->tree->Select(model.rootItem());
  // The root itself cannot be deleted, so Delete on it removes its children and leaves an empty
  // group.
  dialog_click(*dialog, CreateFilterDlg::deleteId);
  EXPECT_TRUE(root.children().empty());
  dialog->Destroy();
}

// The tree's buttons are enabled only where the selection gives them
// something to act on: nothing selected, the empty root, a leaf, the root
// over a leaf, a negation and the leaf inside it.
TEST_F(FilterDialogsTest, TreeButtonsFollowWhatTheSelectionAllows) {
  auto* dialog = new CreateFilterDlg(&project, gantt, existing, nullptr);
  dialog->Show();
  CriteriaTreeModel& model = dialog->model();
  // Copy and Negate share one flag because they are allowed on the same nodes.
  struct Case {
    const char* name;
    bool edit;
    bool copyAndNegate;
    bool remove;
  };
  const auto buttons_show = [&](const Case& c) {
    SCOPED_TRACE(c.name);
    // Drained first, because the buttons may be updated by selection or idle events that are still
    // queued.
    tvx::testing::yield_until_idle();
    EXPECT_EQ(dialog->FindWindow(CreateFilterDlg::editCriteriaId)->IsEnabled(), c.edit);
    EXPECT_EQ(dialog->FindWindow(CreateFilterDlg::copyId)->IsEnabled(), c.copyAndNegate);
    EXPECT_EQ(dialog->FindWindow(CreateFilterDlg::negateId)->IsEnabled(), c.copyAndNegate);
    EXPECT_EQ(dialog->FindWindow(CreateFilterDlg::deleteId)->IsEnabled(), c.remove);
    EXPECT_TRUE(dialog->FindWindow(CreateFilterDlg::addCriteriaId)->IsEnabled());
    EXPECT_TRUE(dialog->FindWindow(CreateFilterDlg::addGroupId)->IsEnabled());
  };
  buttons_show({"nothing selected", false, false, false});
  dialog->tree->Select(model.rootItem());
  // The root can be edited even when empty, since its operator can change; there is nothing yet to
  // delete.
  buttons_show({"the empty root: its operator only", true, false, false});
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "create_filter_empty_root").empty());
  const wxDataViewItem leaf = model.addCriteria(model.rootItem(), dialog_leaf(ActivityDataTarget::Completed));
  dialog->tree->Select(leaf);
  buttons_show({"a leaf", true, true, true});
  dialog->tree->Select(model.rootItem());
  // With a child under it the root can be emptied, so Delete is enabled, but it still cannot be
  // copied or negated.
  buttons_show({"the root over a leaf", true, false, true});
  dialog->tree->Select(leaf);
  dialog_click(*dialog, CreateFilterDlg::negateId);
  const wxDataViewItem inner = dialog->tree->GetSelection();
  // Deleting this leaf would leave a negation with nothing to negate, so Delete is off here while
  // the other actions stay.
  buttons_show({"the leaf inside a negation", true, true, false});
  dialog->tree->Select(model.GetParent(inner));
  // A negation has no settings of its own to edit; it is copied, negated or deleted as a whole.
  buttons_show({"a negation", false, true, true});
  dialog->Destroy();
}

// Describes one drop: the dragged data, the item under the pointer, the effect the toolkit reports
// and the proposed child index. An index of -1 means the drop was on the item itself and not
// between its children.
struct DropRun {
  std::string payload;
  wxDataViewItem target;
  wxDragResult effect = wxDragNone;
  int index = -1;
};

TEST_F(FilterDialogsTest, DropHandlerMovesCopiesAndRefuses) {
  auto* dialog = new CreateFilterDlg(&project, gantt, existing, nullptr);
  dialog->Show();
  bool ctrl = false;
  // Replaces the keyboard query, so the test decides whether Ctrl counts as held.
  dialog->copyModifierHeld = [&ctrl] { return ctrl; };
  CriteriaTreeModel& model = dialog->model();
  const auto& root = dynamic_cast<const ContainerCriteria&>(model.root());
  // The tree starts as a root with three children: leaf a, an "any of" group with b and c, and a
  // negation around a fourth leaf.
  const wxDataViewItem a = model.addCriteria(model.rootItem(), dialog_leaf(ActivityDataTarget::Completed));
  const wxDataViewItem group =
      model.addCriteria(model.rootItem(), std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf));
  const wxDataViewItem b = model.addCriteria(group, dialog_leaf(ActivityDataTarget::InProgress));
  const wxDataViewItem c = model.addCriteria(group, dialog_leaf(ActivityDataTarget::Scheduled));
  const wxDataViewItem negation = model.addCriteria(
      model.rootItem(), std::make_unique<NotCriteria>(dialog_leaf(ActivityDataTarget::Unstarted)));

  // Calls the handler directly with a hand-made event and returns whether the handler allowed it.
  // The event points into the run's payload, which lives until the call is over.
  const auto drop = [&](const DropRun& run) {
    wxDataViewEvent event(wxEVT_DATAVIEW_ITEM_DROP, dialog->tree, run.target);
    event.SetDataFormat(criteria_data_format());
    event.SetDataSize(run.payload.size());
    event.SetDataBuffer(const_cast<char*>(run.payload.data()));
    event.SetDropEffect(run.effect);
    event.SetProposedDropIndex(run.index);
    dialog->onDrop(event);
    return event.IsAllowed();
  };
  const auto dropPossible = [&](const wxDataViewItem& target) {
    wxDataViewEvent event(wxEVT_DATAVIEW_ITEM_DROP_POSSIBLE, dialog->tree, target);
    event.SetDataFormat(criteria_data_format());
    dialog->onDropPossible(event);
    return event.IsAllowed();
  };
  EXPECT_TRUE(dropPossible(group));
  // A leaf is a valid target although it has no children: the drop then goes in after it.
  EXPECT_TRUE(dropPossible(a));
  EXPECT_FALSE(dropPossible(wxDataViewItem())) << "the background";
  EXPECT_FALSE(dropPossible(negation));
  // The payload carries the criterion and an identity of the dragged node. The identity is what
  // lets a move find and remove the source.
  const auto payloadOf = [&](const wxDataViewItem& item) {
    return make_criteria_payload(*CriteriaTreeModel::nodeOf(item), dialog->dragIdentity(item));
  };

  // Move a into the group at index 1: one node left, the dragged one gone.
  EXPECT_TRUE(drop({payloadOf(a), group, wxDragNone, 1}));
  // The root went from three children to two. The group now holds b, the moved node and c, so
  // index 1 is the moved one.
  EXPECT_EQ(root.children().size(), 2u);
  const auto& inner = dynamic_cast<const ContainerCriteria&>(*CriteriaTreeModel::nodeOf(group));
  ASSERT_EQ(inner.children().size(), 3u);
  EXPECT_TRUE(inner.children()[1]->equals(*dialog_leaf(ActivityDataTarget::Completed)));
  // Ctrl+drop copies onto the front of the group.
  ctrl = true;
  EXPECT_TRUE(drop({payloadOf(b), group, wxDragNone, 0}));
  EXPECT_EQ(inner.children().size(), 4u);
  // The dragged node is still there beside its copy, which a move would have removed.
  EXPECT_TRUE(model.contains(b));
  ctrl = false;
  // A reported copy effect copies too; onto a leaf it goes after the leaf.
  EXPECT_TRUE(drop({payloadOf(c), b, wxDragCopy, -1}));
  EXPECT_EQ(inner.children().size(), 5u);
  // A foreign token never removes a node: the drop is a copy.
  const std::string foreign = make_criteria_payload(*CriteriaTreeModel::nodeOf(c),
                                                    (std::uint64_t{dialog->token() ^ 1u} << 32) | model.serialOf(c));
  // The identity holds the dialog's token in the upper 32 bits and the node's serial in the lower
  // 32. Flipping one bit of the token makes the payload look as if it came from another dialog, so
  // node c has to stay although the reported effect is a move.
  EXPECT_TRUE(drop({foreign, model.rootItem(), wxDragMove, -1}));
  EXPECT_TRUE(model.contains(c));
  // Refused: the group into its own child, onto a negation or its child,
  // a payload without criteria.
  const std::size_t rootCount = root.children().size();
  EXPECT_FALSE(drop({payloadOf(group), c, wxDragMove, -1}));
  // A group cannot be moved into itself either: it would have to become its own child.
  EXPECT_FALSE(drop({payloadOf(group), group, wxDragMove, -1}));
  EXPECT_FALSE(drop({payloadOf(b), negation, wxDragMove, -1}));
  wxDataViewItemArray negated;
  model.GetChildren(negation, negated);
  EXPECT_FALSE(drop({payloadOf(b), negated[0], wxDragMove, -1}));
  // This is the start of an XML document with no criterion in it, so there is nothing to insert.
  EXPECT_FALSE(drop({std::string("<?xml version=\"1.0\"?>"), group, wxDragMove, -1}));
  // A refused drop must change nothing, so both child counts are compared with those from before.
  EXPECT_EQ(root.children().size(), rootCount);
  EXPECT_EQ(inner.children().size(), 5u);
  // Drag start: not the root, not a negation's child.
  wxDataViewEvent begin(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, dialog->tree, model.rootItem());
  dialog->onBeginDrag(begin);
  EXPECT_FALSE(begin.IsAllowed());
  wxDataViewEvent beginChild(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, dialog->tree, negated[0]);
  dialog->onBeginDrag(beginChild);
  EXPECT_FALSE(beginChild.IsAllowed());
  wxDataViewEvent beginLeaf(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, dialog->tree, b);
  dialog->onBeginDrag(beginLeaf);
  EXPECT_TRUE(beginLeaf.IsAllowed());
  // The handler hands a data object to the event. It carries the same identity that payloadOf()
  // uses, so a drag begun here can be matched on drop.
  auto* data = dynamic_cast<CriteriaDataObject*>(beginLeaf.GetDataObject());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->criteria().identity, dialog->dragIdentity(b));
  EXPECT_EQ(data->GetDataSize(), data->payload().size());
  // No real drag takes over the data object, so the test has to free it.
  delete data;
  dialog->Destroy();
}

// ---- Criteria editor ----

TEST_F(FilterDialogsTest, CriteriaPagesFollowTheFieldKind) {
  auto* dialog = new CreateCriteriaDlg(&project, gantt, nullptr);
  dialog->showErrorTips = false;
  dialog->Show();
  // The count includes the entry for the fixture's code "Phase", so it changes when a field is
  // added to the dialog or a code to the fixture.
  EXPECT_EQ(dialog->fieldChoice->GetCount(), 85u);
  EXPECT_FALSE(dialog->comparisonChoice->IsEnabled());
  // OK with no field chosen is refused, and the error names the control it belongs to as well as
  // the message.
  dialog_click(*dialog, wxID_OK);
  ASSERT_TRUE(dialog->lastError);
  EXPECT_EQ(dialog->lastError->message, "Left-hand data is invalid");
  EXPECT_EQ(dialog->lastError->control, dialog->fieldChoice);
  EXPECT_TRUE(dialog->IsShown());

  // A boolean field: the expression entry with its toggle pressed.
  dialog_choose(*dialog->fieldChoice, "Completed");
  EXPECT_EQ(dialog->comparisonChoice->GetStringSelection(), "Equals");
  EXPECT_EQ(dialog->comparisonChoice->GetCount(), 6u);
  EXPECT_TRUE(dialog->rows[0].expression->IsShown());
  EXPECT_TRUE(dialog->rows[0].toggle->GetValue());
  // "Equals" takes one value, so the second value row is out of use.
  EXPECT_FALSE(dialog->rows[1].toggle->IsEnabled());
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "create_criteria_boolean").empty());

  // A percent field: the real spin, 12.5 read as 0.125.
  // The pressed toggle stays pressed for the next field; released, the
  // row shows the field's own control.
  dialog_choose(*dialog->fieldChoice, "Physical Percent Complete");
  EXPECT_TRUE(dialog->rows[0].expression->IsShown());
  // Changing the toggle from code sends no event, so the release is sent by hand; the handler then
  // swaps the expression entry for the spin control.
  dialog->rows[0].toggle->SetValue(false);
  wxCommandEvent released(wxEVT_TOGGLEBUTTON, CreateCriteriaDlg::toggleId);
  released.SetEventObject(dialog->rows[0].toggle);
  dialog->rows[0].toggle->GetEventHandler()->ProcessEvent(released);
  EXPECT_TRUE(dialog->rows[0].realSpin->IsShown());
  EXPECT_FALSE(dialog->rows[0].expression->IsShown());
  dialog->rows[0].realSpin->SetValue(12.5);
  auto built = dialog->buildCriteria();
  auto* binary = dynamic_cast<BinaryCriteria*>(built.get());
  ASSERT_NE(binary, nullptr);
  // Index 0 picks the alternative that holds a single value or expression, as opposed to the other
  // kinds a criterion can compare with.
  EXPECT_EQ(binary->value(), CriteriaValue(std::in_place_index<0>, IndirectData(percent_t{0.125})));

  // The code's values in a closed set; none chosen is refused.
  dialog_choose(*dialog->fieldChoice, "Activity Code: Phase");
  EXPECT_TRUE(dialog->rows[0].choice->IsShown());
  EXPECT_EQ(dialog->rows[0].choice->GetCount(), 2u);
  // The error from the first OK is still recorded and would satisfy the assertion below even if
  // this press reported nothing.
  dialog->lastError.reset();
  dialog_click(*dialog, wxID_OK);
  ASSERT_TRUE(dialog->lastError);
  EXPECT_EQ(dialog->lastError->message, "No activity code value selected");
  EXPECT_EQ(dialog->lastError->control, dialog->rows[0].choice);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "create_criteria_code").empty());

  // A time period: "Intersects" takes two dates.
  dialog_choose(*dialog->fieldChoice, "Current Period");
  EXPECT_EQ(dialog->comparisonChoice->GetSelection(), wxNOT_FOUND) << "periods offer no Equals";
  // With no comparison preselected for periods, one has to be chosen before a criterion can be
  // built.
  dialog_choose(*dialog->comparisonChoice, "Intersects");
  EXPECT_TRUE(dialog->rows[1].date->IsShown());
  EXPECT_TRUE(dialog->rows[1].date->IsEnabled());
  EXPECT_TRUE(dynamic_cast<BinaryRangedCriteria*>(dialog->buildCriteria().get()) != nullptr);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "create_criteria_period").empty());

  // A unary comparison empties and disables the text boxes.
  dialog_choose(*dialog->fieldChoice, "Description");
  // Text is put in first, so that the emptying by the unary comparison can be seen.
  dialog->rows[0].text->SetValue("x");
  dialog_choose(*dialog->comparisonChoice, "Blank");
  EXPECT_TRUE(dialog->rows[0].text->IsShown());
  EXPECT_FALSE(dialog->rows[0].text->IsEnabled());
  EXPECT_TRUE(dialog->rows[0].text->GetValue().empty());
  EXPECT_TRUE(dynamic_cast<UnaryCriteria*>(dialog->buildCriteria().get()) != nullptr);
  dialog->Destroy();
}

TEST_F(FilterDialogsTest, FreeformNeedsABooleanExpression) {
  auto* dialog = new CreateCriteriaDlg(&project, gantt, nullptr);
  dialog->showErrorTips = false;
  dialog->Show();
  // The second page holds the freeform expression. The checks and buildCriteria() go by the page
  // that is showing.
  dialog->notebook->SetSelection(1);
  // A correct expression, but its value is a number, so it fails the check of the type and not the
  // parser.
  dialog->freeform->SetValue("1 + 1");
  EXPECT_TRUE(dialog->criteriaErrors());
  ASSERT_TRUE(dialog->lastError);
  EXPECT_EQ(dialog->lastError->title, "Expression error");
  EXPECT_EQ(dialog->lastError->message, "Expression must evaluate to boolean value");
  dialog->freeform->SetValue("[Total Float] >");
  EXPECT_TRUE(dialog->criteriaErrors());
  // An unfinished expression has to be reported as a syntax error; the type message from the
  // previous step must not stay or come back.
  EXPECT_NE(dialog->lastError->message, "Expression must evaluate to boolean value");
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "create_criteria_freeform").empty());
  dialog->freeform->SetValue("[Total Float] > 0");
  dialog_click(*dialog, wxID_OK);
  EXPECT_FALSE(dialog->IsShown());
  // The dialog is hidden but not yet destroyed, so the criterion can still be built from its
  // controls.
  auto built = dialog->buildCriteria();
  auto* expression = dynamic_cast<ExpressionCriteria*>(built.get());
  ASSERT_NE(expression, nullptr);
  EXPECT_EQ(expression->expression().source(), "[Total Float] > 0");
  dialog->Destroy();
}

// A syntax error of a typed expression names the line and the column in
// what the user typed: the columns once counted the hidden prelude too,
// and an expression of 26 characters was refused "at 1:116".
TEST_F(FilterDialogsTest, FreeformSyntaxErrorsPointIntoTheTypedText) {
  struct Case {
    const char* typed;
    const char* message;
  };
  // Positions are line and column, counted from 1. "[Total Float] >" has 15 characters and the
  // error is at the last. The open parenthesis is missed one past the end, at 18 + 1 = 19. After
  // the line break the count starts again, giving 2:1. In the last case the "&&" begins at column
  // 25.
  const Case cases[] = {
      {"[Total Float] >", "Error in expression at 1:15"},
      {"([Total Float] > 0", "Error in expression at 1:19"},
      {"[Total Float] > 0\n&&", "Error in expression at 2:1"},
      {"[Original Duration] > 5 &&", "Error in expression at 1:25"},
  };
  auto* dialog = new CreateCriteriaDlg(&project, gantt, nullptr);
  dialog->Show();
  dialog->notebook->SetSelection(1);
  tvx::testing::yield_until_idle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Cleared in each round, so that a case which reports nothing fails instead of passing on the
    // error before it.
    dialog->lastError.reset();
    dialog->freeform->SetValue(wxString::FromUTF8(c.typed));
    dialog_click(*dialog, wxID_OK);
    tvx::testing::yield_until_idle();
    ASSERT_TRUE(dialog->lastError);
    EXPECT_EQ(dialog->lastError->title, "Expression error");
    EXPECT_EQ(dialog->lastError->message, c.message);
    EXPECT_TRUE(dialog->IsShown());
  }
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "create_criteria_freeform_syntax_error").empty());
  // An error tip is a child of the control it belongs to, so it is looked for among the children
  // of the expression entry.
  for (wxWindow* child : dialog->freeform->GetChildren()) {
    if (auto* tip = dynamic_cast<ErrorTip*>(child); tip != nullptr && tip->IsShown()) {
      EXPECT_FALSE(tvx::testing::grab_window(*tip, "create_criteria_freeform_syntax_error_tip").empty());
      tip->expire();
    }
  }
  dialog->Destroy();
}

// A criterion refused on Create is told in the program's error tip, whose
// texts read on the theme's tool tip background (the toolkit's rich tool
// tip drew them dark on dark).
TEST_F(FilterDialogsTest, RefusedCriteriaAreToldInTheErrorTip) {
  auto* dialog = new CreateCriteriaDlg(&project, gantt, nullptr);
  dialog->Show();
  tvx::testing::yield_until_idle();
  // Tips are left switched on in this test, and no field has been chosen, so the press is refused
  // and a tip must appear under the field choice.
  dialog_click(*dialog, wxID_OK);
  tvx::testing::yield_until_idle();
  ASSERT_TRUE(dialog->lastError);
  ASSERT_NE(dialog->lastError->control, nullptr);
  // The control may have other children, so the loop keeps the one that is an error tip and is
  // visible.
  ErrorTip* shown = nullptr;
  for (wxWindow* child : dialog->lastError->control->GetChildren()) {
    if (auto* tip = dynamic_cast<ErrorTip*>(child); tip != nullptr && tip->IsShown()) {
      shown = tip;
    }
  }
  ASSERT_NE(shown, nullptr) << "no error tip under the refused control";
  // The texts sit on the tip's first child, so its background is the one that must match the
  // theme's tool tip colour.
  EXPECT_EQ(shown->GetChildren().front()->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
  tvx::testing::grab_window(*dialog, "create_criteria_refused");
  shown->expire();
  dialog->Destroy();
}

TEST_F(FilterDialogsTest, EditingRebuildsAnEqualCriterion) {
  const ActivityCode& phase = storepoint->activityCodes().front();
  // Three kinds of value that use different controls: a code value, a span of 16 hours and a
  // calendar referred to by name. Each is loaded into a new dialog and has to come back equal
  // without any change by a user.
  const std::vector<std::shared_ptr<Criteria>> criteria = {
      std::make_shared<BinaryCriteria>(CriteriaDataTag(ActivityDataTag(CodeAssignmentTag{phase.uuid()})),
                                       BinaryCriteriaOperator::Equals,
                                       CriteriaValue(std::in_place_index<0>, IndirectData(phase.values()[1]))),
      std::make_shared<BinaryCriteria>(CriteriaDataTag(ActivityDataTag(ActivityDataTarget::OriginalDuration)),
                                       BinaryCriteriaOperator::IsGreaterThan,
                                       CriteriaValue(std::in_place_index<0>, IndirectData(BaseSpan{16, BaseUnit::Hours}))),
      std::make_shared<BinaryCriteria>(CriteriaDataTag(ActivityDataTag(ActivityDataTarget::Calendar)),
                                       BinaryCriteriaOperator::Equals,
                                       CriteriaValue(std::in_place_index<0>,
                                                     IndirectData(CalendarRef{storepoint->calendars().front()->name()}))),
  };
  for (const auto& criterion : criteria) {
    auto* dialog = new CreateCriteriaDlg(&project, gantt, nullptr);
    dialog->showErrorTips = false;
    dialog->editCriteria(*criterion);
    dialog->Show();
    EXPECT_EQ(dialog->GetTitle(), "Edit Criteria");
    EXPECT_EQ(dialog->structuredCreate->GetLabel(), "Edit");
    // The loaded criterion must count as complete at once, so that pressing the button straight
    // away would be accepted.
    EXPECT_FALSE(dialog->criteriaErrors());
    const auto rebuilt = dialog->buildCriteria();
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(rebuilt->equals(*criterion)) << criterion->humanReadableString(*gantt, *storepoint, project);
    dialog->Destroy();
  }
  // A criterion on a deleted code: no field selected.
  auto* dialog = new CreateCriteriaDlg(&project, gantt, nullptr);
  // The uuid is freshly generated and belongs to no code, so the field list has no entry to select
  // and the criterion is refused like one with no field.
  dialog->showErrorTips = false;
  dialog->editCriteria(UnaryCriteria(CriteriaDataTag(ActivityDataTag(CodeAssignmentTag{generate_uuid()})),
                                     UnaryCriteriaOperator::IsNull));
  EXPECT_EQ(dialog->fieldChoice->GetSelection(), wxNOT_FOUND);
  EXPECT_TRUE(dialog->criteriaErrors());
  EXPECT_EQ(dialog->lastError->message, "Left-hand data is invalid");
  dialog->Destroy();
}

// ---- Filter action ----

TEST_F(FilterDialogsTest, ActionDialogLoadsAndReturnsActions) {
  const HighlightRow rows{Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 0.0f, 1.0f, 1.0f}};
  auto* dialog = new EditFilterActionDlg(rows, gantt, nullptr);
  dialog->showErrorTips = false;
  dialog->Show();
  // The radio buttons stand for the kinds of action by position. In this test index 3 highlights
  // rows, 4 highlights cells and 2 is the set difference, so a new kind in the middle shifts these
  // numbers.
  EXPECT_TRUE(dialog->radios[3]->GetValue());
  EXPECT_TRUE(dialog->rowForeground->IsEnabled());
  EXPECT_FALSE(dialog->addCell->IsEnabled());
  EXPECT_EQ(dialog->FindWindow(EditFilterActionDlg::cellBackgroundId), dialog->cellBackground);
  // An action that was loaded and not touched comes back equal, colours included.
  EXPECT_EQ(dialog->filterAction(), FilterAction(rows));
  EXPECT_EQ(dialog->columnChoice->GetCount(), gantt->columns().columns().size());

  dialog->radios[4]->SetValue(true);
  // Selecting a radio button from code sends no event, so the refresh is called directly.
  dialog->updateEnabledControls();
  EXPECT_TRUE(dialog->addCell->IsEnabled());
  // Highlighting cells needs at least one cell in the list; with none, OK records an error and the
  // dialog stays.
  dialog_click(*dialog, wxID_OK);
  EXPECT_TRUE(dialog->IsShown()) << "highlight cells without cells";
  EXPECT_TRUE(dialog->lastError);
  const Color red{1.0f, 0.0f, 0.0f, 1.0f};
  // The colour is set first because adding takes whatever the column choice and the colour buttons
  // show at that moment. The second press adds the same column again: duplicates are kept.
  dialog->cellBackground->setColor(red);
  dialog_click(*dialog, EditFilterActionDlg::addCellId);
  dialog_click(*dialog, EditFilterActionDlg::addCellId);
  ASSERT_EQ(dialog->cells().size(), 2u);
  EXPECT_EQ(dialog->cells()[0].column, gantt->columns().columns()[0].data);
  EXPECT_EQ(dialog->cells()[0].background, red);
  wxDataViewItemAttr attributes;
  EXPECT_TRUE(dynamic_cast<HighlightedCellsDataViewModel*>(dialog->cellList->GetModel())->GetAttrByRow(0, 0, attributes));
  EXPECT_EQ(attributes.GetBackgroundColour(), wxColour(255, 0, 0));
  // There are two rows, so row 5 does not exist; the model answers that it has no attributes for
  // it.
  EXPECT_FALSE(dynamic_cast<HighlightedCellsDataViewModel*>(dialog->cellList->GetModel())->GetAttrByRow(5, 0, attributes));
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "edit_filter_action").empty());
  // The list selects by item, so the row number is first turned into an item by the model.
  dialog->cellList->Select(dialog->cellList->GetModel() ? dynamic_cast<wxDataViewIndexListModel*>(dialog->cellList->GetModel())->GetItem(0) : wxDataViewItem());
  dialog_click(*dialog, EditFilterActionDlg::removeCellId);
  EXPECT_EQ(dialog->cells().size(), 1u);
  const FilterAction cells = dialog->filterAction();
  ASSERT_TRUE(std::holds_alternative<HighlightCells>(cells));
  dialog->radios[2]->SetValue(true);
  // One cell is still in the list, but the selected radio button alone decides which kind of
  // action is returned.
  EXPECT_EQ(dialog->filterAction(), FilterAction(FilterVisibility{FilterSetOperator::Difference}));
  dialog->Destroy();
}

// ---- Filters dialog ----

TEST_F(FilterDialogsTest, FiltersDialogEditsCopiesAndCommitsOnOk) {
  auto* dialog = new FiltersDlg(&project, gantt, nullptr);
  dialog->Show();
  EXPECT_EQ(dialog->filterList->GetItemCount(), 2);
  // The text counts the uses set up by the fixture. The same wording returns in the question asked
  // before deleting.
  EXPECT_EQ(dialog->filterList->GetTextValue(0, 1), "1 active filter and 1 bar");
  // These buttons need a selection in one of the two lists. The casts give the list one common
  // element type, as the buttons are not all of the same class.
  for (wxWindow* disabled : {static_cast<wxWindow*>(dialog->editButton), static_cast<wxWindow*>(dialog->copyButton),
                             static_cast<wxWindow*>(dialog->deleteButton),
                             static_cast<wxWindow*>(dialog->editActionButton),
                             static_cast<wxWindow*>(dialog->removeButton), static_cast<wxWindow*>(dialog->upButton),
                             static_cast<wxWindow*>(dialog->downButton)}) {
    EXPECT_FALSE(disabled->IsEnabled());
  }
  EXPECT_TRUE(dialog->clearAllButton->IsEnabled());
  EXPECT_EQ(dialog->activeList->GetTextValue(0, 1), "Highlight matching activities");
  dialog_click(*dialog, FiltersDlg::applyId);
  EXPECT_EQ(dialog->activeList->GetItemCount(), 1) << "nothing selected: nothing applied";

  // "All" cannot be edited but can be applied.
  dialog->filterList->SelectRow(1);
  // Called after selecting a row from code, so the check does not depend on a selection event from
  // the list.
  dialog->updateFilterButtons();
  EXPECT_FALSE(dialog->editButton->IsEnabled());
  dialog_click(*dialog, FiltersDlg::applyId);
  EXPECT_EQ(dialog->activeList->GetItemCount(), 2);
  // The use is counted in the working set, so it shows at once although the project does not know
  // of it yet.
  EXPECT_EQ(dialog->filterList->GetTextValue(1, 1), "1 active filter");

  // Create through the filter editor.
  {
    // Runs when the filter editor opens and fills it in as a user would. Any other dialog fails
    // the check and is cancelled, so the test does not hang on it.
    ModalAnswer answer([](wxDialog& shown) {
      auto* editor = dynamic_cast<CreateFilterDlg*>(&shown);
      EXPECT_NE(editor, nullptr);
      if (editor == nullptr) {
        return static_cast<int>(wxID_CANCEL);
      }
      editor->nameField->SetValue("Late");
      editor->model().addCriteria(editor->model().rootItem(), dialog_leaf(ActivityDataTarget::InProgress));
      return static_cast<int>(wxID_OK);
    });
    dialog_click(*dialog, FiltersDlg::createId);
    EXPECT_EQ(answer.shown, 1);
  }
  ASSERT_EQ(dialog->filterList->GetItemCount(), 3);
  // The new filter is selected after it is created, which the copy below relies on.
  EXPECT_EQ(dialog->filterList->GetSelectedRow(), 2);
  dialog->updateFilterButtons();
  dialog_click(*dialog, FiltersDlg::copyId);
  ASSERT_EQ(dialog->workingSet().filters().size(), 4u);
  // The copy goes to the end of the list and gets a number after the name, since names have to
  // differ.
  EXPECT_EQ(dialog->workingSet().filters()[3]->getName(), "Late 1");

  // Edit the action of the first active filter.
  dialog->activeList->SelectRow(0);
  dialog->updateActiveFilterButtons();
  // The first of two active filters can move down but not up.
  EXPECT_TRUE(dialog->downButton->IsEnabled());
  EXPECT_FALSE(dialog->upButton->IsEnabled());
  {
    ModalAnswer answer([](wxDialog& shown) {
      auto* editor = dynamic_cast<EditFilterActionDlg*>(&shown);
      EXPECT_NE(editor, nullptr);
      if (editor != nullptr) {
        editor->radios[0]->SetValue(true);
      }
      return static_cast<int>(wxID_OK);
    });
    dialog_click(*dialog, FiltersDlg::editActionId);
  }
  EXPECT_EQ(dialog->activeList->GetTextValue(0, 1), "Show only matching activities");
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "filters_dialog").empty());

  // Deleting a filter in use asks; No changes nothing.
  dialog->filterList->SelectRow(0);
  int asked = 0;
  // Replaces the question box. It counts the calls, compares the texts and answers No.
  dialog->confirmDelete = [&asked](const wxString& caption, const wxString& text) {
    ++asked;
    EXPECT_EQ(caption, "Delete in-use filter?");
    EXPECT_EQ(text, "The filter 'Tasks' is currently used by 1 active filter and 1 bar. Deleting it will reassign "
                    "these to the 'All' filter.");
    return false;
  };
  dialog_click(*dialog, FiltersDlg::deleteId);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(dialog->workingSet().filters().size(), 4u);
  // Nothing reached the project yet.
  EXPECT_EQ(project.filters().size(), 2u);
  // The dialog already shows two active filters and four filters, while the project still has the
  // one and the two it started with.
  EXPECT_EQ(gantt->activeFilters().size(), 1u);

  // Commits by hand what an accepted dialog would, because this dialog is not run modally.
  commit_filter_working_set(project, dialog->workingSet());
  ASSERT_EQ(project.filters().size(), 4u);
  ASSERT_EQ(gantt->activeFilters().size(), 2u);
  EXPECT_EQ(gantt->activeFilters()[0].mode, FilterAction(FilterVisibility{}));
  // Compares pointers: after the commit the active filter must refer to the filter the project
  // owns, not to the copy in the working set.
  EXPECT_EQ(gantt->activeFilters()[1].filter, project.getFilterByName("All"));
  dialog->Destroy();
}

TEST_F(FilterDialogsTest, LayoutsMenuAndNetworkActions) {
  auto network = std::make_unique<NetworkLayout>(generate_uuid(), "Network");
  network->setStorepoint(storepoint);
  auto* networkLayout = project.addLayout(std::move(network));
  auto* dialog = new FiltersDlg(&project, gantt, nullptr);
  dialog->Show();
  ASSERT_EQ(dialog->layoutCombo->GetCount(), 2u);
  // The dialog opens on the layout it was given, which is the first of the two.
  EXPECT_EQ(dialog->layoutCombo->GetSelection(), 0);
  EXPECT_EQ(dialog->activeList->GetItemCount(), 1);
  // Selecting from code changes the combo box alone; the event sent below is what makes the dialog
  // switch layouts.
  dialog->layoutCombo->SetSelection(1);
  wxCommandEvent selected(wxEVT_COMBOBOX, FiltersDlg::layoutComboId);
  selected.SetEventObject(dialog->layoutCombo);
  dialog->GetEventHandler()->ProcessEvent(selected);
  EXPECT_EQ(dialog->currentLayout(), networkLayout);
  EXPECT_EQ(dialog->activeList->GetItemCount(), 0);
  // The network layout has no active filters, so there is nothing to clear.
  EXPECT_FALSE(dialog->clearAllButton->IsEnabled());

  // The filter list's menu: Add Default Filters, then Sort.
  wxCommandEvent addDefaults(wxEVT_MENU, FiltersDlg::addDefaultFiltersId);
  dialog->GetEventHandler()->ProcessEvent(addDefaults);
  const std::size_t count = dialog->workingSet().filters().size();
  // The project began with two filters, so more than two means that defaults were added.
  EXPECT_GT(count, 2u);
  EXPECT_EQ(dialog->filterList->GetItemCount(), static_cast<int>(count));
  wxCommandEvent sort(wxEVT_MENU, FiltersDlg::sortFiltersId);
  dialog->GetEventHandler()->ProcessEvent(sort);
  // Compares neighbours, starting at 1 so that i - 1 exists. Equal names would pass. The shown
  // text is compared too, because the list has to be refilled after the working set is sorted.
  for (std::size_t i = 1; i < count; ++i) {
    EXPECT_LE(dialog->workingSet().filters()[i - 1]->getName(), dialog->workingSet().filters()[i]->getName());
    wxVariant cell;
    dialog->filterList->GetValue(cell, static_cast<unsigned int>(i), 0);
    wxDataViewIconText shown;
    shown << cell;
    EXPECT_EQ(shown.GetText().utf8_string(), dialog->workingSet().filters()[i]->getName());
  }
  dialog->Destroy();

  // A network layout has no columns to highlight: adding does nothing.
  auto* action = new EditFilterActionDlg(HighlightCells{}, networkLayout, nullptr);
  // The dialog was given an action to highlight cells, so the fifth radio button is selected
  // although this layout offers no column.
  action->showErrorTips = false;
  action->Show();
  EXPECT_TRUE(action->radios[4]->GetValue());
  EXPECT_EQ(action->columnChoice->GetCount(), 0u);
  dialog_click(*action, EditFilterActionDlg::addCellId);
  EXPECT_TRUE(action->cells().empty());
  // The loaded action carries no row colours, so the row buttons show the dialog's own default, a
  // dark green.
  EXPECT_EQ(action->rowForeground->color(), (Color{0.0f, 97.0f / 255.0f, 0.0f, 1.0f}));
  action->Destroy();
}

// Both lists show each filter's whole name beside its icon: the name
// columns widen to the longest name, however long the default width.
TEST_F(FilterDialogsTest, FiltersDialogShowsLongFilterNamesWhole) {
  const std::string name = "Tasks (unscheduled and not yet started, longest first)";
  auto longNamed = std::make_unique<Filter>(name);
  longNamed->setCriteria(dialog_leaf(ActivityDataTarget::Completed));
  ASSERT_TRUE(project.addFilter(std::move(longNamed)));
  // Made active as well, so that the long name stands in both lists.
  gantt->addActiveFilter(project.getFilterByName(name), HighlightRow{});
  auto* dialog = new FiltersDlg(&project, gantt, nullptr);
  dialog->Show();
  tvx::testing::yield_until_idle();
  for (wxDataViewListCtrl* list : {dialog->filterList, dialog->activeList}) {
    // The width is measured in the list's own font, as another font would give another length.
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    const int text = dc.GetTextExtent(wxString::FromUTF8(name)).x;
    // The 20 units on top of the text are room for the icon, scaled to the density of the display.
    EXPECT_GE(list->GetColumn(0)->GetWidth(), text + dialog->FromDIP(20)) << list->GetColumn(0)->GetTitle();
  }
  tvx::testing::grab_window(*dialog, "filters_dialog_long_names");
  dialog->Destroy();
}

TEST_F(FilterDialogsTest, RunFiltersDialogCommitsOnlyOnOk) {
  {
    // Applies a filter and then cancels: the change reaches the working set and has to be thrown
    // away with it. The cast is checked so that another dialog is just cancelled.
    ModalAnswer cancel([](wxDialog& shown) {
      auto* filters = dynamic_cast<FiltersDlg*>(&shown);
      if (filters != nullptr) {
        filters->filterList->SelectRow(1);
        dialog_click(*filters, FiltersDlg::applyId);
      }
      return static_cast<int>(wxID_CANCEL);
    });
    EXPECT_FALSE(run_filters_dialog(project, *gantt, nullptr));
  }
  // Still the single active filter from the fixture.
  EXPECT_EQ(gantt->activeFilters().size(), 1u);
  {
    ModalAnswer ok([](wxDialog& shown) {
      auto* filters = dynamic_cast<FiltersDlg*>(&shown);
      if (filters != nullptr) {
        filters->filterList->SelectRow(1);
        dialog_click(*filters, FiltersDlg::applyId);
        // Applying rebuilds the filter list, which clears its selection.
        EXPECT_EQ(filters->filterList->GetSelectedRow(), wxNOT_FOUND);
        // Selects the row again, because the second press would otherwise find nothing selected
        // and apply nothing.
        filters->filterList->SelectRow(1);
        dialog_click(*filters, FiltersDlg::applyId);
      }
      return static_cast<int>(wxID_OK);
    });
    EXPECT_TRUE(run_filters_dialog(project, *gantt, nullptr));
  }
  // One active filter from the fixture and two applied here. The same filter may be active more
  // than once.
  ASSERT_EQ(gantt->activeFilters().size(), 3u);
  EXPECT_EQ(gantt->activeFilters()[2].filter, project.getFilterByName("All"));
}

} // namespace
} // namespace tvx::ui::wx
