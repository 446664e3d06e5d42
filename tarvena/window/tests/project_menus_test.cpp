/*
 * Sends menu command ids to the frame of a small generated project and checks what they do to the
 * activities, the selection, the undo history and the log. The fixture opens the project in a
 * Gantt view and has short helpers for sending, selecting and counting commands. Dialogs are
 * answered in two ways: a test puts a callback into the view context's dialog set, or
 * wxTEST_DIALOG answers the real window. Where a command should change nothing, the length of the
 * undo history is the usual proof; where it should, one undo has to bring the old state back.
 */
#include "project_view_windows.hpp"
#include "tvx/app/view/default_project_view_dialogs.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/document_dialogs.hpp"
#include "tvx/app/commands/renumber_activities_command.hpp"
#include "tvx/app/printing/diagram_printout.hpp"
#include "tvx/app/printing/tarvena_preview_frame.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/browser_launcher.hpp"
#include "tvx/ui/wx/clipboard/activity_data_object.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/ui/wx/dialogs/assign_resources.hpp"
#include "tvx/ui/wx/dialogs/code_library_dialog.hpp"
#include "tvx/ui/wx/dialogs/cost_account_dialog.hpp"
#include "tvx/ui/wx/dialogs/options_window.hpp"
#include "tvx/ui/wx/dialogs/page_layout.hpp"
#include "tvx/ui/wx/dialogs/resource_library_dialog.hpp"
#include "tvx/ui/wx/dialogs/user_defined_fields_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/scrolbar.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tvx::Activity;
using tvx::RelationshipType;
using tvx::app::ProjectView;

// A project of five activities A1000 .. A1040 (and a network layout) open
// in its view, with every dialog scripted to cancel unless a test says
// otherwise.
class ProjectMenus : public ::testing::Test {
protected:
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    view = windows->open(tvx::testing::make_project_view_project(5, true));
    ASSERT_NE(view, nullptr);
    frame = view->GetFrame();
    storepoint = view->activeLayout()->getStorepoint();
    gantt = dynamic_cast<tvx::app::GanttWindow*>(view->activeLayoutViewWindow());
    ASSERT_NE(gantt, nullptr);
    // Commands read the order of the rows from the chart's model, so the model is brought up to
    // date and drawn once before a test sends anything.
    gantt->refreshState();
    tvx::testing::repaint_now(*gantt);
  }
  // Edited projects would ask to be saved.
  void TearDown() override {
    for (wxDocument* document : windows->manager()->GetDocumentsVector()) {
      document->Modify(false);
    }
    windows.reset();
  }

  void send(int id) { tvx::testing::send_project_command(frame, id); }
  Activity* activity(const char* id) { return storepoint->getActivityById(id); }
  // The selection of the Gantt chart alone. A network window has its own, so the tests that show
  // the network page select through that window.
  tvx::ActivitySelection& selection() { return gantt->selection(); }
  // Adds the activities in the order given, which matters to commands that go by selection order,
  // such as Cut. With a single id that activity also ends up focused, and the insert tests build
  // on it.
  void select(std::initializer_list<const char*> ids) {
    selection().clear();
    for (const char* id : ids) {
      selection().add(activity(id));
    }
  }
  wxCommandProcessor& processor() { return *view->GetDocument()->GetCommandProcessor(); }
  // Counts the commands the processor holds, undone ones included: an undo moves the current
  // position back but removes nothing from the list.
  std::size_t commandCount() { return processor().GetCommands().GetCount(); }
  // "A1000>A1010 FS" per relationship of the storepoint, sorted.
  std::vector<std::string> relationshipTexts() {
    std::vector<std::string> texts;
    for (const auto& held : storepoint->activities()) {
      for (const tvx::Relationship& relationship : storepoint->relationshipsOf(std::vector<const Activity*>{held.get()})) {
        // A relationship belongs to both of its activities and would be met twice. It is written
        // only when the loop stands at its predecessor.
        if (relationship.predecessor() != held.get()) {
          continue;
        }
        // Indexed by the value of the relationship type, so this order has to match the order of
        // the enumeration.
        static const char* const names[] = {"SS", "SF", "FS", "FF"};
        texts.push_back(relationship.predecessor()->getId() + ">" + relationship.successor()->getId() + " " +
                        names[static_cast<int>(relationship.type())]);
      }
    }
    // The sort makes the result independent of the order in storage, so tests can compare whole
    // lists. It also has to come before unique, which drops equal neighbours only.
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
  }
  void showNetworkPage() {
    auto* notebook = view->layoutNotebook();
    // Page 1 is the network layout, page 0 the Gantt chart. Once the events have run, activeLayout
    // and activeLayoutViewWindow give the network, while the gantt member still points at the
    // chart.
    notebook->SetSelection(1);
    tvx::testing::yield_until_idle();
  }

  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  ProjectView* view = nullptr;
  wxWindow* frame = nullptr;
  tvx::Storepoint* storepoint = nullptr;
  tvx::app::GanttWindow* gantt = nullptr;
};

// The built menus as their tables give them. Undo and Redo carry the
// command processor's labels, which it keeps in step with the history; the
// toolkit gives stock items (Undo, Redo, Exit, About) its own help text.
TEST_F(ProjectMenus, EachMenuIsBuiltFromItsTable) {
  // Comparing the whole menu as one text catches a change in order, label, shortcut, help or icon
  // alike. Each line has the id, the kind, the label with its shortcut after a tab, the help text
  // and, where there is one, the word icon; the rows of a submenu are indented below it.
  EXPECT_EQ(tvx::app::dump_menu(*view->menus().file),
            "5002 normal \"&New...\tCtrl+N\" \"Create a new project.\" icon\n"
            "5000 normal \"&Open...\tCtrl+O\" \"Open an existing Tarvena project.\" icon\n"
            "5001 normal \"&Close\tCtrl+W\" \"Close the current project.\"\n"
            "----\n"
            "5003 normal \"&Save\tCtrl+S\" \"Save the current project.\" icon\n"
            "5004 normal \"Save &As...\" \"Save the current project to a new file.\"\n"
            "----\n"
            "43 normal \"Project &Info...\" \"Change the Project's Information\" icon\n"
            "----\n"
            "44 normal \"P&age Setup...\" \"\"\n"
            "45 normal \"Print Pre&view...\" \"\"\n"
            "46 normal \"Page &Layout...\" \"\"\n"
            "5010 normal \"&Print...\tCtrl+P\" \"\" icon\n"
            "----\n"
            "47 submenu \"&Recent Projects\" \"A list of projects you have recently worked on.\"\n"
            "----\n"
            "5006 normal \"E&xit\" \"\"\n");
  EXPECT_EQ(tvx::app::dump_menu(*view->menus().edit),
            "5007 normal \"&Undo\tCtrl+Z\" \"\" icon\n"
            "5008 normal \"&Redo\tCtrl+Y\" \"\" icon\n"
            "----\n"
            "48 normal \"&Cut\tCtrl+X\" \"\" icon\n"
            "49 normal \"C&opy\tCtrl+C\" \"\" icon\n"
            "50 normal \"&Paste\tCtrl+V\" \"\" icon\n"
            "53 normal \"&Delete\tDelete\" \"Delete all selected activities.\"\n"
            "----\n"
            "57 normal \"Select &All\tCtrl+A\" \"\"\n"
            "58 normal \"&Invert Selection\tCtrl+I\" \"Select all activities not currently selected.\"\n"
            "----\n"
            "51 normal \"Fill C&ell\tCtrl+E\" \"Set all selected activities to the same column value from the focused "
            "activity.\" icon\n"
            "52 normal \"Clear Cells\tCtrl+Delete\" \"\"\n"
            "75 submenu \"Copy Cells &To\" \"\"\n"
            "----\n"
            "54 normal \"&Find Activity...\tCtrl+Shift+F\" \"\" icon\n"
            "55 normal \"Find && &Replace...\tCtrl+F\" \"\" icon\n"
            "----\n"
            "61 submenu \"&Link Selection\" \"\"\n"
            "  62 normal \"Link Finish to Start\tCtrl+L\" \"Create Finish-to-Start relationships between all selected "
            "activities.\"\n"
            "  64 normal \"Link Finish to Finish\" \"Create Finish-to-Finish relationships between all selected "
            "activities.\"\n"
            "  65 normal \"Link Start to Start\" \"Create Start-to-Start relationships between all selected "
            "activities.\"\n"
            "  63 normal \"Link Start to Finish\" \"Create Start-to-Finish relationships between all selected "
            "activities.\"\n"
            "66 submenu \"&Unlink Selection\" \"\"\n"
            "  71 normal \"Unlink All\tCtrl+Shift+L\" \"Remove all predecessors and successors of the selected "
            "activities.\"\n"
            "  67 normal \"Unlink Finish to Start\" \"Remove any Finish-to-Start relationships that exist between "
            "selected activities.\"\n"
            "  69 normal \"Unlink Finish to Finish\" \"Remove any Finish-to-Finish relationships that exist between "
            "selected activities.\"\n"
            "  70 normal \"Unlink Start to Start\" \"Remove any Start-to-Start relationships that exist between "
            "selected activities.\"\n"
            "  68 normal \"Unlink Start to Finish\" \"Remove any Start-to-Finish relationships that exist between "
            "selected activities.\"\n"
            "----\n"
            "72 normal \"Renumber All Activities...\" \"\"\n"
            "73 normal \"Renumber Selected Activities...\" \"\"\n");
  EXPECT_EQ(tvx::app::dump_menu(*view->menus().insert),
            "1312 normal \"Related Activity\tCtrl+R\" \"\"\n"
            "1311 normal \"Unrelated Activity\tCtrl+U\" \"\"\n");
  EXPECT_EQ(tvx::app::dump_menu(*view->menus().format),
            "1323 normal \"&Timescale...\" \"Adjust the display options for the timescale\"\n"
            "1317 normal \"&Columns...\" \"Change column options for the Gantt view\"\n"
            "1318 normal \"&Bars...\" \"Change the color and information displayed on activity bars\"\n"
            "1319 normal \"&Sightlines && Nets...\" \"Adjust the display options for sightlines and nets\"\n"
            "1320 normal \"&Organization...\" \"Change the way the schedule is organized\"\n"
            "1321 normal \"&Dates...\" \"Adjust the display dates and times throughout the program\"\n"
            "1322 normal \"Cr&itical...\" \"Change the definition and appearance of critical activities and "
            "relationships\"\n");
  EXPECT_EQ(tvx::app::dump_menu(*view->menus().info),
            "1364 normal \"&Code Library...\" \"\" icon\n"
            "1365 normal \"Ca&lendars...\" \"\" icon\n"
            "1366 normal \"Cost &Accounts...\" \"\" icon\n"
            "1367 normal \"&Resource Library...\" \"\" icon\n"
            "1368 normal \"&User Defined Fields...\" \"\" icon\n");
  EXPECT_EQ(tvx::app::dump_menu(*view->menus().help),
            "1378 normal \"&Tarvena Help...\tF1\" \"Read the User Manual.\" icon\n"
            "----\n"
            "1383 normal \"Show Auto-&Saves...\" \"\"\n"
            "1384 normal \"Show S&amples...\" \"\"\n"
            "----\n"
            "1381 normal \"Contact Support...\" \"\" icon\n"
            "1382 normal \"Send &Feedback...\" \"\"\n"
            "1385 normal \"Tarvena &Website...\" \"\" icon\n"
            "1386 normal \"Additional Licenses...\" \"\"\n"
            "----\n"
            "5014 normal \"&About Tarvena...\" \"\"\n"
            "1379 normal \"&Check for Updates...\" \"Check the Tarvena Website for updates.\"\n"
            "1380 normal \"Change&log...\" \"Open the changelog in the browser.\"\n"
            "----\n"
            "1387 normal \"&Restore Application Defaults...\" \"\"\n");
  // Before any column is focused the Copy Cells To submenu is empty.
  EXPECT_EQ(view->menus().copy_cells_to->GetMenuItemCount(), 0u);
  wxMenuBar* bar = view->projectFrame()->GetMenuBar();
  // Compares pointers: the bar has to hold the very menus that the view hands out, or changes made
  // through the view would not show.
  EXPECT_EQ(bar->GetMenu(0), view->menus().file);
  EXPECT_EQ(bar->GetMenu(1), view->menus().edit);
  EXPECT_EQ(bar->GetMenuLabel(3), "&Insert");
  EXPECT_EQ(bar->GetMenuLabel(4), "F&ormat");
  EXPECT_EQ(bar->GetMenu(bar->GetMenuCount() - 1), view->menus().help);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*view->projectFrame(), "project_menus_bar").empty());
}

