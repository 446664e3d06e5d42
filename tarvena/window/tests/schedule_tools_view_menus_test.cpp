/*
 * Drives the schedule, tools and view commands of an open project by sending their ids to the
 * project frame, then checks the menus, the log, the layout, the document's modified mark and the
 * undo history. The fixture builds the windows and borrows pointers from them, so the tests work
 * on live objects. Dialogs are reached through replaceable functions in the view's context: a test
 * assigns a lambda that plays the user, or takes the default factory's function and answers the
 * real modal window. Log lines starting with "Update by " record which refresh a command asked
 * for. The modified mark is cleared before a step whose effect on it is checked. The last test
 * presses real keys instead, to go through accelerators and mnemonics.
 */
#include "project_view_windows.hpp"
#include "tvx/app/view/default_project_view_dialogs.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/app/commands/activity_manip_command.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/ui/wx/dialogs/comparison_wnd.hpp"
#include "tvx/ui/wx/dialogs/create_layout_dlg.hpp"
#include "tvx/ui/wx/dialogs/filters_dlg.hpp"
#include "tvx/ui/wx/dialogs/layout_manager.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <string>

namespace {

using tvx::app::ProjectView;

// One line per entry: id, label with mnemonic and accelerator, help text,
// kind and state; separators as "---", submenus indented.
void menu_golden_lines_into(const wxMenu& menu, const std::string& indent, std::string& out) {
  // The parts of a line keep one order: id and label, help, check state, icon. The Auto Scheduling
  // entry thus reads "1357 &Auto Scheduling | Enable/disable ... [ ]". Whether an entry is enabled
  // is not written, so a greyed entry gives the same line as an active one; tests ask IsEnabled
  // for that.
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      out += indent + "---\n";
      continue;
    }
    // GetItemLabel keeps the "&" and the tab before the accelerator, where GetItemLabelText would
    // strip them. A changed mnemonic or shortcut therefore changes the text.
    out += indent + std::to_string(item->GetId()) + " " + item->GetItemLabel().utf8_string();
    if (!item->GetHelp().empty()) {
      out += " | " + item->GetHelp().utf8_string();
    }
    if (item->IsCheckable()) {
      out += item->IsChecked() ? " [x]" : " [ ]";
    }
    // Records that an icon is present, not which one, so swapping one picture for another leaves
    // the text unchanged.
    if (item->GetBitmapBundle().IsOk()) {
      out += " (icon)";
    }
    out += "\n";
    // The submenu's own line is already written, and its entries follow with two more spaces:
    // "1326 &Import", then "  1333 Primavera P6 &XER...".
    if (item->GetSubMenu() != nullptr) {
      menu_golden_lines_into(*item->GetSubMenu(), indent + "  ", out);
    }
  }
}

// A null menu gives an empty text, so a comparison with a table fails with a readable difference
// instead of a crash.
std::string menu_golden_text(const wxMenu* menu) {
  std::string out;
  if (menu != nullptr) {
    menu_golden_lines_into(*menu, "", out);
  }
  return out;
}

// Scripted answers of the two spelling roles.
class ScriptedSpellingRunDialog final : public tvx::app::SpellingRunInterface {
public:
  // Keeps the callback that the spelling run passes to its dialog factory, to be called later for
  // a misspelled word.
  explicit ScriptedSpellingRunDialog(std::function<void()> misspelled) : misspelled_(std::move(misspelled)) {}
  // Calls the run's callback first, as a shown dialog would on meeting the word, then answers
  // Replace with "walls" whatever the word was. The word itself is ignored, so this suits texts
  // whose one misspelling is meant to become "walls".
  tvx::spelling::SpellingAction presentMisspelledWord(std::string_view, std::string& replacement) override {
    misspelled_();
    replacement = "walls";
    return tvx::spelling::SpellingAction::Replace;
  }
  // Says that the user did not close the dialog, so the run is not ended from here and can go on
  // to the last activity.
  bool closedByUser() const override { return false; }

private:
  // Owned by value, so the callback stays callable for as long as the dialog object lives.
  std::function<void()> misspelled_;
};

// A project of three activities and a network layout, open in its view.
class ScheduleToolsViewMenus : public ::testing::Test {
protected:
  // The windows come first, because the pointers that follow are read from the opened view. A
  // failed ASSERT here makes GoogleTest skip the test body but still run TearDown, which is why
  // TearDown has to cope with members that are still null.
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    view = windows->open(tvx::testing::make_project_view_project(3, true));
    ASSERT_NE(view, nullptr);
    frame = view->GetFrame();
    document = view->GetDocument();
    project = view->project();
    // The opened view starts on the default Gantt layout. The network layout comes after it in the
    // layout set, and showNetwork switches to it.
    gantt = dynamic_cast<tvx::GanttLayout*>(view->activeLayout());
    ASSERT_NE(gantt, nullptr);
    storepoint = gantt->getStorepoint();
    ASSERT_NE(storepoint, nullptr);
    // Starts the test unmodified, so that a mark seen later comes from the command under test.
    document->Modify(false);
  }
  // Undoes nothing; it just clears the mark before the windows are closed, so that edits left by a
  // test raise no question about saving.
  void TearDown() override {
    // Closing asks nothing.
    if (document != nullptr) {
      // The document is null when SetUp stopped before reading it from the view.
      document->Modify(false);
    }
    // Destroys the windows together with the document and project, so the borrowed pointers must
    // not be used after this.
    windows.reset();
  }

  // The event is handled before the call returns, so checks can follow at once without yielding.
  // It goes straight to the frame and does not look at whether the menu entry is enabled, which
  // lets tests send commands whose entry is greyed.
  void send(int id) { tvx::testing::send_project_command(frame, id); }
  // Takes the part after the prefix: "schedule > sort -> [...]" is looked up as the info line
  // "Update by schedule > sort -> [...]".
  bool hinted(const tvx::testing::LogCapture& capture, const std::string& line) const {
    return capture.contains(tvx::LogLevel::info, "Update by " + line);
  }
  // Tells whether some refresh was asked for, whatever its source. A search from position 0 that
  // must also match at 0 is a prefix test, so a line with the words further in does not count.
  bool anyHints(const tvx::testing::LogCapture& capture) const {
    for (const std::string& text : capture.texts(tvx::LogLevel::info)) {
      if (text.rfind("Update by ", 0) == 0) {
        return true;
      }
    }
    return false;
  }
  // Searches the storepoint the active layout shows now, not the `storepoint` member. During an
  // update the layout shows the copy, so the same id then gives the copy's activity, and a pointer
  // fetched earlier belongs to the other storepoint.
  tvx::Activity* activity(const char* id) const { return view->activeLayout()->getStorepoint()->findActivityById(id); }
  // Page 1 is the network layout, as the project is built with it after the default Gantt layout
  // at page 0. The yield lets the page change finish before the active layout is read. `gantt`
  // keeps pointing at the Gantt layout, which is no longer the active one.
  void showNetwork() {
    view->layoutNotebook()->SetSelection(1);
    tvx::testing::yield_until_idle();
    ASSERT_NE(dynamic_cast<tvx::NetworkLayout*>(view->activeLayout()), nullptr);
    // Drops whatever mark the page change may leave, so that later checks see the command alone.
    document->Modify(false);
  }
  // Edits through the command processor, so the change enters the undo history as a user's edit
  // would. Calling setDescription on the stored activity would change the text but leave no
  // command for Cancel Update to undo.
  void editDescription(const char* id, const char* text) {
    tvx::Activity* stored = activity(id);
    ASSERT_NE(stored, nullptr);
    // The change is made on a copy; the command gets the stored activity and the changed copy, so
    // both the old and the new state are at hand.
    tvx::Activity changed(*stored);
    changed.setDescription(text);
    // Passing true stores the command in the history. The processor owns it from here on, so
    // nothing deletes it in the test.
    ASSERT_TRUE(document->GetCommandProcessor()->Submit(new tvx::app::ActivityManipCommand(*stored, changed, &view->context()), true));
  }
  // Lists the history oldest first. Undone commands that can still be redone are part of it, so a
  // name in this list does not mean that the command is in effect.
  std::vector<std::string> commandNames() const {
    std::vector<std::string> names;
    for (auto node = document->GetCommandProcessor()->GetCommands().GetFirst(); node; node = node->GetNext()) {
      names.push_back(static_cast<wxCommand*>(node->GetData())->GetName().utf8_string());
    }
    return names;
  }

  // Owns the windows, and through them what the raw pointers below refer to.
  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  ProjectView* view = nullptr;
  wxWindow* frame = nullptr;
  wxDocument* document = nullptr;
  tvx::Project* project = nullptr;
  tvx::GanttLayout* gantt = nullptr;
  tvx::Storepoint* storepoint = nullptr;
};

