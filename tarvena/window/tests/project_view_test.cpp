/*
 * Sends menu commands, keys and window events to open project views and checks how the view, its
 * panes, its notebook and the main frame react. One fixture opens a project of three activities
 * for tests of a running view. The other starts with no project, for tests that open, close and
 * reopen them and look at what is kept in between. Commands go in at the project's frame, and
 * results are read from the view's state, the controls, the document's modified mark or the
 * captured log. Closing a frame and saving settings finish later, so tests run the event loop idle
 * or wait for the saves before they look.
 */
#include "project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/ui/wx/dialogs/edit_activity.hpp"
#include "tvx/app/dialogs/edit_user_defined_fields_dialog.hpp"
#include "tvx/app/dialogs/pred_succ_panel.hpp"
#include "tvx/ui/wx/dialogs/assign_resources.hpp"
#include "tvx/ui/wx/dialogs/task_notes.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/ui/wx/widgets/activity_code_selector.hpp"
#include "tvx/app/view/dock_manager.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/about_tarvena.hpp"
#include "tvx/ui/wx/browser_launcher.hpp"
#include "tvx/app/platform/default_app_launcher.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>

#include <algorithm>
#include <functional>

#include <wx/aui/auibook.h>
#include <wx/filehistory.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

namespace {

using tvx::app::ProjectView;

// A project of three activities open in its view and frame under a main
// frame.
class ProjectViewEvents : public ::testing::Test {
protected:
  // The ASSERTs end SetUp early and GoogleTest then skips the test body, so tests use view and
  // frame without checking them.
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    manager = windows->manager();
    main = windows->main();
    view = windows->open(tvx::testing::make_project_view_project(3));
    ASSERT_NE(view, nullptr);
    frame = view->GetFrame();
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    // Schedule Now marks the document; closing asks nothing.
    for (wxDocument* open : manager->GetDocumentsVector()) {
      // Goes through the manager and not through view, because a test may have closed that project
      // or opened a second one.
      open->Modify(false);
    }
    windows.reset();
  }
  void sendToFrame(int id) { tvx::testing::send_project_command(frame, id); }

  // Owns the frames and documents the pointers below refer to, so those are not to be used once it
  // is reset.
  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  wxDocManager* manager = nullptr;
  tvx::app::MainTarvenaFrame* main = nullptr;
  ProjectView* view = nullptr;
  // The project's own frame, where sendToFrame puts its commands in, as distinct from the main
  // frame above.
  wxWindow* frame = nullptr;
};

// Whatever dialog a Help command shows (if any) is answered with OK.
class AnyDialogAnsweredOk final : public wxModalExpectation {
public:
  // Optional means that wxTEST_DIALOG does not fail when the command shows no dialog.
  AnyDialogAnsweredOk() { m_isOptional = true; }
  // Returns the answer without looking at the dialog, so it fits whatever class is shown.
  int Invoke(wxDialog*) const override { return wxID_OK; }

protected:
  wxString GetDefaultDescription() const override { return "any dialog"; }
};

// The Schedule, Tools and View commands have their own tests.
TEST_F(ProjectViewEvents, EveryCommandOfTheFrameReachesTheViewsHandler) {
  // The path is the text the handler both records in the view's state and logs.
  struct Case {
    int id;
    const char* path;
  };
  const Case cases[] = {
      {cmd::EditCollapseNetworkLines, "Edit > Collapse Network Lines"},
      {cmd::InsertActivityNumbering, "Insert > Activity Numbering"},
      {cmd::InsertNet, "Insert > Net"},
      {cmd::ScheduleNowOld, "Schedule > Schedule Now"},
      {cmd::InfoWbs, "Info > WBS"},
  };
  // The Help commands reach the main frame's real handlers: nothing may
  // start a browser or a file manager, and their message boxes are answered.
  tvx::ui::wx::ScopedBrowserLauncher browser([](const wxString&) { return true; });
  // Like the browser launcher above, this replaces the real one until the end of the test and
  // reports success, so the calling code carries on as if a program had started.
  tvx::app::platform::ScopedDefaultAppLauncher folders([](const std::vector<std::string>&) { return true; });
  for (const Case& c : cases) {
    // A new capture for each command, so an entry logged for an earlier one cannot satisfy the
    // check.
    tvx::testing::LogCapture capture;
    // Ids from HelpContents to HelpAdditionalLicenses, both ends included, and HelpAbout, tested
    // by itself, are sent with a dialog answer ready. The other ids are sent without one.
    const bool help = (c.id >= cmd::HelpContents && c.id <= cmd::HelpAdditionalLicenses) || c.id == cmd::HelpAbout;
    if (help) {
      wxTEST_DIALOG(sendToFrame(c.id), AnyDialogAnsweredOk());
    } else {
      sendToFrame(c.id);
    }
    EXPECT_EQ(view->context().state().last_pending_command, wxString::FromUTF8(c.path)) << c.id;
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, c.path)) << c.id;
  }
}

