// Filters whose criteria hold activity expressions, evaluated on the
// activity data fixture: expression criteria, ranged criteria with
// expression bounds, and the default lookahead filter.

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/project/default_filters.hpp"

#include "../activity_data/activity_data_fixture.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tvx {
namespace {

using Ids = std::set<std::string>;
using Target = ActivityDataTarget;
using Op = BinaryCriteriaOperator;

// EXPECT_TRUE reports the text but does not stop the test; value() then throws on an empty
// optional, so no caller goes on without an expression.
ActivityExpression activity_expression_of(const std::string& text) {
  const std::optional<ActivityExpression> compiled = activity_expression_if_valid(compile_activity_expression(text));
  EXPECT_TRUE(compiled) << text;
  return compiled.value();
}

// What a criterion gives for one activity: pass, fail, or an error text
// with the warning logged on the way (empty when none).
struct Answer {
  // Empty when the criterion gave an error, which keeps "cannot decide" apart from a plain false.
  std::optional<bool> passed;
  std::string error;
  std::string warning;
};

// Evaluates a criterion on one activity of the fixture and folds its result, error text and logged
// warning into an Answer, so that the tests can list their cases as tables.
class ExpressionFilterEvaluation : public testing::ActivityDataFixture {
protected:
  Answer answer(const Criteria& criteria, const Activity& activity) {
    // A new capture for each evaluation, started before it, keeps warnings from earlier cases out
    // of this answer.
    const testing::LogCapture log;
    const CriteriaResult result = criteria.passes(activity, context(&activity));
    const std::vector<std::string> warnings = log.texts(LogLevel::warning);
    // The last warning is the criterion's own; the storepoint may warn first.
    Answer answer{std::nullopt, {}, warnings.empty() ? std::string() : warnings.back()};
    if (const auto* passed = std::get_if<bool>(&result)) {
      answer.passed = *passed;
    } else {
      const CriteriaError& error = std::get<CriteriaError>(result);
      // The error has to name the criterion that was asked, compared by address and not by value.
      EXPECT_EQ(error.criteria, &criteria);
      answer.error = std::string(error.message);
    }
    return answer;
  }

