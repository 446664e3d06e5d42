/*
 * Drives the activity editor and the notes, resource and predecessor panes of an open project and
 * checks what reaches the project's undo list. The fixture builds a project with two storepoints,
 * opens it and leaves the page with A1000 in front. A test then selects an activity, puts text
 * into a pane's controls and sends a key or button event. It compares the number of commands, the
 * storepoint's data and the pane's contents before and after. Selections are made behind the
 * view's back, so the panes have to be synced and the event loop run idle before a pane is read.
 */
#include "project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/filter/quick_filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/storepoint_dump.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/add_resource_assignment_dialog.hpp"
#include "tvx/ui/wx/dialogs/assign_resources.hpp"
#include "tvx/ui/wx/dialogs/cost_account_assign_dialog.hpp"
#include "tvx/ui/wx/dialogs/edit_activity.hpp"
#include "tvx/ui/wx/dialogs/task_notes.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

using tvx::app::ProjectView;

// A project of three activities, crew assigned to A1000 at 10 units, and
// a second storepoint with its own Gantt layout, open in its view.
class ProjectViewPanes : public ::testing::Test {
protected:
  // A failed ASSERT here makes GoogleTest skip the test body but still run TearDown, so the
  // pointers set below may then be null.
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    std::unique_ptr<tvx::Project> made = tvx::testing::make_project_view_project(3);
    tvx::Layout* first = made->layouts().front().get();
    tvx::Storepoint* planned = first->getStorepoint();
    // Comes before "Other" is created: one page has to go on showing the storepoint with A1000,
    // which the page search below looks for.
    first->stopTrackingNewest();
    crew = std::make_shared<tvx::Resource>("Crew");
    planned->resources().addResource(crew);
    tvx::ResourceAssignment assignment;
    assignment.activity = planned->getActivityById("A1000")->getUuid();
    assignment.resource = crew;
    // The resource pane shows this number as "10" in its Total field, the text the Cancel test
    // expects back.
    assignment.allocation = 10;
    planned->resources().addAssignment(assignment);
    tvx::Storepoint* other = made->createStorepoint("Other", true);
    other->createActivity(tvx::Activity("B1", other));
    auto layout = std::make_unique<tvx::GanttLayout>(boost::uuids::random_generator()(), "Other layout");
    layout->setStorepoint(other);
    tvx::Layout* added = made->addLayout(std::move(layout));
    // Adding a layout to the project does not put it in the active set. The set is copied,
    // extended by the new uuid and handed back, which gives the notebook its second page.
    tvx::LayoutSet set = made->activeLayoutSet();
    set.layouts.push_back(added->getUuid());
    made->setLayoutSet(set);
    view = windows->open(std::move(made));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->layoutNotebook()->GetPageCount(), 2u);
    // Does not assume which page comes first. If page 0 shows "Other", the lookup of A1000 gives
    // null, the loop goes on to page 1 and plannedPage becomes 1. The break leaves the matching
    // page selected, so the active layout read below is the right one.
    for (std::size_t page = 0; page < 2; ++page) {
      view->layoutNotebook()->SetSelection(page);
      tvx::testing::yield_until_idle();
      if (view->activeLayout()->getStorepoint()->getActivityById("A1000") != nullptr) {
        plannedPage = page;
        break;
      }
    }
    storepoint = view->activeLayout()->getStorepoint();
    // With no match the loop ends on page 1, and the message names the storepoint found there.
    ASSERT_NE(storepoint->getActivityById("A1000"), nullptr) << storepoint->getName();
    // The resource pane, hidden by default, makes its rows only while shown.
    if (!view->paneShown(tvx::app::resources_pane)) {
      // This is a toggle, so without the check it would hide a pane that is already shown.
      view->togglePane(tvx::app::resources_pane);
    }
    processor = view->GetDocument()->GetCommandProcessor();
  }
  void TearDown() override {
    if (view != nullptr && view->GetDocument() != nullptr) {
      // Clears the modified mark the tests leave behind, so that closing the windows does not stop
      // at a save question.
      view->GetDocument()->Modify(false);
    }
    windows.reset();
  }

  // Makes one activity both the sole selected and the focused one, or empties the selection when
  // id is null. The id must exist in the storepoint, as the looked-up pointer is not checked. The
  // selection is changed directly, so the panes have to be synced here.
  void select(const char* id) {
    tvx::ActivitySelection* selection = view->context().activeSelection();
    selection->clear();
    if (id != nullptr) {
      tvx::Activity* activity = storepoint->getActivityById(id);
      selection->add(activity);
      selection->setFocused(activity);
    }
    view->syncPanesToSelection();
    tvx::testing::yield_until_idle();
  }

  // The key as the focused field of the editor sends it (the description
  // unless a field has the focus).
  void pressInEditor(int key, bool control = false) {
    // A field counts as focused just when the editor is its direct parent. Otherwise the
    // description takes the focus, and the idle run lets that change settle before the key is
    // sent.
    wxWindow* focused = wxWindow::FindFocus();
    if (focused == nullptr || focused->GetParent() != view->activityEditor()) {
      view->activityEditor()->descriptionText->SetFocus();
      tvx::testing::yield_until_idle();
    }
    // The event goes straight to the editor's handler, so these tests need no real keyboard input.
    // Control is a flag on the event and not a key press of its own.
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key;
    event.m_controlDown = control;
    event.SetEventObject(view->activityEditor());
    view->activityEditor()->GetEventHandler()->ProcessEvent(event);
    tvx::testing::yield_until_idle();
  }

  // Calls the handlers directly without asking whether the button is enabled. A test can therefore
  // reach the handler of a button the user could not press.
  static void click(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    tvx::testing::yield_until_idle();
  }

  // Tests compare this with an earlier count. Undo moves the processor's current position but
  // keeps the command in its list, so the count does not fall after an undo.
  std::size_t commandCount() const { return processor->GetCommands().GetCount(); }

  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  // Not owned: the view goes away with its windows, which TearDown resets.
  ProjectView* view = nullptr;
  // The storepoint with A1000. It stays the same when a test turns to the other page, unlike the
  // active layout's storepoint.
  tvx::Storepoint* storepoint = nullptr;
  wxCommandProcessor* processor = nullptr;
  // Shared with the project's resource library and kept here for its uuid, by which the tests look
  // up the assignment.
  std::shared_ptr<tvx::Resource> crew;
  // The page of the A1000 storepoint, 0 or 1, so that 1 - plannedPage is the other one.
  std::size_t plannedPage = 0;
};

