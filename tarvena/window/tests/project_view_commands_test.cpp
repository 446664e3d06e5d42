/*
 * Runs activity, relationship, statistics, export and printout commands against a real project
 * view and checks the storepoint, the command processor and the document's modified mark
 * afterwards. The fixture opens a three-activity project for each test, and a test reaches a
 * command either by calling the app function directly or by sending a menu id to the view's frame.
 * Selection and selected relationships live in the view's context, so a test sets them before it
 * issues the command that reads them. The relationship source and the document dialogs are set
 * through free functions rather than on the view, so a test that installs one replaces it again
 * before it ends.
 */
#include "project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/document_dialogs.hpp"
#include "tvx/app/menu_commands/chart_printout.hpp"
#include "tvx/app/menu_commands/insert_commands.hpp"
#include "tvx/app/project_exports.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/view/edit_relationships_source.hpp"
#include "tvx/app/view/printout_title.hpp"
#include "tvx/app/view/relationship_lag_to.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/print.h>

#include <filesystem>

namespace {

using tvx::app::ProjectView;

// A project view over A1000, A1010 and A1020 (ID step 10).
class ProjectViewCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    view = windows->open(tvx::testing::make_project_view_project(3));
    ASSERT_NE(view, nullptr);
    storepoint = view->activeLayoutViewWindow()->layout()->getStorepoint();
    ASSERT_NE(storepoint, nullptr);
  }
  void TearDown() override {
    // wxDocument asks about saving when a modified document is closed, so the mark is cleared
    // before the windows go. Otherwise the teardown could stop at a prompt.
    view->GetDocument()->Modify(false);
    windows.reset();
  }
  // Makes one activity both the whole selection and the focused one. The id must name an activity
  // of the storepoint, since the lookup result is passed on as it is.
  void focus(const char* id) {
    tvx::ActivitySelection* selection = view->context().activeSelection();
    selection->clear();
    selection->add(storepoint->findActivityById(id));
    selection->setFocused(storepoint->findActivityById(id));
  }
  // Undo only moves the processor's current position back, so an undone command still counts in
  // GetCommands() until a new one is submitted.
  wxCommandProcessor* commands() const { return view->GetDocument()->GetCommandProcessor(); }

  // Owns the windows. The two pointers below are plain observers that no test deletes, and they
  // are not to be used once TearDown has reset this.
  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  ProjectView* view = nullptr;
  tvx::Storepoint* storepoint = nullptr;
};

TEST_F(ProjectViewCommandsTest, ARelatedActivityFollowsTheFocusedOne) {
  focus("A1020");
  // The flag asks for a link from the focused activity. The highest id is A1020 and the step is
  // 10, so the new activity is expected as A1030.
  tvx::app::create_related_activity(view->context(), true, tvx::DateTime(), tvx::BaseSpan{1, tvx::BaseUnit::Days});
  const tvx::Activity* created = storepoint->findActivityById("A1030");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(view->context().activeSelection()->focused(), created);
  const std::vector<tvx::Relationship> links = storepoint->findActivityById("A1020")->getSuccessors();
  ASSERT_EQ(links.size(), 1U);
  EXPECT_EQ(links[0].successor(), created);
  EXPECT_EQ(links[0].type(), tvx::RelationshipType::FinishToStart);
  // The activity and its link are one command, so the single Undo below is enough to remove A1030.
  EXPECT_EQ(commands()->GetCommands().GetCount(), 1U);
  commands()->Undo();
  EXPECT_EQ(storepoint->findActivityById("A1030"), nullptr);
  commands()->Redo();
  // The activity is looked up by id again instead of through the earlier pointer, so the test does
  // not rely on Redo bringing back the same object.
  EXPECT_NE(storepoint->findActivityById("A1030"), nullptr);
}

