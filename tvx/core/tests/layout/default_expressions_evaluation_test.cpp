// The expressions a new layout is given, compiled in the real scopes and
// evaluated on the activity data fixture: the default sightlines and the
// label expressions of older bars must give values, not errors.

#include "tvx/core/layout/bar_expression.hpp"
#include "tvx/core/layout/sightline.hpp"

#include "activity_data/activity_data_fixture.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
namespace {

using testing::march;

// Adds a baseline to the project, storepoint and layout that the base fixture provides.
class DefaultExpressionsEvaluation : public testing::ActivityDataFixture {
protected:
  // A baseline that the current storepoint was updated from, so that every
  // storepoint a default names is there.
  DefaultExpressionsEvaluation() {
    baseline = project.createStorepoint("Baseline", false);
    baseline->setStartDate(march(4));
    baseline->setDataDate(march(1));
    // The baseline has to exist before its uuid can be set as the parent. This link is what lets
    // [Previous Storepoint] resolve, giving the baseline's data date of 1 March.
    storepoint->setParentUuid(baseline->getUuid());
    layout.setBaseline(baseline);
  }

  Storepoint* baseline = nullptr;
};

// The date lines of the defaults: the lines, and both edges of each net.
std::vector<const ExpressionSightline*> date_lines(const std::vector<Sightline>& sightlines) {
  // The pointers refer to elements of the vector passed in, so it must outlive the result and stay
  // unchanged. The loop takes each sightline by reference for the same reason. Sightlines of other
  // kinds are skipped.
  std::vector<const ExpressionSightline*> lines;
  for (const Sightline& sightline : sightlines) {
    if (const auto* line = std::get_if<ExpressionSightline>(&sightline.kind)) {
      lines.push_back(line);
    } else if (const auto* net = std::get_if<SightlineNet>(&sightline.kind)) {
      lines.push_back(&net->start);
      lines.push_back(&net->finish);
    }
  }
  return lines;
}

TEST_F(DefaultExpressionsEvaluation, EverySightlineDateIsADate) {
  // Kept in a named variable because the pointers in lines refer to it; passing the temporary
  // straight to date_lines would leave them dangling.
  const std::vector<Sightline> sightlines = default_sightlines();
  const std::vector<const ExpressionSightline*> lines = date_lines(sightlines);
  ASSERT_EQ(lines.size(), 9u);
  for (const ExpressionSightline* line : lines) {
    const std::string& source = line->date.source();
    const EvaluationResult result = line->date.evaluate(layout);
    // Must stop the test on an error, since std::get<Value> in the next check would throw on it.
    ASSERT_FALSE(is_error(result)) << source << ": " << std::get<EvaluationError>(result).message;
    EXPECT_TRUE(std::holds_alternative<Scalar<DateTime>>(std::get<Value>(result))) << source;
    if (line->label) {
      EXPECT_FALSE(sightline_label_text(*line->label, layout).empty()) << source;
    }
  }
  // Expected dates on the fixture's data. The current data date is 6 March, and four weeks (28
  // days) later is 3 April.
  const std::pair<std::string_view, DateTime> dates[] = {
      {"[Project Start]", march(4)},
      {"[Data Date]", march(6)},
      {"[Today]", march(1)},
      {"[Previous Storepoint].[Data Date]", march(1)},
      {"[Data Date] + 4w", testing::day_in_2024(4, 3)},
  };
  for (const auto& [source, date] : dates) {
    // Without this flag, a source that no default uses any more would pass unchecked. The inner
    // loop does not stop at the first match, so every line with that source is compared.
    bool found = false;
    for (const ExpressionSightline* line : lines) {
      if (line->date.source() == source) {
        found = true;
        EXPECT_EQ(line->date.evaluate(layout), EvaluationResult{Value{Scalar<DateTime>{date}}}) << source;
      }
    }
    EXPECT_TRUE(found) << source;
  }
}

TEST_F(DefaultExpressionsEvaluation, OlderBarLabelWordsGiveValues) {
  const std::string_view words[] = {
      "Id",           "Description",     "Early Start",   "Early Finish",      "Late Start",         "Late Finish",
      "Activity Type", "Budgeted Cost",  "Cost To Date",  "Calendar",          "Cost Account",       "Free Float",
      "Total Float",  "Original Duration", "Remaining Duration", "Percent Complete", "Storepoint",
  };
  testing::LogCapture log;
  for (const std::string_view word : words) {
    const std::optional<ActivityExpression> expression = legacy::bar_label_expression(word);
    // Ends the test for a word without an expression, before the optional is dereferenced below.
    ASSERT_TRUE(expression) << word;
    // Each word is tried on activities of different kinds and progress, as a field may have a
    // value for one and not for another.
    for (const Activity* activity : {unstarted, inProgress, complete, startMilestone, finishMilestone, hammock}) {
      const EvaluationResult result = expression->evaluate(*activity, &layout);
      EXPECT_FALSE(is_error(result)) << word << " of " << activity->getId() << ": "
                                     << std::get<EvaluationError>(result).message;
      // The same expression also has to give a result through the bar helper, not just when
      // evaluated directly.
      EXPECT_TRUE(evaluate_bar_expression(*expression, *activity, &layout)) << word;
    }
  }
  EXPECT_TRUE(log.records().empty());
  // The date sits in an optional here, unlike the plain DateTime of the sightlines. The comparison
  // covers the type held as well as the date.
  EXPECT_EQ(legacy::bar_label_expression("Early Start")->evaluate(*unstarted, &layout),
            EvaluationResult{Value{Scalar<std::optional<DateTime>>{march(4)}}});
}

} // namespace
} // namespace tvx