TEST_F(ProjectViewEvents, RangesReachTheirHandlersUpToTheirEnds) {
  // The two numbers are what the view's state must hold after the id is sent, including what
  // earlier ids left there.
  struct Case {
    int id;
    int collapse;
    int expand;
  };
  // The level is the id's distance from the first id of its range: ViewCollapseToFirst + 43 gives
  // 43. The state is not reset between sends, so the order of the rows matters. Expand stays -1
  // until the first expand command, and collapse keeps its 100 while the expand commands run.
  for (const Case& c : {Case{cmd::ViewCollapseToFirst, 0, -1}, Case{cmd::ViewCollapseToFirst + 43, 43, -1},
                        Case{cmd::ViewCollapseToLast, 100, -1}, Case{cmd::ViewExpandLevelFirst, 100, 0},
                        Case{cmd::ViewExpandLevelLast, 100, 100}}) {
    sendToFrame(c.id);
    EXPECT_EQ(view->context().state().last_collapse_to, c.collapse) << c.id;
    EXPECT_EQ(view->context().state().last_expand_level, c.expand) << c.id;
  }
}

TEST_F(ProjectViewEvents, HelpFromTheProjectFrameReachesTheMainFrame) {
  std::vector<wxString> opened;
  // Records the address in place of starting a browser, and reports success.
  tvx::ui::wx::ScopedBrowserLauncher launcher([&opened](const wxString& address) {
    opened.push_back(address);
    return true;
  });
  tvx::push_config(tvx::config_keys::web_base_url.key, "https://tarvena.test/", tvx::ConfigLevel::Runtime);
  sendToFrame(cmd::HelpCheckForUpdates);
  // Overwrites the test address right after the one command that needs it. This comes before the
  // ASSERT, which would otherwise leave the test early with the address still set.
  tvx::push_config(tvx::config_keys::web_base_url.key, "", tvx::ConfigLevel::Runtime);
  ASSERT_EQ(opened.size(), 1u);
  // Checks the start of the address, because the version number after it changes with the program.
  EXPECT_TRUE(opened[0].StartsWith("https://tarvena.test/downloads/update?version=")) << opened[0];
  wxTEST_DIALOG(sendToFrame(wxID_ABOUT), wxExpectDismissableModal<tvx::ui::wx::AboutTarvena>(wxID_OK));
}

TEST_F(ProjectViewEvents, ZoomToolsClampTheActiveLayoutsZoomAndLeaveItUnmodified) {
  tvx::Layout* layout = view->activeLayout();
  ASSERT_NE(layout, nullptr);
  // From 3.9 one step in stops at exactly 4.0, and a second step leaves it there, so 4.0 is the
  // upper end. Going out from 0.3 ends at 0.2.
  layout->setZoom(3.9);
  sendToFrame(cmd::ZoomIn);
  EXPECT_DOUBLE_EQ(layout->zoom(), 4.0);
  sendToFrame(cmd::ZoomIn);
  EXPECT_DOUBLE_EQ(layout->zoom(), 4.0);
  layout->setZoom(0.3);
  sendToFrame(cmd::ZoomOut);
  EXPECT_DOUBLE_EQ(layout->zoom(), 0.2);
  sendToFrame(cmd::ZoomActual);
  EXPECT_DOUBLE_EQ(layout->zoom(), 1.0);
  // Four zoom commands have run, and none may count as a change to the project, or closing would
  // ask to save it.
  EXPECT_FALSE(view->GetDocument()->IsModified());
}

// The pointer resting on a tool (which has no long help) or a menu item
// without help keeps the visible-activities text: the network's zoom tool
// once left the field blank until the pointer moved off the tool bar.
TEST_F(ProjectViewEvents, TheVisibleActivitiesTextStaysWhileAToolIsHovered) {
  // A second project beside the fixture's own, made with a network layout as its second page.
  ProjectView* both = windows->open(tvx::testing::make_project_view_project(3, true));
  ASSERT_NE(both, nullptr);
  both->layoutNotebook()->SetSelection(1);
  ASSERT_NE(dynamic_cast<tvx::app::NetworkWindow*>(both->activeLayoutViewWindow()), nullptr);
  tvx::app::ProjectFrame* shown = both->projectFrame();
  // The status text is read after the page change has settled.
  tvx::testing::yield_until_idle();
  const wxStatusBar* status = shown->GetStatusBar();
  // A copy of the text, while status is read again after each step below.
  const wxString visible = status->GetStatusText(0);
  EXPECT_EQ(visible, "3 of 3 activities visible");
  // Called directly in place of moving the pointer. The tool bar is told the tool's id on entering
  // and wxID_ANY once the pointer has left the tools.
  shown->toolBar()->OnMouseEnter(cmd::ZoomOut);
  tvx::testing::send_project_command(shown, cmd::ZoomOut);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(status->GetStatusText(0), visible);
  // Painted at once, so that the picture taken next shows the zoomed chart.
  tvx::testing::repaint_now(*shown);
  EXPECT_FALSE(tvx::testing::grab_window(*shown, "project_view_network_zoomed_out").empty());
  shown->toolBar()->OnMouseEnter(wxID_ANY);
  EXPECT_EQ(status->GetStatusText(0), visible);
  // A help text shows in its place, and an item without help restores it.
  shown->DoGiveHelp("Zoom out of the chart.", true);
  EXPECT_EQ(status->GetStatusText(0), "Zoom out of the chart.");
  // An empty help text with show set is what an item without help sends; with show cleared,
  // further down, it is the end of a help text. Both must bring the count of activities back.
  shown->DoGiveHelp(wxString(), true);
  EXPECT_EQ(status->GetStatusText(0), visible);
  shown->DoGiveHelp(wxString(), false);
  EXPECT_EQ(status->GetStatusText(0), visible);
}

