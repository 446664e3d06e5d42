/*
 * Exercises the predecessor and successor panels of a project view on a small network of linked
 * activities. The fixture builds and links the project before opening it, shows both panels and
 * replaces their bell and settings writer with counters. A test focuses an activity, changes a
 * cell, presses a button or sends keys, lets pending events run, and then compares the storepoint,
 * the command list and the grid rows. Dialogs are answered by the expectation classes through
 * wxTEST_DIALOG, which fails when the expected dialog does not open. Text dumps of the storepoint
 * show whether undo restores the former state.
 */
#include "../project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/dialogs/pred_succ_panel.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/storepoint_dump.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/find_calendar.hpp"
#include "tvx/ui/wx/dialogs/multi_relate_dlg.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using tvx::app::PredSuccPanel;
using tvx::app::ProjectView;
using tvx::testing::days;
using tvx::testing::FS;
using tvx::testing::SS;

// A message box answered with a button after its words are checked.
class AnswerBox : public wxExpectModalBase<wxMessageDialog, AnswerBox> {
public:
  AnswerBox(std::string text, std::string caption, int answer)
      : text_(std::move(text)), caption_(std::move(caption)), answer_(answer) {}

protected:
  // EXPECT rather than ASSERT: the method returns an int, which ASSERT does not allow, and the box
  // still needs its answer when the words differ. The value returned becomes the result of
  // ShowModal.
  int OnInvoked(wxMessageDialog* box) const override {
    EXPECT_EQ(box->GetMessage().utf8_string(), text_);
    EXPECT_EQ(box->GetTitle().utf8_string(), caption_);
    return answer_;
  }

private:
  std::string text_;
  std::string caption_;
  int answer_;
};

// The date chooser of Lag To, answered with a day.
class PickLagDay : public wxExpectModalBase<tvx::ui::wx::FindCalendar, PickLagDay> {
public:
  explicit PickLagDay(wxDateTime day) : day_(day) {}

protected:
  int OnInvoked(tvx::ui::wx::FindCalendar* dialog) const override {
    EXPECT_EQ(dialog->GetTitle(), "Lag To...");
    // The dialog is not shown, so its OK button cannot be pressed. The button event is sent by
    // hand after the day is set, so that the dialog handles OK with that day before wxID_OK is
    // returned.
    dialog->datePicker->SetValue(day_);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(ok);
    return wxID_OK;
  }

private:
  wxDateTime day_;
};

// Ticks the candidates of the given texts in the real multiple relating
// dialog, then relates.
class TickCandidates : public wxExpectModalBase<tvx::ui::wx::MultiRelateDlg, TickCandidates> {
public:
  explicit TickCandidates(std::vector<std::string> texts) : texts_(std::move(texts)) {}

protected:
  int OnInvoked(tvx::ui::wx::MultiRelateDlg* dialog) const override {
    EXPECT_EQ(dialog->GetTitle(), "Add Successors");
    // Relies on the list control and candidates() having the same row order, as the index found in
    // one is ticked in the other. A text that matches no row ticks nothing and shows up later as a
    // missing relationship.
    for (std::size_t row = 0; row < dialog->candidates()->rowCount(); ++row) {
      if (std::find(texts_.begin(), texts_.end(), dialog->candidates()->text(row)) != texts_.end()) {
        dialog->candidateList->CheckItem(static_cast<long>(row), true);
      }
    }
    return wxID_OK;
  }

private:
  std::vector<std::string> texts_;
};