// Compares with literal ids and texts rather than the command constants, so a renumbered id, a
// moved entry or a changed label shows up as a difference in the text.
TEST_F(ScheduleToolsViewMenus, TheBuiltMenusMatchTheirTables) {
  EXPECT_EQ(menu_golden_text(view->menus().schedule),
            "1351 &Sort... (icon)\n"
            "---\n"
            "1353 &Begin Update\n"
            "1354 &End Update\n"
            "1355 C&ancel Update\n"
            "---\n"
            "1356 Update on Schedule\n"
            "---\n"
            "1358 &Schedule Now\tF2 | Calculate schedule.\n"
            "1357 &Auto Scheduling | Enable/disable rescheduling as you make changes to the schedule [ ]\n"
            "1360 Scheduling &Options... | Change the scheduling method in use or other scheduling options.\n"
            "1352 &Calculations...\n"
            "---\n"
            "1361 Create &Storepoint...\n"
            "1362 &Manage Storepoints...\n"
            "1363 &Compare Storepoints...\n");
  // Ids follow no order within a submenu: 1333 stands before 1327 under Import. The lines follow
  // the menu's positions, so sorting the table by id would break the match.
  EXPECT_EQ(menu_golden_text(view->menus().tools),
            "1324 &Spell Checker... | Check the spelling on all activity descriptions. (icon)\n"
            "---\n"
            "1325 &Filters... (icon)\n"
            "1326 &Import\n"
            "  1333 Primavera P6 &XER...\n"
            "  1327 &Primavera 3.1...\n"
            "  1328 Primavera &Suretrak...\n"
            "  1330 Microsoft Pro&ject XML...\n"
            "  1329 &MPX...\n"
            "  1331 &Excel...\n"
            "  1332 &CSV...\n"
            "1334 &Export...\n"
            "  1340 &SDEF...\n"
            "  1339 Primavera P6 &XER...\n"
            "  1336 Microsoft Pro&ject XML...\n"
            "  1335 &MPX...\n"
            "  1338 &Excel...\n"
            "  1337 &CSV...\n"
            "  1341 R&aw Relationships...\n"
            "1342 &Reports...\n");
  // After the first menu update: the selection labels and pane states.
  EXPECT_EQ(menu_golden_text(view->menus().view),
            "1078 &Create Layout... | Create a new layout of your project information.\n"
            "1079 Manage &Layouts... | Manage different views of your project information.\n"
            "---\n"
            "1102 Activity Codes\tF3 | Toggle the visibility of the Activity Code window [ ]\n"
            "1084 &Activity Editor\tF4 | Toggle visibility of the Activity Editor. [x]\n"
            "1080 &Predecessors\tF5 | Toggle visibility of the Predecessors window. [ ]\n"
            "1081 &Successors\tF6 | Toggle visibility of the Successors window. [ ]\n"
            "1085 Task &Notes\tF8 | Toggle the visibility of the Task Notes editor [ ]\n"
            "1082 Resource &Assignments | Toggle visibility of the resource assignment window. [ ]\n"
            "1083 Timescaled &Graphs\tCtrl+G | Toggle visibility of the timescaled graphs window. [ ]\n"
            "1086 User Defined &Fields | Toggle the visibility of the User Defined Fields editor [ ]\n"
            "---\n"
            "1089 Show &Relationships\tCtrl+T | Toggle visibility of relationships. [x]\n"
            "1090 Show Non-&Driving Relationships | Toggle visibility of non-driving relationships. [x]\n"
            "1091 Show Retained &Logic Relationships | Toggle visibility of retained logic relationships. [x]\n"
            "---\n"
            "1096 Quick Filter\n"
            "  1097 Selected Activities\n"
            "  1099 Predecessors Path\n"
            "  1100 Successors Path\n"
            "  1101 Path\n"
            "---\n"
            "1092 Hide R&evealed Activities | Clear the list of activities that were shown despite being filtered.\n"
            "1093 &Hide Completed Activities | Toggle visibility of completed activities. [ ]\n"
            "1094 Show Only &Critical Activities | Toggle visibility of non-critical activities. [ ]\n"
            "---\n"
            "1095 H&ighlight Last Change | Highlight the cells that changed after the last modification [x]\n"
            "---\n"
            "1103 Fit to Project Start and Finish\tAlt+S\n"
            "1104 Fit to Data Date and Finish\tAlt+D\n"
            "1105 Fit to Selected Activities\tAlt+A\n"
            "---\n"
            "1106 Collapse To\n"
            "1309 Expand All\n");
  // The menu bar belongs to the project frame, not to the main frame.
  wxMenuBar* bar = view->projectFrame()->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  std::string titles;
  // Menu labels keep their "&", so the joined text checks the mnemonics of the titles too, such as
  // the "o" of "F&ormat".
  for (std::size_t menu = 0; menu < bar->GetMenuCount(); ++menu) {
    titles += bar->GetMenuLabel(menu).utf8_string() + ";";
  }
  // Compares just the start of the joined titles, so further menus after Info do not fail the
  // test. On failure the whole list is printed.
  EXPECT_EQ(titles.rfind("&File;&Edit;&View;&Insert;F&ormat;&Tools;S&chedule;I&nfo;", 0), 0u) << titles;
}