TEST_F(ProjectViewPanes, EnterAppliesTheEditorAsOneUndoableChange) {
  select("A1000");
  // Comparing whole dumps after Undo also catches leftovers outside the id and the description.
  const std::string before = tvx::testing::storepoint_dump(*view->project(), *storepoint);
  tvx::ui::wx::EditActivity* editor = view->activityEditor();
  editor->descriptionText->SetValue("Footings");
  editor->idText->SetValue("A1005");
  const std::size_t commands = commandCount();
  // Ctrl+Return applies without stepping to the next activity, so the editor still shows this one
  // and its new id can be checked. Two fields changed, yet the count may rise by one command and
  // no more.
  pressInEditor(WXK_RETURN, true);
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Activity Change");
  ASSERT_NE(storepoint->getActivityById("A1005"), nullptr);
  EXPECT_EQ(storepoint->getActivityById("A1005")->getDescription(), "Footings");
  EXPECT_EQ(editor->idText->GetValue(), "A1005");
  EXPECT_FALSE(editor->enterButton->IsEnabled());
  ASSERT_TRUE(processor->Undo());
  // The test does not sync the panes after Undo: the editor has to return to A1000 by itself.
  tvx::testing::yield_until_idle();
  EXPECT_EQ(tvx::testing::storepoint_dump(*view->project(), *storepoint), before);
  EXPECT_EQ(editor->idText->GetValue(), "A1000");
}