// Activities A1000 to A1060 on 5 days each from Monday 4 March 2024;
// A1000 -FS+2-> A1010, A1020 -SS-> A1010, A1010 -FS-> A1030 -FS-> A1040;
// A1050 is a hammock. Both panels shown.
class PredSuccPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    std::unique_ptr<tvx::Project> made = tvx::testing::make_project_view_project(7);
    // The links are made on the project before it is opened, so they are not in the command list
    // and no undo in a test reaches them.
    tvx::Storepoint* planned = made->layouts().front()->getStorepoint();
    for (tvx::Activity* activity : {planned->getActivityById("A1000"), planned->getActivityById("A1010")}) {
      activity->setCurrentDates(tvx::make_date_period(tvx::testing::day(0), tvx::testing::day(5)));
    }
    planned->getActivityById("A1050")->setType(tvx::ActivityType::Hammock);
    relate(*planned, "A1000", "A1010", FS, 2);
    relate(*planned, "A1020", "A1010", SS, 0);
    relate(*planned, "A1010", "A1030", FS, 0);
    relate(*planned, "A1030", "A1040", FS, 0);
    view = windows->open(std::move(made));
    ASSERT_NE(view, nullptr);
    storepoint = view->activeLayout()->getStorepoint();
    processor = view->GetDocument()->GetCommandProcessor();
    for (std::string_view pane : {tvx::app::predecessors_pane, tvx::app::successors_pane}) {
      if (!view->paneShown(pane)) {
        view->togglePane(pane);
      }
    }
    predecessors = view->predecessorPanel();
    successors = view->successorPanel();
    for (PredSuccPanel* panel : {predecessors, successors}) {
      // Counters replace the bell and the settings write, so tests can count both. The lambdas
      // hold this, so the panels must be gone before the fixture is; TearDown destroys the windows
      // in time.
      panel->setBell([this] { ++bells; });
      panel->setSettingsSaver([this] { ++settingsWrites; });
    }
    tvx::testing::yield_until_idle();
  }
  void TearDown() override {
    // TearDown also runs after an ASSERT has ended SetUp early, when view may still be null.
    // Clearing the modified flag keeps the closing document from asking whether to save.
    if (view != nullptr && view->GetDocument() != nullptr) {
      view->GetDocument()->Modify(false);
    }
    windows.reset();
  }
  // Looks both activities up in the storepoint it is given, so it works before the view is open
  // and the storepoint member is set. The lag is in days and may be zero.
  static void relate(tvx::Storepoint& in, const char* from, const char* to, tvx::RelationshipType type, int lag) {
    ASSERT_EQ(in.createRelationship(tvx::Relationship(in.getActivityById(from), in.getActivityById(to), type,
                                                      days(lag), false),
                                    true),
              4);
  }
  tvx::Activity* get(const char* id) { return storepoint->getActivityById(id); }
  // Adds the activity and makes it the focused one, whose links the panels list. A null id leaves
  // the selection empty. The yield at the end lets the rows settle before a test reads them.
  void select(const char* id) {
    tvx::ActivitySelection* selection = view->context().activeSelection();
    selection->clear();
    if (id != nullptr) {
      selection->add(get(id));
      selection->setFocused(get(id));
    }
    view->syncPanesToSelection();
    tvx::testing::yield_until_idle();
  }
  // A cell edited as the grid reports it.
  static void edit(PredSuccPanel* panel, int row, int column, const wxString& text) {
    // SetCellValue changes the cell without an event, so the change event is sent by hand to run
    // the panel's handler. This goes past the cell editor; the keyboard test below takes the path
    // through it.
    panel->grid()->SetCellValue(row, column, text);
    wxGridEvent event(panel->grid()->GetId(), wxEVT_GRID_CELL_CHANGED, panel->grid(), row, column);
    panel->grid()->GetEventHandler()->ProcessEvent(event);
    tvx::testing::yield_until_idle();
  }
  // The entry row is the last one. With no rows, as for two selected activities, this gives -1, so
  // a single activity must be selected first.
  static int newRow(PredSuccPanel* panel) { return panel->grid()->GetNumberRows() - 1; }
  static void click(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    tvx::testing::yield_until_idle();
  }
  std::size_t commandCount() const { return processor->GetCommands().GetCount(); }
  // Tests take one dump before a change and one after undo, which compares the whole dumped state
  // and not just the link that was touched.
  std::string dump() const { return tvx::testing::storepoint_dump(*view->project(), *storepoint); }

  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  ProjectView* view = nullptr;
  tvx::Storepoint* storepoint = nullptr;
  wxCommandProcessor* processor = nullptr;
  PredSuccPanel* predecessors = nullptr;
  PredSuccPanel* successors = nullptr;
  int bells = 0;
  int settingsWrites = 0;
};