// Rows name commands: the table gives the texts, kind and icon; the short
// form and a text made for the menu carry neither help nor icon; an id the
// table lacks is left out with an error.
TEST_F(ProjectMenus, RowsTakeTheirTextsFromTheCommandTable) {
  using tvx::app::MenuRow;
  using tvx::app::MenuRowKind;
  namespace cmd = tvx::app::cmd;
  // One row of each form. In the full form, the text replaces the one from the table, null keeps
  // it, and the two flags after it say whether the item is enabled and whether it is checked.
  constexpr MenuRow rows[] = {
      MenuRow{cmd::ViewActivityEditor, MenuRowKind::Command, nullptr, true, true},
      tvx::app::menu_separator,
      tvx::app::menu_submenu(cmd::ViewQuickFilter),
      tvx::app::menu_item(cmd::EditCut),
      tvx::app::menu_context_item(cmd::EditFillCell),
      MenuRow{cmd::EditClearCells, MenuRowKind::ContextCommand, "Clear Cell", false},
      tvx::app::menu_submenu_end,
      tvx::app::menu_item(99999),
  };
  wxMenu menu;
  tvx::testing::LogCapture capture;
  std::vector<wxMenu*> submenus;
  tvx::app::append_menu_rows(&menu, rows, &submenus);
  // The two context rows show the difference from the Edit menu: Fill Cell loses its access key,
  // help and icon but keeps its shortcut, while the text given for Clear Cell replaces the whole
  // label, so that its shortcut is gone too. The row with id 99999 leaves no line.
  EXPECT_EQ(tvx::app::dump_menu(menu), "1084 check \"&Activity Editor\tF4\" \"Toggle visibility of the Activity Editor.\"\n"
                                       "----\n"
                                       "1096 submenu \"Quick Filter\" \"\"\n"
                                       "  48 normal \"&Cut\tCtrl+X\" \"\" icon\n"
                                       "  51 normal \"Fill Cell\tCtrl+E\" \"\"\n"
                                       "  52 normal \"Clear Cell\" \"\"\n");
  EXPECT_TRUE(menu.IsChecked(cmd::ViewActivityEditor));
  EXPECT_FALSE(menu.IsEnabled(cmd::EditClearCells));
  ASSERT_EQ(submenus.size(), 1u);
  // The collected pointer has to be the submenu in the finished menu, since callers fill it later.
  EXPECT_EQ(submenus.front(), menu.FindItem(cmd::ViewQuickFilter)->GetSubMenu());
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Menu row 99999 names no command"));
}

TEST_F(ProjectMenus, UndoAndRedoReachTheCommandProcessorWithoutAViewHandler) {
  select({"A1000", "A1010"});
  send(cmd::EditLinkFinishToStart);
  ASSERT_EQ(relationshipTexts(), (std::vector<std::string>{"A1000>A1010 FS"}));
  // The relationships are read after each step rather than the history, so the test shows that
  // undo and redo changed the project itself.
  send(wxID_UNDO);
  EXPECT_TRUE(relationshipTexts().empty());
  send(wxID_REDO);
  EXPECT_EQ(relationshipTexts().size(), 1u);
}

// The command table gives the menus and tools their state: at idle only the
// tool bar gets update events (the document manager keeps its undo and redo
// tools), no other shown window does.
TEST_F(ProjectMenus, AtIdleOnlyTheToolBarGetsUpdateEventsAndItsUndoToolFollowsTheCommands) {
  wxToolBar* tools = view->projectFrame()->toolBar();
  ASSERT_NE(tools, nullptr);
  frame->Show();
  int chartUpdates = 0;
  int toolUpdates = 0;
  // Both handlers only count. Skip passes the event on; without it the handlers that enable and
  // disable the tools would not run, and the checks on the undo tool would fail.
  gantt->Bind(wxEVT_UPDATE_UI, [&chartUpdates](wxUpdateUIEvent& event) {
    ++chartUpdates;
    event.Skip();
  });
  tools->Bind(wxEVT_UPDATE_UI, [&toolUpdates](wxUpdateUIEvent& event) {
    ++toolUpdates;
    event.Skip();
  });
  const auto idle = [&] {
    // One explicit idle round sends the update events, since waiting for an empty event queue
    // alone need not produce any.
    wxTheApp->ProcessIdle();
    tvx::testing::yield_until_idle();
  };
  idle();
  EXPECT_FALSE(tools->GetToolEnabled(wxID_UNDO));
  select({"A1000", "A1010"});
  send(cmd::EditLinkFinishToStart);
  idle();
  EXPECT_TRUE(tools->GetToolEnabled(wxID_UNDO));
  EXPECT_FALSE(tools->GetToolEnabled(wxID_REDO));
  send(wxID_UNDO);
  idle();
  EXPECT_FALSE(tools->GetToolEnabled(wxID_UNDO));
  EXPECT_TRUE(tools->GetToolEnabled(wxID_REDO));
  EXPECT_GT(toolUpdates, 0);
  // Update events for the chart would cost time at each idle round; a single one is enough to fail
  // the test.
  EXPECT_EQ(chartUpdates, 0);
}

// ---- Link and unlink ----

TEST_F(ProjectMenus, LinkChainsTheSelectedRowsInRowOrderAndSkipsHammocks) {
  activity("A1020")->setType(tvx::ActivityType::Hammock);
  // The selection is given out of order on purpose. The rows are A1000, A1010, A1020 and A1040;
  // without the hammock A1020 the chain has two links, A1000 to A1010 and A1010 to A1040.
  select({"A1040", "A1000", "A1020", "A1010"});
  tvx::testing::LogCapture capture;
  send(cmd::EditLinkFinishToStart);
  EXPECT_EQ(relationshipTexts(), (std::vector<std::string>{"A1000>A1010 FS", "A1010>A1040 FS"}));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Entering Edit > Link FS"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving Edit > Link FS"));
  // Both links are one command, so the single undo below removes them together.
  EXPECT_EQ(commandCount(), 1u);
  processor().Undo();
  EXPECT_TRUE(relationshipTexts().empty()) << "one step";
  struct Case {
    int id;
    const char* type;
  };
  // Undoing at the end of each round leaves the project without relationships, so the next type is
  // checked against a list with just its own link.
  for (const Case& c : {Case{cmd::EditLinkFinishToFinish, "FF"}, Case{cmd::EditLinkStartToStart, "SS"}, Case{cmd::EditLinkStartToFinish, "SF"}}) {
    select({"A1000", "A1010"});
    send(c.id);
    EXPECT_EQ(relationshipTexts(), (std::vector<std::string>{std::string("A1000>A1010 ") + c.type})) << c.id;
    processor().Undo();
  }
}