// Runs three settings commands twice, first cancelled and then accepted, and after that the two
// commands that start scheduling.
TEST_F(ScheduleToolsViewMenus, ScheduleSettingsSendTheirHintsAndCancelledDialogsChangeNothing) {
  // The dialog functions capture this flag by reference, so flipping it changes their answer from
  // cancel to accept without assigning them again.
  bool accept = false;
  tvx::app::ProjectViewDialogs& dialogs = view->context().dialogs();
  dialogs.sort = [&](wxWindow*, tvx::Project&, tvx::GanttLayout&) -> std::optional<std::vector<tvx::SortColumn>> {
    if (!accept) {
      return std::nullopt;
    }
    // An empty list of sort columns is still an accepted answer. It must refresh and mark the
    // document, unlike nullopt, which means cancelled.
    return std::vector<tvx::SortColumn>{};
  };
  dialogs.calculations = [&](wxWindow*, tvx::Project&) -> std::optional<tvx::app::CalculationsChoice> {
    if (!accept) {
      return std::nullopt;
    }
    // The project's three settings checked after the loop, PhysicalPercentComplete, Original and
    // Unlinked, come from this accepted choice.
    return tvx::app::CalculationsChoice{2, 1, false};
  };
  dialogs.schedulingOptions = [&](wxWindow*,
                                  const tvx::SchedulingOptions& options) -> std::optional<tvx::SchedulingOptions> {
    if (!accept) {
      return std::nullopt;
    }
    // Hands the options back unchanged. The test still expects a refresh and a mark, so accepting
    // counts as a change even when no value differs.
    return options;
  };
  struct Case {
    int id;
    const char* hints;
  };
  const Case cases[] = {
      {cmd::ScheduleSort, "schedule > sort -> [Reorganize, Sync UI, Refresh All Windows]"},
      {cmd::ScheduleCalculations, "schedule > calculations -> [Reorganize, Sync UI, Refresh All Windows]"},
      {cmd::ScheduleSchedulingOptions, "schedule > scheduling options -> [Reorganize, Sync UI, Refresh All Windows]"},
  };
  for (const Case& c : cases) {
    accept = false;
    // Read afresh for every case, as an accepted command of the case before may have raised it.
    const std::int32_t revision = gantt->revision();
    {
      // Ends with its block, so the cancelled run's lines are not mixed with those of the accepted
      // run below.
      tvx::testing::LogCapture capture;
      send(c.id);
      EXPECT_FALSE(anyHints(capture)) << c.id;
      EXPECT_FALSE(document->IsModified()) << c.id;
      // Checks both directions in one comparison: 1360, the id of Scheduling Options in the menu
      // table, must log the line, and the other two commands must not.
      EXPECT_EQ(capture.contains(tvx::LogLevel::info, "User cancelled scheduling options changes"), c.id == 1360);
    }
    EXPECT_EQ(gantt->revision(), revision) << c.id;
    accept = true;
    tvx::testing::LogCapture capture;
    send(c.id);
    EXPECT_TRUE(hinted(capture, c.hints)) << c.id;
    EXPECT_TRUE(document->IsModified()) << c.id;
    // Clears the mark set by the accepted run; otherwise the next case's cancelled run would find
    // the document already modified.
    document->Modify(false);
  }
  EXPECT_EQ(project->costToDateCalculation(), tvx::CostToDateCalculation::PhysicalPercentComplete);
  EXPECT_EQ(project->resourceStatusing(), tvx::ResourceStatusing::Original);
  EXPECT_EQ(project->remainingDurationLink(), tvx::RemainingDurationLink::Unlinked);

  // Auto Scheduling: on reschedules at once, off sends nothing; neither
  // marks the document.
  ASSERT_FALSE(project->autoScheduling());
  {
    tvx::testing::LogCapture capture;
    send(cmd::ScheduleAutoScheduling);
    EXPECT_TRUE(project->autoScheduling());
    // The menu entry has to follow the project's setting right after the command, without a
    // separate menu update in the test.
    EXPECT_TRUE(view->menus().schedule->IsChecked(cmd::ScheduleAutoScheduling));
    EXPECT_TRUE(hinted(capture, "schedule > toggle auto scheduling -> [Reschedule, Reorganize, Sync UI, Refresh All Windows]"));
    EXPECT_FALSE(document->IsModified());
  }
  {
    tvx::testing::LogCapture capture;
    send(cmd::ScheduleAutoScheduling);
    EXPECT_FALSE(project->autoScheduling());
    EXPECT_FALSE(anyHints(capture));
    EXPECT_FALSE(document->IsModified());
  }
  // Schedule Now forces the run while automatic scheduling is off.
  tvx::testing::LogCapture capture;
  send(cmd::ScheduleNow);
  EXPECT_TRUE(hinted(capture, "schedule > schedule now -> [Force Reschedule, Reorganize, Sync UI, Refresh All Windows]"));
  EXPECT_TRUE(document->IsModified());
  // The closing line is logged at the end of the command, so finding it shows that the handler did
  // not return early.
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving Schedule > Schedule Now"));
}

// The sort dialog takes a Gantt layout, so on a network layout the command returns after its entry
// line: the dialog is not asked and no closing line is logged.
TEST_F(ScheduleToolsViewMenus, SortOnANetworkLayoutOnlyLogsItsEntry) {
  showNetwork();
  bool asked = false;
  view->context().dialogs().sort = [&](wxWindow*, tvx::Project&, tvx::GanttLayout&) -> std::optional<std::vector<tvx::SortColumn>> {
    asked = true;
    return std::nullopt;
  };
  tvx::testing::LogCapture capture;
  // The entry is greyed here, as checked below, but send bypasses that and so reaches the
  // handler's own test of the layout.
  send(cmd::ScheduleSort);
  EXPECT_FALSE(asked);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Entering Schedule > Sort"));
  EXPECT_FALSE(capture.contains(tvx::LogLevel::info, "Leaving Schedule > Sort"));
  EXPECT_FALSE(view->menus().schedule->IsEnabled(cmd::ScheduleSort));
}

// Adds a Begin Update dialog that accepts at once, so a test can start an update by sending the
// command.
class ScheduleToolsViewMenusUpdate : public ScheduleToolsViewMenus {
protected:
  // The base SetUp must run first, since the function is placed in the context of the view it
  // opens.
  void SetUp() override {
    ScheduleToolsViewMenus::SetUp();
    view->context().dialogs().beginUpdate = [this](wxWindow*, tvx::Project&,
                                         tvx::Layout*) -> std::optional<tvx::app::BeginUpdateChoice> {
      // Evaluated at the time of the call and based on the original storepoint: a data date of 1
      // January gives an update to 8 January. A second update in the same test starts from that
      // same storepoint's date.
      return tvx::app::BeginUpdateChoice{"Week 1", storepoint->getDataDate() + boost::gregorian::days(7)};
    };
  }
};

// The history grows to four commands: an edit, Begin Update and two more edits. Cancelling undoes
// the last three and stops there, which keeps the first edit. Two commands remain listed, the
// first edit in effect and Begin Update undone.
TEST_F(ScheduleToolsViewMenusUpdate, CancelUndoesTheEditsAndTheBeginAndTheCopyIsGone) {
  editDescription("A1000", "Before the update");
  send(cmd::ScheduleBeginUpdate);
  ASSERT_TRUE(project->isUpdating());
  EXPECT_EQ(project->storepoints().size(), 2u);
  // Cancel and Begin swap their enabled states: during an update just the first of the two can be
  // chosen, and after the cancel it is the other way round.
  EXPECT_TRUE(view->menus().schedule->IsEnabled(cmd::ScheduleCancelUpdate));
  EXPECT_FALSE(view->menus().schedule->IsEnabled(cmd::ScheduleBeginUpdate));
  // Found through the active layout, so this edit and the next go to the update's copy, not to the
  // original storepoint.
  editDescription("A1010", "First edit");
  editDescription("A1020", "Second edit");
  send(cmd::ScheduleCancelUpdate);
  EXPECT_FALSE(project->isUpdating());
  EXPECT_EQ(project->storepoints().size(), 1u);
  // Compares pointers: the layout must show the very storepoint object it had before, not an equal
  // one.
  EXPECT_EQ(view->activeLayout()->getStorepoint(), storepoint);
  // Nothing from before the update was undone; the edits on the copy are
  // gone from the history (only Begin Update waits for redo).
  EXPECT_EQ(activity("A1000")->getDescription(), "Before the update");
  EXPECT_EQ(commandNames().back(), "Begin Update");
  EXPECT_EQ(commandNames().size(), 2u);
  EXPECT_FALSE(view->menus().schedule->IsEnabled(cmd::ScheduleCancelUpdate));
  EXPECT_TRUE(view->menus().schedule->IsEnabled(cmd::ScheduleBeginUpdate));
}

// Covers two histories that a plain count of edits would get wrong: one with an edit already
// undone by hand, and one with a finished update before the one that is cancelled.
TEST_F(ScheduleToolsViewMenusUpdate, AnUndoneEditIsNotUndoneAgainAndEndUpdateIsACommand) {
  send(cmd::ScheduleBeginUpdate);
  editDescription("A1010", "First edit");
  editDescription("A1020", "Second edit");
  // The second edit now waits for redo. The cancel has just the first edit and Begin Update left
  // to undo; one undo too many would reach past the start of the update.
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  send(cmd::ScheduleCancelUpdate);
  EXPECT_FALSE(project->isUpdating());
  EXPECT_EQ(project->storepoints().size(), 1u);
  // Begin, End, Begin, one edit: only the second update is undone.
  send(cmd::ScheduleBeginUpdate);
  // The ended update keeps its storepoint, so there are two. The next Begin Update makes a third
  // and the cancel removes that one, which gives the final count of two.
  send(cmd::ScheduleEndUpdate);
  EXPECT_FALSE(project->isUpdating());
  EXPECT_EQ(commandNames().back(), "End Update");
  send(cmd::ScheduleBeginUpdate);
  editDescription("A1010", "Third edit");
  send(cmd::ScheduleCancelUpdate);
  EXPECT_EQ(project->storepoints().size(), 2u);
  EXPECT_FALSE(project->isUpdating());
}

// An undo that fails stops the walk; the update is cancelled directly.
class UndoRefusingCommand final : public wxCommand {
public:
  // Declared as undoable, so the refusal comes from Undo itself and not from a command that says
  // beforehand that it cannot be undone.
  UndoRefusingCommand() : wxCommand(true, "Stuck") {}
  bool Do() override { return true; }
  // Counts the attempt before refusing it, which lets the test see how often the walk tried.
  bool Undo() override {
    ++undos;
    return false;
  }
  // Static because the command processor owns the command and may delete it; the count must be
  // readable without the object. It is shared by all instances, so the test sets it to zero before
  // use.
  static inline int undos = 0;
};