TEST_F(PredSuccPanelTest, ThePanelsListTheFocusedActivitysRelationships) {
  select("A1010");
  wxGrid* grid = predecessors->grid();
  EXPECT_EQ(grid->GetId(), 10001);
  EXPECT_EQ(grid->GetNumberCols(), 10);
  EXPECT_EQ(grid->GetColLabelValue(0), "ID");
  EXPECT_EQ(grid->GetColLabelValue(9), "Path Float");
  // Two predecessors, A1000 and A1020, plus the entry row. The successor grid has A1030 plus its
  // own entry row, hence 2 further down.
  ASSERT_EQ(grid->GetNumberRows(), 3);
  EXPECT_EQ(grid->GetCellValue(0, 0), "A1000");
  EXPECT_EQ(grid->GetCellValue(0, 1), "Activity 1");
  EXPECT_EQ(grid->GetCellValue(0, 2), "2");
  EXPECT_EQ(grid->GetCellValue(0, 3), "Finish to Start");
  EXPECT_EQ(grid->GetCellValue(0, 5), "03/04/24");
  EXPECT_EQ(grid->GetCellValue(1, 0), "A1020");
  EXPECT_EQ(grid->GetCellValue(1, 3), "Start to Start");
  EXPECT_EQ(grid->GetCellValue(2, 1), "Enter ID to create new relationship");
  // The ID can be typed in the entry row but not in a row that stands for an existing link, while
  // that row's lag stays editable.
  EXPECT_FALSE(grid->IsReadOnly(2, 0));
  EXPECT_TRUE(grid->IsReadOnly(0, 0));
  EXPECT_FALSE(grid->IsReadOnly(0, 2));
  ASSERT_EQ(successors->grid()->GetNumberRows(), 2);
  EXPECT_EQ(successors->grid()->GetCellValue(0, 0), "A1030");
  EXPECT_EQ(predecessors->relateMultipleButton->GetId(), 10003);
  EXPECT_EQ(predecessors->goToButton->GetId(), 10008);
  EXPECT_EQ(predecessors->lagToButton->GetId(), 10002);
  EXPECT_EQ(predecessors->deleteButton->GetId(), 10004);
  EXPECT_TRUE(predecessors->IsEnabled());
  view->projectFrame()->Raise();
  tvx::testing::repaint_now(*view->projectFrame());
  tvx::testing::grab_window(*view->projectFrame(), "pred_succ_panels");
  // Two activities: both panels empty and disabled.
  view->context().activeSelection()->add(get("A1000"));
  view->syncPanesToSelection();
  // Zero, not one: the entry row goes too, since with two activities there is no single one to
  // link to.
  EXPECT_EQ(grid->GetNumberRows(), 0);
  EXPECT_FALSE(predecessors->IsEnabled());
  EXPECT_FALSE(successors->IsEnabled());
}

TEST_F(PredSuccPanelTest, AnIdTypedIntoTheNewRowIsOneUndoableCommand) {
  select("A1010");
  const std::string before = dump();
  const std::size_t commands = commandCount();
  edit(successors, newRow(successors), 0, "A1060");
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "New Relationship");
  EXPECT_TRUE(storepoint->hasRelationship(get("A1010"), get("A1060"), FS));
  ASSERT_EQ(successors->grid()->GetNumberRows(), 3);
  // The new link takes index 1, where the entry row was, and the entry row moves to index 2, so
  // newRow must be asked again before the next edit.
  EXPECT_EQ(successors->grid()->GetCellValue(1, 0), "A1060");
  // A pair related by finish to start gets start to start next.
  edit(successors, newRow(successors), 0, "A1060");
  EXPECT_TRUE(storepoint->hasRelationship(get("A1010"), get("A1060"), SS));
  ASSERT_TRUE(processor->Undo());
  ASSERT_TRUE(processor->Undo());
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dump(), before);
  EXPECT_EQ(successors->grid()->GetNumberRows(), 2);
}

