// The chart windows' context menus as the toolkit builds and shows them,
// and relating by dragging from bar to bar.

#include "project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/menu/menu_rows.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/time/time_scale.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <fmt/format.h>

#include <chrono>
#include <thread>

namespace {

using tvx::app::GanttWindow;

// Drives the Gantt and network windows of an opened project and checks their context menus, both
// as built objects and as popups answered by simulated keys. The fixtures open a project, fetch
// the active chart window and paint it once; tests then build a menu directly, feed the window
// deferred actions, or move a real pointer to positions computed from the chart's current lengths
// and rows. Effects are read back from the selection, the layout, the activities and the length of
// the document's command history. Popups run their own event loop, so the keys that answer them
// come from a timer started beforehand.
constexpr int activity_count = 20;

// Twenty activities of ten days, each starting a day after the one before,
// grouped by the code Phase (P1 for the first ten, P2 for the rest), shown
// by one Gantt layout; activity i is on row i + 1 of its phase group.
std::unique_ptr<tvx::Project> make_chart_menu_project() {
  auto project = std::make_unique<tvx::Project>();
  project->setTitle("Plant");
  tvx::Storepoint* storepoint = project->createStorepoint("Planned", true);
  tvx::ActivityCode phase("Phase", tvx::generate_uuid());
  const boost::uuids::uuid p1 = tvx::generate_uuid();
  const boost::uuids::uuid p2 = tvx::generate_uuid();
  phase.addValue(tvx::ActivityCodeValue("P1", p1));
  phase.addValue(tvx::ActivityCodeValue("P2", p2));
  // The code's uuid is read before the code is moved into the storepoint, since assignCode still
  // needs it for every activity below.
  const boost::uuids::uuid code = phase.uuid();
  storepoint->addActivityCode(std::move(phase));
  const tvx::DateTime start(boost::gregorian::date(2024, 1, 1));
  for (int i = 0; i < activity_count; ++i) {
    tvx::Activity activity(fmt::format("A{}", 100 + i), storepoint);
    activity.setDescription(fmt::format("Activity {}", i));
    const tvx::DateTime first = start + boost::gregorian::days(i);
    activity.setCurrentDates(tvx::make_date_period(first, first + boost::gregorian::days(10)));
    const tvx::Activity* created = storepoint->createActivity(std::move(activity));
    // The uuid comes from the stored activity, because the local one has been moved from. A100 to
    // A109 get P1 and A110 to A119 get P2, so both groups hold ten.
    storepoint->assignCode(created->getUuid(), code, i < 10 ? p1 : p2);
  }
  auto layout = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Gantt");
  layout->setStorepoint(storepoint);
  layout->timescaling().setBars(tvx::default_gantt_bars(*project));
  tvx::Layout* added = project->addLayout(std::move(layout));
  // This is a copy of the options, so the changed flags take effect only through setOptions after
  // the loop.
  std::vector<tvx::CodeOption> options = tvx::get_code_options(added)->options();
  for (tvx::CodeOption& option : options) {
    option.shown = true;
  }
  tvx::get_code_options(added)->setOptions(options);
  tvx::LayoutSet set = project->activeLayoutSet();
  // The layout list is replaced, not extended, which leaves the new Gantt layout as the set's
  // single entry and thus the page that is opened.
  set.layouts = {added->getUuid()};
  project->setLayoutSet(set);
  return project;
}

class ChartMenus : public ::testing::Test {
protected:
  void SetUp() override {
    // A failed assertion here ends SetUp and skips the test body, so the tests can use view,
    // window and storepoint without checking them again.
    view = windows.open(make_chart_menu_project());
    ASSERT_NE(view, nullptr);
    view->GetFrame()->SetSize(wxSize(1400, 900));
    tvx::testing::yield_until_idle();
    window = dynamic_cast<GanttWindow*>(view->activeLayoutViewWindow());
    ASSERT_NE(window, nullptr);
    storepoint = window->ganttLayout().getStorepoint();
    tvx::testing::repaint_now(*window);
  }
  // The test framework calls this even when SetUp failed, so view may still be null.
  void TearDown() override {
    // The edits of a test are not saved.
    if (view != nullptr) {
      view->GetDocument()->Modify(false);
    }
  }

