// The project view's activity-code pane end to end: the real selector shows
// what the selected activities hold of each code and assigns through one
// undoable command of the view.

#include "project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/edit_activity.hpp"
#include "tvx/ui/wx/widgets/activity_code_selector.hpp"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/cmdproc.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using tvx::ui::wx::ActivityCodeSelector;

class ActivityCodePane : public ::testing::Test {
protected:
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    std::unique_ptr<tvx::Project> project = tvx::testing::make_project_view_project(activityCount);
    storepoint = project->firstStorepoint();
    tvx::ActivityCode phaseCode("Phase", tvx::generate_uuid());
    design = tvx::generate_uuid();
    build = tvx::generate_uuid();
    phaseCode.addValue(tvx::ActivityCodeValue("Design", design));
    phaseCode.addValue(tvx::ActivityCodeValue("Build", build));
    phase = phaseCode.uuid();
    storepoint->addActivityCode(phaseCode);
    first = storepoint->findActivityById("A1000");
    second = storepoint->findActivityById("A1010");
    storepoint->assignCode(first->getUuid(), phase, design);
    storepoint->assignCode(second->getUuid(), phase, build);
    prepare(*project);
    view = windows->open(std::move(project));
    ASSERT_NE(view, nullptr);
    if (showPane && !view->paneShown(tvx::app::activity_code_selector_pane)) {
      view->togglePane(tvx::app::activity_code_selector_pane);
    }
    tvx::testing::yield_until_idle();
  }
  // What a fixture adds to the project before it opens.
  virtual void prepare(tvx::Project& /*project*/) {}
  void TearDown() override {
    view->GetDocument()->Modify(false);
    windows.reset();
  }
  void select(std::initializer_list<tvx::Activity*> activities) {
    tvx::ActivitySelection* selection = view->context().activeSelection();
    ASSERT_NE(selection, nullptr);
    selection->clear();
    for (tvx::Activity* activity : activities) {
      selection->add(activity);
    }
    view->syncPanesToSelection();
  }
  wxComboBox* phaseCombo() {
    const auto* row = view->activityCodeSelector()->row(phase);
    return row != nullptr ? row->combo : nullptr;
  }
  void enter(const char* text) {
    wxComboBox* combo = phaseCombo();
    ASSERT_NE(combo, nullptr);
    combo->SetValue(wxString::FromUTF8(text));
    wxCommandEvent entered(wxEVT_TEXT_ENTER, combo->GetId());
    entered.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(entered);
    tvx::testing::yield_until_idle();
  }
  std::optional<boost::uuids::uuid> phaseOf(const tvx::Activity* activity) {
    const auto codes = storepoint->getAssignedCodes(activity->getUuid());
    const auto found = codes.find(phase);
    return found != codes.end() ? std::optional(found->second) : std::nullopt;
  }

  bool showPane = true;
  int activityCount = 3;
  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  tvx::app::ProjectView* view = nullptr;
  tvx::Storepoint* storepoint = nullptr;
  tvx::Activity* first = nullptr;
  tvx::Activity* second = nullptr;
  boost::uuids::uuid phase, design, build;
};

// A hidden pane is not kept up to date; it shows the selection's values
// again when it shows.
TEST_F(ActivityCodePane, AHiddenPaneShowsTheSelectionsValuesWhenItShowsAgain) {
  select({first});
  ASSERT_NE(phaseCombo(), nullptr);
  EXPECT_EQ(phaseCombo()->GetValue(), "Design");
  const auto toggle = [this] {
    tvx::testing::send_project_command(view->GetFrame(), tvx::app::cmd::ViewActivityCodes);
    tvx::testing::yield_until_idle();
  };
  toggle();
  ASSERT_FALSE(view->paneShown(tvx::app::activity_code_selector_pane));
  EXPECT_FALSE(view->activityCodeSelector()->IsShown());
  select({second});
  toggle();
  ASSERT_TRUE(view->paneShown(tvx::app::activity_code_selector_pane));
  EXPECT_EQ(phaseCombo()->GetValue(), "Build");
  toggle();
  select({first, second});
  toggle();
  EXPECT_EQ(phaseCombo()->GetValue(), "") << "two activities that disagree";
}

