/*
 * Drives the dialog that relates one activity to several others: which candidates and relationship
 * types it offers, what keeps a check, and what it hands back after Relate or Cancel. The fixture
 * builds a small storepoint, opens the dialog without a modal loop and sends events straight to
 * its controls, so the handlers have run when a helper returns. Modal windows, such as the refusal
 * message and the dialog run by its opener, are answered through wxTEST_DIALOG. The helpers share
 * one dialog pointer, so a test has to call open before using them.
 */
#include "tvx/ui/wx/dialogs/multi_relate_dlg.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/srchctrl.h>
#include <wx/testing.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

using tvx::testing::days;
using tvx::testing::FS;
using tvx::testing::SS;

// The "Relate" refusal, checked for its words.
class ExpectNoSuccessorChosen : public wxExpectModalBase<wxMessageDialog, ExpectNoSuccessorChosen> {
protected:
  // Runs in place of the modal loop; the returned id is what ShowModal gives the dialog code.
  int OnInvoked(wxMessageDialog* dialog) const override {
    EXPECT_EQ(dialog->GetMessage(), "Please choose at least one successor");
    EXPECT_EQ(dialog->GetTitle(), "No successor chosen");
    return wxID_OK;
  }
};

// Tasks A1, A2, A10 ("Footings"), XA100 ("Müller yard"), a finish
// milestone FM and a hammock H; A1 -FS-> A2.
class MultiRelateDlgTest : public ::testing::Test {
protected:
  // The ids go in out of order, A10 before A2, so a list that merely kept insertion order would
  // fail the test of natural order.
  MultiRelateDlgTest() : layout(generate_uuid(), "Layout") {
    storepoint = project.createStorepoint("Planned", true);
    layout.setStorepoint(storepoint);
    add("A10", ActivityType::Task, "Footings");
    add("XA100", ActivityType::Task, "Müller yard");
    add("A2", ActivityType::Task, "");
    add("A1", ActivityType::Task, "Site");
    add("FM", ActivityType::FinishMilestone, "");
    add("H", ActivityType::Hammock, "");
    // Both ends are looked up by id, so this has to follow the add calls. The link takes A2 out of
    // A1's finish-to-start candidates and leaves it in for the other types.
    storepoint->createRelationship(Relationship(get("A1"), get("A2"), FS, days(0), false), true);
  }
  // Destroy on a dialog defers the deletion. Yielding here lets it happen while the project and
  // layout, which the dialog was given by address, are still alive.
  ~MultiRelateDlgTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  void add(const std::string& id, ActivityType type, const std::string& description) {
    Activity activity(id, storepoint);
    activity.setType(type);
    activity.setDescription(description);
    storepoint->createActivity(std::move(activity));
  }
  Activity* get(const std::string& id) { return storepoint->getActivityById(id); }
  // Overwrites the pointer, and the destructor destroys just the last dialog. A test that opens a
  // second one must destroy the first itself.
  MultiRelateDlg* open(const char* id, bool addSuccessors, RelationshipType wanted) {
    dialog = new MultiRelateDlg(&project, &layout, get(id), addSuccessors, wanted, nullptr);
    return dialog;
  }
  wxString rowText(unsigned row) const { return dialog->candidateList->GetItemText(static_cast<long>(row)); }
  // The row's check box ticked, as a click does.
  void check(unsigned row) { dialog->candidateList->CheckItem(static_cast<long>(row), true); }
  // ChangeValue sends no text event, unlike SetValue, so the handler sees exactly the one event
  // sent here. The list is not refilled yet; tests call populateList for that.
  void typeSearch(const wxString& text) {
    dialog->search->ChangeValue(text);
    wxCommandEvent event(wxEVT_TEXT, MultiRelateDlg::searchId);
    event.SetEventObject(dialog->search);
    dialog->search->GetEventHandler()->ProcessEvent(event);
  }
  // SetSelection sends no event, so the radio box event is built by hand after the selection is in
  // place.
  void chooseItem(int item) {
    dialog->relateChoice->SetSelection(item);
    wxCommandEvent event(wxEVT_RADIOBOX, MultiRelateDlg::relateChoiceId);
    event.SetInt(item);
    event.SetEventObject(dialog->relateChoice);
    dialog->relateChoice->GetEventHandler()->ProcessEvent(event);
  }
  // The event is processed synchronously, so a message box raised by the handler opens inside this
  // call, where wxTEST_DIALOG can answer it.
  void clickRelate() {
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(dialog->FindWindow(wxID_OK));
    dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(event);
  }
  // Also compares the control with its model, so a test that counts rows notices when the two
  // drift apart.
  unsigned rowCount() const {
    EXPECT_EQ(dialog->candidateList->GetItemCount(), static_cast<int>(dialog->candidates()->rowCount()));
    return static_cast<unsigned>(dialog->candidates()->rowCount());
  }