TEST_F(PredSuccPanelTest, RefusedIdsShowTheirBoxAndChangeNothing) {
  select("A1010");
  const std::string before = dump();
  const std::size_t commands = commandCount();
  struct Case {
    const char* typed;
    const char* text;
    const char* caption;
  };
  const Case cases[] = {
      {"Z9", "There are no activities with that ID.", "Invalid Value"},
      {"A1010", "An activity can not relate to itself.", "Invalid Value"},
  };
  for (const Case& test : cases) {
    wxTEST_DIALOG(edit(predecessors, newRow(predecessors), 0, test.typed),
                  AnswerBox(test.text, test.caption, wxID_OK));
    // The refused text is wiped from the entry cell, so another ID can be typed there.
    EXPECT_EQ(predecessors->grid()->GetCellValue(newRow(predecessors), 0), "") << test.typed;
  }
  // A1040 follows A1010 through A1030: as its predecessor it closes a loop.
  wxTEST_DIALOG(edit(predecessors, newRow(predecessors), 0, "A1040"),
                AnswerBox("A relationship from A1040 to A1010 would cause a loop which would make scheduling "
                          "impossible.",
                          "Could not create relationship due to loop", wxID_OK));
  EXPECT_EQ(commandCount(), commands);
  EXPECT_EQ(dump(), before);
}

TEST_F(PredSuccPanelTest, QuickFilterLoopAddsTheLoopFilterAndNoRelationship) {
  select("A1010");
  const std::size_t commands = commandCount();
  tvx::Layout* layout = view->activeLayout();
  const std::size_t filters = layout->getQuickFilters().size();
  wxTEST_DIALOG(edit(predecessors, newRow(predecessors), 0, "A1040"),
                AnswerBox("A relationship from A1040 to A1010 would cause a loop which would make scheduling "
                          "impossible.",
                          "Could not create relationship due to loop", wxID_CANCEL));
  // Cancel is the answer that asks for the filter. The filter is added to the layout without a
  // command, so the count stays and undo does not cover it, yet the document is marked modified.
  EXPECT_EQ(commandCount(), commands);
  ASSERT_EQ(layout->getQuickFilters().size(), filters + 1);
  EXPECT_EQ(layout->getQuickFilters().back().filter->getName(), "Loop if A1040 -> A1010 were created");
  EXPECT_FALSE(storepoint->hasRelationship(get("A1040"), get("A1010"), FS));
  EXPECT_TRUE(view->GetDocument()->IsModified());
}

TEST_F(PredSuccPanelTest, AHammockPredecessorIsReversedOnYes) {
  select("A1010");
  const std::string text = "Activity A1050 is a Hammock and cannot be the predecessor in a relationship.  Would you "
                           "like to reverse the relationship?";
  wxTEST_DIALOG(edit(predecessors, newRow(predecessors), 0, "A1050"),
                AnswerBox(text, "Invalid Relationship", wxID_NO));
  // With No, the link is not made in the reversed direction either; with Yes, typing A1050 as
  // predecessor gives A1010 -> A1050 instead.
  EXPECT_FALSE(storepoint->hasRelationship(get("A1010"), get("A1050"), FS));
  wxTEST_DIALOG(edit(predecessors, newRow(predecessors), 0, "A1050"),
                AnswerBox(text, "Invalid Relationship", wxID_YES));
  EXPECT_TRUE(storepoint->hasRelationship(get("A1010"), get("A1050"), FS));
}

TEST_F(PredSuccPanelTest, ABadLagRingsTheBellAndAGoodOneKeepsTheStoredUnit) {
  select("A1010");
  const std::size_t commands = commandCount();
  // One past 365000, a fraction, and a leading blank. Each one rings once and the cell goes back
  // to the stored 2, so the next starts from the same state.
  for (const char* bad : {"365001", "1.5", " 1"}) {
    edit(predecessors, 0, 2, bad);
    EXPECT_EQ(predecessors->grid()->GetCellValue(0, 2), "2") << bad;
  }
  EXPECT_EQ(bells, 3);
  EXPECT_EQ(commandCount(), commands);
  edit(predecessors, 0, 2, "-365000");
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Change Relationship");
  const std::optional<tvx::Relationship> changed = storepoint->findRelationship(get("A1000"), get("A1010"), FS);
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(changed->lag(), days(-365000));
  // The rows follow once the command is done.
  EXPECT_EQ(predecessors->grid()->GetCellValue(0, 2), "-365000");
  // An emptied lag cell means zero and is stored as such; the cell then reads "0".
  edit(predecessors, 0, 2, "");
  EXPECT_EQ(storepoint->findRelationship(get("A1000"), get("A1010"), FS)->lag(), days(0));
  EXPECT_EQ(predecessors->grid()->GetCellValue(0, 2), "0");
}