TEST_F(ActivityCodePane, ShowsTheSelectionsCodesAndAssignsThemUndoably) {
  ActivityCodeSelector* selector = view->activityCodeSelector();
  ASSERT_NE(selector, nullptr);
  EXPECT_TRUE(selector->IsShownOnScreen());
  ASSERT_NE(phaseCombo(), nullptr);

  // One activity: its value; two that disagree: no text.
  select({first});
  EXPECT_EQ(phaseCombo()->GetValue(), "Design");
  select({first, second});
  EXPECT_EQ(phaseCombo()->GetValue(), "");

  // Entering a value gives it to both through one command of the history.
  wxCommandProcessor* processor = view->GetDocument()->GetCommandProcessor();
  enter("Design");
  EXPECT_EQ(phaseOf(first), design);
  EXPECT_EQ(phaseOf(second), design);
  ASSERT_NE(processor->GetCurrentCommand(), nullptr);
  EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Activity code assignment");
  EXPECT_TRUE(view->GetDocument()->IsModified());
  EXPECT_EQ(phaseCombo()->GetValue(), "Design");

  // A typed name the code lacks becomes a value of it.
  enter("Commissioning");
  const std::optional<boost::uuids::uuid> typed = phaseOf(first);
  ASSERT_TRUE(typed.has_value());
  EXPECT_NE(*typed, design);
  EXPECT_NE(*typed, build);
  EXPECT_EQ(phaseOf(second), typed);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*view->projectFrame(), "activity_code_pane").empty());

  // Undo takes both assignments back, one command each.
  ASSERT_TRUE(processor->Undo());
  EXPECT_EQ(phaseOf(first), design);
  EXPECT_EQ(phaseOf(second), design);
  ASSERT_TRUE(processor->Undo());
  EXPECT_EQ(phaseOf(first), design);
  EXPECT_EQ(phaseOf(second), build);
}

// Three hundred activities grouped by their phase, all but the first in
// Build.
class GroupedActivityCodePane : public ActivityCodePane {
protected:
  GroupedActivityCodePane() { activityCount = 300; }
  void prepare(tvx::Project& project) override {
    for (int index = 2; index < activityCount; ++index) {
      storepoint->assignCode(activity(index)->getUuid(), phase, build);
    }
    tvx::Layout* layout = project.findLayout(project.activeLayoutSet().layouts.front());
    std::vector<tvx::CodeOption> options = tvx::get_code_options(layout)->options();
    for (tvx::CodeOption& option : options) {
      option.shown = true;
    }
    tvx::get_code_options(layout)->setOptions(options);
  }
  tvx::Activity* activity(int index) { return storepoint->findActivityById("A" + std::to_string(1000 + index * 10)); }
};

TEST_F(GroupedActivityCodePane, AssigningACodeToManyKeepsTheFocusedRowWhereItWas) {
  auto* window = dynamic_cast<tvx::app::GanttWindow*>(view->activeLayoutViewWindow());
  ASSERT_NE(window, nullptr);
  tvx::testing::drag_vertical_thumb(*window, 150);
  // A hundred activities from row 140 on, the one eight rows into the view
  // focused.
  tvx::ActivitySelection* selection = view->context().activeSelection();
  ASSERT_NE(selection, nullptr);
  selection->clear();
  for (int index = 140; index < 240; ++index) {
    selection->add(activity(index));
  }
  tvx::Activity* focused = activity(157);
  selection->setFocused(focused);
  view->syncPanesToSelection();
  tvx::testing::repaint_now(*window);
  const std::optional<double> before = tvx::testing::height_in_view(*window, focused);
  ASSERT_TRUE(before);
  ASSERT_GT(*before, 0);

  enter("Design");
  EXPECT_EQ(phaseOf(focused), design);
  tvx::testing::repaint_now(*window);
  tvx::testing::repaint_now(*window);
  const std::optional<double> after = tvx::testing::height_in_view(*window, focused);
  ASSERT_TRUE(after);
  const tvx::render::GanttModel& model = window->currentModel();
  const double row = tvx::app::row_top_at(model, 2) - tvx::app::row_top_at(model, 1);
  EXPECT_LE(*after, *before);
  EXPECT_GT(*after, *before - row);
  tvx::testing::write_screenshot(window->cairoPaint().backBuffer(), "activity_code_pane_assigned_to_many");
}

