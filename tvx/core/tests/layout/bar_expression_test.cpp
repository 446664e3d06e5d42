/*
 * Covers compiling and evaluating bar expressions, and the legacy words that are translated into
 * expressions or enumeration values. Failures do not throw: they give an empty result, usually
 * with a warning, and the tests pin down which cases stay silent. The word readers differ in how
 * strict they are about case and in what an unknown word becomes, so each is checked with its own
 * near misses.
 */
#include "tvx/core/layout/bar_expression.hpp"

#include "expression/test_scopes.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/legacy_bar_vocabulary.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

using Texts = std::vector<std::string>;

TEST(BarExpression, FailuresToCompileAreLoggedExceptDescription) {
  testing::LogCapture log;
  // A text that does not compile leaves the returned variant at its first alternative.
  EXPECT_EQ(bar_expression_from_string("").index(), 0u);
  EXPECT_EQ(log.texts(LogLevel::warning), Texts{"Could not create bar expression from string ''."});
  log.clear();
  // This word gives no warning, unlike the other texts here. The log was cleared just before, so
  // the check sees nothing but this call.
  bar_expression_from_string("description");
  EXPECT_TRUE(log.records().empty());
  bar_expression_from_string("1 +");
  EXPECT_TRUE(log.contains(LogLevel::warning, "Could not create bar expression from string '1 +'."));
}

TEST(BarExpression, AFailedEvaluationGivesNothing) {
  Storepoint storepoint("S", BaseUnit::Days, nullptr);
  const Activity* activity = storepoint.createActivity(Activity("A", &storepoint));
  // std::get throws if the text did not compile to an ActivityExpression, so a compile error
  // cannot pass for a failed evaluation.
  const auto compile = [](std::string_view text) {
    return std::get<ActivityExpression>(compile_as<ActivityExpression>(
        text, activity_expression_prelude(),
        ScopeChain{&testing::test_global_scope(), &testing::test_object_types(), &testing::test_activity_context()}));
  };
  testing::LogCapture log;
  EXPECT_EQ(evaluate_bar_expression(compile("Id + \"!\""), *activity, nullptr), Value{Scalar<std::string>{"A!"}});
  EXPECT_TRUE(log.records().empty());
  // The divisor 1 - 1 becomes zero during evaluation, so the text compiles and the error appears
  // as an empty result with a logged cause.
  EXPECT_FALSE(evaluate_bar_expression(compile("1 / (1 - 1)"), *activity, nullptr));
  EXPECT_EQ(log.texts(LogLevel::warning), Texts{"Error evaluating expression: Division by zero"});
}

TEST(LegacyBarLabels, FieldNamesBecomeExpressions) {
  testing::LogCapture log;
  const auto start = legacy::bar_label_expression("Early Start");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->source(), "[Current Start]");
  EXPECT_EQ(legacy::bar_label_expression("Percent Complete")->source(), "[At Completion Percent Complete]");
  EXPECT_TRUE(log.records().empty());
  // "None" is a known word meaning no label, so it gives nothing and logs nothing.
  EXPECT_FALSE(legacy::bar_label_expression("None"));
  EXPECT_TRUE(log.records().empty());
  // Field names are matched with case. An unknown one ends up as an empty expression text, which
  // is why the warning quotes '' and not the word.
  EXPECT_FALSE(legacy::bar_label_expression("early start"));
  EXPECT_EQ(log.texts(LogLevel::warning), Texts{"Could not create bar expression from string ''."});
}

TEST(LegacyBarVocabulary, WordsWrittenAndRead) {
  using namespace legacy;
  EXPECT_EQ(bar_end_type_name(BarEndType::Bitmap), "Bitmap");
  EXPECT_EQ(bar_end_type_name(static_cast<BarEndType>(4)), "");
  EXPECT_EQ(bar_end_type_from_string("Text"), BarEndType::Text);
  // End types are matched with case, and an unknown word becomes None.
  EXPECT_EQ(bar_end_type_from_string("text"), BarEndType::None);
  EXPECT_EQ(bar_end_shape_name(BarEndShape::InvertedTriangle), "Inverted Triangle");
  EXPECT_EQ(bar_end_shape_name(static_cast<BarEndShape>(-1)), "");
  // Unknown words become Rectangle, not an empty shape; this includes "None" and the lower-case
  // "triangle".
  const std::pair<std::string, BarEndShape> shapes[] = {
      {"Rounded Rectangle", BarEndShape::Rectangle}, {"None", BarEndShape::Rectangle},
      {"Circle", BarEndShape::Circle},               {"Inverted Triangle", BarEndShape::InvertedTriangle},
      {"triangle", BarEndShape::Rectangle},
  };
  for (const auto& [word, shape] : shapes) {
    EXPECT_EQ(bar_end_shape_from_string(word), shape) << word;
  }
  EXPECT_EQ(bar_middle_type_name(BarMiddleType::Rectangle), "Rectangle");
  // Middle types ignore case, unlike end types, but a trailing space still makes the word unknown.
  EXPECT_EQ(bar_middle_type_from_string("RECTANGLE"), BarMiddleType::Rectangle);
  EXPECT_EQ(bar_middle_type_from_string("Rectangle "), BarMiddleType::None);
  EXPECT_EQ(bar_middle_type_from_string("None"), BarMiddleType::None);
}

TEST(LegacyBarVocabulary, NonWorkBehaviourStreams) {
  using legacy::NonWorkBehavior;
  std::ostringstream out;
  out << NonWorkBehavior::Lighten << ' ' << NonWorkBehavior::Neck;
  EXPECT_EQ(out.str(), "lighten neck");
  for (const std::string word : {"NECK", "Neck", " neck"}) {
    std::istringstream in(word);
    NonWorkBehavior behavior = NonWorkBehavior::Ignored;
    EXPECT_TRUE(in >> behavior) << word;
    EXPECT_EQ(behavior, NonWorkBehavior::Neck) << word;
  }
  // The whole word has to match: "necked" starts with a valid name but fails and leaves the target
  // as it was.
  std::istringstream necked("necked");
  NonWorkBehavior behavior = NonWorkBehavior::Darken;
  EXPECT_FALSE(necked >> behavior);
  EXPECT_EQ(behavior, NonWorkBehavior::Darken);
}

} // namespace
} // namespace tvx
