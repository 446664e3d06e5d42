/*
 * Drives the in-place cell editor of a Gantt chart with synthetic wx events and checks what it
 * leaves in the storepoint, the selection, the command history and the activity pane. The fixture
 * opens a project window, fixes three columns (ID, Description, duration) and puts the focus on
 * one cell. A test then types a character at the chart, which opens the editor, and sends Enter,
 * Tab or Escape to finish. Since applying an edit moves the focus, tests call focus again before
 * editing another cell of their choice.
 */
#include "project_view_windows.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/inline_column_editor.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/edit_activity.hpp"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/textctrl.h>

#include <fmt/format.h>

namespace {

using tvx::ActivityDataTarget;
using tvx::app::GanttWindow;
using tvx::app::InlineColumnEditor;
using tvx::testing::plain;

// A Gantt window over a project of five activities, the cell of A102's
// Description focused, the editor's beep counted.
class InlineColumnEditorTest : public ::testing::Test {
protected:
  // The order matters: the layout must have its three columns before focus runs, because focus
  // looks the column up by index in that layout. The idle yield and repaint come first so the
  // chart has handled its new size and columns when the tests start sending keys.
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    tvx::app::set_inline_column_editor_beep([this] { ++beeps; });
    view = windows->open(tvx::testing::make_described_gantt_project(
        {"Activity 0", "Activity 1", "Activity 2", "Activity 3", "Activity 4"}));
    ASSERT_NE(view, nullptr);
    document = view->GetDocument();
    frame = view->GetFrame();
    window = dynamic_cast<GanttWindow*>(view->activeLayoutViewWindow());
    ASSERT_NE(window, nullptr);
    layout = &window->ganttLayout();
    storepoint = layout->getStorepoint();
    tvx::GanttColumns columns;
    columns.setColumns({{plain(ActivityDataTarget::Id), "ID", 60},
                        {plain(ActivityDataTarget::Description), "Description", 200},
                        {plain(ActivityDataTarget::OriginalDuration), "Dur", 60}});
    layout->setColumns(columns);
    frame->SetClientSize(wxSize(1000, 600));
    tvx::testing::yield_until_idle();
    tvx::testing::repaint_now(*window);
    editor = window->cellEditor();
    focus("A102", 1);
  }
  // GoogleTest runs this even when an assertion in SetUp failed, hence the null check on the
  // document. The beep callback captures this fixture, so it is replaced before the fixture goes
  // away. Clearing the modified flag keeps wxDocument from asking whether to save when the windows
  // close.
  void TearDown() override {
    tvx::app::set_inline_column_editor_beep({});
    if (document != nullptr) {
      document->Modify(false);
    }
    windows.reset();
  }

  // Looks the activity up afresh on each call, so after an edit of the ID column the old ID gives
  // null and the new one finds the activity.
  tvx::Activity* activity(const char* id) { return storepoint->findActivityById(id); }
  // Leaves the given activity as the sole selected one. Tests that want several selected add the
  // others afterwards, and the focus stays on this one. The column is an index into the layout: 0
  // is ID, 1 Description, 2 the duration.
  void focus(const char* id, std::size_t column) {
    window->selection().clear();
    window->selection().add(activity(id));
    window->selection().setFocused(activity(id));
    window->selection().setFocusedColumn(layout->columns().columns()[column].data);
  }
  // Sends the character to the chart, not to the editor, even when the editor is already open.
  // Opening the editor and passing on early keys are both reached this way.
  void type(wxChar c) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = c;
    event.m_uniChar = c;
    window->ProcessWindowEvent(event);
  }
  // Unlike type, this goes straight to the editor, as a key would once the editor has the keyboard
  // focus.
  void press(int key, bool shift = false) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.m_shiftDown = shift;
    editor->ProcessWindowEvent(event);
  }
  // Opens the editor on the focused cell and puts the text in it.
  void edit(const wxString& text) {
    // The x is a throwaway that opens the editor; ChangeValue then replaces it without sending a
    // text event. A failed assertion here returns from this helper but does not stop the calling
    // test.
    type('x');
    ASSERT_TRUE(editor->IsShown());
    editor->ChangeValue(text);
  }
  // Counts the commands held in the history, so an edit that was refused or cancelled shows up as
  // an unchanged count.
  std::size_t commandCount() const { return document->GetCommandProcessor()->GetCommands().GetCount(); }
  wxString lastCommandName() const { return document->GetCommandProcessor()->GetCurrentCommand()->GetName(); }

  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  wxDocument* document = nullptr;
  tvx::app::ProjectView* view = nullptr;
  wxWindow* frame = nullptr;
  tvx::Storepoint* storepoint = nullptr;
  tvx::GanttLayout* layout = nullptr;
  GanttWindow* window = nullptr;
  InlineColumnEditor* editor = nullptr;
  int beeps = 0;
};