TEST_F(ProjectViewEvents, ClearFileHistoryEmptiesIt) {
  // Two entries, so that a count of 0 shows the whole list was cleared and not just one entry. The
  // files need not exist, as the history holds names.
  manager->GetFileHistory()->AddFileToHistory("/tmp/a.tqd");
  manager->GetFileHistory()->AddFileToHistory("/tmp/b.tqd");
  sendToFrame(cmd::DevClearFileHistory);
  EXPECT_EQ(manager->GetFileHistory()->GetCount(), 0u);
}

TEST_F(ProjectViewEvents, ClosingTheFrameClosesTheView) {
  tvx::testing::LogCapture capture;
  // Close returns false when the closing is refused; here the unmodified project lets it through.
  EXPECT_TRUE(frame->Close());
  // wxWidgets deletes a closed frame later, from the event loop, so the "destructed" entry cannot
  // appear before this.
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Project frame closing"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Close view true"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Project frame destructed"));
  EXPECT_TRUE(manager->GetDocumentsVector().empty());
}

TEST_F(ProjectViewEvents, ADeveloperCommandReachesTheMainFrame) {
  // The Btrieve switch toggles its setting, and only in the main frame.
  tvx::push_config(tvx::config_keys::ui_developer_tools_enable.key, true, tvx::ConfigLevel::Runtime);
  // The starting value is read and not assumed, so the test holds for either setting.
  const bool before = tvx::get_config_or(tvx::config_keys::btrieve_available);
  sendToFrame(24);
  // Handling the command twice, once in each frame, would toggle the setting back to its old
  // value, so this check also shows that it was handled once.
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::btrieve_available), !before);
  // The second send puts the setting back for the tests that follow.
  sendToFrame(24);
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::btrieve_available), before);
  tvx::push_config(tvx::config_keys::ui_developer_tools_enable.key, false, tvx::ConfigLevel::Runtime);
}

TEST_F(ProjectViewEvents, AnEditMarksTheTitleAndTheFirstTitleNamesTheDocument) {
  EXPECT_EQ(frame->GetLabel(), "Plant - Tarvena 5");
  // The title has to change within the Modify call, as the event loop does not run before the
  // check. The mark goes in front of the unchanged title.
  view->GetDocument()->Modify(true);
  EXPECT_EQ(frame->GetLabel(), wxString::FromUTF8("\xE2\x97\x8F Plant - Tarvena 5"));
  view->GetDocument()->Modify(false);
  EXPECT_EQ(frame->GetLabel(), "Plant - Tarvena 5");
}

TEST_F(ProjectViewEvents, ScheduleNowReschedulesAndReorganisesEveryPage) {
  ProjectView* both = windows->open(tvx::testing::make_project_view_project(3, true));
  ASSERT_NE(both, nullptr);
  // The casts give null if a page holds another kind of chart, so a changed page order stops the
  // test here.
  auto* gantt = dynamic_cast<tvx::app::GanttWindow*>(both->layoutNotebook()->GetPage(0));
  auto* network = dynamic_cast<tvx::app::NetworkWindow*>(both->layoutNotebook()->GetPage(1));
  ASSERT_NE(gantt, nullptr);
  ASSERT_NE(network, nullptr);
  // Begins after the project has been opened, so that updates logged during opening are not
  // captured.
  tvx::testing::LogCapture capture;
  tvx::testing::send_project_command(both->GetFrame(), cmd::ScheduleNow);
  // One of the two charts is behind the other in the notebook, yet both must show their 3
  // activities after the one command.
  EXPECT_EQ(network->shownActivityCount(), 3u);
  EXPECT_EQ(gantt->shownActivityCount(), 3u);
  // The entry lists the steps of the update, so a step that is added, dropped or moved fails this
  // check.
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info,
                               "Update by schedule > schedule now -> [Force Reschedule, Reorganize, Sync UI, "
                               "Refresh All Windows]"));
}

TEST_F(ProjectViewEvents, TheActivityEditorShowsOnlyOneSelectedActivity) {
  tvx::ActivitySelection* selection = view->context().activeSelection();
  ASSERT_NE(selection, nullptr);
  tvx::Storepoint* storepoint = view->activeLayout()->getStorepoint();
  tvx::Activity* first = storepoint->getActivityById("A1000");
  tvx::Activity* second = storepoint->getActivityById("A1010");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Changes the selection object directly; the panes learn of it through the sync on the next
  // line.
  selection->add(first);
  view->syncPanesToSelection();
  EXPECT_EQ(view->activityEditor()->shownActivity(), first->getUuid());
  // With two activities selected there is no single one to edit, so the editor shows none instead
  // of keeping the first.
  selection->add(second);
  view->syncPanesToSelection();
  EXPECT_FALSE(view->activityEditor()->shownActivity().has_value());
  // Two selected activities: the relationship panels are empty and disabled.
  EXPECT_EQ(view->predecessorPanel()->currentActivity(), nullptr);
  EXPECT_FALSE(view->predecessorPanel()->IsEnabled());
  EXPECT_FALSE(view->taskNotes()->notesText->IsEnabled());
  // An empty selection gives the same result as two activities: the editor has none to show.
  selection->clear();
  view->syncPanesToSelection();
  EXPECT_FALSE(view->activityEditor()->shownActivity().has_value());
}