// The refusing command lies on top of Begin Update, so the walk meets it first and cannot reach
// the command below. Exactly one attempt is expected: trying again would loop on the same command.
TEST_F(ScheduleToolsViewMenusUpdate, AFailingUndoStopsTheWalkAndTheFallbackCancelsTheUpdate) {
  send(cmd::ScheduleBeginUpdate);
  ASSERT_TRUE(document->GetCommandProcessor()->Submit(new UndoRefusingCommand, true));
  UndoRefusingCommand::undos = 0;
  tvx::testing::LogCapture capture;
  send(cmd::ScheduleCancelUpdate);
  EXPECT_EQ(UndoRefusingCommand::undos, 1);
  // The error line tells of the failed undo, while the state checks that follow show that the
  // update was cancelled all the same.
  EXPECT_FALSE(capture.texts(tvx::LogLevel::error).empty());
  EXPECT_FALSE(project->isUpdating());
  EXPECT_TRUE(view->activeLayout()->isTrackingNewest());
  EXPECT_TRUE(hinted(capture, "schedule > cancel update -> [Force Reschedule, Reorganize, Sync UI, Refresh All Windows]"));
}

TEST_F(ScheduleToolsViewMenus, CancelWithoutBeginUpdateInTheHistoryCancelsDirectly) {
  // As after reopening a file saved during an update.
  ASSERT_FALSE(project->beginUpdate("Week 1", storepoint->getUuid()).is_nil());
  // The project was changed directly, without the menu command, so the test itself moves the
  // layout to the new storepoint, the last in the list.
  view->activeLayout()->setStorepoint(project->getStorepoint(project->storepoints().back()->getUuid()));
  // No command ran to switch the menus, so this enables Cancel Update as Begin Update would have.
  view->context().enterUpdateModeMenus();
  // Selects an activity of the copy, as the lookup goes through the layout moved above. The cancel
  // removes that storepoint, so the selection must be emptied or it would refer to an activity
  // that is gone.
  view->context().activeSelection()->add(activity("A1000"));
  tvx::testing::LogCapture capture;
  send(cmd::ScheduleCancelUpdate);
  EXPECT_FALSE(project->isUpdating());
  EXPECT_EQ(project->storepoints().size(), 1u);
  // With no command to undo, the layout has to be led back to the storepoint the project holds as
  // current.
  EXPECT_EQ(view->activeLayout()->getStorepoint(), project->currentStorepoint());
  EXPECT_TRUE(view->context().activeSelection()->empty());
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(view->menus().schedule->IsEnabled(cmd::ScheduleBeginUpdate));
}

// Three ways to begin nothing: Begin Update cancelled, Update on Schedule cancelled, and an
// accepted Begin Update whose date is not a date.
TEST_F(ScheduleToolsViewMenus, CancelledUpdateDialogsSubmitNothing) {
  view->context().dialogs().beginUpdate = [](wxWindow*, tvx::Project&, tvx::Layout*) -> std::optional<tvx::app::BeginUpdateChoice> {
    return std::nullopt;
  };
  view->context().dialogs().updateOnSchedule = [](wxWindow*, tvx::Project&, tvx::Layout*) -> std::optional<tvx::DateTime> {
    return std::nullopt;
  };
  tvx::testing::LogCapture capture;
  send(cmd::ScheduleBeginUpdate);
  send(cmd::ScheduleUpdateOnSchedule);
  EXPECT_TRUE(commandNames().empty());
  // A cancelled dialog still ends with the closing log line, so its presence alone does not prove
  // that an update began. The empty history does.
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving Schedule > Begin Update"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving Schedule > Update On Schedule"));
  // A date the control could not read begins nothing.
  view->context().dialogs().beginUpdate = [](wxWindow*, tvx::Project&, tvx::Layout*) -> std::optional<tvx::app::BeginUpdateChoice> {
    return tvx::app::BeginUpdateChoice{"Week 1", tvx::DateTime(boost::posix_time::not_a_date_time)};
  };
  send(cmd::ScheduleBeginUpdate);
  EXPECT_FALSE(project->isUpdating());
  EXPECT_EQ(project->storepoints().size(), 1u);
  EXPECT_TRUE(commandNames().empty());
}

// Passes through three stages: the comparison window cancelled, a comparison accepted, and the
// compared storepoint renamed in the manager.
TEST_F(ScheduleToolsViewMenus, ComparisonsAndManagedStorepointsReachTheLayout) {
  // The layout keeps its storepoint, so the new one can be compared.
  gantt->setTrackNewest(false);
  tvx::Storepoint* week = project->createStorepoint("Week 1", true);
  {
    // A cancelled comparison window changes nothing.
    const std::int32_t revision = gantt->revision();
    tvx::testing::LogCapture capture;
    // Answers whichever modal dialog opens with Cancel, and fails if none does. No function has
    // been assigned for this role yet, so a real window is opened.
    wxTEST_DIALOG(send(cmd::ScheduleCompareStorepoints), wxExpectAny(wxID_CANCEL));
    EXPECT_FALSE(anyHints(capture));
    EXPECT_EQ(gantt->revision(), revision);
    EXPECT_FALSE(document->IsModified());
  }
  view->context().dialogs().compareStorepoints = [&](wxWindow*, tvx::Project&,
                                           tvx::GanttLayout& layout) -> std::optional<tvx::app::ComparisonsChoice> {
    // Built from the layout, so the choice starts with its present state, and the function then
    // changes what the test needs.
    tvx::app::ComparisonsChoice choice(*project, layout);
    const auto& candidates = choice.candidates();
    // The choice takes a position in its list of candidates, not a storepoint. The new one is
    // looked up by pointer, and its distance from the start is that position: 0 when it stands
    // first.
    const auto found = std::find(candidates.begin(), candidates.end(), week);
    EXPECT_NE(found, candidates.end());
    choice.add(static_cast<std::size_t>(found - candidates.begin()));
    choice.rowFormatting = tvx::ComparisonBackground{0.7f};
    choice.matchBy = 1;
    return choice;
  };
  tvx::testing::LogCapture capture;
  send(cmd::ScheduleCompareStorepoints);
  ASSERT_TRUE(std::holds_alternative<tvx::ComparisonBackground>(gantt->row_formatting));
  EXPECT_FLOAT_EQ(std::get<tvx::ComparisonBackground>(gantt->row_formatting).minimum_lightness, 0.7f);
  EXPECT_EQ(gantt->matchBy(), 1);
  EXPECT_NE(gantt->findComparison(week->getUuid()), nullptr);
  EXPECT_TRUE(hinted(capture, "changing comparisons -> [Reorganize, Sync UI, Refresh All Windows]"));

  // Renamed in the manager: the comparison listed under the old name follows.
  int switched = 0;
  // Plays a user who renames a storepoint and switches while the manager is open. The callback
  // sends its own refresh and the end of the command another, hence the two different hints
  // expected below.
  view->context().dialogs().manageStorepoints = [&](wxWindow*, tvx::Project&, tvx::Layout*,
                                          const std::function<void()>& storepointSwitched) {
    week->setName("Week 1 final");
    storepointSwitched();
    ++switched;
  };
  // The same capture goes on from the comparison above; clearing it leaves just the manager's
  // lines to be checked.
  capture.clear();
  document->Modify(false);
  send(cmd::ScheduleManageStorepoints);
  EXPECT_EQ(switched, 1);
  // A comparison holds its own copy of the name to list, so renaming the storepoint is not enough:
  // the command has to bring list_name up to date.
  EXPECT_EQ(gantt->findComparison(week->getUuid())->list_name, "Week 1 final");
  EXPECT_TRUE(hinted(capture, "switching active storepoint -> [Reorganize, Sync UI, Refresh All Windows]"));
  EXPECT_TRUE(hinted(capture, "manage storepoint -> [Reorganize, Sync UI, Refresh All Windows]"));
  EXPECT_TRUE(document->IsModified());
}