// Keys typed fast reach the chart before the editor has the focus: they
// still edit in the order typed, the Tab moving on to the next cell.
TEST_F(InlineColumnEditorTest, KeysThatReachTheChartWhileTheEditorOpensGoToTheEditorInOrder) {
  focus("A102", 0);
  // Key-down events for the chart itself, where press would send them to the editor. Backspace and
  // Tab must be forwarded just like the characters.
  const auto chart_key = [&](int key) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    window->ProcessWindowEvent(event);
  };
  // The 2 opens the editor, then 0 and x are appended to give 20x; the Backspace below takes the x
  // off again, leaving 20.
  for (const wxChar c : wxString("20x")) {
    type(c);
  }
  chart_key(WXK_BACK);
  ASSERT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->GetValue(), "20");
  chart_key(WXK_TAB);
  // Tab has applied the text, so A102 is now found as 20. The conditional turns a failed rename
  // into a failed comparison instead of a null dereference.
  EXPECT_EQ(activity("20") != nullptr ? activity("20")->getId() : std::string(), "20");
  for (const wxChar c : wxString("Dig site")) {
    type(c);
  }
  ASSERT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->GetValue(), "Dig site");
  EXPECT_EQ(window->selection().focusedColumn(), layout->columns().columns()[1].data);
  // Drops the second text, so no edit is open when the windows are destroyed.
  editor->cancelEdit();
}

TEST_F(InlineColumnEditorTest, ATypedLetterOpensTheEditorWithTheCaretAfterIt) {
  type('a');
  ASSERT_TRUE(editor->IsShown());
  // The typed letter replaces the cell's text: the editor holds a, not Activity 2 with an a added.
  EXPECT_EQ(editor->GetValue(), "a");
  EXPECT_EQ(editor->GetInsertionPoint(), 1);
  EXPECT_EQ(editor->editedSelection().size(), 1U);
  tvx::testing::yield_until_idle();
  tvx::testing::grab_window(*frame, "inline_column_editor_open");
  // Escape applies nothing.
  press(WXK_ESCAPE);
  EXPECT_FALSE(editor->IsShown());
  EXPECT_FALSE(editor->editing());
  EXPECT_EQ(activity("A102")->getDescription(), "Activity 2");
  EXPECT_EQ(commandCount(), 0U);
}

TEST_F(InlineColumnEditorTest, EnterAppliesAndMovesToTheNextRow) {
  edit("Pour slab");
  press(WXK_RETURN);
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(activity("A102")->getDescription(), "Pour slab");
  // Applying the text is a single command, and moving to A103 adds none, so one Undo below is
  // enough to bring the old description back.
  EXPECT_EQ(commandCount(), 1U);
  EXPECT_EQ(window->selection().focused(), activity("A103"));
  EXPECT_EQ(beeps, 0);
  // Undo restores the text.
  document->GetCommandProcessor()->Undo();
  EXPECT_EQ(activity("A102")->getDescription(), "Activity 2");
}

// After Enter the activity editor pane shows the selection the chart moved
// to, with its values; text that is refused leaves the pane as it was, and
// a later sync reaches the pane again.
TEST_F(InlineColumnEditorTest, AfterEnterTheActivityEditorShowsTheNewFocus) {
  tvx::ui::wx::EditActivity* pane = view->activityEditor();
  ASSERT_NE(pane, nullptr);
  // One edit per row, run in sequence on the same project. A null in shown means the ID of the
  // focused activity is not known beforehand; the pane is then compared with whatever is focused.
  struct Case {
    const char* id;
    std::size_t column;
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"A102", 1, "Pour slab", "A103"},
      {"A103", 2, "7", "A104"},
      {"A102", 2, "soon", "A102"},
      // Past the last row Enter appends an activity, which the pane shows.
      {"A104", 1, "Strip forms", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    focus(c.id, c.column);
    // Setting the selection directly does not count as a chart action here, so the pane is synced
    // by hand and checked to start from the row's own activity.
    view->syncPanesToSelection();
    ASSERT_EQ(pane->shownActivity(), activity(c.id)->getUuid());
    edit(c.text);
    press(WXK_RETURN);
    // After the refused text soon the editor is still open and has to be closed before the next
    // row moves the focus. For the applied rows it has already closed.
    editor->cancelEdit();
    const tvx::Activity* focused = window->selection().focused();
    ASSERT_NE(focused, nullptr);
    if (c.shown != nullptr) {
      EXPECT_EQ(focused, activity(c.shown));
    }
    EXPECT_EQ(pane->shownActivity(), focused->getUuid());
    EXPECT_EQ(pane->idText->GetValue().utf8_string(), focused->getId());
    EXPECT_EQ(pane->descriptionText->GetValue().utf8_string(), focused->getDescription());
  }
  EXPECT_EQ(activity("A102")->getDescription(), "Pour slab");
  EXPECT_EQ(activity("A103")->getOriginalDuration().count, 7);
  // The one beep comes from soon in the duration column; the other three rows apply silently.
  EXPECT_EQ(beeps, 1);
}