  // Declared before the layout and so destroyed after it: the layout points at a storepoint that
  // this project created.
  Project project;
  GanttLayout layout;
  Storepoint* storepoint = nullptr;
  MultiRelateDlg* dialog = nullptr;
};

// Natural order compares the numbers inside the ids: A2 comes before A10 because 2 is less than
// 10, where plain text order would put A10 first.
TEST_F(MultiRelateDlgTest, ItOpensWithTheWantedTypeAndTheCandidatesInNaturalOrder) {
  open("A1", true, SS);
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetName(), "dialog");
  EXPECT_EQ(dialog->GetTitle(), "Add Successors");
  EXPECT_EQ(dialog->relateChoice->GetName(), "radioBox");
  EXPECT_EQ(dialog->search->GetName(), "searchCtrl");
  EXPECT_EQ(dialog->candidateList->GetName(), "listBox");
  EXPECT_EQ(dialog->relateChoice->GetSelection(), 2);
  EXPECT_EQ(dialog->relationshipType(), SS);
  // A2 is offered: A1 relates to it by finish-to-start only. The finish
  // milestone has no start to relate to.
  ASSERT_EQ(rowCount(), 4u);
  EXPECT_EQ(rowText(0), "A2");
  // The description follows the id after a dash; A2 and H have none and show the bare id.
  EXPECT_EQ(rowText(1), "A10 - Footings");
  EXPECT_EQ(rowText(2), "H");
  EXPECT_EQ(rowText(3), wxString::FromUTF8("XA100 - Müller yard"));
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(wxWindow::FindFocus(), dialog->search);
  // A click on the second row's check box ticks it.
  wxRect row;
  ASSERT_TRUE(dialog->candidateList->GetItemRect(1, row));
  wxUIActionSimulator mouse;
  // Item rectangles are in client coordinates and the simulator wants screen ones. The point lies
  // 9 DIPs in from the row's left edge, at half its height, to land on the check box.
  mouse.MouseMove(dialog->candidateList->ClientToScreen(wxPoint(row.x + dialog->FromDIP(9), row.y + row.height / 2)));
  tvx::testing::yield_until_idle();
  mouse.MouseClick();
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(dialog->candidates()->isChecked(1));
  EXPECT_EQ(dialog->checkedActivities(), std::vector<const Activity*>{get("A10")});
  tvx::testing::grab_window(*dialog, "multi_relate_dlg_successors");
}

// Items 0 and 1 relate from the finish, items 2 and 3 from the start. A finish milestone keeps the
// first two, so the wanted SS falls back to item 0. A hammock as the opening activity gets no item
// and no candidate.
TEST_F(MultiRelateDlgTest, AFinishMilestoneAndAHammockLimitTheItems) {
  open("FM", true, SS);
  EXPECT_TRUE(dialog->relateChoice->IsItemEnabled(0));
  EXPECT_TRUE(dialog->relateChoice->IsItemEnabled(1));
  EXPECT_FALSE(dialog->relateChoice->IsItemEnabled(2));
  EXPECT_FALSE(dialog->relateChoice->IsItemEnabled(3));
  EXPECT_EQ(dialog->relateChoice->GetSelection(), 0);
  dialog->Destroy();
  open("H", true, FS);
  EXPECT_EQ(rowCount(), 0u);
  for (unsigned item = 0; item < 4; ++item) {
    EXPECT_FALSE(dialog->relateChoice->IsItemEnabled(item)) << item;
  }
  dialog->Destroy();
  open("A2", false, FS);
  EXPECT_EQ(dialog->GetTitle(), "Add Predecessors");
  // H was offered as a successor of A1 in the opening test, but it may not be listed as a
  // predecessor.
  for (unsigned row = 0; row < rowCount(); ++row) {
    EXPECT_NE(rowText(row), "H");
  }
}