// The dialog's answer carries filters of its own, copied by value. Once it is applied, the layout
// must refer to the project's object, as the one in the answer goes away with it.
TEST_F(ScheduleToolsViewMenus, AcceptedFiltersAreReboundToTheProjectsNewObjects) {
  view->context().dialogs().filters = [](wxWindow*, tvx::Project& shown, tvx::Layout* layout) -> std::optional<tvx::app::FiltersChoice> {
    tvx::app::FiltersChoice choice;
    for (const auto& filter : shown.filters()) {
      choice.filters.push_back(*filter);
    }
    choice.filters.emplace_back("Fresh");
    // Taken after the last addition to the list. It points into the choice, not into the project,
    // which is what makes the rebinding necessary.
    const tvx::Filter* fresh = &choice.filters.back();
    choice.active_filters.emplace_back(layout, std::vector<tvx::ActiveFilter>{{fresh, tvx::FilterVisibility{}}});
    return choice;
  };
  tvx::testing::LogCapture capture;
  send(cmd::ToolsFilters);
  const tvx::Filter* fresh = project->getFilterByName("Fresh");
  ASSERT_NE(fresh, nullptr);
  ASSERT_EQ(gantt->activeFilters().size(), 1u);
  // Compares addresses: a filter of the same name but outside the project would not pass.
  EXPECT_EQ(gantt->activeFilters()[0].filter, fresh);
  EXPECT_TRUE(hinted(capture, "changing filters -> [Reorganize, Sync UI, Refresh All Windows]"));
  EXPECT_TRUE(document->IsModified());
}

// The modal dialog the default factory shows, answered by the test.
class MenuDialogScriptedAnswer final : public wxModalExpectation {
public:
  // The answer is a function that gets the constructed dialog, so it can work the controls before
  // saying which button closed it.
  explicit MenuDialogScriptedAnswer(std::function<int(wxDialog*)> answer) : answer_(std::move(answer)) {}
  // Called by wxWidgets in place of the modal loop; the result is what ShowModal returns. No
  // events are pumped for the dialog meanwhile, so the function calls handlers or sends events
  // itself. Being const, it leaves results to variables that the function captures.
  int Invoke(wxDialog* dialog) const override { return answer_(dialog); }

protected:
  // Appears in the failure message when the expected dialog did not open.
  wxString GetDefaultDescription() const override { return "the menu's dialog"; }

private:
  std::function<int(wxDialog*)> answer_;
};