TEST_F(ProjectViewEvents, TheKeysOfTheViewWorkInThePanesAndF8HidesTheTaskNotes) {
  // Shows the code selector and the notes, which have to be visible to take the focus in the loop
  // below.
  sendToFrame(cmd::ToolActivityCodes);
  sendToFrame(cmd::ToolTaskNotes);
  ASSERT_TRUE(view->paneShown(tvx::app::task_notes_pane));
  // The keys are simulated as real input, which goes to the active window.
  frame->Raise();
  tvx::testing::yield_until_idle();
  // A text field of the editor, the notes text and the code selector: each could use up a key
  // itself before the view sees it.
  wxWindow* targets[] = {view->activityEditor()->idText, view->taskNotes()->editor(),
                         view->activityCodeSelector()};
  wxUIActionSimulator keys;
  for (wxWindow* target : targets) {
    // Set anew in each round, since the last key of the round before is meant to move the focus to
    // the quick filter.
    target->SetFocus();
    tvx::testing::yield_until_idle();
    {
      // A capture of its own for F9, which ends before the one for the next two keys begins.
      tvx::testing::LogCapture schedule_now;
      keys.Char(WXK_F9);
      tvx::testing::yield_until_idle();
      EXPECT_TRUE(schedule_now.contains(tvx::LogLevel::info, "Entering Schedule > Schedule Now")) << target->GetName();
    }
    tvx::testing::LogCapture capture;
    // Adds an activity to the project in each round, which marks the document as modified.
    keys.Char(WXK_INSERT);
    tvx::testing::yield_until_idle();
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Entering Insert > Insert Activity")) << target->GetName();
    keys.Char('q', wxMOD_CONTROL);
    tvx::testing::yield_until_idle();
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Entering Quick Filter Focus")) << target->GetName();
  }
  view->taskNotes()->editor()->SetFocus();
  tvx::testing::yield_until_idle();
  keys.Char(WXK_F8);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(view->paneShown(tvx::app::task_notes_pane));
  // The Insert key added activities: no save question at the end.
  view->GetDocument()->Modify(false);
  // The tool's pressed state has to follow a pane that was hidden by a key and not by the tool
  // itself.
  EXPECT_FALSE(view->projectFrame()->toolBar()->GetToolState(cmd::ToolTaskNotes));
}

// Compares whole entries of info level and counts them, so a test can tell one step from two or
// none.
std::size_t count_view_log_texts(const tvx::testing::LogCapture& capture, const std::string& text) {
  const auto texts = capture.texts(tvx::LogLevel::info);
  return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
}

TEST_F(ProjectViewEvents, ReturnInTheActivityEditorStepsOnlyAfterAnAppliedChange) {
  // Puts the focus in the description and hands Return straight to the editor's handler, with
  // Control set if its bit is in modifiers. Needs no real keyboard input.
  const auto press_return = [this](int modifiers) {
    view->activityEditor()->descriptionText->SetFocus();
    tvx::testing::yield_until_idle();
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_RETURN;
    key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    key.SetEventObject(view->activityEditor());
    view->activityEditor()->GetEventHandler()->ProcessEvent(key);
  };
  auto* gantt = dynamic_cast<tvx::app::GanttWindow*>(view->activeLayoutViewWindow());
  ASSERT_NE(gantt, nullptr);
  tvx::testing::repaint_now(*gantt);
  tvx::Storepoint* storepoint = view->activeLayout()->getStorepoint();
  tvx::Activity* first = storepoint->getActivityById("A1000");
  view->context().activeSelection()->add(first);
  view->syncPanesToSelection();
  ASSERT_EQ(view->activityEditor()->shownActivity(), first->getUuid());
  wxCommandProcessor* processor = view->GetDocument()->GetCommandProcessor();
  // The base for the counts below: +0 with nothing to apply, +1 after Ctrl+Return and +2 after the
  // plain Return.
  const std::size_t commands = processor->GetCommands().GetCount();
  {
    // Nothing to apply: no command, no step.
    tvx::testing::LogCapture capture;
    // The field still holds the activity's own description, so Return finds no change.
    press_return(0);
    EXPECT_EQ(count_view_log_texts(capture, "Entering Edit > Select Next"), 0u);
    EXPECT_EQ(gantt->selection().focused(), first);
    EXPECT_EQ(processor->GetCommands().GetCount(), commands);
  }
  {
    // Ctrl+Return applies and stays.
    view->activityEditor()->descriptionText->SetValue("Footings");
    press_return(wxMOD_CONTROL);
    EXPECT_EQ(first->getDescription(), "Footings");
    EXPECT_EQ(gantt->selection().focused(), first);
    EXPECT_EQ(processor->GetCommands().GetCount(), commands + 1);
  }
  {
    // Applied: one command, one step.
    view->activityEditor()->descriptionText->SetValue("Footings and walls");
    // Begins after Ctrl+Return has been handled, so the one step counted belongs to the plain
    // Return.
    tvx::testing::LogCapture capture;
    press_return(0);
    EXPECT_EQ(count_view_log_texts(capture, "Entering Edit > Select Next"), 1u);
    EXPECT_EQ(first->getDescription(), "Footings and walls");
    // The step goes to the next activity in the chart, and the editor must follow it without a
    // sync by the test.
    EXPECT_EQ(gantt->selection().focused(), storepoint->getActivityById("A1010"));
    EXPECT_EQ(processor->GetCommands().GetCount(), commands + 2);
    EXPECT_EQ(view->activityEditor()->shownActivity(), storepoint->getActivityById("A1010")->getUuid());
  }
  view->GetDocument()->Modify(false);
}