// A duration cannot be read from soon, so neither Enter nor Tab may close the editor, move the
// focus or add a command. Each attempt gives one beep: 1 after Enter, 2 after Tab.
TEST_F(InlineColumnEditorTest, UnusableTextBeepsOnceAndStays) {
  focus("A102", 2);
  edit("soon");
  press(WXK_RETURN);
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->GetValue(), "soon");
  EXPECT_EQ(window->selection().focused(), activity("A102"));
  press(WXK_TAB);
  EXPECT_EQ(beeps, 2);
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(commandCount(), 0U);
  // Focus going elsewhere drops the text.
  wxFocusEvent lost(wxEVT_KILL_FOCUS, editor->GetId());
  editor->ProcessWindowEvent(lost);
  EXPECT_FALSE(editor->IsShown());
  EXPECT_FALSE(editor->editing());
  EXPECT_EQ(commandCount(), 0U);
}

TEST_F(InlineColumnEditorTest, TabAppliesAndStopsAtTheLastColumn) {
  focus("A102", 2);
  edit("4");
  // The cell's alignment: durations to the right, texts to the left.
  EXPECT_NE(editor->GetWindowStyleFlag() & wxTE_RIGHT, 0);
  // Column 2 is the last one, so Tab applies the 4 but the focus remains there instead of wrapping
  // round to the next row.
  press(WXK_TAB);
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(commandCount(), 1U);
  EXPECT_EQ(*window->selection().focusedColumn(), layout->columns().columns()[2].data);
  focus("A102", 0);
  edit("B102");
  // Shift+Tab goes backwards; from column 0 there is nowhere to go, so the new ID is applied and
  // the column stays.
  press(WXK_TAB, true);
  EXPECT_EQ(activity("B102"), storepoint->findActivityById("B102"));
  ASSERT_NE(activity("B102"), nullptr);
  EXPECT_EQ(*window->selection().focusedColumn(), layout->columns().columns()[0].data);
  // The activity has to be addressed as B102 from here on, since A102 no longer exists.
  focus("B102", 1);
  edit("Middle");
  // wxTE_LEFT is zero and cannot be tested for, so left alignment is checked as the absence of the
  // other two flags.
  EXPECT_EQ(editor->GetWindowStyleFlag() & (wxTE_RIGHT | wxTE_CENTER), 0);
  press(WXK_TAB);
  EXPECT_EQ(*window->selection().focusedColumn(), layout->columns().columns()[2].data);
}

// A click on the empty space below the rows, in the ID column, then an ID,
// Tab, a description, Tab, a duration, Tab: one new activity with the three.
TEST_F(InlineColumnEditorTest, ANewRowTypedCellByCellMakesOneActivity) {
  window->selection().clear();
  const std::size_t before = storepoint->activityCount();
  const std::vector<tvx::Column>& columns = layout->columns().columns();
  tvx::app::DeferredUIActions click;
  // Stands in for the click: the action names the ID column, and the chart answers by creating the
  // activity and focusing that cell of it.
  click.actions.emplace_back(tvx::render::CreateActivity{columns[0].data});
  window->processDeferredUIActions(std::move(click));
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*window);
  ASSERT_EQ(storepoint->activityCount(), before + 1);
  tvx::Activity* created = window->selection().focused();
  ASSERT_NE(created, nullptr);
  ASSERT_TRUE(window->selection().focusedColumn());
  EXPECT_EQ(*window->selection().focusedColumn(), columns[0].data);

  struct Step {
    const char* typed;
    std::size_t nextColumn;
  };
  // Each step gives the text and the column focused after Tab: 0 to 1, 1 to 2, and 2 stays at 2
  // because it is the last.
  const Step steps[] = {{"N1", 1}, {"Design", 2}, {"5", 2}};
  for (const Step& step : steps) {
    edit(wxString::FromUTF8(step.typed));
    // Compared by uuid, since the first step changes the ID; the edits must keep hitting the same
    // activity rather than append another.
    EXPECT_EQ(editor->editedActivity(), created->getUuid()) << step.typed;
    press(WXK_TAB);
    EXPECT_FALSE(editor->IsShown()) << step.typed;
    EXPECT_EQ(*window->selection().focusedColumn(), columns[step.nextColumn].data) << step.typed;
    EXPECT_EQ(window->selection().focused(), created) << step.typed;
    tvx::testing::yield_until_idle();
    tvx::testing::repaint_now(*window);
  }
  tvx::testing::grab_window(*frame, "inline_column_editor_new_row");
  EXPECT_EQ(storepoint->activityCount(), before + 1);
  EXPECT_EQ(created->getId(), "N1");
  EXPECT_EQ(created->getDescription(), "Design");
  EXPECT_EQ(created->getOriginalDuration().count, 5);
  EXPECT_EQ(beeps, 0);
}