TEST_F(ProjectMenus, LinkWithOneActivityOrInANetworkCreatesNothing) {
  select({"A1000"});
  send(cmd::EditLinkFinishToStart);
  // With one activity there is no pair to link. An empty command would also be wrong, as it would
  // give the user an undo step that does nothing.
  EXPECT_EQ(commandCount(), 0u);
  showNetworkPage();
  auto* network = dynamic_cast<tvx::app::NetworkWindow*>(view->activeLayoutViewWindow());
  ASSERT_NE(network, nullptr);
  // The network window has its own selection; selecting in the Gantt chart would leave the command
  // without activities and prove nothing about networks.
  network->selection().add(activity("A1000"));
  network->selection().add(activity("A1010"));
  send(cmd::EditLinkFinishToStart);
  EXPECT_EQ(commandCount(), 0u);
  EXPECT_TRUE(relationshipTexts().empty());
}

TEST_F(ProjectMenus, UnlinkRemovesOnlyRelationshipsBetweenSelectedNonHammocks) {
  Activity* a = activity("A1000");
  Activity* b = activity("A1010");
  Activity* c = activity("A1020");
  Activity* d = activity("A1040");
  Activity* h = activity("A1030");
  h->setType(tvx::ActivityType::Hammock);
  const tvx::BaseSpan zero{0, tvx::BaseUnit::Days};
  // The relationships go straight into the storepoint and not through a command, so the undo
  // further down can only reach the unlink.
  storepoint->createRelationship(tvx::Relationship(a, b, RelationshipType::FinishToStart, zero, false), false);
  storepoint->createRelationship(tvx::Relationship(b, c, RelationshipType::StartToStart, zero, false), false);
  storepoint->createRelationship(tvx::Relationship(c, d, RelationshipType::FinishToStart, zero, false), false);
  storepoint->createRelationship(tvx::Relationship(b, h, RelationshipType::StartToStart, zero, false), false);
  const std::vector<std::string> all = relationshipTexts();
  ASSERT_EQ(all.size(), 4u) << ::testing::PrintToString(all);
  select({"A1000", "A1010", "A1020", "A1030"});
  // Of the two Start-to-Start links, A1010 to A1020 goes. A1010 to A1030 stays although both ends
  // are selected, because A1030 is a hammock.
  send(cmd::EditUnlinkStartToStart);
  EXPECT_EQ(relationshipTexts(),
            (std::vector<std::string>{"A1000>A1010 FS", "A1010>A1030 SS", "A1020>A1040 FS"}));
  processor().Undo();
  EXPECT_EQ(relationshipTexts(), all);
  tvx::testing::LogCapture capture;
  send(cmd::EditUnlinkAll);
  // Unlink All takes away A1000 to A1010 and A1010 to A1020. The link to the hammock stays, and so
  // does the one from A1020 to A1040, whose successor is not selected.
  EXPECT_EQ(relationshipTexts(), (std::vector<std::string>{"A1010>A1030 SS", "A1020>A1040 FS"}));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving Edit > Unlink All"));
}

// ---- Selection and Delete ----

TEST_F(ProjectMenus, SelectAllKeepsTheFocusAndInvertFlipsEveryRow) {
  select({"A1020"});
  std::size_t resets = 0;
  // Listeners update the panes and the chart, so one reset for five rows matters: a signal for
  // each added activity would repeat that work for each row.
  auto connection = selection().resetSignal().connect([&resets] { ++resets; });
  send(cmd::EditSelectAll);
  EXPECT_EQ(selection().size(), 5u);
  EXPECT_EQ(selection().focused(), activity("A1020"));
  EXPECT_EQ(resets, 1u) << "one notification for the whole set";
  select({"A1000", "A1010"});
  send(cmd::EditInvertSelection);
  // Two of five were selected, so the other three are selected afterwards.
  EXPECT_EQ(selection().size(), 3u);
  EXPECT_FALSE(selection().contains(activity("A1000")));
  EXPECT_TRUE(selection().contains(activity("A1040")));
  // The handler writes to a local counter, while the selection lives on until TearDown; left
  // connected, it would be called with the counter gone.
  connection.disconnect();
}

TEST_F(ProjectMenus, DeleteAsksAndMovesOnFromTheLowestSelectedRow) {
  // A1010 and A1030 go, in whatever order they were selected. The selection then moves to the row
  // after the lower one, A1040, so that the user can go on working from there.
  select({"A1030", "A1010"});
  // wxTEST_DIALOG fails the test if the expected message box does not appear, so this also proves
  // that Delete asks before it removes anything.
  wxTEST_DIALOG(send(cmd::EditDelete), wxExpectModal<wxMessageDialog>(wxID_NO));
  EXPECT_EQ(storepoint->activityCount(), 5u);
  wxTEST_DIALOG(send(cmd::EditDelete), wxExpectModal<wxMessageDialog>(wxID_YES));
  EXPECT_EQ(storepoint->activityCount(), 3u);
  EXPECT_EQ(activity("A1010"), nullptr);
  ASSERT_EQ(selection().size(), 1u);
  EXPECT_EQ(selection().focused(), activity("A1040"));
  // Both activities come back with one undo.
  processor().Undo();
  EXPECT_EQ(storepoint->activityCount(), 5u);
  // Nothing selected: the key goes on to other handlers, nothing is asked.
  selection().clear();
  send(cmd::EditDelete);
  EXPECT_EQ(storepoint->activityCount(), 5u);
}

TEST_F(ProjectMenus, EditCommandsInAFocusedTextFieldEditTheText) {
  auto* field = new wxTextCtrl(view->projectFrame(), wxID_ANY, "abcdef");
  int updates = 0;
  field->Bind(wxEVT_TEXT, [&updates](wxCommandEvent&) { ++updates; });
  field->SetFocus();
  tvx::testing::yield_until_idle();
  // The commands act on the window with the keyboard focus. Without it Delete would go to the
  // selected activity instead, so the test is skipped; the field is destroyed first because the
  // frame lives on until TearDown.
  if (wxWindow::FindFocus() != field) {
    field->Destroy();
    GTEST_SKIP() << "the window manager did not give the field the focus";
  }
  select({"A1000"});
  // Characters 1 and 2 are selected, the b and the c; Delete takes them out and leaves "adef" with
  // the caret where the selection began.
  field->SetSelection(1, 3);
  send(cmd::EditDelete);
  EXPECT_EQ(field->GetValue(), "adef");
  EXPECT_EQ(field->GetInsertionPoint(), 1);
  // One change event for the whole deletion, as listeners would otherwise see a half-edited text.
  EXPECT_EQ(updates, 1);
  // With no selection Delete takes the character after the caret: at 3 in "adef" that is the f.
  field->SetInsertionPoint(3);
  send(cmd::EditDelete);
  EXPECT_EQ(field->GetValue(), "ade");
  field->SetInsertionPointEnd();
  send(cmd::EditDelete);
  EXPECT_EQ(field->GetValue(), "ade") << "nothing after the end";
  send(cmd::EditSelectAll);
  long from = 0;
  long to = 0;
  field->GetSelection(&from, &to);
  EXPECT_EQ(to - from, 3);
  // A1000 has been selected since the start; had the command reached the chart, all five
  // activities would be selected.
  EXPECT_EQ(selection().size(), 1u) << "Select All stayed in the field";
  EXPECT_EQ(storepoint->activityCount(), 5u);
  field->Destroy();
}

// ---- Clipboard ----

TEST_F(ProjectMenus, CopyListsRowOrderCutSelectionOrderAndUndoRestores) {
  const tvx::BaseSpan zero{0, tvx::BaseUnit::Days};
  storepoint->createRelationship(
      tvx::Relationship(activity("A1000"), activity("A1020"), RelationshipType::FinishToStart, zero, false), false);
  storepoint->createRelationship(
      tvx::Relationship(activity("A1020"), activity("A1040"), RelationshipType::FinishToStart, zero, false), false);
  // Reads the IDs back from the clipboard in the order stored and reports the number of
  // relationships through the pointer. If the clipboard cannot be opened the list is empty and the
  // number keeps its old value; otherwise the clipboard is closed again before returning, so other
  // code can open it.
  auto clipboard_ids = [](std::size_t* relationships) {
    std::vector<std::string> ids;
    if (!wxTheClipboard->Open()) {
      return ids;
    }
    tvx::ui::wx::ActivityDataObject object;
    if (tvx::ui::wx::paste_activity_data_object(*wxTheClipboard, object)) {
      for (const Activity& copied : object.bundle().activities) {
        ids.push_back(copied.getId());
      }
      *relationships = object.bundle().relationships.size();
    }
    wxTheClipboard->Close();
    return ids;
  };
  // Selected against the row order, so the list shows which of the two orders a command used: Copy
  // gives A1000 first, Cut gives A1020 first.
  select({"A1020", "A1000"});
  send(cmd::EditCopy);
  std::size_t relationships = 0;
  EXPECT_EQ(clipboard_ids(&relationships), (std::vector<std::string>{"A1000", "A1020"}));
  // A relationship goes along when both of its ends are copied. A1000 to A1020 is, while A1020 to
  // A1040 would point at an activity missing from the bundle.
  EXPECT_EQ(relationships, 1u) << "the one to A1040 stays out";
  select({"A1020", "A1000"});
  send(cmd::EditCut);
  EXPECT_EQ(clipboard_ids(&relationships), (std::vector<std::string>{"A1020", "A1000"}));
  EXPECT_EQ(storepoint->activityCount(), 3u);
  processor().Undo();
  EXPECT_EQ(storepoint->activityCount(), 5u);
  EXPECT_EQ(clipboard_ids(&relationships).size(), 2u) << "the clipboard keeps the bundle";
  // Cut with nothing selected leaves the clipboard alone.
  selection().clear();
  tvx::testing::LogCapture capture;
  send(cmd::EditCut);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "No activities selected for cut. Aborting."));
  // Still the two activities from the earlier cut: a cut without a selection must not replace them
  // with an empty bundle.
  EXPECT_EQ(clipboard_ids(&relationships).size(), 2u);
}