  // Index 4 finds "A104". The lookup is repeated at each call, so a test that replaces an activity
  // reads its present state and not an old pointer.
  tvx::Activity* activity(int i) const { return storepoint->findActivityById(fmt::format("A{}", 100 + i)); }
  // Counts the commands the document has recorded. Tests compare it with a count taken just before
  // the action, so whatever came earlier does not matter.
  std::size_t history() const { return view->GetDocument()->GetCommandProcessor()->GetCommands().GetCount(); }

  // The screen point of a date in the middle of an activity's row.
  wxPoint at(int i, const tvx::DateTime& date) {
    const tvx::app::GanttPaneLengths& l = window->paneLengths();
    const tvx::render::TimeScale scale{window->timescaleOrigin(), window->dayWidth()};
    // The date's distance from the timescale's origin is moved right by the columns and left by
    // the scrolling: with columns 300 wide, a date 200 from the origin and an offset of 50, x is
    // 450.
    const double x = l.columnsWidth + scale.toX(date) - window->horizontalOffset();
    const tvx::render::GanttActivityRow* row = window->currentModel().findActivityRow(*activity(i));
    EXPECT_NE(row, nullptr);
    // A missing row is recorded as a failure and the code goes on with 0, since a fatal assertion
    // cannot be used in a function that returns a value. A row from 40 to 60 gives 50.
    const double middle = row != nullptr ? (row->top + row->bottom) / 2 : 0.0;
    const double y = l.timescaleHeight + middle - window->verticalOffset();
    // The sum is in device-independent units, so it is converted to the window's pixels first and
    // to screen coordinates after that.
    return window->ClientToScreen(window->FromDIP(wxPoint(static_cast<int>(x), static_cast<int>(y))));
  }
  // Aims four pixels before the finish, so the pointer lands on the bar's end and not beyond it.
  // The four are applied after the conversion and do not grow with the display's scale.
  wxPoint finishOf(int i) { return at(i, activity(i)->currentNext()) - wxPoint(4, 0); }
  wxPoint startOf(int i) { return at(i, activity(i)->currentStart()) + wxPoint(4, 0); }
  wxPoint middleOf(int i) {
    const tvx::DateTime s = activity(i)->currentStart();
    // Half of the ten days: activity 4 starts on 5 January, so the point is at 10 January, far
    // from both ends of the bar.
    return at(i, s + boost::gregorian::days(5));
  }

  // Each step moves the pointer and paints, as the scene sees a drag.
  void drag(const wxPoint& from, const wxPoint& to) {
    wxUIActionSimulator simulator;
    simulator.MouseMove(from);
    settle();
    simulator.MouseDown();
    settleHeld();
    constexpr int steps = 8;
    for (int step = 1; step <= steps; ++step) {
      // Multiplying before dividing makes the last step land exactly on the target. For a distance
      // of 100 the steps are 12, 25, 37 and so on up to 100; dividing first would stop at 96.
      simulator.MouseMove(from + wxPoint((to.x - from.x) * step / steps, (to.y - from.y) * step / steps));
      settleHeld();
    }
    simulator.MouseUp();
    // The button is up again, so waiting for idleness is possible here, and the result of the drop
    // is handled before the caller checks it.
    settle();
  }
  void settle() {
    tvx::testing::yield_until_idle();
    tvx::testing::repaint_now(*window);
    // The second wait handles events that the paint itself queued.
    tvx::testing::yield_until_idle();
  }
  // While the button is held the chart paints at every idle cycle and is
  // never idle.
  void settleHeld() {
    tvx::testing::yield_rounds();
    // Update paints at once, but only what has been invalidated, so Refresh has to come first.
    window->Refresh();
    window->Update();
    tvx::testing::yield_rounds();
  }