// The Edit menu's Undo and Redo and a schedule run, as the user gives them:
// the modified mark goes where the document is back at its saved point and
// stays while a change no undo takes back is in it.
TEST_F(ProjectViewCommandsTest, TheModifiedMarkFollowsUndoToTheSavedPoint) {
  wxDocument* document = view->GetDocument();
  ASSERT_FALSE(document->IsModified());
  // Creating an activity moves the focus to the new one, so A1020 is focused again on each call.
  const auto add_activity = [&] {
    focus("A1020");
    tvx::app::create_related_activity(view->context(), true, tvx::DateTime(),
                                      tvx::BaseSpan{1, tvx::BaseUnit::Days});
  };
  add_activity();
  EXPECT_TRUE(document->IsModified());
  // Undo and Redo go through the frame's menu handling here, not straight to the command
  // processor, because that is the path under test for the mark.
  tvx::testing::send_project_command(view->GetFrame(), wxID_UNDO);
  EXPECT_EQ(storepoint->findActivityById("A1030"), nullptr);
  EXPECT_FALSE(document->IsModified()) << "back as opened";
  tvx::testing::send_project_command(view->GetFrame(), wxID_REDO);
  EXPECT_TRUE(document->IsModified());

  // Saving ends with the mark cleared: that position is the saved point.
  document->Modify(false);
  // The save was made with one command done, position 1. Undo goes to position 0, which differs
  // from the saved state, and Redo returns to 1.
  tvx::testing::send_project_command(view->GetFrame(), wxID_UNDO);
  EXPECT_TRUE(document->IsModified()) << "undone past the save";
  tvx::testing::send_project_command(view->GetFrame(), wxID_REDO);
  EXPECT_FALSE(document->IsModified()) << "redone back to the save";

  // This activity is the second command. The schedule run adds none, so the Undo after it takes
  // back this activity and not the schedule.
  add_activity();
  tvx::testing::send_project_command(view->GetFrame(), cmd::ScheduleNow);
  tvx::testing::send_project_command(view->GetFrame(), wxID_UNDO);
  // The current command is again the first one, the same position as at the save. Position alone
  // would therefore clear the mark, and only the schedule's changes keep it set.
  EXPECT_EQ(commands()->GetCurrentCommand(), commands()->GetCommands().GetFirst()->GetData());
  EXPECT_TRUE(document->IsModified()) << "the schedule run is not undone";
}

TEST_F(ProjectViewCommandsTest, AnUnrelatedActivityHasNoLinkAndStartsAtTheDataDate) {
  focus("A1020");
  tvx::app::create_related_activity(view->context(), false, tvx::DateTime(), tvx::BaseSpan{1, tvx::BaseUnit::Days});
  // The new activity is found through the focus, as no id is assumed. The id check below rules out
  // that the focus simply stayed on A1020.
  const tvx::Activity* created = view->context().activeSelection()->focused();
  ASSERT_NE(created, nullptr);
  EXPECT_NE(created->getId(), "A1020");
  EXPECT_TRUE(storepoint->findActivityById("A1020")->getSuccessors().empty());
  const tvx::Calendar* calendar = storepoint->getDefaultCalendar();
  ASSERT_NE(calendar, nullptr);
  // The data date goes through the calendar with a zero span, so the start is compared with the
  // date as the calendar places it and not with the raw value.
  EXPECT_EQ(created->currentStart(),
            calendar->addWorkingTime(storepoint->getDataDate(), tvx::BaseSpan{0, view->project()->baseUnit()}));
}