TEST_F(ProjectViewPanes, TheEditorShowsNothingWhileAFilterHidesTheFocusedActivity) {
  // The predecessor panel has to be shown before the selection is made, so that the test can watch
  // it follow.
  tvx::testing::send_project_command(view->GetFrame(), cmd::ToolPredecessors);
  tvx::testing::yield_until_idle();
  select("A1000");
  tvx::ui::wx::EditActivity* editor = view->activityEditor();
  // A copy of the uuid, to be compared again once the filter has come and gone.
  const boost::uuids::uuid shown = storepoint->getActivityById("A1000")->getUuid();
  ASSERT_EQ(editor->shownActivity(), shown);
  ASSERT_TRUE(view->predecessorPanel()->IsShown());
  ASSERT_EQ(view->predecessorPanel()->currentActivity(), storepoint->getActivityById("A1000"));
  tvx::Layout* layout = view->activeLayout();
  {
    // A separate selection names the activity to hide, so the view's own selection is not touched.
    // With Difference, what the filter matches is taken away: A1000 goes and two of the three
    // activities stay. Both locals are gone before the views are updated, so the quick filter must
    // work without them.
    tvx::ActivitySelection hiddenOnes;
    hiddenOnes.setStorepoint(storepoint);
    hiddenOnes.add(storepoint->getActivityById("A1000"));
    tvx::Filter hidden("Hidden");
    hidden.setCriteria(std::make_unique<tvx::ContainerCriteria>(tvx::selected_activities_criteria(hiddenOnes)));
    layout->addQuickFilter(hidden, tvx::FilterVisibility{tvx::FilterSetOperator::Difference});
  }
  // The filter was put on the layout directly and not by a command of the view, so the test asks
  // for the reorganisation itself.
  view->context().updateViews(tvx::ui::wx::view_update::reorganize, "filter");
  tvx::testing::yield_until_idle();
  EXPECT_EQ(editor->shownActivity(), std::nullopt);
  EXPECT_EQ(view->predecessorPanel()->currentActivity(), nullptr);
  // The selection keeps it: clearing the filter shows it again.
  EXPECT_TRUE(view->context().activeSelection()->contains(storepoint->getActivityById("A1000")));
  layout->clearQuickFilters();
  view->context().updateViews(tvx::ui::wx::view_update::reorganize, "filter cleared");
  tvx::testing::yield_until_idle();
  EXPECT_EQ(editor->shownActivity(), shown);
  EXPECT_EQ(view->predecessorPanel()->currentActivity(), storepoint->getActivityById("A1000"));
}

TEST_F(ProjectViewPanes, ATakenIdOrEscapeAppliesNothing) {
  select("A1000");
  tvx::ui::wx::EditActivity* editor = view->activityEditor();
  const std::size_t commands = commandCount();
  // A1010 is the id of the second activity. The button is disabled for it, but Return does not go
  // through the button and has to refuse the id as well.
  editor->idText->SetValue("A1010");
  EXPECT_FALSE(editor->enterButton->IsEnabled());
  pressInEditor(WXK_RETURN);
  EXPECT_EQ(commandCount(), commands);
  // The refused id stays in the field until Escape puts A1000 back. A disabled Cancel button then
  // shows that no edit is pending.
  pressInEditor(WXK_ESCAPE);
  EXPECT_EQ(editor->idText->GetValue(), "A1000");
  EXPECT_FALSE(editor->cancelButton->IsEnabled());
  EXPECT_EQ(commandCount(), commands);
}

TEST_F(ProjectViewPanes, DownInAFieldAppliesTheEditAndMovesTheChartKeepingTheFocus) {
  select("A1000");
  tvx::ui::wx::EditActivity* editor = view->activityEditor();
  editor->descriptionText->SetValue("Footings");
  // Given the focus beforehand, so that pressInEditor leaves it where it is and the last check
  // compares with the field the user was in.
  editor->descriptionText->SetFocus();
  tvx::testing::yield_until_idle();
  const std::size_t commands = commandCount();
  pressInEditor(WXK_DOWN);
  // The one command is the edit; moving on to A1010 adds none.
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_EQ(storepoint->getActivityById("A1000")->getDescription(), "Footings");
  EXPECT_EQ(view->context().activeSelection()->focused(), storepoint->getActivityById("A1010"));
  EXPECT_EQ(editor->shownActivity(), storepoint->getActivityById("A1010")->getUuid());
  EXPECT_EQ(wxWindow::FindFocus(), editor->descriptionText);
}

