// The project view's activity-code pane end to end: the real selector shows
// what the selected activities hold of each code and assigns through one
// undoable command of the view.

#include "project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/static_names.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/widgets/activity_code_selector.hpp"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using tvx::ui::wx::ActivityCodeSelector;

class ActivityCodePane : public ::testing::Test {
protected:
  void SetUp() override {
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    std::unique_ptr<tvx::Project> project = tvx::testing::make_project_view_project(3);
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
    view = windows->open(std::move(project));
    ASSERT_NE(view, nullptr);
    if (showPane && !view->paneShown(tvx::app::activity_code_selector_pane)) {
      view->togglePane(tvx::app::activity_code_selector_pane);
    }
    tvx::testing::yield_until_idle();
  }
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
  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  tvx::app::ProjectView* view = nullptr;
  tvx::Storepoint* storepoint = nullptr;
  tvx::Activity* first = nullptr;
  tvx::Activity* second = nullptr;
  boost::uuids::uuid phase, design, build;
};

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

} // namespace