TEST_F(ScheduleToolsViewMenus, TheFiltersDialogsChoiceReachesTheLayoutThroughTheDefaultFactory) {
  view->context().dialogs().filters = tvx::app::default_project_view_dialogs().filters;
  // The layout may already have active filters, so the test counts from here instead of expecting
  // exactly one.
  const std::size_t before = gantt->activeFilters().size();
  boost::uuids::uuid applied{};
  wxTEST_DIALOG(send(cmd::ToolsFilters), MenuDialogScriptedAnswer([&](wxDialog* shown) {
                  auto* dialog = dynamic_cast<tvx::ui::wx::FiltersDlg*>(shown);
                  // An unexpected kind of dialog is cancelled, so the checks after it fail instead
                  // of the test crashing on a null pointer.
                  if (dialog == nullptr) {
                    return wxID_CANCEL;
                  }
                  dialog->filterList->SelectRow(0);
                  wxCommandEvent click(wxEVT_BUTTON, tvx::ui::wx::FiltersDlg::applyId);
                  // Selecting a row applies nothing. Calling the click handler directly puts the
                  // filter into the dialog's working set.
                  dialog->onApplyFilterClick(click);
                  const auto& entries = dialog->workingSet().activeFilters(dialog->currentLayout());
                  if (!entries.empty() && entries.back().filter != nullptr) {
                    // Remembers the id and not the pointer: the dialog works on its own set, which
                    // is gone once it closes, while the id finds the project's filter afterwards.
                    applied = entries.back().filter->getUuid();
                  }
                  return wxID_OK;
                }));
  const tvx::Filter* filter = project->getFilter(applied);
  ASSERT_NE(filter, nullptr);
  ASSERT_EQ(gantt->activeFilters().size(), before + 1);
  EXPECT_EQ(gantt->activeFilters().back().filter, filter);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(ScheduleToolsViewMenus, CompareStorepointsOfTheDefaultFactoryRunsTheComparisonWindow) {
  view->context().dialogs().compareStorepoints = tvx::app::default_project_view_dialogs().compareStorepoints;
  // Keeps the layout on its present storepoint when a new one is created. The new one can then be
  // offered for comparison with it.
  gantt->setTrackNewest(false);
  tvx::Storepoint* week = project->createStorepoint("Week 1", true);
  document->Modify(false);
  const std::int32_t revision = gantt->revision();
  wxTEST_DIALOG(send(cmd::ScheduleCompareStorepoints), MenuDialogScriptedAnswer([](wxDialog* shown) {
                  auto* window = dynamic_cast<tvx::ui::wx::ComparisonWnd*>(shown);
                  if (window == nullptr) {
                    return static_cast<int>(wxID_CANCEL);
                  }
                  EXPECT_EQ(window->GetTitle(), "Comparisons");
                  // The one candidate: the new storepoint.
                  EXPECT_EQ(window->m_storepointChoice->GetCount(), 1u);
                  // Picks the new storepoint, and the Add event below moves it into the
                  // comparisons. Setting the selection alone sends no event.
                  window->m_storepointChoice->SetSelection(0);
                  wxCommandEvent add(wxEVT_BUTTON, tvx::ui::wx::ComparisonWnd::addId);
                  window->ProcessWindowEvent(add);
                  // Choosing to match by id arrives in the layout as matchBy 1, checked after the
                  // dialog closes.
                  window->m_matchIdRadio->SetValue(true);
                  return static_cast<int>(wxID_OK);
                }));
  EXPECT_NE(gantt->findComparison(week->getUuid()), nullptr);
  EXPECT_EQ(gantt->matchBy(), 1);
  EXPECT_GT(gantt->revision(), revision);
  EXPECT_TRUE(document->IsModified());
  // A comparison marks the document but is not a command, so it cannot be taken back with Undo.
  EXPECT_TRUE(commandNames().empty());

  // Cancel leaves the layout and the document as they were.
  document->Modify(false);
  // Copied, not referenced, so that the later check compares with the state before the cancelled
  // dialog.
  const auto comparisons = gantt->comparisons();
  const std::int32_t kept = gantt->revision();
  wxTEST_DIALOG(send(cmd::ScheduleCompareStorepoints), MenuDialogScriptedAnswer([](wxDialog*) { return static_cast<int>(wxID_CANCEL); }));
  EXPECT_EQ(gantt->comparisons(), comparisons);
  EXPECT_EQ(gantt->revision(), kept);
  EXPECT_FALSE(document->IsModified());
}

// Runs the spell checker with a real Hunspell engine on a dictionary of three words, while a
// scripted dialog replaces the window.
class ScheduleToolsViewMenusSpelling : public ScheduleToolsViewMenus {
protected:
  void SetUp() override {
    ScheduleToolsViewMenus::SetUp();
    std::filesystem::create_directories(folder / "dictionaries");
    // A minimal affix file: the encoding, and the letters that Hunspell tries when it looks for
    // suggestions.
    std::ofstream(folder / "dictionaries" / "en_US.aff", std::ios::binary) << "SET UTF-8\nTRY esianrtolcdugmphbyfvkw\n";
    // The first line of a .dic file gives the number of words, here 3, and should be changed along
    // with the list.
    std::ofstream(folder / "dictionaries" / "en_US.dic", std::ios::binary) << "3\nactivity\ncure\nwalls\n";
    tvx::spelling::SpellingOptions options;
    options.dictionary_path = folder / "dictionaries";
    // Lies in the temporary folder, so a test neither reads nor changes the user's own word list.
    options.personal_dictionary = folder / "personal.dic";
    engine = tvx::spelling::make_hunspell_engine(options);
    ASSERT_NE(engine, nullptr);
    // Lends the engine to the run; the fixture goes on owning it.
    view->context().dialogs().spellingEngine = [this] { return engine.get(); };
    view->context().dialogs().spellingDialog = [this](wxWindow*, tvx::spelling::SpellingEngine&, std::function<void()> misspelled)
        -> std::unique_ptr<tvx::app::SpellingRunInterface> {
      ++dialogs;
      return std::make_unique<ScriptedSpellingRunDialog>(std::move(misspelled));
    };
    // Activity 1 and 3 need nothing; activity 2 has one misspelling.
    activity("A1000")->setDescription("activity");
    // "cure" is in the dictionary and "wals" is not, so the scripted "walls" gives "cure walls".
    // The text is set directly and not with editDescription, which keeps the history empty: a
    // command found there later is a correction.
    activity("A1010")->setDescription("cure wals");
    activity("A1020")->setDescription("activity");
  }
  tvx::testing::TemporaryFolder folder;
  // Declared after the folder and so destroyed before it, which keeps the dictionary files in
  // place for as long as the engine exists.
  std::unique_ptr<tvx::spelling::SpellingEngine> engine;
  // Counts how often the run asked for a dialog, not how many words were presented.
  int dialogs = 0;
};

TEST_F(ScheduleToolsViewMenusSpelling, EachCorrectionIsOneEditAndTheRunEndsWithItsMessage) {
  // The run ends with a message box that must be answered. The Describe text labels a failure and
  // is not compared with what the box says.
  wxTEST_DIALOG(send(cmd::ToolsSpellChecker), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Spelling check finished."));
  EXPECT_EQ(commandNames().size(), 1u);
  EXPECT_EQ(activity("A1010")->getDescription(), "cure walls");
  // The run's state stays on the last activity it reached, A1020, although the correction was made
  // in the one before.
  EXPECT_EQ(view->context().state().spelling.activity->getId(), "A1020");
  EXPECT_FALSE(view->context().state().spelling.cancelled);
  // A single undo is enough to restore the text, as the correction was stored as one command.
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(activity("A1010")->getDescription(), "cure wals");
}

// On a network layout the run still makes its dialog, once, but submits no correction. Without an
// engine the message box comes before a dialog is made, so the count stays at 1.
TEST_F(ScheduleToolsViewMenusSpelling, ANetworkLayoutChecksNothingAndNoEngineShowsTheBox) {
  showNetwork();
  send(cmd::ToolsSpellChecker);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(commandNames().empty());
  view->context().dialogs().spellingEngine = [] { return static_cast<tvx::spelling::SpellingEngine*>(nullptr); };
  wxTEST_DIALOG(send(cmd::ToolsSpellChecker), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("no engine"));
  EXPECT_EQ(dialogs, 1);
}

TEST_F(ScheduleToolsViewMenus, DisplayTogglesChangeTheLayoutAndMarkTheDocument) {
  struct Case {
    int id;
    const char* hints;
  };
  // The first four change which rows or cells are shown and ask for Reorganize. The last three
  // concern relationship lines and do not. Show Relationships goes off before its two companions
  // are sent; they still act, because send does not heed a greyed entry.
  const Case cases[] = {
      {cmd::ViewHideCompletedActivities, "view > toggle hide completed activities -> [Reorganize, Sync UI, Refresh All Windows]"},
      {cmd::ViewShowOnlyCriticalActivities, "view > toggle show only critical activities -> [Reorganize, Sync UI, Refresh All Windows]"},
      {cmd::ViewHideRevealedActivities, "view > clear revealed activities -> [Reorganize, Sync UI, Refresh All Windows]"},
      {cmd::ViewHighlightLastChange, "view > toggle highlight last change -> [Reorganize, Sync UI, Refresh All Windows]"},
      {cmd::ViewShowRelationships, "view > toggle relationships -> [Sync UI, Refresh All Windows]"},
      {cmd::ViewShowNonDrivingRelationships, "view > toggle non-driving relationships -> [Sync UI, Refresh All Windows]"},
      {cmd::ViewShowRetainedLogicRelationships, "view > toggle retained logic relationships -> [Sync UI, Refresh All Windows]"},
  };
  for (const Case& c : cases) {
    // Cleared for every case, so that each command has to mark the document by itself.
    document->Modify(false);
    tvx::testing::LogCapture capture;
    send(c.id);
    EXPECT_TRUE(hinted(capture, c.hints)) << c.id;
    EXPECT_TRUE(document->IsModified()) << c.id;
  }
  // One toggle from the states in the View menu's table: the "[ ]" entries for completed and
  // critical activities become true, and the "[x]" entries for the last change and the
  // relationships become false.
  EXPECT_TRUE(gantt->workRemaining());
  EXPECT_TRUE(gantt->showOnlyCritical());
  EXPECT_FALSE(gantt->highlight_last_change);
  EXPECT_FALSE(gantt->timescaling().show_relationships);
  // Hidden relationships disable their two companions.
  EXPECT_FALSE(view->menus().view->IsEnabled(cmd::ViewShowNonDrivingRelationships));
  EXPECT_FALSE(view->menus().view->IsChecked(cmd::ViewShowNonDrivingRelationships));

  // Highlight Last Change on a network layout changes nothing.
  showNetwork();
  tvx::testing::LogCapture capture;
  send(cmd::ViewHighlightLastChange);
  EXPECT_FALSE(anyHints(capture));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving View > Toggle Highlight last change"));
}

// Showing or hiding a pane concerns the window, not the project, so no refresh is asked for and
// the document stays unmodified. Hiding the activity editor must first commit what was typed
// there.
TEST_F(ScheduleToolsViewMenus, PaneTogglesCommitTheEditorFirstAndMarkNothing) {
  // A running count, so the test compares differences: one more after the editor is hidden, and
  // still one more after the resource pane is shown.
  const int commits = view->context().state().activity_editor_commits;
  ASSERT_TRUE(view->paneShown(tvx::app::activity_editor_pane));
  tvx::testing::LogCapture capture;
  send(cmd::ViewActivityEditor);
  EXPECT_EQ(view->context().state().activity_editor_commits, commits + 1);
  EXPECT_FALSE(view->paneShown(tvx::app::activity_editor_pane));
  EXPECT_FALSE(view->menus().view->IsChecked(cmd::ViewActivityEditor));
  send(cmd::ViewResourceAssignments);
  EXPECT_EQ(view->context().state().activity_editor_commits, commits + 1);
  EXPECT_TRUE(view->paneShown(tvx::app::resources_pane));
  EXPECT_TRUE(view->menus().view->IsChecked(cmd::ViewResourceAssignments));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Entering View > Resources"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving View > Activity Editor"));
  EXPECT_FALSE(anyHints(capture));
  EXPECT_FALSE(document->IsModified());
}

// With nothing selected the command ends without adding a filter. After that the filters add up:
// the one made with a single activity selected stays when the two path filters follow.
TEST_F(ScheduleToolsViewMenus, QuickFiltersNarrowTheLayoutWithoutMarkingTheDocument) {
  tvx::ActivitySelection* selection = view->context().activeSelection();
  {
    tvx::testing::LogCapture capture;
    send(cmd::ViewQuickFilterSelectedActivity);
    EXPECT_TRUE(gantt->getQuickFilters().empty());
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving View > Quick Filter > Selected Activity"));
  }
  selection->add(activity("A1000"));
  // The labels depend on the number of selected activities and are renewed by the menu update, so
  // it has to run after the selection changes.
  view->updateMenus();
  EXPECT_EQ(view->menus().view->GetLabelText(1097), "Selected Activity");
  tvx::testing::LogCapture capture;
  send(cmd::ViewQuickFilterSelectedActivity);
  selection->add(activity("A1010"));
  view->updateMenus();
  EXPECT_EQ(view->menus().view->GetLabelText(1097), "Selected Activities");
  send(cmd::ViewQuickFilterPath);
  send(cmd::ViewQuickFilterSuccessorsPath);
  const auto filters = gantt->getQuickFilters();
  ASSERT_EQ(filters.size(), 3u);
  // Names tell when a filter was made: the first with one activity selected, hence its id, the
  // others with two selected, hence "2 Activity ...". The order is that of the commands.
  EXPECT_EQ(filters[0].filter->getName(), "Activity A1000");
  EXPECT_EQ(filters[1].filter->getName(), "2 Activity Path");
  EXPECT_EQ(filters[2].filter->getName(), "2 Activity Successors Path");
  EXPECT_TRUE(hinted(capture, "view > quick filter > path -> [Reorganize, Sync UI, Refresh All Windows]"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving View > Quick Filter Successors Path"));
  EXPECT_FALSE(document->IsModified());

  showNetwork();
  capture.clear();
  send(cmd::ViewQuickFilterSelectedCellsEqual);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "No activities for Selected Cells Equal"));
}