TEST_F(ProjectViewEvents, MinimisingMakesEveryPageDrawAfresh) {
  auto* page = dynamic_cast<tvx::app::GanttWindow*>(view->activeLayoutViewWindow());
  ASSERT_NE(page, nullptr);
  tvx::testing::repaint_now(*page);
  // A key other than 0 means the page has a kept drawing. Without this check the test would pass
  // on a page that had not painted yet.
  ASSERT_NE(page->rasterKey(), 0u);
  // The event is made by hand and the frame is not really minimised, so the result does not depend
  // on a window manager.
  wxIconizeEvent iconize(frame->GetId(), true);
  iconize.SetEventObject(frame);
  frame->ProcessWindowEvent(iconize);
  EXPECT_EQ(page->rasterKey(), 0u);
}

TEST_F(ProjectViewEvents, TheSpellCheckActivityBecomesTheSelection) {
  tvx::Activity* second = view->activeLayout()->getStorepoint()->getActivityById("A1010");
  // Another activity is selected first, so that a size of 1 afterwards shows the selection was
  // replaced and not added to.
  view->context().activeSelection()->add(view->activeLayout()->getStorepoint()->getActivityById("A1000"));
  tvx::testing::LogCapture capture;
  view->context().selectSpellCheckActivity(second);
  EXPECT_EQ(view->context().activeSelection()->size(), 1u);
  EXPECT_TRUE(view->context().activeSelection()->contains(second));
  // The test does not call the sync itself: choosing the activity must update the editor too.
  EXPECT_EQ(view->activityEditor()->shownActivity(), second->getUuid());
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Update by misspelled word -> [Sync UI, Refresh All Windows]"));
}

// Projects opened and closed in one test.
class ProjectViewLifecycle : public ::testing::Test {
protected:
  // Lives as long as one test. This fixture has no TearDown that clears the modified mark, so
  // tests that change a project and close it clear the mark themselves.
  tvx::testing::ProjectWindows windows;
};

TEST_F(ProjectViewLifecycle, TheNotebookFollowsTheLayoutSet) {
  ProjectView* view = windows.open(tvx::testing::make_project_view_project(2, true));
  ASSERT_NE(view, nullptr);
  wxAuiNotebook* notebook = view->layoutNotebook();
  ASSERT_EQ(notebook->GetPageCount(), 2u);
  EXPECT_EQ(notebook->GetPageText(0), "Gantt");
  EXPECT_EQ(notebook->GetPageText(1), "Network");
  // Kept to tell a page that was reused from one made again with the same title.
  wxWindow* gantt = notebook->GetPage(0);
  wxWindow* network = notebook->GetPage(1);

  tvx::Project* project = view->project();
  // Twice in a row changes nothing.
  view->syncLayoutViews();
  ASSERT_EQ(notebook->GetPageCount(), 2u);
  EXPECT_EQ(notebook->GetPage(0), gantt);

  // A rename changes the tab text only.
  project->layouts()[1]->setName("Logic");
  view->syncLayoutViews();
  EXPECT_EQ(notebook->GetPageText(1), "Logic");
  EXPECT_EQ(notebook->GetPage(1), network);

  // A layout listed twice gets one page; a uuid the project lacks (which
  // the project's own edits never leave) is logged.
  tvx::LayoutSet set = project->activeLayoutSet();
  const boost::uuids::uuid missing = boost::uuids::random_generator()();
  // Writes to the project's set directly, past setLayoutSet, as that is how a missing uuid gets
  // in. The four entries are two layouts, one repeat and one unknown, and must still give two
  // pages.
  project->activeLayoutSet().layouts = {set.layouts[0], set.layouts[1], set.layouts[1], missing};
  {
    tvx::testing::LogCapture capture;
    view->syncLayoutViews();
    EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Layout referenced in Layout Set is missing"));
  }
  EXPECT_EQ(notebook->GetPageCount(), 2u);

  // Removing a layout from the set removes its page.
  set = project->activeLayoutSet();
  // Without its first entry the set no longer names the Gantt layout, while the network, listed
  // twice, keeps its single page.
  set.layouts.erase(set.layouts.begin());
  project->setLayoutSet(set);
  view->syncLayoutViews();
  ASSERT_EQ(notebook->GetPageCount(), 1u);
  EXPECT_EQ(notebook->GetPage(0), network);
  EXPECT_TRUE(view->isLayoutPage(network));
  EXPECT_FALSE(view->isLayoutPage(gantt));

  // An empty list leaves no chart page; the accessors then log and fall back.
  project->activeLayoutSet().layouts.clear();
  // With the set empty the notebook loses its last page, so there is no window left for the
  // accessors to return.
  view->syncLayoutViews();
  EXPECT_EQ(notebook->GetPageCount(), 0u);
  tvx::testing::LogCapture capture;
  EXPECT_EQ(view->activeLayoutViewWindow(), nullptr);
  // The selection accessor falls back to an empty selection, so callers can use the result without
  // a null check. The window accessor above gives null instead.
  EXPECT_TRUE(view->activeLayoutViewSelection().empty());
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "no active layout view window"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "No activity selection available. Using empty activity selection."));
}