TEST_F(ProjectMenus, PasteIntoAnotherProjectGoesThroughTheDialogAndTheCommand) {
  select({"A1000", "A1010"});
  send(cmd::EditCopy);
  ProjectView* other = windows->open(tvx::testing::make_project_view_project(1), "Other");
  ASSERT_NE(other, nullptr);
  int dialogs = 0;
  std::size_t pasted = 0;
  // An empty answer stands for Cancel in the paste dialog.
  other->context().dialogs().paste = [&dialogs](wxWindow*) -> std::optional<tvx::app::PasteSettings> {
    ++dialogs;
    return std::nullopt;
  };
  // Notes how many activities arrive and then gives null, which the menu handler has to take as a
  // paste that cannot be built.
  other->context().dialogs().pasteCommand = [&pasted](tvx::ActivityBundle& bundle, const tvx::app::PasteSettings&,
                                            tvx::Layout&, tvx::app::CommandHost*) -> wxCommand* {
    pasted = bundle.activities.size();
    return nullptr;
  };
  {
    tvx::testing::LogCapture capture;
    tvx::testing::send_project_command(other->GetFrame(), cmd::EditPaste);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "User cancelled paste"));
    // Cancel ends the paste before a command is asked for, so the counter has not been touched.
    EXPECT_EQ(pasted, 0u);
  }
  other->context().dialogs().paste = [](wxWindow*) -> std::optional<tvx::app::PasteSettings> {
    tvx::app::PasteSettings settings;
    settings.pasteMode = static_cast<std::int32_t>(tvx::app::PasteMode::AutoNumber);
    return settings;
  };
  // A paste the command cannot build is refused with the box.
  wxTEST_DIALOG(tvx::testing::send_project_command(other->GetFrame(), cmd::EditPaste),
                wxExpectModal<wxMessageDialog>(wxID_OK).Describe("The clipboard content cannot be pasted."));
  // The two activities copied in the first project reached the second one by way of the clipboard;
  // the refusal came after that.
  EXPECT_EQ(pasted, 2u);
}

TEST_F(ProjectMenus, PasteOfForeignOrEmptyContentChangesNothing) {
  int dialogs = 0;
  view->context().dialogs().paste = [&dialogs](wxWindow*) -> std::optional<tvx::app::PasteSettings> {
    ++dialogs;
    return std::nullopt;
  };
  ASSERT_TRUE(wxTheClipboard->Open());
  // The clipboard takes over the data object, so it is not deleted here.
  wxTheClipboard->SetData(new wxTextDataObject("ID\tDescription\nX1\tforeign"));
  wxTheClipboard->Close();
  tvx::testing::LogCapture capture;
  send(cmd::EditPaste);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "No activities on the clipboard."));
  selection().clear();
  // With nothing selected there is nothing to copy. The paste that follows must not open the
  // dialog either, which the count of zero covers for both pastes.
  send(cmd::EditCopy);
  send(cmd::EditPaste);
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(commandCount(), 0u);
}

// ---- Cells ----

TEST_F(ProjectMenus, FillOnPredecessorsGivesEveryTargetTheFocusedActivitysList) {
  const tvx::BaseSpan zero{0, tvx::BaseUnit::Days};
  storepoint->createRelationship(
      tvx::Relationship(activity("A1000"), activity("A1010"), RelationshipType::FinishToStart, zero, false), false);
  select({"A1010", "A1020", "A1030"});
  // The focused activity is the source and the other selected ones are the targets, so the focus
  // is set explicitly rather than left to the order of selecting.
  selection().setFocused(activity("A1010"));
  selection().setFocusedColumn(tvx::ColumnDataTag(tvx::ActivityDataTag(tvx::ActivityDataTarget::Predecessors)));
  send(cmd::EditFillCell);
  EXPECT_EQ(relationshipTexts(),
            (std::vector<std::string>{"A1000>A1010 FS", "A1000>A1020 FS", "A1000>A1030 FS"}));
  // Two activities received a predecessor, but it is one command, so one undo takes both links
  // away and leaves the first.
  EXPECT_EQ(commandCount(), 1u);
  processor().Undo();
  EXPECT_EQ(relationshipTexts(), (std::vector<std::string>{"A1000>A1010 FS"}));
}

TEST_F(ProjectMenus, CopyCellsToAnItemOutsideTheRefreshedListSubmitsNothing) {
  select({"A1000", "A1010"});
  selection().setFocusedColumn(tvx::ColumnDataTag(tvx::ActivityDataTag(tvx::ActivityDataTarget::Description)));
  std::vector<tvx::Column> offered(1);
  offered[0].data = tvx::ColumnDataTag(tvx::ActivityDataTag(tvx::ActivityDataTarget::Id));
  offered[0].label = "ID";
  // Replaces the default filling of the submenu. It empties the menu, appends the offered columns
  // with ids counting up from 76 and returns the same list, against which the handler later checks
  // the id that was chosen.
  view->context().dialogs().populateCopyCellsTo = [&offered](wxMenu& menu, const tvx::GanttLayout&, const tvx::ColumnDataTag&) {
    // Takes out position 0 each time, as the remaining items move up after a removal.
    while (menu.GetMenuItemCount() > 0) {
      menu.Destroy(menu.FindItemByPosition(0));
    }
    for (std::size_t i = 0; i < offered.size(); ++i) {
      menu.Append(76 + static_cast<int>(i), offered[i].label);
    }
    return offered;
  };
  tvx::app::refresh_copy_cells_to_menu(view->context());
  ASSERT_EQ(view->menus().copy_cells_to->GetMenuItemCount(), 1u);
  tvx::testing::LogCapture capture;
  // Ids count from 76, so 77 means index 1, and the list holds one column. The handler has to
  // refuse it before it reads past the end.
  send(77);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Trying to Copy Cells To a column outside of the column count"));
  // The list changed since the menu was shown: the old index means
  // another column now.
  tvx::app::refresh_copy_cells_to_menu(view->context());
  // Changes the list without refreshing the menu, as if the layout's columns had changed while the
  // menu was open. The index 0 is still in range, but the entry is no longer the one shown.
  offered[0].label = "Other";
  capture.clear();
  send(cmd::EditCopyCellsToFirst);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Trying to Copy Cells To a column outside of the column count"));
  EXPECT_EQ(commandCount(), 0u);
  // Description values repeat nowhere here, but IDs must stay unique:
  // copying descriptions "Activity 1", "Activity 2" into the ID column
  // works; copying two equal ones fails with the longer text.
  activity("A1010")->setDescription("Activity 1");
  // Brings the menu and the list back into step, so that the command passes the check on the list
  // and fails on the equal IDs instead.
  tvx::app::refresh_copy_cells_to_menu(view->context());
  wxTEST_DIALOG(send(cmd::EditCopyCellsToFirst), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Copying Cells Failed"));
  EXPECT_EQ(commandCount(), 0u);
}

// ---- Renumber and find ----

TEST_F(ProjectMenus, RenumberHandsTheRowOrderToTheDialogAndSubmitsItsIds) {
  std::vector<boost::uuids::uuid> handed;
  std::string base;
  std::optional<tvx::app::ActivityIdRemap> answer;
  // Keeps what the handler passes in and returns the prepared answer, which is empty at first and
  // so counts as Cancel.
  view->context().dialogs().renumber = [&](wxWindow*, const tvx::Storepoint&, const std::vector<boost::uuids::uuid>& order,
                                 const std::string& base_text) {
    handed = order;
    base = base_text;
    return answer;
  };
  send(cmd::EditRenumberAllActivities);
  ASSERT_EQ(handed.size(), 5u);
  EXPECT_EQ(handed.front(), activity("A1000")->getUuid());
  EXPECT_EQ(base, "10");
  EXPECT_EQ(commandCount(), 0u) << "cancelled";
  // Selected in reverse, yet the dialog has to get the row order, A1010 before A1030, since new
  // numbers are given out along that order.
  select({"A1030", "A1010"});
  const boost::uuids::uuid second_row = activity("A1010")->getUuid();
  // An activity the storepoint does not hold is left out of the command.
  answer = tvx::app::ActivityIdRemap{{second_row, "B100"},
                                     {activity("A1030")->getUuid(), "B105"},
                                     {tvx::testing::uuid_ending(77), "B110"}};
  send(cmd::EditRenumberSelectedActivities);
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[0], second_row);
  // The unknown UUID does not spoil the rest: the other two are renumbered in one command.
  EXPECT_EQ(commandCount(), 1u);
  EXPECT_NE(storepoint->getActivityById("B100"), nullptr);
  EXPECT_NE(storepoint->getActivityById("B105"), nullptr);
  processor().Undo();
  EXPECT_NE(activity("A1030"), nullptr);
}