  // Opens the view and stays alive for the whole test; the raw pointers after it are borrowed and
  // are looked up in SetUp.
  tvx::testing::ProjectWindows windows;
  tvx::app::ProjectView* view = nullptr;
  GanttWindow* window = nullptr;
  tvx::Storepoint* storepoint = nullptr;
};

TEST_F(ChartMenus, TheCellMenuCarriesTheViewsCopyCellsToAndTheSelectionsEnabling) {
  tvx::ActivitySelection& selection = window->selection();
  for (const int i : {1, 2, 3}) {
    selection.add(activity(i));
  }
  // The cell entries depend on the focused column as well as on the selection: the filter entry
  // checked below lists the Description values of the three selected activities.
  selection.setFocusedColumn(tvx::ColumnDataTag(tvx::ActivityDataTag(tvx::ActivityDataTarget::Description)));
  std::int32_t raised = 0;
  const std::unique_ptr<wxMenu> menu = window->buildContextMenu(tvx::render::GanttCellSubject{}, raised);
  ASSERT_NE(menu, nullptr);
  const std::string dump = tvx::app::dump_menu(*menu);
  EXPECT_NE(dump.find("52 normal \"Clear Cells\tCtrl+Delete\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("75 submenu \"Copy Cells To\" \"\"\n  76 normal"), std::string::npos) << dump;
  EXPECT_NE(dump.find("1098 normal \"Description is \"Activity 1\", \"Activity 2\", or \"Activity 3\"\""), std::string::npos) << dump;
  for (const int id : {cmd::EditCut, cmd::EditCopy, cmd::EditClearCells, cmd::EditDelete, cmd::EditInvertSelection, cmd::EditLinkSelection, cmd::EditUnlinkSelection, cmd::EditRenumberSelectedActivities}) {
    EXPECT_TRUE(menu->FindItem(id)->IsEnabled()) << id;
  }
  // Nothing selected: the selection's entries are disabled, paste is not.
  selection.clear();
  const std::unique_ptr<wxMenu> empty = window->buildContextMenu(tvx::render::EmptyColumnSpaceSubject{}, raised);
  ASSERT_NE(empty, nullptr);
  for (const int id : {cmd::EditCut, cmd::EditCopy, cmd::EditDelete, cmd::EditInvertSelection}) {
    EXPECT_FALSE(empty->FindItem(id)->IsEnabled()) << id;
  }
  EXPECT_TRUE(empty->FindItem(cmd::EditPaste)->IsEnabled());
  EXPECT_TRUE(empty->FindItem(cmd::EditSelectAll)->IsEnabled());
  // The network diagram's subject opens nothing here.
  EXPECT_EQ(window->buildContextMenu(tvx::render::EmptyNetworkDiagramSubject{}, raised), nullptr);
}

TEST_F(ChartMenus, TheGroupHeadingMenuCollapsesToTheCodeLevelAndSelectsTheGroup) {
  const tvx::GroupNode& groups = window->parameters().groups;
  // Checked fatally, because the next step takes the second subgroup by index.
  ASSERT_EQ(groups.subgroups.size(), 2u);
  const tvx::GroupPath p2{tvx::group_path_entry(groups.subgroups[1])};
  // The menu's handlers write to this variable after buildContextMenu has returned, so it is
  // declared before the menu and outlives it.
  std::int32_t raised = 0;
  const std::unique_ptr<wxMenu> menu =
      window->buildContextMenu(tvx::render::GanttGroupHeadingSubject{p2, "P2"}, raised);
  ASSERT_NE(menu, nullptr);
  const std::string dump = tvx::app::dump_menu(*menu);
  EXPECT_NE(dump.find("101 normal \"Collapse 'P2' Group\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("1106 submenu \"Collapse To\" \"\"\n  1107 normal \"Phase\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("107 normal \"All 'P2' Groups\""), std::string::npos) << dump;

  wxCommandEvent select(wxEVT_MENU, cmd::GroupSelectActivities);
  // Sending the event to the menu object runs the entry's handler without showing a popup, so no
  // timer or simulated key is needed.
  menu->ProcessEvent(select);
  EXPECT_EQ(raised, 0x10);
  // All of P2, activities 10 to 19, is selected; activity 15 is one of them.
  EXPECT_EQ(window->selection().size(), 10u);
  EXPECT_TRUE(window->selection().contains(activity(15)));

  // Clears the modified flag so that the check after the collapse can only be met by the collapse
  // itself.
  view->GetDocument()->Modify(false);
  wxCommandEvent collapse(wxEVT_MENU, cmd::GroupToggle);
  menu->ProcessEvent(collapse);
  // The flags add up over the choices made from one menu: 0x10 from selecting is still set, and
  // collapsing adds 0x04.
  EXPECT_EQ(raised, 0x14);
  EXPECT_TRUE(window->ganttLayout().isGroupRolledUp(p2));
  EXPECT_TRUE(view->GetDocument()->IsModified());

  // The quick filters answer on their submenu.
  wxMenu* quick = menu->FindChildItem(cmd::ViewQuickFilter)->GetSubMenu();
  ASSERT_NE(quick, nullptr);
  wxCommandEvent filter(wxEVT_MENU, cmd::GroupQuickFilter);
  // The event goes to the submenu, where the handler is bound. The filter it creates takes the
  // heading's name, P2.
  quick->ProcessEvent(filter);
  ASSERT_EQ(window->ganttLayout().getQuickFilters().size(), 1u);
  EXPECT_EQ(window->ganttLayout().getQuickFilters().front().filter->getName(), "P2");
}

TEST_F(ChartMenus, TheRelationshipMenuNamesItsEnds) {
  std::int32_t raised = 0;
  // This relationship is never added to the storepoint; the menu takes its labels from the subject
  // alone.
  tvx::RelationshipSet lines{tvx::Relationship(activity(1), activity(2))};
  const std::unique_ptr<wxMenu> menu = window->buildContextMenu(tvx::render::RelationshipsSubject{lines}, raised);
  ASSERT_NE(menu, nullptr);
  // The whole dump is compared, so an added, missing or reordered entry fails as well as a changed
  // label.
  EXPECT_EQ(tvx::app::dump_menu(*menu), "31 normal \"Edit Relationship (A101 to A102)...\" \"\"\n"
                                        "32 normal \"Delete Relationship (A101 to A102)\" \"\"\n"
                                        "33 normal \"Lag (A101 to A102) to date...\" \"\"\n");
}

TEST_F(ChartMenus, ARightClickOnABarOpensItsMenuAndAKeyChoosesSelectAll) {
  window->Raise();
  settle();
  wxUIActionSimulator simulator;
  simulator.MouseMove(middleOf(4));
  settle();
  // The menu's own loop runs the timer: the key picks "Select &All".
  bool typed = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxUIActionSimulator keys;
    keys.Char('a');
    typed = true;
  });
  // Started before the click, because once the popup's loop runs this function does not continue
  // until the menu closes. The delay gives the menu time to open.
  timer.StartOnce(800);
  simulator.MouseClick(wxMOUSE_BTN_RIGHT);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits for both the key and its effect, since the selection may change some time after the key
  // is sent. The deadline ends the loop after ten seconds and leaves the failure to the checks
  // below.
  while ((!typed || window->selection().size() < activity_count) && std::chrono::steady_clock::now() < deadline) {
    settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(typed);
  EXPECT_EQ(window->selection().size(), static_cast<std::size_t>(activity_count));
  // The right-click focused the bar's activity before the menu opened.
  EXPECT_EQ(window->selection().focused(), activity(4));
}