TEST_F(ProjectViewLifecycle, ClosingATabRemovesEveryEntryOfItsLayout) {
  std::unique_ptr<tvx::Project> project = tvx::testing::make_project_view_project(1, true);
  tvx::LayoutSet set = project->activeLayoutSet();
  // Lists the second layout twice: three entries, but two pages.
  set.layouts.push_back(set.layouts[1]);
  project->setLayoutSet(set);
  ProjectView* view = windows.open(std::move(project));
  ASSERT_NE(view, nullptr);
  wxAuiNotebook* notebook = view->layoutNotebook();
  ASSERT_EQ(notebook->GetPageCount(), 2u);
  // Sends the notebook's own close event for page 1 in place of a click on the tab's close button.
  wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
  close.SetSelection(1);
  close.SetEventObject(notebook);
  notebook->GetEventHandler()->ProcessEvent(close);
  // Both entries of the closed layout are gone, 3 - 2 = 1. A remaining repeat would bring the page
  // back at the next sync.
  EXPECT_EQ(view->project()->activeLayoutSet().layouts.size(), 1u);
}

TEST_F(ProjectViewLifecycle, TheGraphToggleOnANetworkChangesNothing) {
  ProjectView* view = windows.open(tvx::testing::make_project_view_project(1, true));
  ASSERT_NE(view, nullptr);
  // The network page is in front when the first toggle is sent, so the command meets a chart
  // without graphs to show.
  view->layoutNotebook()->SetSelection(1);
  tvx::testing::send_project_command(view->GetFrame(), cmd::ToolTimescaledGraphs);
  EXPECT_FALSE(view->GetDocument()->IsModified());
  view->layoutNotebook()->SetSelection(0);
  tvx::app::LayoutViewWindow* gantt = view->activeLayoutViewWindow();
  ASSERT_NE(gantt, nullptr);
  // The same command on the Gantt page does take effect, which shows that the first send was
  // ignored because of the page and not lost on the way.
  tvx::testing::send_project_command(view->GetFrame(), cmd::ToolTimescaledGraphs);
  EXPECT_TRUE(gantt->graphsShown());
  EXPECT_TRUE(view->GetDocument()->IsModified());
  EXPECT_TRUE(view->projectFrame()->toolBar()->GetToolState(cmd::ToolTimescaledGraphs));
  view->GetDocument()->Modify(false);
}

TEST_F(ProjectViewLifecycle, ClosingOneOfTwoProjectsLeavesTheMainFrameAlone) {
  ProjectView* first = windows.open(tvx::testing::make_project_view_project(1));
  ProjectView* second = windows.open(tvx::testing::make_project_view_project(1), "Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Hidden beforehand, so that the check below notices if closing the first project shows it.
  windows.main()->Hide();
  EXPECT_TRUE(first->GetFrame()->Close());
  tvx::testing::yield_until_idle();
  // Main() gives null once the main frame is gone, so this tells a hidden frame from a closed one.
  ASSERT_NE(windows.main(), nullptr);
  EXPECT_FALSE(windows.main()->IsShown());
  EXPECT_EQ(windows.manager()->GetDocumentsVector().size(), 1u);
}

TEST_F(ProjectViewLifecycle, FileCloseOfTheLastProjectShowsTheMainFrame) {
  ProjectView* view = windows.open(tvx::testing::make_project_view_project(1));
  ASSERT_NE(view, nullptr);
  windows.main()->Hide();
  // File > Close and the frame's close box end differently: this one brings the main frame back,
  // while the close box on the last project closes it too.
  tvx::testing::send_project_command(view->GetFrame(), wxID_CLOSE);
  tvx::testing::yield_until_idle();
  ASSERT_NE(windows.main(), nullptr);
  EXPECT_TRUE(windows.main()->IsShown());
  EXPECT_TRUE(windows.manager()->GetDocumentsVector().empty());
}

TEST_F(ProjectViewLifecycle, TheCloseBoxOfTheLastProjectClosesTheMainFrame) {
  ProjectView* view = windows.open(tvx::testing::make_project_view_project(1));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->GetFrame()->Close());
  tvx::testing::yield_until_idle();
  // The main frame is deleted from the event loop, which is why the loop runs before this check.
  EXPECT_EQ(windows.main(), nullptr);
}

TEST_F(ProjectViewLifecycle, ARefusedCloseClearsBothFlagsAndChangesNothing) {
  ProjectView* view = windows.open(tvx::testing::make_project_view_project(1));
  ASSERT_NE(view, nullptr);
  // The modified mark is what brings up the save question, which is then answered with Cancel.
  view->GetDocument()->Modify(true);
  windows.main()->Hide();
  // File > Close, then Cancel at the save question.
  wxTEST_DIALOG(tvx::testing::send_project_command(view->GetFrame(), wxID_CLOSE),
                wxExpectModal<wxMessageDialog>(wxID_CANCEL));
  tvx::testing::yield_until_idle();
  // Closing by File > Close is remembered while it runs. Left set after a refusal, that flag would
  // make the close box below show the main frame instead of closing it.
  EXPECT_FALSE(view->closing());
  EXPECT_FALSE(view->closedByFileClose());
  EXPECT_FALSE(view->projectFrame()->closing());
  EXPECT_NE(view->project(), nullptr);
  EXPECT_EQ(windows.manager()->GetDocumentsVector().size(), 1u);
  // A later close box closes the main frame, not shows it.
  view->GetDocument()->Modify(false);
  EXPECT_TRUE(view->GetFrame()->Close());
  tvx::testing::yield_until_idle();
  EXPECT_EQ(windows.main(), nullptr);
}