TEST_F(ProjectMenus, RenumberInANetworkGoesLineByLineEarlierStartFirst) {
  showNetworkPage();
  auto* network = dynamic_cast<tvx::NetworkLayout*>(view->activeLayout());
  ASSERT_NE(network, nullptr);
  network->setActivityLine(activity("A1000")->getUuid(), 2);
  network->setActivityLine(activity("A1010")->getUuid(), 1);
  network->setActivityLine(activity("A1020")->getUuid(), 1);
  network->setActivityLine(activity("A1030")->getUuid(), 3);
  network->setActivityLine(activity("A1040")->getUuid(), 1);
  const tvx::DateTime day(boost::gregorian::date(2026, 1, 5));
  activity("A1010")->setCurrentStartDate(day + boost::gregorian::days(2));
  activity("A1020")->setCurrentStartDate(day);
  activity("A1040")->setCurrentStartDate(day + boost::gregorian::days(1));
  std::vector<std::string> ids;
  view->context().dialogs().renumber = [&](wxWindow*, const tvx::Storepoint& shown, const std::vector<boost::uuids::uuid>& order,
                                 const std::string&) {
    for (const boost::uuids::uuid& uuid : order) {
      ids.push_back(shown.getActivity(uuid)->getId());
    }
    // The empty answer cancels, so only the order handed over is tested and the project keeps its
    // IDs.
    return std::optional<tvx::app::ActivityIdRemap>();
  };
  send(cmd::EditRenumberAllActivities);
  EXPECT_EQ(ids, (std::vector<std::string>{"A1020", "A1040", "A1010", "A1000", "A1030"}));
}

TEST_F(ProjectMenus, FindActivitySelectsTheChosenOneAndFindReplaceOpensOnce) {
  select({"A1000", "A1010"});
  // Stands in for the dialog and picks an activity that is not selected, so the check shows that
  // the old selection of two was replaced.
  view->context().dialogs().findActivity = [this](wxWindow*, tvx::Storepoint&) { return activity("A1030"); };
  send(cmd::EditFindActivity);
  ASSERT_EQ(selection().size(), 1u);
  EXPECT_EQ(selection().focused(), activity("A1030"));
  int opened = 0;
  view->context().dialogs().findReplace = [&opened](wxWindow*) { ++opened; };
  tvx::testing::LogCapture capture;
  send(cmd::EditFindReplace);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving Edit > Find/Replace"));
}

// ---- Insert ----

TEST_F(ProjectMenus, InsertActivityNumbersAfterTheFocusedOneAndSelectsIt) {
  select({"A1010"});
  activity("A1010")->setCurrentStartDate(tvx::DateTime(boost::gregorian::date(2026, 3, 2)));
  send(cmd::InsertActivity);
  ASSERT_EQ(storepoint->activityCount(), 6u);
  Activity* created = selection().focused();
  ASSERT_NE(created, nullptr);
  // The new ID falls into the gap between A1010 and A1020, so that the numbering keeps following
  // the order of the rows. The start is also taken from the focused activity.
  EXPECT_EQ(created->getId(), "A1015");
  EXPECT_EQ(created->currentStart(), tvx::DateTime(boost::gregorian::date(2026, 3, 2)));
  EXPECT_EQ(selection().size(), 1u);
  // The undo destroys the new activity, so the pointer to it must not be used after this line.
  processor().Undo();
  EXPECT_EQ(storepoint->activityCount(), 5u);
  // Without a focus in a Gantt chart: after the last row's activity.
  selection().clear();
  send(cmd::InsertActivity);
  ASSERT_NE(selection().focused(), nullptr);
  // The last row is A1040 with no ID after it, so the number goes on in the step of the existing
  // ones, to A1050.
  EXPECT_EQ(selection().focused()->getId(), "A1050");
}

TEST_F(ProjectMenus, InsertCopiesTheFocusedActivitysCodesAndUndoDropsThem) {
  const boost::uuids::uuid code_uuid = tvx::generate_uuid();
  const boost::uuids::uuid value_uuid = tvx::generate_uuid();
  tvx::ActivityCode code("Area", code_uuid);
  code.addValue(tvx::ActivityCodeValue("North", value_uuid));
  ASSERT_TRUE(storepoint->addActivityCode(code));
  // The code and its assignment are made directly in the storepoint, so the undo below can reach
  // only the insertion.
  ASSERT_TRUE(storepoint->assignCode(activity("A1000")->getUuid(), code_uuid, value_uuid));
  select({"A1000"});
  send(cmd::InsertActivity);
  const Activity* created = selection().focused();
  ASSERT_NE(created, nullptr);
  // Copied now, because the activity behind the pointer is gone after the undo and the last two
  // checks still need its UUID.
  const boost::uuids::uuid created_uuid = created->getUuid();
  EXPECT_EQ(storepoint->getAssignedCodes(created_uuid).size(), 1u);
  processor().Undo();
  EXPECT_EQ(storepoint->getActivity(created_uuid), nullptr);
  EXPECT_TRUE(storepoint->getAssignedCodes(created_uuid).empty()) << "the deletion drops its codes";
}

TEST_F(ProjectMenus, TheMovesStepOverLinesAndAppendAtTheEnd) {
  tvx::testing::LogCapture capture;
  selection().clear();
  // Without a focus, stepping back starts from the end of the list.
  view->context().selectPrevious(false, false);
  EXPECT_EQ(selection().focused(), activity("A1040")) << "the last line without a focus";
  ASSERT_TRUE(selection().focusedColumn().has_value());
  // The first flag extends: the line above A1040 is added, and A1040 stays selected.
  view->context().selectPrevious(true, false);
  EXPECT_EQ(selection().size(), 2u);
  view->context().selectPrevious(false, true);
  view->context().selectPrevious(false, true);
  EXPECT_TRUE(selection().contains(activity("A1020")));
  selection().clear();
  selection().add(activity("A1000"));
  // A1000 is the first row, so there is nowhere to go; the handler logs this and still logs that
  // it is leaving.
  view->context().selectPrevious(false, false);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "No previous activity"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving Edit > Select Prev"));
  select({"A1040"});
  // The last flag says whether a step beyond the last line may add an activity. Without it the
  // count stays at five; the next call differs in this flag alone and brings it to six.
  view->context().selectNext(false, false, true, false);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "No next activity"));
  EXPECT_EQ(storepoint->activityCount(), 5u);
  view->context().selectNext(false, false, true, true);
  EXPECT_EQ(storepoint->activityCount(), 6u) << "Down on the last line adds an activity";
  EXPECT_EQ(selection().size(), 1u);
  EXPECT_EQ(selection().focused()->getId(), "A1050");
}

TEST_F(ProjectMenus, ControlHomeAndEndGoToTheFirstAndTheLastLine) {
  struct Case {
    int key;
    bool control;
    bool shift;
    const char* focused; // after the key, from a selection of A1020
    std::size_t selected;
  };
  // Control moves to the first or last line, on the main keys and on the number pad. Without
  // Control the keys leave the line alone. With Shift the selection is A1020 and A1040: the
  // reached line is added, but not the one between them.
  const Case cases[] = {
      {WXK_END, true, false, "A1040", 1},        {WXK_HOME, true, false, "A1000", 1},
      {WXK_NUMPAD_END, true, false, "A1040", 1}, {WXK_NUMPAD_HOME, true, false, "A1000", 1},
      {WXK_END, true, true, "A1040", 2},         {WXK_HOME, false, false, "A1020", 1},
      {WXK_END, false, false, "A1020", 1},
  };
  for (const Case& c : cases) {
    select({"A1020"});
    selection().setFocused(activity("A1020"));
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = c.key;
    event.m_controlDown = c.control;
    event.m_shiftDown = c.shift;
    gantt->ProcessWindowEvent(event);
    ASSERT_NE(selection().focused(), nullptr) << c.key;
    EXPECT_EQ(selection().focused()->getId(), c.focused) << c.key << " control " << c.control;
    // Shift adds the line and keeps what was selected.
    EXPECT_EQ(selection().size(), c.selected) << c.key;
    // A1020 stays selected in two cases: Shift kept it, or the key did not move away from it.
    EXPECT_EQ(selection().contains(activity("A1020")), c.shift || std::string(c.focused) == "A1020") << c.key;
  }
}

TEST_F(ProjectMenus, APageStepGoesToTheFarthestLineWithinThePage) {
  struct Case {
    const char* from;
    bool down;
    std::size_t lines;
    bool extend;
    const char* focused;
    std::size_t selected;
  };
  // A step that would pass an end stops there: from A1010 ten lines down ends on A1040, and from
  // A1040 the focus stays. A page of 0 lines still moves one line, so the key does something in a
  // very low window. With the extend flag, three lines down from A1000 select A1000 and A1030, not
  // the rows between.
  const Case cases[] = {
      {"A1000", true, 2, false, "A1020", 1},  {"A1000", true, 1, false, "A1010", 1},
      {"A1010", true, 10, false, "A1040", 1}, {"A1040", true, 3, false, "A1040", 1},
      {"A1040", false, 3, false, "A1010", 1}, {"A1020", false, 9, false, "A1000", 1},
      {"A1000", true, 3, true, "A1030", 2},   {"A1010", true, 0, false, "A1020", 1},
  };
  for (const Case& c : cases) {
    select({c.from});
    selection().setFocused(activity(c.from));
    view->context().selectPage(c.down, c.extend, c.lines);
    ASSERT_NE(selection().focused(), nullptr) << c.from;
    EXPECT_EQ(selection().focused()->getId(), c.focused) << c.from << " down " << c.down << " lines " << c.lines;
    // Shift moves the focus and keeps the selection, as the arrows do.
    EXPECT_EQ(selection().size(), c.selected) << c.from;
    EXPECT_EQ(selection().contains(activity(c.from)), c.extend || std::string(c.focused) == c.from) << c.from;
  }
}