TEST_F(ChartMenus, ADragFromOneFinishToAnotherStartCreatesOneRelationship) {
  window->Raise();
  settle();
  const std::size_t before = history();
  // Activity 2 finishes on 13 January and activity 6 starts on 7 January, so the pointer travels
  // left and four rows down.
  drag(finishOf(2), startOf(6));
  ASSERT_EQ(activity(2)->getSuccessors().size(), 1u);
  EXPECT_EQ(activity(2)->getSuccessors().front().successor(), activity(6));
  EXPECT_EQ(activity(2)->getSuccessors().front().type(), tvx::RelationshipType::FinishToStart);
  // The whole drag is one entry in the history, however many moves it took.
  EXPECT_EQ(history(), before + 1);
  settle();
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), "chart_menus_drag_related");
}

TEST_F(ChartMenus, ADragOntoAPredecessorShowsTheLoopBoxAndCreatesNothing) {
  // A106 already leads to A102, so the dragged line from A102 to A106 would close a loop.
  const tvx::Relationship existing[] = {tvx::Relationship(activity(6), activity(2))};
  storepoint->createRelationships(existing);
  window->Raise();
  settle();
  const std::size_t before = history();
  // The expected box is answered with OK while the drag is still being processed, and the test
  // fails if no message box appears.
  wxTEST_DIALOG(drag(finishOf(2), startOf(6)), wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_TRUE(activity(2)->getSuccessors().empty());
  EXPECT_EQ(history(), before);
}

TEST_F(ChartMenus, TheRelationshipMenuHoldsItsLinesForTheChosenHandlerOnly) {
  const tvx::Relationship link[] = {tvx::Relationship(activity(1), activity(3))};
  storepoint->createRelationships(link);
  window->Raise();
  settle();
  const std::size_t before = history();
  std::size_t heldWhileShown = 0;
  bool typed = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // Read inside the popup's loop, while the menu is open; after it closes the state must be
    // empty again.
    heldWhileShown = view->context().state().selected_relationships.size();
    // Past "Edit Relationship (A101 to A103)..." to "Delete Relationship".
    wxUIActionSimulator keys;
    // The first Down highlights the edit entry, the second the delete entry, and Return chooses
    // it.
    keys.Char(WXK_DOWN);
    keys.Char(WXK_DOWN);
    keys.Char(WXK_RETURN);
    typed = true;
  });
  timer.StartOnce(800);
  tvx::RelationshipSet lines;
  // Taken from the activity's own successors, so the subject holds the relationship as it is
  // stored.
  lines.insert(activity(1)->getSuccessors().front());
  tvx::app::DeferredUIActions batch;
  batch.actions.emplace_back(tvx::render::ContextMenu{tvx::render::RelationshipsSubject{lines}});
  window->processDeferredUIActions(std::move(batch));
  settle();
  EXPECT_TRUE(typed);
  EXPECT_EQ(heldWhileShown, 1u);
  EXPECT_TRUE(view->context().state().selected_relationships.empty());
  EXPECT_TRUE(activity(1)->getSuccessors().empty());
  EXPECT_EQ(history(), before + 1);
}