TEST_F(ProjectViewLifecycle, ADamagedArrangementKeepsTheDefaultOne) {
  // The first text has nothing of the expected form. The second starts like a saved wxAUI
  // arrangement and then breaks off, so it can fail after part of it has been read.
  for (const char* damaged : {"not an arrangement", "layout2|name=activity_editor;state=x;dir=;layer|dock_size("}) {
    // Set before the project is opened, and again in each round, since closing a frame saves the
    // view's current arrangement.
    tvx::push_config("ui.perspective", std::string_view(damaged), tvx::ConfigLevel::User);
    ProjectView* view = windows.open(tvx::testing::make_project_view_project(1));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->paneShown(tvx::app::activity_editor_pane)) << damaged;
    EXPECT_FALSE(view->paneShown(tvx::app::task_notes_pane)) << damaged;
    EXPECT_TRUE(view->layoutNotebook()->IsShown()) << damaged;
    // Closes by command, which keeps the main frame for the next round.
    tvx::testing::send_project_command(view->GetFrame(), wxID_CLOSE);
    tvx::testing::yield_until_idle();
  }
  tvx::push_config("ui.perspective", std::string_view(), tvx::ConfigLevel::User);
}

// Closes the view's frame (which saves its pane arrangement), opens the
// project again, checks the new view's panes and keeps a screenshot of it.
void check_panes_after_reopening(tvx::app::ProjectView& view, const std::function<tvx::app::ProjectView*()>& open,
                                 const std::function<void(tvx::app::ProjectView&)>& check, std::string_view screenshot) {
  tvx::testing::send_project_command(view.GetFrame(), wxID_CLOSE);
  tvx::testing::yield_until_idle();
  tvx::app::ProjectView* reopened = open();
  ASSERT_NE(reopened, nullptr);
  check(*reopened);
  // Painted first, so that the screenshot shows the panes as they now stand.
  tvx::testing::repaint_now(*reopened->GetFrame());
  EXPECT_FALSE(tvx::testing::grab_window(*reopened->GetFrame(), screenshot).empty());
  tvx::testing::send_project_command(reopened->GetFrame(), wxID_CLOSE);
  tvx::testing::yield_until_idle();
}

// The user-defined fields pane starts hidden and makes its controls when it
// first shows, from a toggle or from an arrangement that was saved with it
// shown; either way it shows the library's rows and the selection's header.
TEST_F(ProjectViewLifecycle, TheUserDefinedFieldsPaneMakesItsRowsWhenFirstShown) {
  tvx::testing::TemporaryFolder folder;
  // Points the user settings at a file in a temporary folder, so the arrangement saved on closing
  // goes there.
  tvx::load_config(folder / "user_settings.toml", tvx::ConfigLevel::User, true);
  const tvx::UserDefinedField zone{"Zone", tvx::UserDefinedType::Text};
  // Builds a new project on each call, so what the second view has in common with the first comes
  // from the saved arrangement and not from a shared project.
  const auto open_with_field = [&] {
    std::unique_ptr<tvx::Project> project = tvx::testing::make_project_view_project(2);
    project->currentStorepoint()->addUserDefinedField(zone);
    return windows.open(std::move(project));
  };
  const auto expect_rows_and_header = [&](ProjectView& view) {
    tvx::app::EditUserDefinedFieldsDialog* pane = view.userDefinedFieldsPanel();
    // The grid is null until the pane has made its controls, so this check comes before the uses
    // below.
    ASSERT_NE(pane->grid, nullptr);
    tvx::testing::yield_until_idle();
    EXPECT_TRUE(pane->grid->IsShownOnScreen());
    EXPECT_NE(pane->grid->GetPropertyByLabel("Zone"), nullptr);
    // There may be no focused activity, and then the header has to be empty.
    const tvx::Activity* focused = view.activeLayoutViewSelection().focused();
    EXPECT_EQ(pane->header->GetLabel(), focused != nullptr ? wxString::FromUTF8(focused->getId()) : wxString());
  };
  ProjectView* view = open_with_field();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->paneShown(tvx::app::user_defined_fields_pane));
  // Opening the view must not make the grid while the pane is hidden.
  EXPECT_EQ(view->userDefinedFieldsPanel()->grid, nullptr);
  tvx::testing::send_project_command(view->GetFrame(), cmd::ViewUserDefinedFields);
  EXPECT_TRUE(view->paneShown(tvx::app::user_defined_fields_pane));
  expect_rows_and_header(*view);
  check_panes_after_reopening(
      *view, open_with_field,
      [&](ProjectView& reopened) {
        EXPECT_TRUE(reopened.paneShown(tvx::app::user_defined_fields_pane));
        expect_rows_and_header(reopened);
      },
      "project_view_user_defined_fields_reopened");
  // The next tests start without a settings file.
  tvx::load_config(folder / "absent.toml", tvx::ConfigLevel::User, false);
}