// The pane is hidden when the project opens: its rows are built when it is
// first shown, and it is shown tall enough for them.
class HiddenActivityCodePane : public ActivityCodePane {
protected:
  HiddenActivityCodePane() { showPane = false; }
};

TEST_F(HiddenActivityCodePane, BuildsItsRowsWhenFirstShown) {
  ActivityCodeSelector* selector = view->activityCodeSelector();
  ASSERT_NE(selector, nullptr);
  ASSERT_FALSE(view->paneShown(tvx::app::activity_code_selector_pane));
  EXPECT_EQ(selector->rebuilds(), 0);
  EXPECT_TRUE(selector->rows().empty());

  view->togglePane(tvx::app::activity_code_selector_pane);
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(selector->IsShownOnScreen());
  ASSERT_NE(phaseCombo(), nullptr);
  // The values went into the combos in one step each, not the toolkit's two.
  for (const tvx::ui::wx::CodeCtrl& row : selector->rows()) {
    EXPECT_GT(row.combo->GetCount(), 0u);
    EXPECT_EQ(row.combo->toolkitInsertions(), 0u);
  }
  EXPECT_GE(selector->GetSize().GetHeight(), selector->GetSizer()->GetMinSize().GetHeight());
  EXPECT_FALSE(tvx::testing::grab_window(*view->projectFrame(), "activity_code_pane_first_shown").empty());
}

// A library change drops what the pane has not applied and rebuilds it.
TEST_F(ActivityCodePane, SyncingTheCodesDropsWhatThePaneHasNotApplied) {
  select({first});
  ASSERT_NE(phaseCombo(), nullptr);
  phaseCombo()->SetValue("Typed but not entered");
  const int rebuilds = view->activityCodeSelector()->rebuilds();
  tvx::ActivityCode added("Area", tvx::generate_uuid());
  storepoint->addActivityCode(added);
  view->context().syncActivityCodes(true);
  EXPECT_GT(view->activityCodeSelector()->rebuilds(), rebuilds);
  EXPECT_NE(view->activityCodeSelector()->row(added.uuid()), nullptr);
  EXPECT_EQ(phaseCombo()->GetValue(), "Design");
  EXPECT_EQ(phaseOf(first), design);
}

// The pane's height follows the code boxes' lines: an arrangement saved
// while fewer codes were shown neither cuts the boxes off nor leaves the
// pane taller than they are.
class ActivityCodePaneHeight : public ::testing::Test {
protected:
  void SetUp() override { windows = std::make_unique<tvx::testing::ProjectWindows>(); }
  void TearDown() override { windows.reset(); }

  // A project of three activities and `count` codes with long names.
  static std::unique_ptr<tvx::Project> project_with_codes(int count) {
    std::unique_ptr<tvx::Project> project = tvx::testing::make_project_view_project(3);
    tvx::Storepoint* storepoint = project->firstStorepoint();
    for (int index = 0; index < count; ++index) {
      tvx::ActivityCode code("Responsible Area " + std::to_string(index + 1), tvx::generate_uuid());
      code.addValue(tvx::ActivityCodeValue("Mechanical and electrical services", tvx::generate_uuid()));
      storepoint->addActivityCode(code);
    }
    return project;
  }
  static void switch_code_pane(tvx::app::ProjectView& view) {
    tvx::testing::send_project_command(view.GetFrame(), tvx::app::cmd::ViewActivityCodes);
    tvx::testing::yield_until_idle();
  }
  static void close(tvx::app::ProjectView& view) {
    view.GetDocument()->Modify(false);
    tvx::testing::send_project_command(view.GetFrame(), wxID_CLOSE);
    tvx::testing::yield_until_idle();
  }
  // How many lines the boxes take; each must lie inside the pane.
  static int expect_boxes_inside(const ActivityCodeSelector& selector, const char* when) {
    const int height = selector.GetClientSize().GetHeight();
    std::vector<int> tops;
    for (const tvx::ui::wx::CodeCtrl& row : selector.rows()) {
      EXPECT_LT(row.outer->GetRect().GetBottom(), height) << when;
      tops.push_back(row.outer->GetPosition().y);
    }
    std::sort(tops.begin(), tops.end());
    return static_cast<int>(std::unique(tops.begin(), tops.end()) - tops.begin());
  }

