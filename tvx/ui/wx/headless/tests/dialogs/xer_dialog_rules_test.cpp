/*
 * Pins down the rules behind the XER import and export dialogs as plain function calls, without
 * opening a window. The import tests turn a progress fraction into a gauge position, decide
 * whether a question is needed and what it shows, and turn the answer into options. The export
 * tests map the dialog's choices to option numbers and work out from a storepoint's activities
 * whether the box for linked durations starts ticked.
 */
#include "tvx/ui/wx/dialogs/xer_export_rules.hpp"
#include "tvx/ui/wx/dialogs/xer_import_rules.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tvx::ui::wx {
namespace {

TEST(XerImportRules, ProgressRoundsToThousandthsAndStaysInRange) {
  // The fraction is scaled by 1000 and rounded, not cut: 0.2504 is 250.4 and gives 250, while
  // 0.2505 is 250.5 and gives 251.
  EXPECT_EQ(xer_progress_position(0.2501), 250);
  EXPECT_EQ(xer_progress_position(0.2504), 250);
  EXPECT_EQ(xer_progress_position(0.2505), 251);
  EXPECT_EQ(xer_progress_position(0.0), 0);
  EXPECT_EQ(xer_progress_position(1.0), 1000);
  EXPECT_EQ(xer_progress_position(-0.5), 0);
  EXPECT_EQ(xer_progress_position(7.0), 1000);
  // NaN fails every ordered comparison, so limiting the range by comparisons alone may let it
  // through to an integer conversion that is undefined for it. It has to end at 0, whereas
  // infinity ends at the upper limit.
  EXPECT_EQ(xer_progress_position(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(xer_progress_position(std::numeric_limits<double>::infinity()), 1000);
}

TEST(XerImportRules, WhoAsksAndWhatTheQuestionShows) {
  struct Case {
    XerImportFlow flow;
    std::size_t projects;
    bool developer;
    bool ask, actionBox, developerPanel;
  };
  // After the three inputs come ask, actionBox and developerPanel. The main frame asks for several
  // projects or for a developer, the storepoint flow for several projects only. The action box
  // goes with several projects, and the storepoint rows keep the developer panel hidden even for a
  // developer.
  const Case cases[] = {
      {XerImportFlow::MainFrame, 1, false, false, false, false},
      {XerImportFlow::MainFrame, 1, true, true, false, true},
      {XerImportFlow::MainFrame, 3, false, true, true, false},
      {XerImportFlow::MainFrame, 3, true, true, true, true},
      {XerImportFlow::Storepoint, 1, true, false, false, false},
      {XerImportFlow::Storepoint, 3, true, true, true, false},
      {XerImportFlow::MainFrame, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    const XerImportQuestion question = xer_import_question(c.flow, c.projects, c.developer);
    EXPECT_EQ(question.ask, c.ask) << c.projects << " " << c.developer;
    EXPECT_EQ(question.showActionBox, c.actionBox) << c.projects << " " << c.developer;
    EXPECT_EQ(question.showDeveloper, c.developerPanel) << c.projects << " " << c.developer;
  }
}

TEST(XerImportRules, AnswerGivesTheActionAndTheUdfFlag) {
  // The flag becomes 1 or 0 in the first field. Index 0 alone stands for Combine here; -1, which
  // wxWidgets uses for no selection, falls to StorepointPerProject just as 1 does.
  EXPECT_EQ(xer_import_answer(false, 0), (XerImportOptions{0, XerMultipleProjectAction::Combine}));
  EXPECT_EQ(xer_import_answer(true, 0), (XerImportOptions{1, XerMultipleProjectAction::Combine}));
  EXPECT_EQ(xer_import_answer(false, 1), (XerImportOptions{0, XerMultipleProjectAction::StorepointPerProject}));
  EXPECT_EQ(xer_import_answer(false, -1), (XerImportOptions{0, XerMultipleProjectAction::StorepointPerProject}));
}

TEST(XerExportRules, OptionsFromTheChoices) {
  XerExportChoices choices;
  choices.projectName = "ACME Tower";
  choices.shortName = "ACME";
  choices.wbsChoice = 2;
  choices.lumpSumCostAccounts = true;
  choices.linkDurations = true;
  // Two flags are inverted on the way: lump sum accounts and linked durations give 0 when true and
  // 1 when false. Physical percent complete is not inverted, and the WBS choice passes through
  // unchanged.
  XerExportOptions options = xer_export_options(choices);
  EXPECT_EQ(options.projectName, "ACME Tower");
  EXPECT_EQ(options.shortName, "ACME");
  EXPECT_EQ(options.wbsGeneration, 2);
  EXPECT_EQ(options.costAccounts, 0);
  EXPECT_EQ(options.durationLink, 0);
  EXPECT_EQ(options.percentCompleteType, 0);
  choices.wbsChoice = 1;
  choices.lumpSumCostAccounts = false;
  choices.linkDurations = false;
  choices.physicalPercentComplete = true;
  options = xer_export_options(choices);
  EXPECT_EQ(options.wbsGeneration, 1);
  EXPECT_EQ(options.costAccounts, 1);
  EXPECT_EQ(options.durationLink, 1);
  EXPECT_EQ(options.percentCompleteType, 1);
}

TEST(XerExportRules, LinkPresetLooksOnlyAtUnstartedActivities) {
  using testing::days;
  struct Case {
    const char* what;
    bool started;
    BaseSpan original;
    BaseSpan remaining;
    bool expected;
  };
  const Case cases[] = {
      {"unstarted, 10 then 5 days", false, days(10), days(5), false},
      {"unstarted, equal", false, days(10), days(10), true},
      {"unstarted, same count in another unit", false, days(8), testing::hours(8), false},
      {"started, 10 then 5 days", true, days(10), days(5), true},
      {"milestone", false, days(0), days(0), true},
  };
  for (const Case& c : cases) {
    Storepoint storepoint("Current", BaseUnit::Days, nullptr);
    // With no activities nothing speaks against linking, so the preset starts as true. A false
    // further down therefore comes from the one activity added next.
    EXPECT_TRUE(xer_link_durations_preset(storepoint));
    Activity* activity = storepoint.createActivity(Activity("A1000", testing::uuid_ending(1), &storepoint));
    ASSERT_NE(activity, nullptr);
    activity->setOriginalDurationValue(c.original);
    activity->setRemainingDuration(c.remaining);
    // An actual start takes the activity out of the comparison: 10 and 5 days give false without
    // it and true with it.
    if (c.started) {
      activity->setActualStart(testing::monday);
    }
    EXPECT_EQ(xer_link_durations_preset(storepoint), c.expected) << c.what;
  }
}

} // namespace
} // namespace tvx::ui::wx
