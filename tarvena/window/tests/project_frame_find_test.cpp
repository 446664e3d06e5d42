/*
 * Runs find, replace and the quick filter of a project frame over six activities. The find and
 * replace tests call the frame's handlers with events built by hand; the quick filter test sends
 * its events to the entry field. Results are read from the focused row, the descriptions, the
 * command stack and the number of shown rows. The handlers work on state that showFindReplace sets
 * up, so the fixture calls it last, once the window is laid out and painted. Notices are a global
 * hook pointing into the fixture, and teardown clears them before the windows go.
 */
#include "project_view_windows.hpp"

#include "tvx/ui/wx/dialogs/edit_activity.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/textctrl.h>

#include <fmt/format.h>

namespace {

using tvx::app::GanttWindow;

// A project frame over six activities whose descriptions the tests search,
// with the notices recorded.
class ProjectFrameFindTest : public ::testing::Test {
protected:
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    tvx::app::FindNotices notices;
    // Recorded instead of shown, so a search that reaches the end does not wait for anyone.
    notices.finished = [this](wxWindow*) { ++finished; };
    notices.expressionError = [this](wxWindow*, const wxString& title, const wxString& message) {
      errors.push_back(title.utf8_string() + ": " + message.utf8_string());
    };
    tvx::app::set_find_notices(notices);
    // The activities get the ids A100 to A105 in this order. Ignoring case, pump is found in A100,
    // A102 and A105. The escaped bytes are a capital U umlaut in UTF-8, for the search in A104.
    view = windows->open(tvx::testing::make_described_gantt_project(
        {"Pump house", "Valve pit", "PUMP test", "Cable", "Herr M\xc3\x9cLLER", "pump drain"}));
    ASSERT_NE(view, nullptr);
    document = view->GetDocument();
    frame = dynamic_cast<tvx::app::ProjectFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    window = dynamic_cast<GanttWindow*>(view->activeLayoutViewWindow());
    ASSERT_NE(window, nullptr);
    layout = &window->ganttLayout();
    storepoint = layout->getStorepoint();
    frame->SetClientSize(wxSize(1000, 600));
    // Sizing and painting come before the search, because the tests step through the rows as the
    // chart shows them.
    tvx::testing::yield_until_idle();
    tvx::testing::repaint_now(*window);
    frame->showFindReplace();
  }
  void TearDown() override {
    tvx::app::set_find_notices({});
    // TearDown also runs when an assertion ended SetUp early, and then there may be no document.
    // Clearing the mark lets the windows close without a question about saving.
    if (document != nullptr) {
      document->Modify(false);
    }
    windows.reset();
  }

  wxFindDialogEvent findEvent(wxEventType type, const wxString& find, const wxString& replace = wxString(),
                              int flags = 0) {
    // Falls back to wxID_ANY and a null source when the dialog is closed, which the test of a
    // search without a dialog needs.
    wxFindDialogEvent event(type, frame->findDialog() != nullptr ? frame->findDialog()->GetId() : wxID_ANY);
    event.SetFindString(find);
    event.SetReplaceString(replace);
    event.SetFlags(flags);
    event.SetEventObject(frame->findDialog());
    return event;
  }
  // A hit is the focused activity; an empty text means that none has the focus.
  std::string found() const {
    const tvx::Activity* focused = window->selection().focused();
    return focused != nullptr ? focused->getId() : std::string();
  }
  void findNext(const wxString& text, int flags = 0) {
    wxFindDialogEvent event = findEvent(wxEVT_FIND_NEXT, text, wxString(), flags);
    frame->onFindNextClick(event);
  }
  // Commands stay in the processor's list after an undo, so this counts what was submitted, not
  // what is in effect.
  std::size_t commandCount() const { return document->GetCommandProcessor()->GetCommands().GetCount(); }
  // The id must exist, as the lookup's result is used without a check.
  std::string description(const char* id) const { return storepoint->findActivityById(id)->getDescription(); }

  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  wxDocument* document = nullptr;
  tvx::app::ProjectView* view = nullptr;
  tvx::app::ProjectFrame* frame = nullptr;
  tvx::Storepoint* storepoint = nullptr;
  tvx::GanttLayout* layout = nullptr;
  GanttWindow* window = nullptr;
  int finished = 0;
  std::vector<std::string> errors;
};