TEST_F(InlineColumnEditorTest, SeveralSelectedChangeTogetherExceptTheirIds) {
  // A102 is already selected and focused by SetUp, so this makes three selected, with the editor
  // opening on A102.
  for (const char* id : {"A100", "A101"}) {
    window->selection().add(activity(id));
  }
  edit("Formwork");
  press(WXK_RETURN);
  EXPECT_EQ(commandCount(), 1U);
  EXPECT_EQ(lastCommandName(), "3 Changed Activities");
  for (const char* id : {"A100", "A101", "A102"}) {
    EXPECT_EQ(activity(id)->getDescription(), "Formwork") << id;
  }
  // Enter moved the selection on, so the three are selected again. This time the ID is edited, and
  // only the focused A102 takes C1; giving it to all three would make duplicates.
  focus("A102", 0);
  for (const char* id : {"A100", "A101"}) {
    window->selection().add(activity(id));
  }
  edit("C1");
  press(WXK_RETURN);
  // Enter moves on from the last row, which appends an activity.
  EXPECT_EQ(commandCount(), 3U);
  EXPECT_NE(storepoint->findActivityById("C1"), nullptr);
  EXPECT_NE(activity("A100"), nullptr);
  EXPECT_NE(activity("A101"), nullptr);
  EXPECT_EQ(activity("A102"), nullptr);
}

TEST_F(InlineColumnEditorTest, AVanishedActivityIsLoggedAndNothingChanges) {
  window->selection().add(activity("A101"));
  edit("Gone");
  // The selection holds pointers to activities, so it is emptied before A102 is deleted. The open
  // editor still remembers what it was editing, which is the state under test.
  window->selection().clear();
  // Deletes directly in the storepoint, bypassing the command processor, so the count of 0 below
  // speaks for apply alone.
  ASSERT_TRUE(storepoint->deleteActivity("A102"));
  tvx::testing::LogCapture log;
  EXPECT_FALSE(editor->apply());
  EXPECT_TRUE(log.contains(tvx::LogLevel::error,
                           "Attempting to apply inline column editor changes to an activity that no longer exists"));
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(commandCount(), 0U);
  // A101 was part of the edited selection and still exists, yet it is not changed either: losing
  // the focused activity abandons the whole edit.
  EXPECT_EQ(activity("A101")->getDescription(), "Activity 1");
}

// The check depends on the column's tag alone: Predecessors is accepted though the layout here
// does not show it. Code assignments, user defined fields and blank columns are refused, and
// typing on such a column leaves the editor closed.
TEST_F(InlineColumnEditorTest, OnlyColumnsWithAWritePathOpenTheEditor) {
  EXPECT_TRUE(tvx::app::inline_column_editor_accepts(plain(ActivityDataTarget::Description)));
  EXPECT_TRUE(tvx::app::inline_column_editor_accepts(plain(ActivityDataTarget::Predecessors)));
  EXPECT_FALSE(tvx::app::inline_column_editor_accepts(tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::CodeAssignmentTag{}}}));
  EXPECT_FALSE(tvx::app::inline_column_editor_accepts(
      tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::UserDefinedFieldTag{}}}));
  EXPECT_FALSE(tvx::app::inline_column_editor_accepts(tvx::ColumnDataTag{tvx::Blank{}}));
  window->selection().setFocusedColumn(tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::CodeAssignmentTag{}}});
  type('a');
  EXPECT_FALSE(editor->IsShown());
}

} // namespace