  std::unique_ptr<tvx::testing::ProjectWindows> windows;
};

TEST_F(ActivityCodePaneHeight, FollowsTheCodeBoxesLines) {
  // A project of one code shows the pane one line tall; the view keeps that
  // arrangement for the next project.
  tvx::app::ProjectView* few = windows->open(project_with_codes(1));
  ASSERT_NE(few, nullptr);
  switch_code_pane(*few);
  ASSERT_TRUE(few->paneShown(tvx::app::activity_code_selector_pane));
  const int one_line = few->activityCodeSelector()->GetSize().GetHeight();
  EXPECT_EQ(expect_boxes_inside(*few->activityCodeSelector(), "one code"), 1);
  close(*few);

  // Fourteen codes wrap to several lines, all shown.
  tvx::app::ProjectView* many = windows->open(project_with_codes(14));
  ASSERT_NE(many, nullptr);
  ASSERT_TRUE(many->paneShown(tvx::app::activity_code_selector_pane));
  ActivityCodeSelector& selector = *many->activityCodeSelector();
  const int lines = expect_boxes_inside(selector, "opened with fourteen codes");
  EXPECT_GT(lines, 1);
  EXPECT_GT(selector.GetSize().GetHeight(), one_line);

  // Hidden by F3, given more codes, shown again: the pane grows with them.
  switch_code_pane(*many);
  ASSERT_FALSE(many->paneShown(tvx::app::activity_code_selector_pane));
  tvx::Storepoint* storepoint = many->project()->firstStorepoint();
  for (int index = 0; index < 8; ++index) {
    storepoint->addActivityCode(tvx::ActivityCode("Added Code " + std::to_string(index + 1), tvx::generate_uuid()));
  }
  many->context().syncActivityCodes(true);
  switch_code_pane(*many);
  ASSERT_TRUE(many->paneShown(tvx::app::activity_code_selector_pane));
  EXPECT_GT(expect_boxes_inside(selector, "shown again with more codes"), lines);
  EXPECT_FALSE(tvx::testing::grab_window(*many->projectFrame(), "activity_code_pane_lines").empty());

  // Codes removed while shown: the pane shrinks to the lines left.
  while (storepoint->activityCodes().size() > 1) {
    storepoint->removeActivityCode(storepoint->activityCodes().front().uuid());
  }
  many->context().syncActivityCodes(true);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(expect_boxes_inside(selector, "one code left"), 1);
  EXPECT_EQ(selector.GetSize().GetHeight(), one_line);
  close(*many);

  // The next project opens with its own codes' height, not the one saved.
  tvx::app::ProjectView* again = windows->open(project_with_codes(1));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->activityCodeSelector()->GetSize().GetHeight(), one_line);
  close(*again);
}

TEST_F(ActivityCodePaneHeight, ManyCodesLeaveTheChartsTheEditorAndTheStatusBarRoom) {
  tvx::app::ProjectView* view = windows->open(project_with_codes(60));
  ASSERT_NE(view, nullptr);
  if (!view->paneShown(tvx::app::activity_code_selector_pane)) {
    switch_code_pane(*view);
  }
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*view->projectFrame(), "activity_code_pane_many").empty());
  // The pane ends above the charts, which keep some room, and the activity
  // editor lies whole inside the frame's client area, above the status bar.
  const wxRect codes = view->activityCodeSelector()->GetScreenRect();
  const wxRect charts = view->layoutNotebook()->GetScreenRect();
  const wxRect editor = view->activityEditor()->GetParent()->GetScreenRect();
  const wxRect client(view->projectFrame()->ClientToScreen(wxPoint(0, 0)), view->projectFrame()->GetClientSize());
  EXPECT_LE(codes.GetBottom(), charts.GetTop());
  EXPECT_GE(charts.GetHeight(), view->projectFrame()->FromDIP(100));
  EXPECT_LE(charts.GetBottom(), editor.GetTop());
  EXPECT_TRUE(client.Contains(editor)) << editor.GetBottom() << " " << client.GetBottom();
  // Fewer codes: the pane takes their whole height again.
  tvx::Storepoint* storepoint = view->project()->firstStorepoint();
  while (storepoint->activityCodes().size() > 3) {
    storepoint->removeActivityCode(storepoint->activityCodes().front().uuid());
  }
  view->context().syncActivityCodes(true);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(expect_boxes_inside(*view->activityCodeSelector(), "three codes left"), 1);
  close(*view);
}

} // namespace