TEST_F(ProjectFrameFindTest, FindStepsThroughTheRowsAndStartsOverAfterTheEnd) {
  findNext("pump");
  EXPECT_EQ(found(), "A100");
  findNext("pump");
  EXPECT_EQ(found(), "A102");
  findNext("pump");
  EXPECT_EQ(found(), "A105");
  EXPECT_EQ(finished, 0);
  // The fourth search passes the last of three hits and only gives the notice; the fifth begins
  // again at A100.
  findNext("pump");
  EXPECT_EQ(finished, 1);
  findNext("pump");
  EXPECT_EQ(found(), "A100");
  // Match case, and a changed text starting over at the first row.
  findNext("PUMP", wxFR_MATCHCASE);
  EXPECT_EQ(found(), "A102");
  // The lower case umlaut has to match the capital one, so ignoring case goes beyond ASCII.
  findNext(wxString::FromUTF8("m\u00fcller"));
  EXPECT_EQ(found(), "A104");
  wxTextCtrl* field = view->activityEditor() != nullptr ? view->activityEditor()->descriptionControl() : nullptr;
  if (field != nullptr) {
    long from = 0;
    long to = 0;
    field->GetSelection(&from, &to);
    // Counted in characters: five for the first word and its space, then six for the name, giving
    // 5 to 11. In UTF-8 bytes the end would be 12.
    EXPECT_EQ(from, 5);
    EXPECT_EQ(to, 11);
  }
}

TEST_F(ProjectFrameFindTest, ReplaceFindsReplacesAndMovesOn) {
  // In the replacement, $& stands for the text that was matched, with its own case: Pump becomes
  // PumpPump. No find came first, so this one call finds A100, replaces there and moves on to
  // A102.
  wxFindDialogEvent replace = findEvent(wxEVT_FIND_REPLACE, "pump", "$&$&");
  frame->onReplaceClick(replace);
  EXPECT_EQ(description("A100"), "PumpPump house");
  EXPECT_EQ(found(), "A102");
  EXPECT_EQ(commandCount(), 1U);
  // A replacement by the same text submits nothing and still moves on.
  wxFindDialogEvent same = findEvent(wxEVT_FIND_REPLACE, "pump", "$&");
  frame->onReplaceClick(same);
  EXPECT_EQ(commandCount(), 1U);
  EXPECT_EQ(found(), "A105");
}

TEST_F(ProjectFrameFindTest, ReplaceAllLeavesOneCommandPerActivity) {
  wxFindDialogEvent all = findEvent(wxEVT_FIND_REPLACE_ALL, "pump", "valve");
  frame->onReplaceAllClick(all);
  // One for each of A100, A102 and A105, so each can be undone by itself.
  EXPECT_EQ(commandCount(), 3U);
  EXPECT_EQ(description("A100"), "valve house");
  EXPECT_EQ(description("A102"), "valve test");
  EXPECT_EQ(description("A105"), "valve drain");
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(document->IsModified());
  // Takes back only the last replacement, the one in A105.
  document->GetCommandProcessor()->Undo();
  EXPECT_EQ(description("A105"), "pump drain");
}

TEST_F(ProjectFrameFindTest, ReplaceAllWithoutAMatchChangesNothing) {
  document->Modify(false);
  wxFindDialogEvent all = findEvent(wxEVT_FIND_REPLACE_ALL, "gravel", "sand");
  frame->onReplaceAllClick(all);
  EXPECT_EQ(commandCount(), 0U);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(finished, 1);
}

TEST_F(ProjectFrameFindTest, ReplaceAllStopsWhenTheMatchCannotMove) {
  // Gives replace all a current match to start from, which the filter then removes from the chart.
  findNext("pump");
  ASSERT_EQ(found(), "A100");
  // The match's row goes from the chart: a replace there cannot move on.
  auto hide = std::make_unique<tvx::Filter>("Hide", tvx::generate_uuid());
  // Kept because the project takes ownership in the next line, while the layout still needs the
  // address.
  tvx::Filter* filter = hide.get();
  ASSERT_TRUE(view->project()->addFilter(std::move(hide)));
  layout->addActiveFilter(filter, tvx::FilterAction{tvx::FilterVisibility{tvx::FilterSetOperator::Difference}});
  // The rows must be rebuilt with the filter before the replace, or the match would still be in
  // the chart.
  window->refreshState();
  tvx::testing::repaint_now(*window);
  wxFindDialogEvent all = findEvent(wxEVT_FIND_REPLACE_ALL, "pump", "valve");
  tvx::testing::LogCapture log;
  frame->onReplaceAllClick(all);
  // The warning tells this stop from an ordinary end. A replace all that kept waiting for the
  // match to move would not finish.
  EXPECT_TRUE(log.contains(tvx::LogLevel::warning, "Replace all stopped: the current match did not move"));
  EXPECT_EQ(commandCount(), 0U);
}