TEST_F(PredSuccPanelTest, ATypeChangeIsOneCommandAndTheRowFollows) {
  select("A1010");
  // The cell takes the display text of the type. The old link must be gone as well as the new one
  // present, since a type change replaces the link rather than adding a second one between the
  // pair.
  edit(predecessors, 0, 3, "Finish to Finish");
  EXPECT_TRUE(storepoint->hasRelationship(get("A1000"), get("A1010"), tvx::testing::FF));
  EXPECT_FALSE(storepoint->hasRelationship(get("A1000"), get("A1010"), FS));
  EXPECT_EQ(predecessors->rows()[0].relationship.type(), tvx::testing::FF);
  ASSERT_TRUE(processor->Undo());
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(storepoint->hasRelationship(get("A1000"), get("A1010"), FS));
}

TEST_F(PredSuccPanelTest, DeleteGoToAndLagTo) {
  select("A1010");
  const std::string before = dump();
  // On the new row nothing happens.
  predecessors->grid()->SetGridCursor(newRow(predecessors), 0);
  const std::size_t commands = commandCount();
  // The buttons act on the row of the grid cursor; the entry row has no link behind it, so Delete
  // does nothing.
  click(predecessors->deleteButton);
  EXPECT_EQ(commandCount(), commands);
  predecessors->grid()->SetGridCursor(1, 0);
  click(predecessors->deleteButton);
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_FALSE(storepoint->hasRelationship(get("A1020"), get("A1010"), SS));
  ASSERT_TRUE(processor->Undo());
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dump(), before);

  // Lag to Friday 8 March: the successor starts then, four working days
  // after the predecessor's finish.
  predecessors->grid()->SetGridCursor(0, 0);
  wxTEST_DIALOG(click(predecessors->lagToButton), PickLagDay(wxDateTime(8, wxDateTime::Mar, 2024)));
  // Still one more than at the start: the undone delete is dropped from the command list when the
  // lag change is submitted, so the count does not reach commands + 2.
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_NE(storepoint->findRelationship(get("A1000"), get("A1010"), FS)->lag(), days(2));

  predecessors->grid()->SetGridCursor(0, 0);
  click(predecessors->goToButton);
  // Go To replaces the selection with the row's activity, and the panels follow it: A1000 is now
  // focused, so its successor A1010 heads the other grid.
  EXPECT_EQ(view->context().activeSelection()->focused(), get("A1000"));
  EXPECT_EQ(view->context().activeSelection()->size(), 1u);
  EXPECT_EQ(successors->grid()->GetCellValue(0, 0), "A1010");
}

TEST_F(PredSuccPanelTest, ADeleteWithoutItsLinkLogsAndDeletesNothing) {
  select("A1010");
  // The link goes behind the panel's back.
  storepoint->deleteRelationship(tvx::Relationship(get("A1020"), get("A1010"), SS, days(0), false));
  const std::size_t commands = commandCount();
  tvx::testing::LogCapture capture;
  // The grid was filled before the link was removed, so row 1 still shows A1020 and Delete acts on
  // a stale row. The panel must look the link up first, log the miss and submit nothing.
  predecessors->grid()->SetGridCursor(1, 0);
  click(predecessors->deleteButton);
  EXPECT_EQ(commandCount(), commands);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning,
                               "Could not look up Start to Start relationship between 'A1020' and 'A1010'"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Could not look up relationship"));
}