TEST(ProjectMenusPageKeys, PageDownAndUpMoveTheViewAndTheFocusedLineAPage) {
  tvx::testing::ProjectWindows windows;
  // 200 activities give several pages; the five of the fixture would fit on one and leave nothing
  // to scroll.
  ProjectView* view = windows.open(tvx::testing::make_project_view_project(200));
  ASSERT_NE(view, nullptr);
  auto* gantt = dynamic_cast<tvx::app::GanttWindow*>(view->activeLayoutViewWindow());
  ASSERT_NE(gantt, nullptr);
  gantt->refreshState();
  tvx::testing::repaint_now(*gantt);
  tvx::Storepoint* storepoint = view->activeLayout()->getStorepoint();
  std::vector<wxScrollBar*> bars;
  for (wxWindow* child : gantt->GetChildren()) {
    if (auto* scroll = dynamic_cast<wxScrollBar*>(child); scroll != nullptr && scroll->IsVertical()) {
      bars.push_back(scroll);
    }
  }
  ASSERT_FALSE(bars.empty());
  wxScrollBar* vertical = bars.front();
  // The thumb is as long as the visible part, so its size is the number of lines that a page step
  // has to cover.
  const int page = vertical->GetThumbSize();
  ASSERT_GT(page, 1);
  ASSERT_LT(page, 100) << "the view shows less than half the lines";
  const auto press = [&](int key, bool control = false) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.m_controlDown = control;
    gantt->ProcessWindowEvent(event);
  };
  const auto line_id = [](int line) { return "A" + std::to_string(1000 + line * 10); };

  // Without a focused line the view alone moves.
  gantt->selection().clear();
  press(WXK_PAGEDOWN);
  EXPECT_EQ(vertical->GetThumbPosition(), page);
  EXPECT_TRUE(gantt->selection().empty());
  press(WXK_PAGEUP);
  EXPECT_EQ(vertical->GetThumbPosition(), 0);

  gantt->selection().add(storepoint->getActivityById(line_id(2)));
  gantt->selection().setFocused(storepoint->getActivityById(line_id(2)));
  press(WXK_PAGEDOWN);
  EXPECT_EQ(vertical->GetThumbPosition(), page);
  ASSERT_NE(gantt->selection().focused(), nullptr);
  EXPECT_EQ(gantt->selection().focused()->getId(), line_id(2 + page)) << "the line keeps its place in the view";
  press(WXK_NUMPAD_PAGEDOWN);
  EXPECT_EQ(gantt->selection().focused()->getId(), line_id(2 + 2 * page));
  press(WXK_PAGEDOWN, true);
  EXPECT_EQ(gantt->selection().focused()->getId(), line_id(2 + 2 * page)) << "Control+Page Down is the frame's";
  press(WXK_PAGEUP);
  press(WXK_NUMPAD_PAGEUP);
  EXPECT_EQ(gantt->selection().focused()->getId(), line_id(2));
  EXPECT_EQ(gantt->selection().size(), 1u);
  press(WXK_PAGEUP);
  EXPECT_EQ(vertical->GetThumbPosition(), 0);
  EXPECT_EQ(gantt->selection().focused()->getId(), line_id(0)) << "the first line when less than a page is left";
  // This test has no fixture, so it clears the changed marks itself before the windows close at
  // the end of the function.
  for (wxDocument* document : windows.manager()->GetDocumentsVector()) {
    document->Modify(false);
  }
}

TEST_F(ProjectMenus, DuringAnUpdateTheMovesSkipActivitiesOutsideItsRange) {
  const tvx::DateTime start(boost::gregorian::date(2026, 1, 5));
  storepoint->setStartDate(start);
  // During an update the range ends at the data date, day 10. With the offsets below, the first
  // and the third activity start on days 1 and 2 and lie within it; the others start on day 20 or
  // later.
  storepoint->setDataDate(start + boost::gregorian::days(10));
  const int offsets[] = {1, 20, 2, 30, 40};
  for (int index = 0; index < 5; ++index) {
    Activity* held = storepoint->activities()[static_cast<std::size_t>(index)].get();
    const tvx::DateTime from = start + boost::gregorian::days(offsets[index]);
    held->setCurrentDates(tvx::DatePeriod(from, from + boost::gregorian::days(1)));
  }
  view->project()->setUpdateStorepoint(storepoint->getUuid());
  gantt->refreshState();
  tvx::testing::repaint_now(*gantt);
  select({"A1000"});
  // A1010 starts on day 20 and is stepped over, so the focus goes from A1000 straight to A1020.
  view->context().selectNext(false, false, true, true);
  EXPECT_EQ(selection().focused(), activity("A1020"));
  tvx::testing::LogCapture capture;
  view->context().selectNext(false, false, true, true);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "No next activity"));
  // The call allows adding an activity at the end, as in an ordinary step past the last line, but
  // the running update takes precedence.
  EXPECT_EQ(storepoint->activityCount(), 5u) << "no activity is added during an update";
  view->project()->setUpdateStorepoint(std::nullopt);
}

TEST_F(ProjectMenus, InsertInANetworkFollowsTheFocusedActivityOnItsLine) {
  showNetworkPage();
  auto* network_window = view->activeLayoutViewWindow();
  auto* network = dynamic_cast<tvx::NetworkLayout*>(view->activeLayout());
  ASSERT_NE(network, nullptr);
  network->setActivityLine(activity("A1000")->getUuid(), 4);
  // Read before the insertion, because the new activity gets a line of its own below it and raises
  // the highest line.
  const std::int32_t highest = network->getHighestLine();
  network_window->selection().clear();
  send(cmd::InsertActivity);
  ASSERT_NE(network_window->selection().focused(), nullptr);
  const Activity* unrelated = network_window->selection().focused();
  EXPECT_EQ(network->activityLines().find(unrelated->getUuid())->second, highest + 1);
  network_window->selection().clear();
  network_window->selection().add(activity("A1000"));
  // Now A1000 is focused, so the new activity goes onto its line, 4, and is linked to it Finish to
  // Start. Without a focus, as above, there is no link.
  send(cmd::InsertActivity);
  const Activity* related = network_window->selection().focused();
  ASSERT_NE(related, nullptr);
  EXPECT_EQ(network->activityLines().find(related->getUuid())->second, 4);
  EXPECT_EQ(relationshipTexts(), (std::vector<std::string>{"A1000>" + related->getId() + " FS"}));
  // Undo destroys the activity: its UUID is kept first.
  const boost::uuids::uuid related_uuid = related->getUuid();
  // One undo for each insertion. The first takes back the related activity together with its
  // relationship, the second the unrelated one.
  processor().Undo();
  processor().Undo();
  EXPECT_TRUE(relationshipTexts().empty());
  EXPECT_EQ(storepoint->getActivity(related_uuid), nullptr);
}

TEST_F(ProjectMenus, RelatedActivityFollowsTheFocusedOneFinishToStart) {
  select({"A1020"});
  send(cmd::InsertRelatedActivity);
  ASSERT_EQ(storepoint->activityCount(), 6u);
  const Activity* created = selection().focused();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(relationshipTexts(), (std::vector<std::string>{"A1020>" + created->getId() + " FS"}));
  // The insertion moved the focus to the new activity. A1020 is selected again, so that the second
  // command has the same start and differs only in making no link.
  select({"A1020"});
  send(cmd::InsertUnrelatedActivity);
  EXPECT_EQ(storepoint->activityCount(), 7u);
  EXPECT_EQ(relationshipTexts().size(), 1u);
}

// ---- File ----

TEST_F(ProjectMenus, ProjectInfoOkWritesTheProjectAndCancelChangesNothing) {
  tvx::Project* project = view->project();
  const tvx::DateTime start(boost::gregorian::date(2026, 2, 2));
  storepoint->setStartDate(start);
  // Setting the start date may have marked the document as changed; with the mark cleared, the
  // check after the cancelled dialog speaks for the command alone.
  view->GetDocument()->Modify(false);
  std::optional<tvx::app::ProjectInfoValues> answer;
  view->context().dialogs().projectInfo = [&answer](wxWindow*, tvx::Project&, tvx::Layout&) { return answer; };
  tvx::testing::LogCapture capture;
  send(cmd::FileProjectInfo);
  EXPECT_FALSE(view->GetDocument()->IsModified());
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving File > Project Info"));
  // The first OK keeps the start date and changes other values; the second changes the start as
  // well. The two last values, 5 and true, are read back below as the ID increment and the
  // compressed saving.
  answer = tvx::app::ProjectInfoValues{"Refinery", "Turnaround", start, storepoint->getDataDate(), 5, true};
  send(cmd::FileProjectInfo);
  EXPECT_TRUE(view->GetDocument()->IsModified());
  EXPECT_EQ(project->title(), "Refinery");
  EXPECT_EQ(storepoint->getStartDate(), start);
  answer->start = tvx::DateTime(boost::gregorian::date(2026, 2, 9));
  send(cmd::FileProjectInfo);
  EXPECT_EQ(storepoint->getStartDate(), tvx::DateTime(boost::gregorian::date(2026, 2, 9)));
  EXPECT_EQ(storepoint->getIdIncrement(), 5);
  EXPECT_TRUE(project->saveCompressed());
}