TEST_F(ProjectFrameFindTest, ClosingTheDialogKeepsItsTextsForTheNext) {
  // The texts are kept in the frame's own data, which outlives the dialog; the dialog opened
  // further down points to the same data.
  frame->findData().SetFindString("pump");
  frame->findData().SetReplaceString("valve");
  wxFindDialogEvent close = findEvent(wxEVT_FIND_CLOSE, "pump");
  frame->onFindClose(close);
  EXPECT_FALSE(frame->findState());
  tvx::testing::LogCapture log;
  // Without find state the handler logs an error and returns, so a late event from a closed dialog
  // does no harm.
  findNext("pump");
  EXPECT_TRUE(log.contains(tvx::LogLevel::error, "find state is empty"));
  frame->showFindReplace();
  ASSERT_NE(frame->findDialog(), nullptr);
  EXPECT_EQ(frame->findDialog()->GetData()->GetFindString(), "pump");
  EXPECT_EQ(frame->findDialog()->GetData()->GetReplaceString(), "valve");
}

TEST_F(ProjectFrameFindTest, TheQuickFilterShowsOnlyMatchingRows) {
  wxTextCtrl* entry = frame->quickFilterEntry();
  ASSERT_NE(entry, nullptr);
  frame->SetClientSize(wxSize(1500, 500));
  if (frame->findDialog() != nullptr) {
    frame->findDialog()->Hide();
  }
  EXPECT_EQ(entry->GetId(), cmd::QuickFilterFocus);
  EXPECT_TRUE(entry->IsShown());
  EXPECT_EQ(entry->GetHint(), "Quick Filter (Ctrl+Q)");
  const auto enter = [&](const wxString& text) {
    // ChangeValue sends no text event. SetValue would send one, and a text event removes the
    // filter, as shown further down.
    entry->ChangeValue(text);
    wxCommandEvent event(wxEVT_TEXT_ENTER, entry->GetId());
    event.SetString(text);
    event.SetEventObject(entry);
    entry->ProcessWindowEvent(event);
    tvx::testing::repaint_now(*window);
  };
  enter("[Description] == \"Cable\"");
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  EXPECT_EQ(window->shownActivityCount(), 1U);
  // Bold is the sign that the text in the field is in effect as a filter.
  EXPECT_EQ(entry->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*window);
  tvx::testing::grab_window(*frame, "quick_filter_applied");
  // Typing removes it.
  wxCommandEvent typed(wxEVT_TEXT, entry->GetId());
  // The field's text stays as it is: the event alone lifts the filter.
  typed.SetEventObject(entry);
  entry->ProcessWindowEvent(typed);
  tvx::testing::repaint_now(*window);
  EXPECT_EQ(window->shownActivityCount(), 6U);
  EXPECT_EQ(entry->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
  // An empty Enter after a filter shows every row again, and Enter in the
  // field cleared already keeps no filter: neither is an error.
  enter("[Description] == \"Cable\"");
  EXPECT_EQ(window->shownActivityCount(), 1U);
  enter("");
  EXPECT_EQ(window->shownActivityCount(), 6U);
  // No filter applies, so the text is no longer bold.
  EXPECT_EQ(entry->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
  enter("");
  EXPECT_EQ(window->shownActivityCount(), 6U);
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  enter("[Description]");
  // A description is text, not true or false, so the expression is refused and the rows stay as
  // they were.
  EXPECT_EQ(errors.back(), "Expression error: Expression must evaluate to boolean value");
  EXPECT_EQ(window->shownActivityCount(), 6U);
  // A plain word is no expression: the tip says how to write a text search.
  enter("Cable");
  // The tip puts the typed word into a complete expression, the very one that was applied above.
  EXPECT_NE(errors.back().find("[Description] == \"Cable\""), std::string::npos) << errors.back();
  EXPECT_EQ(window->shownActivityCount(), 6U);
}

} // namespace
