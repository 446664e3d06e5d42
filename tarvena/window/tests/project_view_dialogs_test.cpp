/*
 * Works the edit relationships, paste, renumber and find dialogs through the view's menu commands
 * and checks what reaches the storepoint, the selection and the command processor. A modal hook
 * steps in when a dialog is about to show, lets a test function fill in its controls and returns
 * that function's code as the dialog's result. The hook acts only while its object lives, so each
 * dialog case keeps it in a block of its own around the command it answers.
 */
#include "project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/project_view.hpp"
#include "tvx/app/view/edit_relationships_source.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dialogs/edit_relationships.hpp"
#include "tvx/ui/wx/dialogs/find_act_dlg.hpp"
#include "tvx/ui/wx/dialogs/paste_dialog.hpp"
#include "tvx/ui/wx/dialogs/renumber_dialog.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

using tvx::app::ProjectView;

// Works the dialog of the given class as a user would before it shows and
// answers with the function's code.
template <class Dialog>
class ViewDialogAnswer final : public wxModalDialogHook {
public:
  // Registers only once the answer is stored, and stays registered until the destructor runs. The
  // object must therefore exist before the command that opens the dialog is sent.
  explicit ViewDialogAnswer(std::function<int(Dialog&)> answer) : answer_(std::move(answer)) { Register(); }
  ~ViewDialogAnswer() override { Unregister(); }
  // wxWidgets keeps the address of the registered hook. A copy would never have been registered
  // itself, yet its destructor would still try to unregister it.
  ViewDialogAnswer(const ViewDialogAnswer&) = delete;
  ViewDialogAnswer& operator=(const ViewDialogAnswer&) = delete;

  // Counts the dialogs answered. Expectations inside the answer function prove nothing if it never
  // ran, so tests compare this with 1.
  int shown = 0;

protected:
  // Returning wxID_NONE lets wxWidgets show a dialog of another class as usual. Any other value
  // becomes the result of ShowModal and the dialog never appears.
  int Enter(wxDialog* dialog) override {
    auto* wanted = dynamic_cast<Dialog*>(dialog);
    if (wanted == nullptr) {
      return wxID_NONE;
    }
    ++shown;
    return answer_(*wanted);
  }
  void Exit(wxDialog*) override {}

private:
  std::function<int(Dialog&)> answer_;
};

// Hands a control the event a user's action would cause and returns after it has been handled. It
// is needed where setting a value in code sends no event. A command event the control leaves
// unhandled travels up to its parents, so the dialog's own handlers see it too.
void view_dialogs_send(wxWindow* target, wxEventType type, int id) {
  wxCommandEvent event(type, id);
  event.SetEventObject(target);
  event.SetInt(1);
  target->GetEventHandler()->ProcessEvent(event);
}

// A project view over A1000 to A1040 (ID step 10) with the program's own
// dialogs.
class ProjectViewDialogsTest : public ::testing::Test {
protected:
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    view = windows->open(tvx::testing::make_project_view_project(5));
    ASSERT_NE(view, nullptr);
    storepoint = view->activeLayoutViewWindow()->layout()->getStorepoint();
    ASSERT_NE(storepoint, nullptr);
  }
  void TearDown() override {
    // Done here and not at the end of the test that installs a source, so that it also happens
    // when a failed ASSERT leaves that test early.
    tvx::app::set_edit_relationships_source({});
    view->GetDocument()->Modify(false);
    windows.reset();
  }
  void send(int id) { tvx::testing::send_project_command(view->GetFrame(), id); }
  tvx::Activity* activity(const char* id) { return storepoint->findActivityById(id); }
  // Replaces the selection with the given activities and does not set a focused one.
  void select(std::initializer_list<const char*> ids) {
    tvx::ActivitySelection* selection = view->context().activeSelection();
    selection->clear();
    for (const char* id : ids) {
      selection->add(activity(id));
    }
  }
  wxCommandProcessor& processor() const { return *view->GetDocument()->GetCommandProcessor(); }
  // Undone commands still count, so the tests read this before they call Undo.
  std::size_t commandCount() const { return processor().GetCommands().GetCount(); }

  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  ProjectView* view = nullptr;
  tvx::Storepoint* storepoint = nullptr;
};