TEST_F(ChartMenus, RelatingSeveralCreatesOneCommandAndNamesTheLoopsLeftOut) {
  // A108 follows A105: relating A108 to A105 would close a loop.
  const tvx::Relationship existing[] = {tvx::Relationship(activity(5), activity(8))};
  storepoint->createRelationships(existing);
  std::optional<tvx::RelationshipType> preselected;
  // Stands in for the dialog, so that the test sees what would be offered and decides the answer.
  view->context().dialogs().multiRelate = [&](wxWindow*, tvx::Project&, tvx::Layout&, const tvx::Activity& from,
                                    bool successors,
                                    tvx::RelationshipType wanted) -> std::optional<tvx::ui::wx::MultiRelateChoice> {
    EXPECT_EQ(&from, activity(8));
    EXPECT_TRUE(successors);
    preselected = wanted;
    // The answer differs from the offered type, which shows that the choice decides and not the
    // preselection. Of the four activities A105 is left out for its loop, so A110, A111 and A112
    // remain.
    return tvx::ui::wx::MultiRelateChoice{
        tvx::RelationshipType::StartToFinish,
        {activity(10)->getUuid(), activity(5)->getUuid(), activity(11)->getUuid(), activity(12)->getUuid()}};
  };
  const std::size_t before = history();
  tvx::app::DeferredUIActions batch;
  // The second value, 1, is expected to reach the dialog as successors with StartToStart
  // preselected.
  batch.actions.emplace_back(tvx::render::QueryCreateMultipleRelationships{activity(8)->getUuid(), 1});
  wxTEST_DIALOG(window->processDeferredUIActions(std::move(batch)), wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_EQ(preselected, tvx::RelationshipType::StartToStart);
  const std::vector<tvx::Relationship> successors = activity(8)->getSuccessors();
  ASSERT_EQ(successors.size(), 3u);
  for (const tvx::Relationship& r : successors) {
    EXPECT_EQ(r.type(), tvx::RelationshipType::StartToFinish);
    EXPECT_EQ(r.lag().count, 0);
  }
  EXPECT_EQ(history(), before + 1);

  // Cancelled, or an activity deleted meanwhile: nothing.
  view->context().dialogs().multiRelate = [](wxWindow*, tvx::Project&, tvx::Layout&, const tvx::Activity&, bool,
                                   tvx::RelationshipType) -> std::optional<tvx::ui::wx::MultiRelateChoice> {
    return std::nullopt;
  };
  tvx::app::DeferredUIActions cancelled;
  cancelled.actions.emplace_back(tvx::render::QueryCreateMultipleRelationships{activity(8)->getUuid(), 0});
  // The uuid is freshly generated and belongs to no activity, as if the activity had been deleted
  // before the action was handled. Both actions run in one batch, so the first one's cancelling
  // must not upset the second.
  cancelled.actions.emplace_back(tvx::render::QueryCreateMultipleRelationships{tvx::generate_uuid(), 0});
  window->processDeferredUIActions(std::move(cancelled));
  EXPECT_EQ(history(), before + 1);
}

TEST_F(ChartMenus, AnEditOfABarReplacesItsActivityAsOneCommand) {
  // The edit is made on a copy, so the stored activity stays unchanged until the action is
  // processed.
  auto edited = std::make_shared<tvx::Activity>(*activity(3));
  edited->setDescription("Moved");
  const std::size_t before = history();
  tvx::app::DeferredUIActions batch;
  batch.actions.emplace_back(tvx::render::EditActivity{activity(3)->getUuid(), edited});
  window->processDeferredUIActions(std::move(batch));
  EXPECT_EQ(activity(3)->getDescription(), "Moved");
  EXPECT_EQ(history(), before + 1);
}

// The network page of a project of five activities.
class NetworkChartMenus : public ::testing::Test {
protected:
  void SetUp() override {
    view = windows.open(tvx::testing::make_project_view_project(5, true));
    ASSERT_NE(view, nullptr);
    // The second page holds the network layout; on another page the cast below would give null and
    // end SetUp.
    view->layoutNotebook()->SetSelection(1);
    tvx::testing::yield_until_idle();
    window = dynamic_cast<tvx::app::NetworkWindow*>(view->activeLayoutViewWindow());
    ASSERT_NE(window, nullptr);
    tvx::testing::repaint_now(*window);
  }
  void TearDown() override {
    if (view != nullptr) {
      view->GetDocument()->Modify(false);
    }
  }

  tvx::testing::ProjectWindows windows;
  tvx::app::ProjectView* view = nullptr;
  tvx::app::NetworkWindow* window = nullptr;
};

TEST_F(NetworkChartMenus, TheDiagramMenuEndsWithTheFocusedActivitysNodeDates) {
  EXPECT_EQ(window->buildContextMenu(tvx::render::GanttCellSubject{}), nullptr);
  const std::unique_ptr<wxMenu> timescale = window->buildContextMenu(tvx::render::TimescaleSubject{});
  ASSERT_NE(timescale, nullptr);
  // No activity is selected yet, so there is nothing to fit to.
  EXPECT_FALSE(timescale->FindItem(cmd::ViewFitToSelectedActivities)->IsEnabled());

  tvx::Storepoint* storepoint = window->layout()->getStorepoint();
  tvx::Activity* focused = storepoint->findActivityById("A1020");
  // The focus is set before the menu is shown, because its last entries concern the focused
  // activity.
  window->selection().setFocused(focused);
  std::optional<std::string> asked;
  view->context().dialogs().nodeDateOptions = [&](wxWindow*, const std::string& title) -> std::optional<tvx::NodeDateOptions> {
    asked = title;
    tvx::NodeDateOptions options;
    options.shown = true;
    return options;
  };
  bool typed = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // From the end of the menu: "Show Finish Node Date".
    wxUIActionSimulator keys;
    // With nothing highlighted yet, Up goes to the last entry.
    keys.Char(WXK_UP);
    keys.Char(WXK_RETURN);
    typed = true;
  });
  timer.StartOnce(800);
  // Returns after the popup has closed, so the timer has to be running already.
  window->showContextMenu(tvx::render::EmptyNetworkDiagramSubject{});
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(typed);
  EXPECT_EQ(asked, std::optional<std::string>("Finish Node Date Options"));
  auto* network = dynamic_cast<tvx::NetworkLayout*>(window->layout());
  ASSERT_NE(network, nullptr);
  // The options returned by the replaced dialog are stored in the layout under the activity's id.
  EXPECT_TRUE(network->getFinishNodeDate("A1020").shown);
  // The activity the menu was opened for is held only while the menu is in use.
  EXPECT_EQ(view->context().state().context_activity, nullptr);
}

} // namespace