TEST_F(PredSuccPanelTest, ColumnWidthsAreWrittenOnceAResizeEnds) {
  select("A1010");
  wxGrid* grid = successors->grid();
  // Three resizes in a row, as while dragging. SetColSize sends no event, so each is reported by
  // hand, and none may write at once: the count is still 0 afterwards.
  for (const int width : {90, 100, 110}) {
    grid->SetColSize(1, width);
    wxGridSizeEvent event(grid->GetId(), wxEVT_GRID_COL_SIZE, grid, 1);
    grid->GetEventHandler()->ProcessEvent(event);
  }
  EXPECT_EQ(settingsWrites, 0);
  // Sleeping lets the delay run out, but a timer is handled in the event loop, so the yield is
  // needed for the write to happen.
  std::this_thread::sleep_for(std::chrono::milliseconds(PredSuccPanel::width_save_delay_milliseconds + 100));
  tvx::testing::yield_until_idle();
  EXPECT_EQ(settingsWrites, 1);
  // The last of the three widths is stored, converted to device independent pixels so that it
  // holds on displays of another scale.
  EXPECT_EQ(tvx::get_config<std::int64_t>("ui.successors.description_column_width"),
            static_cast<std::int64_t>(grid->ToDIP(110)));
  // A pending width is written when the view closes.
  grid->SetColSize(2, 40);
  wxGridSizeEvent event(grid->GetId(), wxEVT_GRID_COL_SIZE, grid, 2);
  grid->GetEventHandler()->ProcessEvent(event);
  successors->flushColumnWidths();
  EXPECT_EQ(settingsWrites, 2);
}

TEST_F(PredSuccPanelTest, AtTheirDefaultWidthsTheColumnsShowTheirWholeHeaders) {
  select("A1010");
  wxGrid* grid = predecessors->grid();
  for (int column = 0; column < grid->GetNumberCols(); ++column) {
    const int label = grid->GetTextExtent(grid->GetColLabelValue(column)).GetWidth();
    EXPECT_GT(grid->GetColSize(column), label) << grid->GetColLabelValue(column);
  }
  EXPECT_GT(grid->GetColSize(tvx::app::pred_succ_type_column), grid->GetTextExtent("Finish to Finish").GetWidth());
  // The stored defaults themselves are unchanged: only the shown width grows.
  EXPECT_FALSE(tvx::get_config<std::int64_t>("ui.predecessors.lag_column_width").has_value());
  const std::string shot = tvx::testing::grab_window(*predecessors, "pred_succ_panel_headers");
  EXPECT_FALSE(shot.empty());
}

// An actual date ends in "A", wider than the default date columns: the
// columns grow to show it whole instead of an ellipsis.
TEST_F(PredSuccPanelTest, ActualDatesShowWholeAtTheDefaultWidths) {
  get("A1000")->setActualDates(tvx::make_date_period(tvx::testing::day(0), tvx::testing::day(5)));
  select("A1010");
  wxGrid* grid = predecessors->grid();
  ASSERT_EQ(grid->GetCellValue(0, 0), "A1000");
  for (const int column : {tvx::app::pred_succ_start_column, tvx::app::pred_succ_finish_column}) {
    const wxString date = grid->GetCellValue(0, column);
    EXPECT_TRUE(date.EndsWith("A")) << date;
    EXPECT_GT(grid->GetColSize(column), grid->GetTextExtent(date).GetWidth() + grid->FromDIP(4)) << date;
  }
  EXPECT_FALSE(tvx::get_config<std::int64_t>("ui.predecessors.start_column_width").has_value())
      << "the stored width is not touched";
  EXPECT_FALSE(tvx::testing::grab_window(*predecessors, "pred_succ_panel_actual_dates").empty());
}

TEST_F(PredSuccPanelTest, AWidthThePlannerSetIsKept) {
  tvx::push_config("ui.successors.total_float_column_width", std::int64_t{40}, tvx::ConfigLevel::Runtime);
  // Widths are read when a panel is built, so a new one is made after the setting changes. Its
  // parent owns it and Destroy removes it again, which leaves the view's own panels in place.
  auto* panel = new PredSuccPanel(&view->context(), false, successors->GetParent(), wxDefaultPosition, wxDefaultSize);
  EXPECT_EQ(panel->grid()->GetColSize(7), panel->grid()->FromDIP(40));
  panel->Destroy();
  // The setting lives outside the fixture and would reach later tests, so the 40 is overridden
  // before leaving.
  tvx::push_config("ui.successors.total_float_column_width", std::int64_t{65}, tvx::ConfigLevel::Runtime);
}