TEST_F(ProjectViewDialogsTest, DeleteThenOkInEditRelationshipsIsOneCommand) {
  const tvx::Relationship first(activity("A1000"), activity("A1010"));
  const tvx::Relationship second(activity("A1010"), activity("A1020"));
  // Both links are stored directly, so the command count starts at 0 and whatever it shows later
  // came from the dialog.
  ASSERT_EQ(storepoint->createRelationship(first, true), 4);
  ASSERT_EQ(storepoint->createRelationship(second, true), 4);
  // Installs the source that opens the real dialog, which the hook objects below then answer.
  tvx::app::set_edit_relationships_source(tvx::app::toolkit_edit_relationships_source());
  view->context().state().selected_relationships = {first, second};
  // Row 0 is the link from A1000 to A1010. Pressing Delete takes it out of the dialog's list only;
  // the storepoint changes when the dialog ends with OK.
  const auto deleteFirstRow = [](tvx::ui::wx::EditRelationships& dialog) {
    EXPECT_EQ(dialog.GetTitle(), "Edit Relationships");
    EXPECT_EQ(dialog.list->rowCount(), 2U);
    dialog.list->selectRow(dialog.list->rowIndexId(0));
    view_dialogs_send(dialog.FindWindow(tvx::ui::wx::EditRelationships::deleteId), wxEVT_BUTTON,
                      tvx::ui::wx::EditRelationships::deleteId);
  };
  {
    // Delete then Cancel: the relationship stays.
    ViewDialogAnswer<tvx::ui::wx::EditRelationships> answer([&](tvx::ui::wx::EditRelationships& dialog) {
      deleteFirstRow(dialog);
      return static_cast<int>(wxID_CANCEL);
    });
    send(cmd::EditRelationships);
    EXPECT_EQ(answer.shown, 1);
  }
  EXPECT_EQ(activity("A1000")->getSuccessors().size(), 1U);
  {
    // OK with nothing changed submits nothing.
    ViewDialogAnswer<tvx::ui::wx::EditRelationships> answer(
        [](tvx::ui::wx::EditRelationships&) { return static_cast<int>(wxID_OK); });
    send(cmd::EditRelationships);
  }
  EXPECT_EQ(commandCount(), 0U);
  {
    ViewDialogAnswer<tvx::ui::wx::EditRelationships> answer([&](tvx::ui::wx::EditRelationships& dialog) {
      deleteFirstRow(dialog);
      return static_cast<int>(wxID_OK);
    });
    send(cmd::EditRelationships);
  }
  // Only the deleted row's link is gone, and the one from A1010 to A1020 stays. Both Delete and OK
  // led to one command, so one Undo brings the link back.
  EXPECT_TRUE(activity("A1000")->getSuccessors().empty());
  EXPECT_EQ(activity("A1010")->getSuccessors().size(), 1U);
  EXPECT_EQ(commandCount(), 1U);
  processor().Undo();
  EXPECT_EQ(activity("A1000")->getSuccessors().size(), 1U);
}

TEST_F(ProjectViewDialogsTest, EditPasteTakesTheDialogsSettings) {
  select({"A1000", "A1010"});
  send(cmd::EditCopy);
  const std::size_t before = storepoint->activityCount();
  {
    ViewDialogAnswer<tvx::ui::wx::PasteDialog> answer([](tvx::ui::wx::PasteDialog& dialog) {
      // SetValue on a radio button sends no event, so the event is sent by hand to let the dialog
      // react to the choice.
      dialog.addToIdRadio->SetValue(true);
      view_dialogs_send(dialog.addToIdRadio, wxEVT_RADIOBUTTON, tvx::ui::wx::PasteDialog::addToIdId);
      dialog.addToValueSpin->SetValue(5);
      return static_cast<int>(wxID_OK);
    });
    send(cmd::EditPaste);
    EXPECT_EQ(answer.shown, 1);
  }
  // Two copies join the five activities, making seven. Adding 5 to the numbers of A1000 and A1010
  // gives A1005 and A1015.
  EXPECT_EQ(storepoint->activityCount(), before + 2);
  EXPECT_NE(activity("A1005"), nullptr);
  EXPECT_NE(activity("A1015"), nullptr);
  EXPECT_EQ(commandCount(), 1U);
  {
    ViewDialogAnswer<tvx::ui::wx::PasteDialog> answer(
        [](tvx::ui::wx::PasteDialog&) { return static_cast<int>(wxID_CANCEL); });
    send(cmd::EditPaste);
  }
  // The cancelled paste added no command, so the Undo below takes back the first paste.
  EXPECT_EQ(commandCount(), 1U);
  processor().Undo();
  EXPECT_EQ(storepoint->activityCount(), before);
}