  void expectAnswer(const Criteria& criteria, const Activity& activity, const Answer& expected,
                    const std::string& text) {
    const Answer actual = answer(criteria, activity);
    // The parts are compared one by one so that a failure shows which of them differs. The error
    // text is added here because it explains why an expected pass or fail is missing.
    EXPECT_EQ(actual.passed, expected.passed) << text << " on " << activity.getId() << ": " << actual.error;
    EXPECT_EQ(actual.error, expected.error) << text << " on " << activity.getId();
    EXPECT_EQ(actual.warning, expected.warning) << text << " on " << activity.getId();
  }
};

// These also require an empty warning, so a case with the right result still fails if something
// was logged as a warning.
const Answer pass{true, {}, {}};
const Answer fail{false, {}, {}};

// The expression's value becomes the criterion's result only if it is a bool. Any other type gives
// an error instead of being converted, as the Id and [Topological Index] cases show.
TEST_F(ExpressionFilterEvaluation, ExpressionCriteriaTakeTheBooleanValue) {
  const Answer notBool{std::nullopt, "expression evaluation did not evaluate to a boolean value",
                       "Expression did not evaluate to bool"};
  // An empty date and an unknown activity id both end in the same error text; only the logged
  // warning tells the causes apart. The 5d condition is tried on two activities: the one in
  // progress passes and the complete one fails.
  const struct {
    std::string text;
    const Activity* activity;
    Answer expected;
  } cases[] = {
      {"Unstarted", unstarted, pass},
      {"Unstarted", inProgress, fail},
      {"Id = \"A110\"", inProgress, pass},
      {"[Budgeted Cost] > [Cost To Date]", unstarted, pass},
      {"[Data Date] > [Project Start]", complete, pass},
      {"Activity(\"A100\").Description = \"Foundations\"", hammock, pass},
      {"[Remaining Duration] >= 5d && [Activity Type] = \"Task\"", inProgress, pass},
      {"[Remaining Duration] >= 5d && [Activity Type] = \"Task\"", complete, fail},
      {"Id", unstarted, notBool},
      {"[Topological Index]", unstarted, notBool},
      {"[Actual Start] + 1d > [Data Date]", unstarted,
       Answer{std::nullopt, "expression evaluation error", "Error evaluating expression: Value is empty"}},
      {"Activity(\"Z1\").Unstarted", unstarted,
       Answer{std::nullopt, "expression evaluation error",
              "Error evaluating expression: No activity with supplied string id found by Activity()"}},
  };
  for (const auto& [text, activity, expected] : cases) {
    const ExpressionCriteria criteria(activity_expression_of(text));
    expectAnswer(criteria, *activity, expected, text);
  }
}

TEST_F(ExpressionFilterEvaluation, RangedCriteriaWithExpressionBounds) {
  // Compiles both bounds from text, so each is worked out when the criterion is evaluated and
  // follows the data date or the activity it refers to.
  const auto ranged = [](Target target, Op op, const std::string& lower, const std::string& upper) {
    return BinaryRangedCriteria(CriteriaDataTag{ActivityDataTag{target}}, op, CriteriaValue{activity_expression_of(lower)},
                                CriteriaValue{activity_expression_of(upper)});
  };
  // Data date 6 March: the bounds are 4 and 13 March.
  const BinaryRangedCriteria within = ranged(Target::CurrentStart, Op::IsWithin, "[Data Date] - 2d", "[Data Date] + 1w");
  // The same bounds with the opposite operator: the unstarted activity passes the first and fails
  // this one, and the complete activity does the reverse.
  const BinaryRangedCriteria outside =
      ranged(Target::CurrentStart, Op::IsNotWithin, "[Data Date] - 2d", "[Data Date] + 1w");
  // The upper bound is 6 March plus 3 days, 9 March.
  const BinaryRangedCriteria periodWithin =
      ranged(Target::CurrentPeriod, Op::IsWithin, "[Project Start]", "[Data Date] + 3d");
  // The upper bound is read from A100, whichever activity is being tested.
  const BinaryRangedCriteria durations =
      ranged(Target::RemainingDuration, Op::IsWithin, "1d", "Activity(\"A100\").[Original Duration]");
  // The cases point at the criteria above instead of holding copies, so those must stay alive
  // until the loop has ended. The finish milestone expects an error with no warning: a missing
  // left-hand value is reported in the result alone.
  const struct {
    const BinaryRangedCriteria* criteria;
    std::string text;
    const Activity* activity;
    Answer expected;
  } cases[] = {
      {&within, "start within", unstarted, pass},
      {&within, "start within", startMilestone, pass},
      {&within, "start within", complete, fail},
      {&within, "start within", inProgress, pass},
      // A finish milestone has no start: the comparison cannot decide.
      {&within, "start within", finishMilestone,
       Answer{std::nullopt, "null left-hand operand used with Is Greater Than Or Equal To binary operator", {}}},
      {&outside, "start outside", unstarted, fail},
      {&outside, "start outside", complete, pass},
      // 4 - 8 March lies within 4 - 9 March, whose last day counts whole.
      {&periodWithin, "period within", unstarted, pass},
      {&periodWithin, "period within", inProgress, fail},
      {&durations, "durations", unstarted, pass},
      {&durations, "durations", inProgress, pass},
      {&durations, "durations", complete, fail},
  };
  for (const auto& [criteria, text, activity, expected] : cases) {
    expectAnswer(*criteria, *activity, expected, text);
  }
}

TEST_F(ExpressionFilterEvaluation, FourWeekLookaheadSelectsWorkNearTheDataDate) {
  // Data date 6 March: the lookahead runs to 3 April. A120 finished on
  // 1 March; everything else falls in the window.
  const std::vector<Filter> filters = default_filters();
  const auto lookahead =
      std::find_if(filters.begin(), filters.end(), [](const Filter& filter) { return filter.getName() == "4 Week Lookahead"; });
  // Has to stop the test, since the iterator is dereferenced below and must not be the end
  // iterator.
  ASSERT_NE(lookahead, filters.end());
  const testing::LogCapture log;
  // The context names no activity, because the pass is handed one on each call and serves them
  // all.
  FilterPass filterPass(context(nullptr));
  Ids passed;
  for (const auto& activity : storepoint->activities()) {
    const CriteriaResult result = filterPass.passes(*lookahead, *activity);
    // An error must not be mistaken for a filter that merely rejects the activity, so it ends the
    // test here.
    ASSERT_TRUE(std::holds_alternative<bool>(result)) << activity->getId();
    if (std::get<bool>(result)) {
      passed.insert(activity->getId());
    }
  }
  EXPECT_EQ(passed, (Ids{"A100", "A110", "M100", "M200", "H100"}));
  // The bounds are expressions, so this shows that they were evaluated without a warning for every
  // activity, including those without a start or finish of their own.
  EXPECT_TRUE(log.texts(LogLevel::warning).empty());

  // A data date past A110's current finish keeps it for being in progress only.
  storepoint->setDataDate(testing::march(20));
  // Built after the data date has moved, so the second run shares no pass with the first.
  FilterPass later(context(nullptr));
  // The set is reused; without clearing it, the five ids of the first run would remain and the
  // final comparison would fail.
  passed.clear();
  for (const auto& activity : storepoint->activities()) {
    const CriteriaResult result = later.passes(*lookahead, *activity);
    // Here an error counts as not selected, unlike in the first loop; only the selected ids
    // matter.
    if (std::holds_alternative<bool>(result) && std::get<bool>(result)) {
      passed.insert(activity->getId());
    }
  }
  // With the data date at 20 March, four weeks reach to 17 April, and the other activities that
  // were selected before drop out.
  EXPECT_EQ(passed, (Ids{"A110"}));
}

} // namespace
} // namespace tvx