// The legacy renderer refuses with an error but still logs its closing line. With the other
// renderer the three fit commands send their hints even though nothing has been selected for the
// third.
TEST_F(ScheduleToolsViewMenus, FittingRefusesTheLegacyRendererAndSendsHintsWithoutAFinish) {
  tvx::push_config("renderer.type", std::string_view("legacy"), tvx::ConfigLevel::Runtime);
  {
    tvx::testing::LogCapture capture;
    send(cmd::ViewFitToProjectStartAndFinish);
    EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Trying to fit in legacy renderer"));
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Leaving View > Fit to Project Start and Finish"));
    EXPECT_FALSE(anyHints(capture));
  }
  // Replaces the legacy value pushed above, which would otherwise make the commands below refuse
  // as well.
  tvx::push_config("renderer.type", std::string_view("immediate"), tvx::ConfigLevel::Runtime);
  for (const int id : {cmd::ViewFitToProjectStartAndFinish, cmd::ViewFitToDataDateAndFinish, cmd::ViewFitToSelectedActivities}) {
    tvx::testing::LogCapture capture;
    send(id);
    EXPECT_TRUE(anyHints(capture)) << id;
    EXPECT_TRUE(capture.texts(tvx::LogLevel::error).empty()) << id;
  }
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ScheduleToolsViewMenus, CollapseAndExpandWorkOnGanttWindowsOnly) {
  // Gives Expand All something to clear; with no group rolled up, the empty list below would prove
  // nothing.
  gantt->setRolledUpGroups({tvx::GroupPath{}});
  // Read after the groups are set, so the rise seen later is due to the command.
  const std::int32_t revision = gantt->revision();
  tvx::testing::LogCapture capture;
  send(cmd::ViewExpandAll);
  EXPECT_TRUE(gantt->rolledUpGroups().empty());
  EXPECT_GT(gantt->revision(), revision);
  EXPECT_TRUE(hinted(capture, "view > collapse to -> [Reorganize, Sync UI, Refresh All Windows]"));
  showNetwork();
  capture.clear();
  // The position is the offset from the first id of the range, so the first id plus 1 is logged as
  // position 1.
  send(cmd::ViewCollapseToFirst + 1);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Entering View > Collapse To (position 1)"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Trying to collapse to in unsupported layout view window"));
  send(cmd::ViewExpandLevelFirst);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Trying to expand level in unsupported layout view window"));
  send(cmd::ViewExpandAll);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Trying to expand all in unsupported layout view window"));
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ScheduleToolsViewMenus, ACreatedLayoutBecomesTheLastSelectedPage) {
  view->context().dialogs().createLayout = [](wxWindow*, tvx::Project&, tvx::Layout* active) -> std::unique_ptr<tvx::Layout> {
    // A clone under a new name can join the project beside the layout it was made from.
    return active->clone("Copy");
  };
  // Also the index of the page to come: with two pages at 0 and 1, the new one is at 2, which the
  // selection check uses.
  const std::size_t pages = view->layoutNotebook()->GetPageCount();
  const std::string set_name = project->activeLayoutSet().name;
  tvx::testing::LogCapture capture;
  send(cmd::ViewCreateLayout);
  ASSERT_EQ(view->layoutNotebook()->GetPageCount(), pages + 1);
  EXPECT_EQ(view->activeLayout()->getName(), "Copy");
  EXPECT_EQ(static_cast<std::size_t>(view->layoutNotebook()->GetSelection()), pages);
  // The set gains a layout but keeps its name; the command must not put a differently named set in
  // its place.
  EXPECT_EQ(project->activeLayoutSet().name, set_name);
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(hinted(capture, "active layout switch -> [Reorganize All, Sync UI, Refresh All Windows]"));

  // The same name again is refused by the project: nothing shown or marked.
  document->Modify(false);
  view->context().dialogs().createLayout = [](wxWindow*, tvx::Project&, tvx::Layout*) -> std::unique_ptr<tvx::Layout> {
    // The id is new and the name is taken, so the refusal is due to the name alone.
    return std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Copy");
  };
  capture.clear();
  send(cmd::ViewCreateLayout);
  EXPECT_EQ(view->layoutNotebook()->GetPageCount(), pages + 1);
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Could not create new layout"));
}

// The scripted choice is built so that the order of its steps shows: it deletes the network layout
// and renames it too. The rename finds nothing, which proves that deletions come first, and the
// other rename still takes effect.
TEST_F(ScheduleToolsViewMenus, TheLayoutManagersResultIsAppliedInOrder) {
  const tvx::Filter* critical = project->filters().front().get();
  const std::string critical_name = critical->getName();
  tvx::Layout* network = project->findLayoutByName("Network");
  ASSERT_NE(network, nullptr);
  // Copied by value, since the layout itself is deleted by the command and its id is needed
  // afterwards.
  const boost::uuids::uuid network_uuid = network->getUuid();
  view->context().dialogs().manageLayouts = [&](wxWindow*, tvx::Project&,
                                      tvx::Layout*) -> std::optional<tvx::app::LayoutManagerChoice> {
    tvx::app::LayoutManagerChoice choice;
    // Both imports share name and id with a filter the project already has. They are numbered on
    // arrival, the first as the old name plus " 1" and the second plus " 2".
    choice.imported_filters.push_back(std::make_unique<tvx::Filter>(critical_name, critical->getUuid()));
    choice.imported_filters.push_back(std::make_unique<tvx::Filter>(critical_name, critical->getUuid()));
    auto imported = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Imported");
    imported->setStorepoint(storepoint);
    // Refers to the first import within the choice; after the command the layout must refer to the
    // project's filter ending in " 1".
    imported->addActiveFilter(choice.imported_filters[0].get(), tvx::FilterVisibility{});
    // Reads the new layout's id, so it must come before the move below, which leaves `imported`
    // null.
    choice.shown = {gantt->getUuid(), imported->getUuid()};
    choice.added.push_back(std::move(imported));
    choice.deleted.push_back(network_uuid);
    choice.renames.push_back({gantt->getUuid(), "Main"});
    choice.renames.push_back({network_uuid, "Gone"});
    return choice;
  };
  tvx::testing::LogCapture capture;
  send(cmd::ViewManageLayouts);
  EXPECT_EQ(project->findLayout(network_uuid), nullptr);
  EXPECT_EQ(gantt->getName(), "Main");
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "could not find renamed layout"));
  const tvx::Filter* one = project->getFilterByName(critical_name + " 1");
  ASSERT_NE(one, nullptr);
  EXPECT_NE(project->getFilterByName(critical_name + " 2"), nullptr);
  const tvx::Layout* imported = project->findLayoutByName("Imported");
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->activeFilters().at(0).filter, one);
  // The Gantt layout and the imported one, as listed in `shown`. The count is the same as before
  // the command, but the network page has gone.
  EXPECT_EQ(view->layoutNotebook()->GetPageCount(), 2u);
  EXPECT_TRUE(document->IsModified());

  // Cancelled: nothing changes, and the document stays unmodified.
  document->Modify(false);
  view->context().dialogs().manageLayouts = [](wxWindow*, tvx::Project&, tvx::Layout*) -> std::optional<tvx::app::LayoutManagerChoice> {
    return std::nullopt;
  };
  send(cmd::ViewManageLayouts);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(view->layoutNotebook()->GetPageCount(), 2u);
}