TEST_F(ProjectViewCommandsTest, DeleteAndLagToWorkOnTheSelectedRelationships) {
  tvx::Activity* predecessor = storepoint->findActivityById("A1000");
  tvx::Activity* successor = storepoint->findActivityById("A1010");
  // January 1, 2024 is a Monday. The predecessor gets January 1 to 2 and the successor January 2
  // to 3, so they touch without a gap.
  const tvx::DateTime monday(boost::gregorian::date(2024, 1, 1));
  predecessor->setCurrentDates(tvx::make_date_period(monday, monday + boost::gregorian::days(1)));
  successor->setCurrentDates(tvx::make_date_period(monday + boost::gregorian::days(1), monday + boost::gregorian::days(2)));
  const tvx::Relationship link(predecessor, successor);
  // The next working day after the predecessor: no lag; earlier: a negative one.
  EXPECT_EQ(tvx::app::lag_to_initial_date(link), monday + boost::gregorian::days(1));
  EXPECT_EQ(tvx::app::lag_to_lag(link, monday + boost::gregorian::days(1), *storepoint).count, 0);
  // Thursday, January 4 must give a positive lag and Friday, December 29 a negative one. Only the
  // sign is checked, so the test does not depend on how many units the calendar counts between.
  EXPECT_GT(tvx::app::lag_to_lag(link, monday + boost::gregorian::days(3), *storepoint).count, 0);
  EXPECT_LT(tvx::app::lag_to_lag(link, monday - boost::gregorian::days(3), *storepoint).count, 0);
  const tvx::Relationship finishes(predecessor, successor, tvx::RelationshipType::FinishToFinish,
                                   tvx::BaseSpan{0, tvx::BaseUnit::Days}, false);
  EXPECT_EQ(tvx::app::lag_to_initial_date(finishes), monday + boost::gregorian::days(1));
  // For finish-to-finish, Monday itself already means no lag, because the predecessor finishes
  // with that day. The finish-to-start link above reaches zero on Tuesday.
  EXPECT_EQ(tvx::app::lag_to_lag(finishes, monday, *storepoint).count, 0);

  // The link is stored directly and not as a command, so the count of 1 further down is the
  // deletion alone.
  ASSERT_GE(storepoint->createRelationship(link, true), 0);
  // Stands in for the user picking the link in the view; the delete command takes its
  // relationships from this state.
  view->context().state().selected_relationships = {link};
  tvx::testing::send_project_command(view->GetFrame(), cmd::DeleteRelationship);
  EXPECT_TRUE(predecessor->getSuccessors().empty());
  EXPECT_EQ(commands()->GetCommands().GetCount(), 1U);
  commands()->Undo();
  EXPECT_EQ(predecessor->getSuccessors().size(), 1U);
}

TEST_F(ProjectViewCommandsTest, EditRelationshipsSubmitsTheDialogsEdits) {
  tvx::Activity* predecessor = storepoint->findActivityById("A1000");
  tvx::Activity* successor = storepoint->findActivityById("A1010");
  const tvx::Relationship link(predecessor, successor);
  ASSERT_GE(storepoint->createRelationship(link, true), 0);
  view->context().state().selected_relationships = {link};
  // Without a dialog nothing changes.
  tvx::testing::send_project_command(view->GetFrame(), cmd::EditRelationships);
  EXPECT_EQ(commands()->GetCommands().GetCount(), 0U);
  int asked = 0;
  // Replaces the dialog with a function that answers at once. The edit is a pair of the
  // relationship as it was selected and its changed copy, here with the lag going from 0 to 2
  // days.
  tvx::app::set_edit_relationships_source(
      [&](wxWindow*, tvx::Project&, tvx::Layout&, const std::vector<tvx::Relationship>& selected)
          -> std::optional<tvx::app::EditRelationshipsAnswer> {
        ++asked;
        tvx::Relationship longer = selected.front();
        longer.setLag(tvx::BaseSpan{2, tvx::BaseUnit::Days});
        return tvx::app::EditRelationshipsAnswer{{{selected.front(), longer}}, {}};
      });
  tvx::testing::send_project_command(view->GetFrame(), cmd::EditRelationships);
  // The installed function refers to the local counter, so it must be gone before this test
  // returns.
  tvx::app::set_edit_relationships_source({});
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(predecessor->getSuccessors().size(), 1U);
  EXPECT_EQ(predecessor->getSuccessors().front().lag().count, 2);
  commands()->Undo();
  EXPECT_EQ(predecessor->getSuccessors().front().lag().count, 0);
}