TEST_F(ProjectViewPanes, NotesSaveAsOneChangeAndUndoBringsThemBack) {
  select("A1000");
  tvx::ui::wx::TaskNotes* notes = view->taskNotes();
  // Holds a letter of two bytes in UTF-8, a line break inside and one at the end. All three must
  // come through the text control and the storepoint unchanged.
  const std::string text = "M\xC3\xBCller\nzweite Zeile\n";
  notes->notesText->SetValue(wxString::FromUTF8(text));
  EXPECT_TRUE(notes->saveButton->IsEnabled());
  const std::size_t commands = commandCount();
  click(notes->saveButton);
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_EQ(storepoint->getActivityById("A1000")->getNotes(), text);
  // Reloads the control from the storepoint, so the next check reads the saved notes and not the
  // text typed above.
  view->syncPanesToSelection();
  EXPECT_EQ(notes->notesText->GetValue().utf8_string(), text);
  EXPECT_FALSE(notes->saveButton->IsEnabled());
  ASSERT_TRUE(processor->Undo());
  view->syncPanesToSelection();
  EXPECT_EQ(notes->notesText->GetValue(), "");
  // Without a focused activity nothing is saved.
  select(nullptr);
  // Made before the click, as it has to be listening when the error is logged.
  tvx::testing::LogCapture capture;
  click(notes->saveButton);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Invalid activity during task notes save"));
  // Still one more than at the start: the undone save stays in the list, and the refused one adds
  // nothing.
  EXPECT_EQ(commandCount(), commands + 1);
}

TEST_F(ProjectViewPanes, ResourceEditsApplyAsOneChangeToTheShownActivitysStorepoint) {
  select("A1000");
  tvx::ui::wx::AssignResources* resources = view->resourcePanel();
  ASSERT_EQ(resources->list->rowCount(), 1u);
  // The row is reached by its id, which comes from its position. The cast gives null if the Total
  // column holds another kind of control, so it is checked before use.
  auto* total = dynamic_cast<tvx::ui::wx::FixedFieldCtrl*>(
      resources->list->row(resources->list->rowIndexId(0)).control("Total"));
  ASSERT_NE(total, nullptr);
  // SetValue sends a text event, as typing does, and that is what enables the Apply button.
  total->textCtrl()->SetValue("12");
  EXPECT_TRUE(resources->applyButton->IsEnabled());
  // The other layout shows another storepoint; the pending edit still goes
  // to the activity the pane showed.
  const std::size_t commands = commandCount();
  // Turns to the page that shows "Other". The page change and the sync together must submit the
  // pending 12 exactly once.
  view->layoutNotebook()->SetSelection(1 - plannedPage);
  tvx::testing::yield_until_idle();
  view->syncPanesToSelection();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Modify resource assignments");
  // Looks in the fixture's storepoint and not in the active layout's, which by now is the other
  // one.
  const auto assigned =
      storepoint->resources().getAssignment(storepoint->getActivityById("A1000")->getUuid(), crew->uuid());
  ASSERT_TRUE(assigned);
  EXPECT_EQ(assigned->allocation, 12.0);
  EXPECT_FALSE(resources->isDirty());
}