TEST_F(PredSuccPanelTest, RelateMultipleIsOneCommandFromTheCheckedActivities) {
  select("A1010");
  const std::string before = dump();
  // A copy of the view's dialogs with one entry replaced; the others stay as they were. The lambda
  // refers to locals of this test, so it may be called only while the test runs.
  tvx::app::ProjectViewDialogs dialogs = view->context().dialogs();
  // Starts as true, so that false after the click shows that the lambda was called, and from the
  // predecessor side.
  bool addSuccessors = true;
  dialogs.multiRelate = [&](wxWindow*, tvx::Project&, tvx::Layout&, const tvx::Activity& activity, bool successors,
                            tvx::RelationshipType wanted) -> std::optional<tvx::ui::wx::MultiRelateChoice> {
    EXPECT_EQ(&activity, get("A1010"));
    EXPECT_EQ(wanted, FS);
    addSuccessors = successors;
    // A1040 would close a loop and the hammock A1050 cannot precede: both
    // are left out.
    return tvx::ui::wx::MultiRelateChoice{FS, {get("A1020")->getUuid(), get("A1060")->getUuid(),
                                               get("A1040")->getUuid(), get("A1050")->getUuid()}};
  };
  view->context().setDialogs(dialogs);
  const std::size_t commands = commandCount();
  click(predecessors->relateMultipleButton);
  EXPECT_FALSE(addSuccessors);
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "New Relationships");
  EXPECT_TRUE(storepoint->hasRelationship(get("A1020"), get("A1010"), FS));
  EXPECT_TRUE(storepoint->hasRelationship(get("A1060"), get("A1010"), FS));
  EXPECT_FALSE(storepoint->hasRelationship(get("A1040"), get("A1010"), FS));
  // A1000 and A1020 from the start, two new links and the entry row make 5. A1020 has two rows,
  // since it is now linked both start to start and finish to start.
  EXPECT_EQ(predecessors->grid()->GetNumberRows(), 5);
  ASSERT_TRUE(processor->Undo());
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dump(), before);
}

TEST_F(PredSuccPanelTest, TheRealMultipleRelatingDialogAddsSuccessorsInOneCommand) {
  select("A1010");
  const std::size_t commands = commandCount();
  // No dialog is replaced here, so the click opens the real one. The hammock A1050 is allowed: it
  // cannot precede, but it can follow.
  wxTEST_DIALOG(click(successors->relateMultipleButton),
                TickCandidates({"A1050 - Activity 6", "A1060 - Activity 7"}));
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_TRUE(storepoint->hasRelationship(get("A1010"), get("A1050"), FS));
  EXPECT_TRUE(storepoint->hasRelationship(get("A1010"), get("A1060"), FS));
  EXPECT_EQ(successors->grid()->GetNumberRows(), 4);
}

TEST_F(PredSuccPanelTest, AnImpliedRowIsFollowedButNeitherDeletedNorLagged) {
  // A1030 ran from day 0 to the end of day 3: A1010 -> A1040 is implied.
  for (const char* id : {"A1010", "A1030", "A1040"}) {
    get(id)->setEarlyDates(tvx::make_date_period(tvx::testing::day(10), tvx::testing::day(12)));
  }
  get("A1030")->setActualDates(tvx::make_date_period(tvx::testing::day(0), tvx::testing::day(4)));
  // A1030 has finished although its predecessor A1010 has not, so A1040 still has to wait for
  // A1010. Marking with day 4 records this as the one implied link counted below.
  storepoint->markRetainedLogic(tvx::testing::day(4));
  ASSERT_EQ(storepoint->retainedLogicCount(), 1u);
  select("A1040");
  wxGrid* grid = predecessors->grid();
  ASSERT_EQ(grid->GetNumberRows(), 3);
  EXPECT_EQ(grid->GetCellValue(0, 0), "A1030");
  EXPECT_EQ(grid->GetCellTextColour(0, 0), wxColour(128, 128, 128));
  // The implied row comes after the link it passes through, with its ID indented by two blanks.
  // Code that reads an ID from this cell must allow for them.
  EXPECT_EQ(grid->GetCellValue(1, 0), "  A1010");
  EXPECT_EQ(grid->GetCellTextColour(1, 0), wxColour(168, 57, 255));
  EXPECT_TRUE(grid->IsReadOnly(1, 2));
  EXPECT_TRUE(grid->IsReadOnly(1, 3));
  view->projectFrame()->Raise();
  tvx::testing::repaint_now(*view->projectFrame());
  tvx::testing::grab_window(*predecessors, "pred_succ_panel_implied_row");
  const std::size_t commands = commandCount();
  grid->SetGridCursor(1, 0);
  click(predecessors->deleteButton);
  click(predecessors->lagToButton);
  EXPECT_EQ(commandCount(), commands);
  // A double click on its ID goes to the implied predecessor.
  wxGridEvent twice(grid->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, grid, 1, 0);
  grid->GetEventHandler()->ProcessEvent(twice);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(view->context().activeSelection()->focused(), get("A1010"));
}