// A check belongs to the activity and not to its row. With FS the rows are A10, H and XA100; the
// search matches XA100 by description in another letter case, and A10 stays listed because it is
// checked, which makes two rows.
TEST_F(MultiRelateDlgTest, ACheckSurvivesTheSearchAndATypeThatKeepsIt) {
  open("A1", true, FS);
  ASSERT_EQ(rowText(0), "A10 - Footings");
  check(0);
  typeSearch(wxString::FromUTF8("MÜLLER"));
  // The search waits for a pause in the typing.
  EXPECT_EQ(rowCount(), 3u);
  // Refills the list at once, without waiting for the pause.
  dialog->populateList();
  ASSERT_EQ(rowCount(), 2u);
  EXPECT_EQ(rowText(0), "A10 - Footings");
  EXPECT_TRUE(dialog->candidateList->IsItemChecked(0));
  EXPECT_FALSE(dialog->candidateList->IsItemChecked(1));
  // Finish to finish keeps A10 a candidate and offers A2 again.
  chooseItem(1);
  EXPECT_EQ(dialog->relationshipType(), tvx::testing::FF);
  typeSearch("");
  dialog->populateList();
  // A2 now takes row 0, so a check remembered by row number would have moved from A10 to A2.
  EXPECT_EQ(rowText(0), "A2");
  ASSERT_EQ(dialog->checkedActivities().size(), 1u);
  EXPECT_EQ(dialog->checkedActivities()[0], get("A10"));
}

TEST_F(MultiRelateDlgTest, RelateWithNothingCheckedRefusesAndStaysOpen) {
  open("A1", true, FS);
  dialog->Show();
  tvx::testing::yield_until_idle();
  wxTEST_DIALOG(clickRelate(), ExpectNoSuccessorChosen());
  EXPECT_TRUE(dialog->IsShown());
  ASSERT_EQ(rowText(1), "H");
  check(1);
  clickRelate();
  // The accepted dialog is hidden but not deleted, so its choice can still be read.
  EXPECT_FALSE(dialog->IsShown());
  const MultiRelateChoice choice = dialog->choice();
  EXPECT_EQ(choice.type, FS);
  ASSERT_EQ(choice.activities.size(), 1u);
  EXPECT_EQ(choice.activities[0], get("H")->getUuid());
}

// Checks the first listed activity and relates.
class RelateTheFirstCandidate : public wxExpectModalBase<MultiRelateDlg, RelateTheFirstCandidate> {
protected:
  // Ticks through the model, because the opener creates the dialog and the fixture's helpers have
  // no pointer to it.
  int OnInvoked(MultiRelateDlg* dialog) const override {
    dialog->candidates()->setChecked(0, true);
    return wxID_OK;
  }
};

class CancelMultiRelate : public wxExpectModalBase<MultiRelateDlg, CancelMultiRelate> {
protected:
  int OnInvoked(MultiRelateDlg*) const override { return wxID_CANCEL; }
};

TEST_F(MultiRelateDlgTest, TheOpenerGetsTheChoiceAfterRelateAndNothingAfterCancel) {
  std::optional<MultiRelateChoice> choice;
  // Row 0 among A2's predecessors is A1: their existing link is finish-to-start and does not stand
  // in the way of SS.
  wxTEST_DIALOG(choice = run_multi_relate_dialog(nullptr, project, layout, *get("A2"), false, SS),
                RelateTheFirstCandidate());
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->type, SS);
  ASSERT_EQ(choice->activities.size(), 1u);
  EXPECT_EQ(choice->activities[0], get("A1")->getUuid());
  // Assigns over the filled choice from the first run, so an empty optional can only come from the
  // cancelled dialog.
  wxTEST_DIALOG(choice = run_multi_relate_dialog(nullptr, project, layout, *get("A2"), false, SS),
                CancelMultiRelate());
  EXPECT_FALSE(choice.has_value());
}

TEST_F(MultiRelateDlgTest, EscapeCancelsRelateIsTheDefaultAndTheButtonsHaveMnemonics) {
  open("A1", true, FS);
  // Escape is pressed with A10 checked, so the last expectation shows that a pending check leaves
  // no relationship behind.
  check(0);
  EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));
  EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "&Relate");
  EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "&Cancel");
  // Tab order: the type, the search, the list, then the buttons.
  wxWindowList& children = dialog->GetChildren();
  std::vector<wxWindow*> order;
  for (wxWindow* child : children) {
    // The radio box is let in by identity, which records its place even where the box itself does
    // not take the focus.
    if (child->CanAcceptFocus() || child == dialog->relateChoice) {
      order.push_back(child);
    }
  }
  // (GTK places Cancel before the affirmative button.)
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(order[0], dialog->relateChoice);
  EXPECT_EQ(order[1], dialog->search);
  EXPECT_EQ(order[2], dialog->candidateList);
  // Taken as a pair and searched in either order; the size assertion above keeps the iterators in
  // range.
  const std::vector<wxWindow*> buttons(order.begin() + 3, order.begin() + 5);
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), dialog->FindWindow(wxID_OK)), buttons.end());
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), dialog->FindWindow(wxID_CANCEL)), buttons.end());
  EXPECT_TRUE(tvx::testing::escape_closes(*dialog));
  EXPECT_FALSE(storepoint->hasRelationship(get("A1"), get("A10"), FS));
}

} // namespace
} // namespace tvx::ui::wx