TEST_F(ProjectViewPanes, AnAllocationThatIsNotANumberKeepsTheEditsAndSubmitsNothing) {
  select("A1000");
  tvx::ui::wx::AssignResources* resources = view->resourcePanel();
  auto* total = dynamic_cast<tvx::ui::wx::FixedFieldCtrl*>(
      resources->list->row(resources->list->rowIndexId(0)).control("Total"));
  ASSERT_NE(total, nullptr);
  total->textCtrl()->SetValue("twelve");
  const std::size_t commands = commandCount();
  // wxTEST_DIALOG answers the message box with OK and fails the test if no box appears. Without it
  // the click would wait in a modal loop.
  wxTEST_DIALOG(click(resources->applyButton),
                wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the allocation error box"));
  EXPECT_EQ(commandCount(), commands);
  EXPECT_TRUE(resources->isDirty());
  EXPECT_EQ(total->textCtrl()->GetValue(), "twelve");
  // Cancel drops the edit.
  click(resources->cancelButton);
  EXPECT_FALSE(resources->isDirty());
  // Fetched again because Cancel may have rebuilt the rows, so the old pointer is not relied on.
  // The field reads "10", the allocation from SetUp, without decimals.
  total = dynamic_cast<tvx::ui::wx::FixedFieldCtrl*>(
      resources->list->row(resources->list->rowIndexId(0)).control("Total"));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->textCtrl()->GetValue(), "10");
}

TEST_F(ProjectViewPanes, TheAccountAndAddButtonsOpenTheirDialogs) {
  select("A1000");
  tvx::ui::wx::EditActivity* editor = view->activityEditor();
  // Each dialog is answered with Cancel as soon as it opens, so the test covers the opening and
  // that a cancelled add leaves the row count alone.
  wxTEST_DIALOG(click(editor->accountButton),
                wxExpectDismissableModal<tvx::ui::wx::CostAccountAssignDialog>(wxID_CANCEL));
  tvx::ui::wx::AssignResources* resources = view->resourcePanel();
  const std::size_t rows = resources->list->rowCount();
  wxTEST_DIALOG(click(resources->addButton),
                wxExpectDismissableModal<tvx::ui::wx::AddResourceAssignmentDialog>(wxID_CANCEL));
  EXPECT_EQ(resources->list->rowCount(), rows);
}

TEST_F(ProjectViewPanes, AddedAndDeletedAssignmentsApplyTogether) {
  select("A1000");
  tvx::ui::wx::AssignResources* resources = view->resourcePanel();
  auto welder = std::make_shared<tvx::Resource>("Welder");
  // Put into the library directly, outside the undo list, so undoing the assignment below does not
  // take the welder away.
  storepoint->resources().addResource(welder);
  // Stands in for the add dialog and returns a finished choice, the welder with a total of 4, so
  // no modal window opens.
  resources->setAddDialog([&](wxWindow*, tvx::Storepoint&) {
    return std::optional(tvx::ui::wx::AddedAssignmentChoice{welder, tvx::ResourceAssignment::FixedType::Total, 4});
  });
  click(resources->addButton);
  ASSERT_EQ(resources->list->rowCount(), 2u);
  // The crew's row was there first and is row 0; the added welder comes after it.
  resources->list->selectRow(resources->list->rowIndexId(0));
  click(resources->deleteButton);
  const std::size_t commands = commandCount();
  // Submits the added welder and the deleted crew as one command, which is why the single Undo
  // below brings back the crew and removes the welder.
  click(resources->applyButton);
  EXPECT_EQ(commandCount(), commands + 1);
  const boost::uuids::uuid activity = storepoint->getActivityById("A1000")->getUuid();
  EXPECT_FALSE(storepoint->resources().getAssignment(activity, crew->uuid()));
  ASSERT_TRUE(storepoint->resources().getAssignment(activity, welder->uuid()));
  EXPECT_EQ(storepoint->resources().getAssignment(activity, welder->uuid())->allocation, 4.0);
  ASSERT_TRUE(processor->Undo());
  EXPECT_TRUE(storepoint->resources().getAssignment(activity, crew->uuid()));
  EXPECT_FALSE(storepoint->resources().getAssignment(activity, welder->uuid()));
}