namespace {

// Turns the mouse wheel over a window by `notches` (positive: away from the
// user, which scrolls up).
void turn_wheel(wxWindow& over, int notches) {
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.SetEventObject(&over);
  wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  wheel.m_wheelDelta = 120;
  wheel.m_wheelRotation = 120 * notches;
  wheel.m_linesPerAction = 3;
  over.GetEventHandler()->ProcessEvent(wheel);
  tvx::testing::yield_until_idle();
}

// Whether the row's box lies whole inside the selector's visible area.
bool row_in_view(const ActivityCodeSelector& selector, const tvx::ui::wx::CodeCtrl& row) {
  return wxRect(selector.GetClientSize()).Contains(row.outer->GetRect());
}


TEST_F(ActivityCodePaneHeight, ManyCodesScrollByTheWheelAndToTheFocusedBox) {
  tvx::app::ProjectView* view = windows->open(project_with_codes(60));
  ASSERT_NE(view, nullptr);
  if (!view->paneShown(tvx::app::activity_code_selector_pane)) {
    switch_code_pane(*view);
  }
  tvx::testing::yield_until_idle();
  ActivityCodeSelector& selector = *view->activityCodeSelector();
  ASSERT_EQ(selector.rows().size(), 60u);
  // The box placed last: the rows are kept in UUID order, not shown order.
  const auto last_shown = [&]() -> const tvx::ui::wx::CodeCtrl& {
    return *std::max_element(selector.rows().begin(), selector.rows().end(),
                             [](const auto& a, const auto& b) { return a.outer->GetPosition().y < b.outer->GetPosition().y; });
  };
  const tvx::ui::wx::CodeCtrl& last = last_shown();
  // The boxes are taller than the pane, which scrolls to reach them.
  EXPECT_GT(selector.GetVirtualSize().GetHeight(), selector.GetClientSize().GetHeight());
  EXPECT_EQ(selector.GetVirtualSize().GetWidth(), selector.GetClientSize().GetWidth()) << "no scrolling sideways";
  EXPECT_FALSE(row_in_view(selector, last));

  struct WheelCase {
    const char* over;
    wxWindow* window;
  };
  const WheelCase cases[] = {
      {"the pane", &selector},
      {"a combo", last.combo},
      {"a check box", selector.rows().front().check},
  };
  for (const WheelCase& wheel : cases) {
    SCOPED_TRACE(wheel.over);
    const wxString value = last.combo->GetValue();
    selector.Scroll(0, 0);
    turn_wheel(*wheel.window, -2);
    int column = 0;
    int line = 0;
    selector.GetViewStart(&column, &line);
    EXPECT_GT(line, 0) << "turning the wheel down scrolls the boxes";
    turn_wheel(*wheel.window, 200);
    selector.GetViewStart(&column, &line);
    EXPECT_EQ(line, 0) << "and up again to the first line";
    EXPECT_EQ(last.combo->GetValue(), value) << "the wheel never changes a combo's value";
  }

  // A box that takes the keyboard focus out of view is scrolled into it.
  selector.Scroll(0, 0);
  wxChildFocusEvent focused(last.combo);
  last.combo->GetEventHandler()->ProcessEvent(focused);
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(row_in_view(selector, last));
  EXPECT_FALSE(tvx::testing::grab_window(*view->projectFrame(), "activity_code_pane_scrolled").empty());
  close(*view);
}

} // namespace