TEST_F(PredSuccPanelTest, AnIdTypedOnTheKeyboardIsOneCommand) {
  select("A1010");
  const std::string before = dump();
  const std::size_t commands = commandCount();
  wxUIActionSimulator keys;
  view->projectFrame()->Raise();
  tvx::testing::yield_until_idle();
  wxGrid* grid = successors->grid();
  grid->SetGridCursor(newRow(successors), 0);
  // Simulated keys go to whatever window has the system focus, so the frame is raised first and
  // the grid's inner window, which takes the keys, is focused. The yields let both take effect
  // before typing.
  grid->GetGridWindow()->SetFocus();
  tvx::testing::yield_until_idle();
  tvx::testing::yield_until_idle();
  keys.Text("A1060");
  tvx::testing::yield_until_idle();
  // Typing opens the cell editor and the text goes into it; Return then commits it, which raises
  // the change event that edit() sends by hand.
  EXPECT_TRUE(grid->IsCellEditControlShown());
  keys.Char(WXK_RETURN);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_TRUE(storepoint->hasRelationship(get("A1010"), get("A1060"), FS));
  ASSERT_TRUE(processor->Undo());
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dump(), before);
}

// The view's shortcuts work in the grid: the frame's accelerators are
// found without a copy on the panel.
TEST_F(PredSuccPanelTest, TheViewsShortcutsWorkInTheGrid) {
  select("A1010");
  view->projectFrame()->Raise();
  tvx::testing::yield_until_idle();
  predecessors->grid()->GetGridWindow()->SetFocus();
  tvx::testing::yield_until_idle();
  // Capturing starts before the key is pressed, as the log line is the sign that the accelerator
  // reached the schedule command.
  tvx::testing::LogCapture capture;
  wxUIActionSimulator keys;
  keys.Char(WXK_F9);
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Entering Schedule > Schedule Now"));
}

TEST_F(PredSuccPanelTest, TheDeleteKeyDeletesAndFunctionKeysReachTheMainFrame) {
  select("A1010");
  const std::size_t commands = commandCount();
  wxGrid* grid = predecessors->grid();
  grid->SetGridCursor(0, 0);
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_DELETE;
  key.SetEventObject(grid);
  grid->GetEventHandler()->ProcessEvent(key);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(commandCount(), commands + 1);
  EXPECT_FALSE(storepoint->hasRelationship(get("A1000"), get("A1010"), FS));

  std::vector<int> forwarded;
  windows->main()->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
    forwarded.push_back(event.GetKeyCode());
    event.Skip();
  });
  // The letter between the two function keys must not be forwarded, as plain characters are input
  // for the grid; the list below holds F5 and F12 in the order sent.
  for (const int code : {static_cast<int>(WXK_F5), static_cast<int>('A'), static_cast<int>(WXK_F12)}) {
    wxKeyEvent hook(wxEVT_CHAR_HOOK);
    hook.m_keyCode = code;
    hook.SetEventObject(grid);
    predecessors->GetEventHandler()->ProcessEvent(hook);
  }
  EXPECT_EQ(forwarded, (std::vector<int>{WXK_F5, WXK_F12}));
}

} // namespace