// The editor's description field keeps its editing keys: Ctrl+A typed
// there selects the field's text, and the Edit commands the frame
// dispatches while it has the focus edit the field, not the activities;
// Undo and Redo reach the project's undo list unless typing not yet
// entered would be lost.
TEST_F(ProjectViewPanes, TheFocusedDescriptionFieldKeepsItsEditingKeys) {
  select("A1000");
  tvx::ui::wx::EditActivity* editor = view->activityEditor();
  editor->descriptionText->SetValue("Footings");
  // Plain Return also steps on after applying, so the field may now show the next activity's
  // description. The length compared below is therefore read from the field and not taken as the 8
  // letters of "Footings".
  pressInEditor(WXK_RETURN);
  ASSERT_EQ(storepoint->getActivityById("A1000")->getDescription(), "Footings");
  const std::size_t commands = commandCount();
  // The simulated key further down goes to whichever window really has the focus, so the frame is
  // brought to the front first.
  view->GetFrame()->Raise();
  editor->descriptionText->SetFocus();
  tvx::testing::yield_until_idle();
  if (wxWindow::FindFocus() != editor->descriptionText) {
    GTEST_SKIP() << "the window manager did not give the field the focus";
  }
  // Gives the number of selected characters, 0 when both ends of the selection are the insertion
  // point.
  const auto selected_text = [editor] {
    long from = 0;
    long to = 0;
    editor->descriptionText->GetSelection(&from, &to);
    return to - from;
  };
  // Drops any selection, so the count starts at 0 and the wait below can see it change.
  editor->descriptionText->SetInsertionPointEnd();
  wxUIActionSimulator keys;
  keys.Char('a', wxMOD_CONTROL);
  // A simulated key arrives through the system some time later. The loop polls up to 20 times with
  // 10 ms between, about 200 ms, and stops at the first selected character.
  for (int round = 0; round < 20 && selected_text() == 0; ++round) {
    tvx::testing::yield_until_idle();
    wxMilliSleep(10);
  }
  const long length = static_cast<long>(editor->descriptionText->GetValue().length());
  EXPECT_EQ(selected_text(), length) << "Ctrl+A selected the field's text";
  // Would be 3 if Ctrl+A had reached the chart and selected the activities.
  EXPECT_EQ(view->context().activeSelection()->size(), 1u);

  const auto send = [this](int id) { tvx::testing::send_project_command(view->GetFrame(), id); };
  // Drops the selection again, so that a full one can come just from the command sent next.
  editor->descriptionText->SetInsertionPointEnd();
  send(tvx::app::cmd::EditSelectAll);
  EXPECT_EQ(selected_text(), length);
  EXPECT_EQ(view->context().activeSelection()->size(), 1u) << "no activity was added to the selection";
  // Typing not yet entered stays: Undo and Redo leave the project's edit.
  editor->descriptionText->MarkDirty();
  for (const int id : {tvx::app::cmd::EditUndo, tvx::app::cmd::EditRedo}) {
    send(id);
    EXPECT_EQ(commandCount(), commands) << id;
    EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Activity Change") << id << ": the project's edit stays";
    EXPECT_EQ(storepoint->getActivityById("A1000")->getDescription(), "Footings") << id;
  }
  // With nothing typed since, the field leaves Undo and Redo to the project.
  editor->descriptionText->DiscardEdits();
  send(tvx::app::cmd::EditUndo);
  EXPECT_EQ(storepoint->getActivityById("A1000")->getDescription(), "Activity 1");
  send(tvx::app::cmd::EditRedo);
  EXPECT_EQ(storepoint->getActivityById("A1000")->getDescription(), "Footings");
  // Away from the field the same command undoes the project's edit.
  view->activeLayoutViewWindow()->SetFocus();
  tvx::testing::yield_until_idle();
  // Without the focus change the last check would repeat the case above, so the test is skipped.
  if (wxWindow::FindFocus() == editor->descriptionText) {
    GTEST_SKIP() << "the chart did not take the focus";
  }
  send(tvx::app::cmd::EditUndo);
  EXPECT_EQ(storepoint->getActivityById("A1000")->getDescription(), "Activity 1");
}

} // namespace