TEST_F(ProjectMenus, ANeverSavedProjectAddsNothingToTheRecentProjects) {
  wxFileHistory* history = windows->manager()->GetFileHistory();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->GetCount(), 0u);
  // The menu shows just what the history holds, so it stays empty as well.
  EXPECT_EQ(view->menus().recent_projects->GetMenuItemCount(), history->GetCount());
}

TEST_F(ProjectMenus, PageLayoutCancelKeepsTheSettingsAndOkStoresTheCopy) {
  tvx::Layout* layout = view->activeLayout();
  const tvx::PageSettings before = layout->pageSettings();
  view->GetDocument()->Modify(false);
  bool accept = false;
  // Writes into the settings before answering, even for Cancel. The first check below therefore
  // fails if the handler passes the layout's own settings and not a copy.
  view->context().dialogs().pageLayout = [&accept](wxWindow*, tvx::Layout&, tvx::PageSettings& settings) {
    settings.user_scale = 55;
    return accept;
  };
  send(cmd::FilePageLayout);
  EXPECT_EQ(layout->pageSettings(), before);
  EXPECT_FALSE(view->GetDocument()->IsModified());
  accept = true;
  send(cmd::FilePageLayout);
  EXPECT_EQ(layout->pageSettings().user_scale, 55);
  EXPECT_TRUE(view->GetDocument()->IsModified());
}

// The Page Layout dialog of the default factory, answered by the test.
class PageLayoutAnswer final : public wxExpectModalBase<tvx::ui::wx::PageLayout, PageLayoutAnswer> {
public:
  // Answers the dialog with a given scale and return code, so that one class covers both OK and
  // Cancel.
  PageLayoutAnswer(int scale, int code) : scale_(scale), code_(code) {}

protected:
  // Runs in place of showing the dialog, and what it returns becomes the result of ShowModal. It
  // is const, so the answer comes from the members and not from anything changed here.
  int OnInvoked(tvx::ui::wx::PageLayout* dialog) const override {
    EXPECT_EQ(dialog->GetTitle(), "Page Layout");
    dialog->userScale->SetValue(scale_);
    // What OK does before the dialog ends.
    dialog->updateSettings();
    return code_;
  }

private:
  int scale_;
  int code_;
};

TEST_F(ProjectMenus, PageLayoutOfTheDefaultFactoryChangesTheLayoutWithoutAnUndoStep) {
  // The fixture's dialogs cancel unless told otherwise; this brings back the real Page Layout
  // dialog for this one item.
  view->context().dialogs().pageLayout = tvx::app::default_project_view_dialogs().pageLayout;
  tvx::Layout* layout = view->activeLayout();
  const tvx::PageSettings before = layout->pageSettings();
  view->GetDocument()->Modify(false);
  // Page settings are written without a command. The count is taken beforehand and compared at the
  // end, to show that OK marks the document as changed but adds no undo step.
  const std::size_t commands = view->GetDocument()->GetCommandProcessor()->GetCommands().GetCount();
  {
    tvx::testing::LogCapture capture;
    wxTEST_DIALOG(send(cmd::FilePageLayout), PageLayoutAnswer(60, wxID_CANCEL));
    EXPECT_EQ(layout->pageSettings(), before);
    EXPECT_FALSE(view->GetDocument()->IsModified());
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "User cancelled page layout changes"));
  }
  wxTEST_DIALOG(send(cmd::FilePageLayout), PageLayoutAnswer(60, wxID_OK));
  EXPECT_EQ(layout->pageSettings().user_scale, 60);
  EXPECT_TRUE(view->GetDocument()->IsModified());
  EXPECT_EQ(view->GetDocument()->GetCommandProcessor()->GetCommands().GetCount(), commands);
}

TEST_F(ProjectMenus, PrintGoesThroughThePrintDialogAndPreviewDisablesTheFrameUntilItCloses) {
  int printed = 0;
  // Takes the place of the print dialog, so nothing is sent to a printer, and checks that the
  // handler passes a diagram printout.
  view->context().dialogs().print = [&printed](wxPrinter&, wxWindow*, wxPrintout& printout) {
    EXPECT_NE(dynamic_cast<tvx::app::DiagramPrintout*>(&printout), nullptr);
    ++printed;
    return true;
  };
  send(wxID_PRINT);
  EXPECT_EQ(printed, 1);
  tvx::testing::LogCapture capture;
  send(cmd::FilePrintPreview);
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving File > Print Preview"));
  EXPECT_FALSE(view->projectFrame()->IsEnabled());
  wxTopLevelWindow* preview = nullptr;
  // The command does not hand out the preview window, so it is looked up by its class among the
  // open top-level windows.
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* shown = dynamic_cast<tvx::app::TarvenaPreviewFrame*>(window)) {
      preview = shown;
    }
  }
  ASSERT_NE(preview, nullptr);
  // With true the window cannot refuse to close. The events have to run afterwards, because the
  // toolkit destroys a closed frame later and the project frame is checked for being enabled
  // again.
  preview->Close(true);
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(view->projectFrame()->IsEnabled());
}

// ---- Format, Info, Help ----

class ScriptedFormatWindow final : public tvx::app::FormatWindow {
public:
  explicit ScriptedFormatWindow(std::vector<tvx::app::FormatPage>& shown) : shown_(shown) {}
  void synchronize() override { ++synchronized; }
  void selectPage(tvx::app::FormatPage page) override { page_ = page; }
  // Notes the page and returns at once in place of waiting for the user. The page noted is the one
  // chosen last, so a handler that showed the window before choosing its page would give a wrong
  // list.
  int showModal() override {
    shown_.push_back(page_);
    return wxID_OK;
  }
  int synchronized = 0;

private:
  std::vector<tvx::app::FormatPage>& shown_;
  tvx::app::FormatPage page_ = tvx::app::FormatPage::Timescale;
};

TEST_F(ProjectMenus, FormatItemsReuseOneWindowOnTheirPages) {
  std::vector<tvx::app::FormatPage> shown;
  int made = 0;
  view->context().dialogs().formatWindow = [&](wxWindow*) -> std::unique_ptr<tvx::app::FormatWindow> {
    ++made;
    return std::make_unique<ScriptedFormatWindow>(shown);
  };
  tvx::testing::LogCapture capture;
  // Seven items but a single window: it is made for the first item and kept for the others, each
  // of which only moves it to its own page.
  for (int id : {cmd::FormatTimescale, cmd::FormatColumns, cmd::FormatBars, cmd::FormatSightlines, cmd::FormatOrganization, cmd::FormatDates, cmd::FormatCritical}) {
    send(id);
  }
  using tvx::app::FormatPage;
  EXPECT_EQ(made, 1);
  EXPECT_EQ(shown, (std::vector<FormatPage>{FormatPage::Timescale, FormatPage::Columns, FormatPage::Bars,
                                            FormatPage::Sightlines, FormatPage::Organization, FormatPage::Dates,
                                            FormatPage::Critical}));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Entering Format > Bars (preview)"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving Format > Sightlines"));
}

TEST_F(ProjectMenus, TheDefaultFormatWindowIsTheFormatDialog) {
  // Format > Dates shows the format dialog on its dates page; Cancel
  // changes nothing.
  wxTEST_DIALOG(send(cmd::FormatDates), wxExpectDismissableModal<tvx::ui::wx::OptionsWindow>(wxID_CANCEL));
  tvx::ui::wx::OptionsWindow* dialog = nullptr;
  // After Cancel the dialog is still a child of the frame, which is how the test gets hold of it
  // for the second part.
  for (wxWindow* child : view->GetFrame()->GetChildren()) {
    if (auto* options = dynamic_cast<tvx::ui::wx::OptionsWindow*>(child)) {
      dialog = options;
    }
  }
  ASSERT_NE(dialog, nullptr) << "the view keeps the dialog";
  EXPECT_EQ(dialog->notebook->GetPageText(static_cast<std::size_t>(dialog->notebook->GetSelection())), "Dates");
  EXPECT_EQ(commandCount(), 0u);

  // OK on the real view: the pages shown are written into the active
  // layout at once, without a command, and the document is modified.
  tvx::Layout* layout = view->activeLayoutViewWindow()->layout();
  ASSERT_NE(layout, nullptr);
  view->GetDocument()->Modify(false);
  // The revision grows when the layout is written to, so it shows a change without comparing each
  // setting.
  const auto revision = layout->revision();
  // Loads the pages from the active layout before OK is pressed, as the pages are written back
  // into that layout.
  ASSERT_TRUE(dialog->synchronize());
  EXPECT_EQ(dialog->notebook->GetPageCount(), 7u);
  dialog->selectPage(tvx::ui::wx::OptionsWindow::Columns);
  // The dialog is not on screen now, so the button press is sent to its event handler directly.
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  ok.SetEventObject(dialog->FindWindow(wxID_OK));
  dialog->GetEventHandler()->ProcessEvent(ok);
  EXPECT_GT(layout->revision(), revision);
  EXPECT_TRUE(view->GetDocument()->IsModified());
  EXPECT_EQ(commandCount(), 0u);
}