// Works the real create and manage dialogs in turn: the first makes a layout, the second renames
// one and deletes the new one, so the numbers of layouts and pages end where they began.
TEST_F(ScheduleToolsViewMenus, TheLayoutDialogsOfTheDefaultFactoryReachTheProject) {
  const tvx::app::ProjectViewDialogs defaults = tvx::app::default_project_view_dialogs();
  view->context().dialogs().createLayout = defaults.createLayout;
  view->context().dialogs().manageLayouts = defaults.manageLayouts;
  const std::size_t layouts = project->layouts().size();
  const std::size_t pages = view->layoutNotebook()->GetPageCount();
  std::string created_name;
  wxTEST_DIALOG(send(cmd::ViewCreateLayout), MenuDialogScriptedAnswer([&](wxDialog* shown) {
                  auto* dialog = dynamic_cast<tvx::ui::wx::CreateLayoutDlg*>(shown);
                  if (dialog == nullptr) {
                    return wxID_CANCEL;
                  }
                  dialog->blankGanttRadio->SetValue(true);
                  wxCommandEvent radio(wxEVT_RADIOBUTTON, tvx::ui::wx::CreateLayoutDlg::blankGanttId);
                  // Setting the radio button from code sends no event, so the handler is called by
                  // hand.
                  dialog->OnBlankGanttRadioSelected(radio);
                  // Takes the name the dialog holds at this point, after the kind was chosen, so
                  // the test does not depend on a fixed wording.
                  created_name = dialog->nameText->GetValue().utf8_string();
                  wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                  // Lets the dialog do its own work for the button; returning OK by itself would
                  // merely close it.
                  dialog->OnCreateClick(click);
                  return wxID_OK;
                }));
  ASSERT_EQ(project->layouts().size(), layouts + 1);
  ASSERT_FALSE(created_name.empty());
  EXPECT_NE(dynamic_cast<tvx::GanttLayout*>(project->findLayoutByName(created_name)), nullptr);
  EXPECT_EQ(view->layoutNotebook()->GetPageCount(), pages + 1);
  EXPECT_EQ(view->activeLayout()->getName(), created_name);

  // A rename and an untick in the manager reach the project and the pages.
  tvx::Layout* created = project->findLayoutByName(created_name);
  // Expectations are used in order. The second, for the confirmation box, is met while the first
  // is still running, because OnDeleteClick opens that box from inside the manager.
  wxTEST_DIALOG(send(cmd::ViewManageLayouts), MenuDialogScriptedAnswer([&](wxDialog* shown) {
                  auto* dialog = dynamic_cast<tvx::ui::wx::LayoutManager*>(shown);
                  if (dialog == nullptr) {
                    return wxID_CANCEL;
                  }
                  dialog->selectLayout(gantt);
                  dialog->renameSelectedLayout("Main");
                  // Rename and delete act on the layout selected at the time, so the selection has
                  // to move before the delete.
                  dialog->selectLayout(created);
                  wxCommandEvent click(wxEVT_BUTTON, tvx::ui::wx::LayoutManager::deleteId);
                  dialog->OnDeleteClick(click);
                  return wxID_OK;
                }),
                wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Delete Layout"));
  EXPECT_EQ(gantt->getName(), "Main");
  EXPECT_EQ(project->findLayoutByName(created_name), nullptr);
  EXPECT_EQ(project->layouts().size(), layouts);
  EXPECT_EQ(view->layoutNotebook()->GetPageCount(), pages);
}

// The context activity decides whom the command concerns. If it is selected, the whole selection
// gets dates; if not, it alone does.
TEST_F(ScheduleToolsViewMenus, NodeDatesGoToTheSelectionOrTheContextActivity) {
  showNetwork();
  auto* network = dynamic_cast<tvx::NetworkLayout*>(view->activeLayout());
  int asked = 0;
  std::string title;
  view->context().dialogs().nodeDateOptions = [&](wxWindow*, const std::string& shown) -> std::optional<tvx::NodeDateOptions> {
    ++asked;
    // The title tells which of the two commands asked, as both share this dialog function.
    title = shown;
    tvx::NodeDateOptions options;
    options.shown = true;
    options.alignment = tvx::NodeDateAlignment::Bottom;
    return options;
  };
  tvx::ActivitySelection* selection = view->context().activeSelection();
  selection->add(activity("A1000"));
  selection->add(activity("A1010"));
  // One of the two selected activities, so the command below gives a date to both.
  view->context().state().context_activity = activity("A1000");
  tvx::testing::LogCapture capture;
  send(cmd::ViewShowStartNodeDate);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(title, "Start Node Date Options");
  EXPECT_EQ(network->startNodeDates().size(), 2u);
  EXPECT_TRUE(hinted(capture, "view > show start nodes date -> [Refresh All Windows]"));
  // The context activity shows a date: the command removes them, unasked.
  send(cmd::ViewShowStartNodeDate);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(network->startNodeDates().empty());
  // Outside the selection only the context activity gets one.
  view->context().state().context_activity = activity("A1020");
  send(cmd::ViewShowFinishNodeDate);
  EXPECT_EQ(title, "Finish Node Date Options");
  ASSERT_EQ(network->finishNodeDates().size(), 1u);
  // Dates are kept by activity id. The selected A1000 and A1010 get none, because A1020 is outside
  // the selection.
  EXPECT_EQ(network->finishNodeDates().begin()->first, "A1020");
  EXPECT_TRUE(document->IsModified());
}

} // namespace

namespace {

// Alt+S and Alt+D are the accelerators of Fit to Project Start and Finish
// and Fit to Data Date and Finish. GTK lets a menu bar's mnemonic act before
// the focused window sees the key, so no menu title takes those letters
// (the developer menu, which would otherwise take Alt+D, is on here): the
// keys fit and open no menu. F2 runs Schedule Now.
TEST(ProjectMenuKeys, F2SchedulesAndAltSAndAltDFitWithoutOpeningAMenu) {
  // Set before the windows are made, so that the menus are built with the developer menu.
  tvx::push_config("ui.developer_tools.enable", true, tvx::ConfigLevel::Runtime);
  // Held by pointer so that the windows can be closed before the setting is put back at the end.
  auto windows = std::make_unique<tvx::testing::ProjectWindows>();
  ProjectView* view = windows->open(tvx::testing::make_project_view_project(3));
  ASSERT_NE(view, nullptr);
  wxWindow* frame = view->GetFrame();
  // Simulated keys go to the window that has the keyboard, so the frame is raised and the layout
  // window focused, with a yield after each step to let it take effect.
  frame->Raise();
  tvx::testing::yield_until_idle();
  view->quietActiveLayoutViewWindow()->SetFocus();
  tvx::testing::yield_until_idle();
  std::vector<wxString> opened;
  // Records menus that open during a key press. Skip passes the event on, so the frame handles it
  // as usual.
  frame->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
    opened.push_back(event.GetMenu() != nullptr ? event.GetMenu()->GetTitle() : wxString());
    event.Skip();
  });
  // Produces real key input, unlike send, so accelerators and mnemonics compete for the key as
  // they would for a user.
  wxUIActionSimulator keys;
  {
    tvx::testing::LogCapture capture;
    keys.Char(WXK_F2);
    // The key arrives as a queued event, so the command has not run until the queue is worked off.
    tvx::testing::yield_until_idle();
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Entering Schedule > Schedule Now"));
  }
  struct Case {
    int key;
    const char* entering;
  };
  for (const Case& c : {Case{'s', "Entering View > Fit to Project Start and Finish"},
                        Case{'d', "Entering View > Fit to Data Date and Finish"}}) {
    tvx::testing::LogCapture capture;
    opened.clear();
    keys.Char(c.key, wxMOD_ALT);
    tvx::testing::yield_until_idle();
    // An open menu holds the keyboard and would swallow the next case's key, so it is closed with
    // Escape. The record is kept, and the check below still fails.
    if (!opened.empty()) {
      keys.Char(WXK_ESCAPE);
      tvx::testing::yield_until_idle();
    }
    // The key is stored as an int; without the cast a failure would print 115 instead of s.
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, c.entering)) << static_cast<char>(c.key);
    EXPECT_TRUE(opened.empty()) << static_cast<char>(c.key);
  }
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "project_menus_frame").empty());
  // Schedule Now has marked the document, and closing must not ask about saving.
  view->GetDocument()->Modify(false);
  // Closes the windows while `opened`, which the bound handler refers to, still exists.
  windows.reset();
  // The setting is not tied to these windows, so it is turned off again for whatever runs after
  // this test.
  tvx::push_config("ui.developer_tools.enable", false, tvx::ConfigLevel::Runtime);
}

} // namespace