// Each frame's overlay is one text box where the window's size puts it now.
TEST_F(ProjectViewCommandsTest, TheFrameStatisticsOverlayHoldsTheFramesBoxAlone) {
  tvx::app::LayoutViewWindow* window = view->activeLayoutViewWindow();
  ASSERT_NE(window, nullptr);
  tvx::testing::send_project_command(view->GetFrame(), cmd::DevToggleFpsDisplay);
  // Collects the top edge of each text box in the overlay's root list and skips draw commands of
  // other kinds. The size of the result is thus the number of boxes.
  const auto boxes = [window] {
    std::vector<double> tops;
    for (const tvx::render::DrawCommand& command : window->statisticsPack().rootList()) {
      if (const auto* box = std::get_if<tvx::render::DrawTextBox>(&command)) {
        tops.push_back(box->box.y);
      }
    }
    return tops;
  };
  // Several frames are drawn because a box left over from an earlier frame would only show up as a
  // second entry after more than one repaint.
  for (int frame = 0; frame < 3; ++frame) {
    tvx::testing::repaint_now(*window);
  }
  const std::vector<double> before = boxes();
  ASSERT_EQ(before.size(), 1u);
  const wxSize size = window->GetSize();
  // With y growing downwards, a window 40 pixels shorter must give the box a smaller top value.
  window->SetSize(wxSize(size.x, size.y - 40));
  tvx::testing::repaint_now(*window);
  const std::vector<double> after = boxes();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_LT(after.front(), before.front()) << "the box follows the window's bottom";
  tvx::testing::send_project_command(view->GetFrame(), cmd::DevToggleFpsDisplay);
}

TEST_F(ProjectViewCommandsTest, DeveloperCommandsAndPrintouts) {
  EXPECT_FALSE(view->context().state().frame_statistics_shown);
  tvx::testing::send_project_command(view->GetFrame(), cmd::DevToggleFpsDisplay);
  EXPECT_TRUE(view->context().state().frame_statistics_shown);

  tvx::testing::TemporaryFolder folder;
  tvx::app::DocumentDialogs dialogs = tvx::app::unattended_document_dialogs();
  std::vector<std::string> offered;
  // Records the name the export suggests and answers with a path that has no extension. The file
  // is then expected as plant.gv, so the export has to add the ending itself.
  dialogs.exports.chooseFile = [&](const tvx::app::ExportFileRequest& request) -> std::optional<std::filesystem::path> {
    offered.push_back(request.fileName);
    return folder / "plant";
  };
  tvx::app::set_document_dialogs(dialogs);
  tvx::testing::send_project_command(view->GetFrame(), cmd::DevExportDot);
  // The file chooser refers to locals of this test, so it is replaced before they go out of scope.
  tvx::app::set_document_dialogs(tvx::app::unattended_document_dialogs());
  EXPECT_TRUE(std::filesystem::exists(folder / "plant.gv"));
  EXPECT_EQ(offered, std::vector<std::string>{"Plant.gv"});

  wxPrintDialogData data;
  // The function returns a plain pointer that the caller must delete, hence the unique_ptr.
  std::unique_ptr<wxPrintout> printout(tvx::app::create_chart_printout(view->context(), &data));
  ASSERT_NE(printout, nullptr);
  EXPECT_EQ(printout->GetTitle().utf8_string(),
            tvx::app::printout_title(view->GetDocument()->GetTitle().utf8_string(), "",
                                     view->activeLayoutViewWindow()->layout()->getName()));
  // The document title comes first, the path is used only when the title is empty, and the program
  // name only when both are. The layout name follows in each case.
  EXPECT_EQ(tvx::app::printout_title("New Project 1", "", "Gantt 1"), "New Project 1 - Gantt 1");
  EXPECT_EQ(tvx::app::printout_title("", "/p/plan.tqd", "Gantt"), "/p/plan.tqd - Gantt");
  EXPECT_EQ(tvx::app::printout_title("", "", "Gantt"), "Tarvena Project - Gantt");
}

} // namespace