// The task notes and resource panes start hidden and are made when first
// shown, from a toggle or from an arrangement saved with them shown, in the
// dock's place held for them; either way they show the selection at once.
TEST_F(ProjectViewLifecycle, TheTaskNotesAndResourcePanesAreMadeWhenFirstShown) {
  tvx::testing::TemporaryFolder folder;
  // Gives the test a settings file of its own, to which closing the first view saves the shown
  // panes.
  tvx::load_config(folder / "user_settings.toml", tvx::ConfigLevel::User, true);
  // Returns the view, so it cannot use ASSERT, which needs a void function. It checks for null
  // instead and leaves the failure to its caller. The activity is selected before the panes exist,
  // so they have to pick it up when they are made.
  const auto open_with_first_selected = [&] {
    std::unique_ptr<tvx::Project> project = tvx::testing::make_project_view_project(2);
    EXPECT_TRUE(project->currentStorepoint()->getActivityById("A1000")->setNotes("Pour the slab"));
    ProjectView* view = windows.open(std::move(project));
    if (view != nullptr) {
      view->context().activeSelection()->add(view->activeLayout()->getStorepoint()->getActivityById("A1000"));
      view->syncPanesToSelection();
    }
    return view;
  };
  const auto pane_window = [](ProjectView& view, std::string_view name) {
    return view.dockManager()->GetPane(tvx::app::dock_pane_key(name)).window;
  };
  const auto expect_made_with_selection = [&](ProjectView& view) {
    // The dock's place must now hold the same window the view hands out, not a second copy or the
    // former holder of the place.
    ASSERT_EQ(pane_window(view, tvx::app::task_notes_pane), view.taskNotes());
    ASSERT_EQ(pane_window(view, tvx::app::resources_pane), view.resourcePanel());
    tvx::testing::yield_until_idle();
    // IsShownOnScreen also needs each parent to be shown, so a panel in a hidden pane would fail
    // here.
    EXPECT_TRUE(view.taskNotes()->IsShownOnScreen());
    EXPECT_TRUE(view.resourcePanel()->IsShownOnScreen());
    EXPECT_EQ(view.taskNotes()->editor()->GetValue(), "Pour the slab");
    EXPECT_TRUE(view.taskNotes()->editor()->IsEnabled());
    EXPECT_EQ(view.resourcePanel()->state().shownStorepoint(), view.activeLayout()->getStorepoint());
  };
  const int show_commands[] = {cmd::ToolTaskNotes, cmd::ViewResourceAssignments};

  ProjectView* view = open_with_first_selected();
  ASSERT_NE(view, nullptr);
  // The cast gives null both for an empty place and for a window of another class, so either way
  // the notes have not been made yet.
  EXPECT_EQ(dynamic_cast<tvx::ui::wx::TaskNotes*>(pane_window(*view, tvx::app::task_notes_pane)), nullptr);
  EXPECT_EQ(dynamic_cast<tvx::ui::wx::AssignResources*>(pane_window(*view, tvx::app::resources_pane)), nullptr);
  // Both commands are toggles on panes that start hidden, so one send of each shows them.
  for (const int command : show_commands) {
    tvx::testing::send_project_command(view->GetFrame(), command);
  }
  EXPECT_TRUE(view->paneShown(tvx::app::task_notes_pane));
  EXPECT_TRUE(view->paneShown(tvx::app::resources_pane));
  expect_made_with_selection(*view);
  check_panes_after_reopening(
      *view, open_with_first_selected,
      [&](ProjectView& reopened) {
        EXPECT_TRUE(reopened.paneShown(tvx::app::task_notes_pane));
        EXPECT_TRUE(reopened.paneShown(tvx::app::resources_pane));
        expect_made_with_selection(reopened);
      },
      "project_view_late_panes_reopened");
  tvx::load_config(folder / "absent.toml", tvx::ConfigLevel::User, false);
}

TEST_F(ProjectViewLifecycle, AHiddenPaneStaysHiddenAndAnUnchangedArrangementWritesNothing) {
  tvx::testing::TemporaryFolder folder;
  const std::filesystem::path settings = folder / "user_settings.toml";
  tvx::load_config(settings, tvx::ConfigLevel::User, true);
  ProjectView* view = windows.open(tvx::testing::make_project_view_project(1));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->paneShown(tvx::app::activity_editor_pane));
  tvx::testing::send_project_command(view->GetFrame(), cmd::ToolActivityEditor);
  EXPECT_FALSE(view->paneShown(tvx::app::activity_editor_pane));
  // The file is written in the background, so the test waits for it before looking.
  tvx::wait_for_config_saves();
  EXPECT_TRUE(std::filesystem::exists(settings));
  tvx::testing::send_project_command(view->GetFrame(), wxID_CLOSE);
  tvx::testing::yield_until_idle();

  ProjectView* reopened = windows.open(tvx::testing::make_project_view_project(1));
  ASSERT_NE(reopened, nullptr);
  EXPECT_FALSE(reopened->paneShown(tvx::app::activity_editor_pane));
  // The tool must match the restored arrangement, not just the clicks made in this view.
  EXPECT_FALSE(reopened->projectFrame()->toolBar()->GetToolState(cmd::ToolActivityEditor));
  // The same arrangement again writes no file.
  std::filesystem::remove(settings);
  reopened->updateMenus();
  // Without the wait, a write still under way could finish after the check and go unnoticed.
  tvx::wait_for_config_saves();
  EXPECT_FALSE(std::filesystem::exists(settings));
  // Showing the pane again does change the arrangement, so a file must appear. This proves that
  // saving still works and that the missing file above was no accident.
  tvx::testing::send_project_command(reopened->GetFrame(), cmd::ToolActivityEditor);
  tvx::wait_for_config_saves();
  EXPECT_TRUE(std::filesystem::exists(settings));
  // The next tests start without a settings file.
  tvx::load_config(folder / "absent.toml", tvx::ConfigLevel::User, false);
}

} // namespace