TEST_F(ProjectViewDialogsTest, RenumberAppliesTheDialogsIds) {
  {
    ViewDialogAnswer<tvx::ui::wx::RenumberDialog> answer([](tvx::ui::wx::RenumberDialog& dialog) {
      EXPECT_EQ(dialog.baseIdText->GetValue(), "10");
      // Typed just before "&Renumber": the pending edit counts.
      dialog.baseIdText->SetValue("B100");
      return static_cast<int>(wxID_OK);
    });
    send(cmd::EditRenumberAllActivities);
  }
  // Five activities numbered from B100 in steps of 10 end at B140.
  for (const char* id : {"B100", "B110", "B120", "B130", "B140"}) {
    EXPECT_NE(activity(id), nullptr) << id;
  }
  EXPECT_EQ(commandCount(), 1U);
  processor().Undo();
  EXPECT_NE(activity("A1000"), nullptr);
}

TEST_F(ProjectViewDialogsTest, FindActivitysOkSelectsTheChosenActivity) {
  // Two activities are selected at first, so an untouched selection (size 2) can be told from one
  // replaced by the found activity (size 1).
  select({"A1000", "A1010"});
  {
    // OK without a chosen row keeps the dialog; Cancel then chooses nothing.
    ViewDialogAnswer<tvx::ui::wx::FindActDlg> answer([](tvx::ui::wx::FindActDlg& dialog) {
      view_dialogs_send(dialog.okButton, wxEVT_BUTTON, wxID_OK);
      EXPECT_EQ(dialog.chosenActivity(), nullptr);
      // ChangeValue sends no text event, so the search starts only with the Enter event that
      // follows.
      dialog.searchText->ChangeValue("1030");
      view_dialogs_send(dialog.searchText, wxEVT_TEXT_ENTER, tvx::ui::wx::FindActDlg::searchTextId);
      return static_cast<int>(wxID_CANCEL);
    });
    send(cmd::EditFindActivity);
  }
  // The search alone chooses nothing: without a press on OK after it, the old selection stays.
  EXPECT_EQ(view->context().activeSelection()->size(), 2U);
  {
    ViewDialogAnswer<tvx::ui::wx::FindActDlg> answer([](tvx::ui::wx::FindActDlg& dialog) {
      dialog.searchText->ChangeValue("1030");
      view_dialogs_send(dialog.searchText, wxEVT_TEXT_ENTER, tvx::ui::wx::FindActDlg::searchTextId);
      // Pressing OK records the found activity in the dialog. The hook still answers with Cancel,
      // yet A1030 must end up selected, so the choice has to come from what OK recorded and not
      // from the modal result.
      view_dialogs_send(dialog.okButton, wxEVT_BUTTON, wxID_OK);
      return static_cast<int>(wxID_CANCEL);
    });
    send(cmd::EditFindActivity);
    EXPECT_EQ(answer.shown, 1);
  }
  ASSERT_EQ(view->context().activeSelection()->size(), 1U);
  EXPECT_TRUE(view->context().activeSelection()->contains(activity("A1030")));
  // Finding an activity only changes the selection, so there is nothing to undo.
  EXPECT_EQ(commandCount(), 0U);
}

} // namespace