TEST_F(ProjectMenus, TheInfoItemsSubmitOnOkAndNothingOnCancel) {
  // Cancel everywhere: nothing submitted, only Calendars logs the cancel.
  tvx::testing::LogCapture capture;
  // The library items open the real dialogs.
  view->context().dialogs().calendars = [](wxWindow*, tvx::Storepoint&) { return false; };
  wxTEST_DIALOG(send(cmd::InfoCodeLibrary), wxExpectDismissableModal<tvx::ui::wx::CodeLibrary>(wxID_CANCEL));
  wxTEST_DIALOG(send(cmd::InfoCostAccounts), wxExpectDismissableModal<tvx::ui::wx::CostAccountDialog>(wxID_CANCEL));
  wxTEST_DIALOG(send(cmd::InfoResourceLibrary), wxExpectDismissableModal<tvx::ui::wx::ResourceLibraryDialog>(wxID_CANCEL));
  wxTEST_DIALOG(send(cmd::InfoUserDefinedFields), wxExpectDismissableModal<tvx::ui::wx::UserDefinedFieldsDialog>(wxID_CANCEL));
  send(cmd::InfoCalendars);
  EXPECT_EQ(commandCount(), 0u);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "User cancelled calendar changes"));
  for (const char* name : {"Code Library", "Calendars", "Cost Accounts", "Resource Library", "User Defined Fields"}) {
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, std::string("Leaving Info > ") + name)) << name;
  }
  // Calendars: modified and rescheduled, no command.
  view->GetDocument()->Modify(false);
  view->context().dialogs().calendars = [](wxWindow*, tvx::Storepoint&) { return true; };
  send(cmd::InfoCalendars);
  EXPECT_TRUE(view->GetDocument()->IsModified());
  EXPECT_EQ(commandCount(), 0u);
  // Code library: the command, and the bar colour code outside it.
  const boost::uuids::uuid colour{{7}};
  // Starts as true, so that false can only come from asking the hooks.
  bool hooks_available = true;
  view->context().dialogs().codeLibrary = [&](wxWindow*, tvx::Layout&, tvx::Timescaling* timescaling,
                                    tvx::app::SpellCheckHooks hooks) -> std::optional<tvx::app::CodeLibraryEdit> {
    EXPECT_NE(timescaling, nullptr);
    // Compares addresses: the dialog has to watch the view's own cancel flag, or cancelling the
    // spelling check would not reach it.
    EXPECT_EQ(hooks.cancelled, &view->context().state().spelling.cancelled);
    hooks_available = hooks.available();
    tvx::app::CodeLibraryEdit edit;
    edit.codes = storepoint->activityCodes();
    edit.barColorCode = colour;
    return edit;
  };
  send(cmd::InfoCodeLibrary);
  EXPECT_EQ(commandCount(), 1u);
  EXPECT_FALSE(hooks_available) << "no engine in the tests";
  EXPECT_EQ(tvx::get_timescaling(*view->activeLayout())->color_bars_by_code, colour);
  processor().Undo();
  // The colour code was written to the layout beside the command, so undoing the code library
  // leaves it in place.
  EXPECT_EQ(tvx::get_timescaling(*view->activeLayout())->color_bars_by_code, colour);
  // User-defined fields: the library command.
  view->context().dialogs().userDefinedFields = [](wxWindow*, const tvx::Storepoint& shown) {
    return std::optional<tvx::UserDefinedFieldLibrary>(shown.userDefinedFields());
  };
  // The count would not help here. A command submitted after an undo discards the undone one, so
  // the history has one entry before and after; the current command is compared instead.
  const wxCommand* undone_codes = processor().GetCurrentCommand();
  send(cmd::InfoUserDefinedFields);
  EXPECT_NE(processor().GetCurrentCommand(), undone_codes);
  EXPECT_NE(processor().GetCurrentCommand(), nullptr);
}

TEST_F(ProjectMenus, TheResourcePanesLibraryButtonOpensTheResourceLibrary) {
  int opened = 0;
  bool confirm = false;
  // Shared by both clicks: the flag decides between Cancel, an empty answer, and OK with one new
  // resource.
  view->context().dialogs().resourceLibrary = [&](wxWindow*, tvx::Layout&) -> std::optional<tvx::app::ResourceLibraryEdit> {
    ++opened;
    if (!confirm) {
      return std::nullopt;
    }
    tvx::app::ResourceLibraryEdit edit;
    edit.newResources.insert(std::make_shared<tvx::Resource>("Crane"));
    return edit;
  };
  wxWindow* button = view->resourcePanel()->FindWindow(tvx::ui::wx::AssignResources::library_id);
  ASSERT_NE(button, nullptr);
  const auto click = [button] {
    // The event is sent to the button itself and travels up through its parents, as a real click
    // does, so the test covers the way from the pane to the view's handler.
    wxCommandEvent event(wxEVT_BUTTON, tvx::ui::wx::AssignResources::library_id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
  };
  // Cancel: nothing to undo.
  click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(commandCount(), 0u);
  // OK: one library command.
  confirm = true;
  click();
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(commandCount(), 1u);
}

TEST_F(ProjectMenus, HelpItemsReachTheMainFrame) {
  std::vector<wxString> opened;
  // While this object lives, addresses go into the list and no browser is started. Returning true
  // reports that opening worked.
  tvx::ui::wx::ScopedBrowserLauncher launcher([&opened](const wxString& address) {
    opened.push_back(address);
    return true;
  });
  tvx::testing::LogCapture capture;
  // The check needs a base address, which is given at the runtime level for this one command and
  // cleared again right after it.
  tvx::push_config(tvx::config_keys::web_base_url.key, "https://tarvena.test/", tvx::ConfigLevel::Runtime);
  send(cmd::HelpCheckForUpdates);
  tvx::push_config(tvx::config_keys::web_base_url.key, "", tvx::ConfigLevel::Runtime);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Entering Help > Check For Updates"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving Help > Check For Updates"));
  // Only the log is checked for this item, which is enough to show that the command got from the
  // project frame to its handler.
  send(cmd::HelpContents);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving Help > Tarvena Help"));
}

// Every menu title has a letter of its own: Alt+I opens the Insert menu
// alone.
TEST_F(ProjectMenus, AltIOpensTheInsertMenu) {
  wxFrame* project_frame = view->projectFrame();
  std::vector<wxMenu*> opened;
  // Skip lets the frame handle the opening as usual; the handler merely notes which menu it was.
  project_frame->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
    opened.push_back(event.GetMenu());
    event.Skip();
  });
  project_frame->Raise();
  gantt->SetFocus();
  tvx::testing::yield_until_idle();
  wxUIActionSimulator keys;
  keys.Char('i', wxMOD_ALT);
  // Simulated keys arrive through the window system and take time, so this waits up to 20 rounds
  // of 10 ms, about 0.2 s, and stops as soon as a menu opens.
  for (int round = 0; round < 20 && opened.empty(); ++round) {
    tvx::testing::yield_until_idle();
    wxMilliSleep(10);
  }
  // An open menu holds the keyboard and the pointer, so it is closed before the test goes on or
  // ends.
  keys.Char(WXK_ESCAPE);
  tvx::testing::yield_until_idle();
  if (opened.empty()) {
    GTEST_SKIP() << "no menu opened: the display gave the frame no keyboard focus";
  }
  EXPECT_EQ(opened.front(), view->menus().insert);
}

// File > Close carries Ctrl+W; the key closes the project, asking first
// whether to save it when it was changed: Cancel keeps it open, No closes it.
TEST_F(ProjectMenus, CtrlWClosesTheProjectAskingToSaveItsChanges) {
  wxMenuItem* close = view->menus().file->FindItem(cmd::FileClose);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->GetItemLabel(), "&Close\tCtrl+W");
  std::vector<std::string> asked;
  tvx::app::SaveAnswer answer = tvx::app::SaveAnswer::Cancel;
  // The document dialogs are shared by the whole program. The old set is kept and put back on both
  // ways out, the skip and the normal end, or later tests would call a function whose local
  // variables are gone.
  const tvx::app::DocumentDialogs before = tvx::app::document_dialogs();
  tvx::app::DocumentDialogs dialogs = before;
  dialogs.prompts.saveChanges = [&](std::string_view name) {
    asked.emplace_back(name);
    return answer;
  };
  tvx::app::set_document_dialogs(dialogs);
  wxDocument* document = view->GetDocument();
  // An unchanged project would close without a question, and the test could not tell whether the
  // key had arrived.
  document->Modify(true);
  wxFrame* project_frame = view->projectFrame();
  const auto press = [&] {
    project_frame->Raise();
    gantt->SetFocus();
    tvx::testing::yield_until_idle();
    wxUIActionSimulator keys;
    keys.Char('w', wxMOD_CONTROL);
    // Waits until the question is asked, about 0.2 s at most, since the simulated key comes
    // through the window system.
    for (int round = 0; round < 20 && asked.empty(); ++round) {
      tvx::testing::yield_until_idle();
      wxMilliSleep(10);
    }
  };
  press();
  if (asked.empty()) {
    tvx::app::set_document_dialogs(before);
    GTEST_SKIP() << "no key reached the frame: the display gave it no keyboard focus";
  }
  EXPECT_EQ(asked.size(), 1u);
  // After Cancel the document is still open.
  EXPECT_EQ(windows->manager()->GetDocumentsVector().size(), 1u);
  answer = tvx::app::SaveAnswer::No;
  // Emptied so that the waiting loop in press runs again; with the old entry in place it would
  // stop before the second key arrives.
  asked.clear();
  press();
  // The project is destroyed while these events run. The view, frame and chart pointers must not
  // be used after this point, so the last checks ask only the document manager.
  tvx::testing::yield_until_idle();
  tvx::app::set_document_dialogs(before);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(windows->manager()->GetDocumentsVector().empty());
}

} // namespace
