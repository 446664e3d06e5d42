/*
 * Checks the text form in which compiled expressions are stored: a word for the kind, a colon,
 * then the source with its own colons written as \x3A. The tests compile a source, narrow the
 * result to one kind with an *_if_valid function, serialize it, and expect reading to give an
 * equal expression. Other tests pin down which failed reads reach the error log, and which texts
 * date_from_expression_text turns into a calendar date.
 */
#include "tvx/core/expression/stored_expression.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace tvx {
namespace {

TEST(StoredExpression, WritesTheSourceWithItsColonsEscaped) {
  // A good compile lands in alternative 2 of the result. Alternative 1 carries a text, which is
  // printed if the assertion fails; any other index prints nothing extra.
  const ExpressionResult compiled = compile_expression("1 + 2");
  ASSERT_EQ(compiled.index(), 2u) << (compiled.index() == 1 ? std::get<1>(compiled).text : "");
  const auto sum = plain_expression_if_valid(compiled);
  ASSERT_TRUE(sum);
  EXPECT_EQ(serialize_v1(*sum), "Expression:1 + 2");
  // With the C++ escapes undone, the source is "a:b" + "c" and the stored form "a\x3Ab" + "c". The
  // backslash, x, 3 and A are four separate characters there, so the one raw colon left is the
  // separator after the kind.
  const auto colon = plain_expression_if_valid(compile_expression("\"a:b\" + \"c\""));
  ASSERT_TRUE(colon);
  EXPECT_EQ(serialize_v1(*colon), "Expression:\"a\\x3Ab\" + \"c\"");
  for (const Expression& expression : {*sum, *colon}) {
    const std::optional<Expression> read = deserialize_v1<Expression>(serialize_v1(expression));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, expression);
    // Storing what was read must not escape a second time: \x3A has to come out as \x3A again.
    EXPECT_EQ(serialize_v1(*read), serialize_v1(expression));
  }
}

TEST(StoredExpression, EachKindHasItsWord) {
  const auto activity = activity_expression_if_valid(compile_activity_expression("[Early Start] + 1d"));
  ASSERT_TRUE(activity);
  EXPECT_EQ(serialize_v1(*activity), "ActivityExpression:[Early Start] + 1d");
  const auto read = deserialize_v1<ActivityExpression>("ActivityExpression:[Early Start] + 1d");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, *activity);
  const auto layout = layout_expression_if_valid(compile_layout_expression("[Data Date]"));
  ASSERT_TRUE(layout);
  EXPECT_EQ(serialize_v1(*layout), "LayoutExpression:[Data Date]");
  // Compares optional with optional. The layout was asserted to hold a value above, so an empty
  // read fails here.
  EXPECT_EQ(deserialize_v1<LayoutExpression>(serialize_v1(*layout)), layout);
  const auto project = project_expression_if_valid(compile_project_expression("1"));
  ASSERT_TRUE(project);
  EXPECT_EQ(serialize_v1(*project), "ProjectExpression:1");
  EXPECT_EQ(deserialize_v1<ProjectExpression>("ProjectExpression:1"), project);
  const auto resource = resource_expression_if_valid(compile_resource_expression("2"));
  ASSERT_TRUE(resource);
  EXPECT_EQ(serialize_v1(*resource), "ResourceExpression:2");
  EXPECT_EQ(deserialize_v1<ResourceExpression>("ResourceExpression:2"), resource);
}

TEST(StoredExpression, ForeignPrefixesAreLoggedUncompilableSourcesAreNot) {
  testing::LogCapture log;
  // A source that no longer compiles: nothing, silently.
  EXPECT_FALSE(deserialize_v1<ActivityExpression>("ActivityExpression:"));
  // The prefix fits, but the field does not compile as a plain expression. The same source is
  // accepted as part of an ActivityExpression in the test above.
  EXPECT_FALSE(deserialize_v1<Expression>("Expression:[Early Start]"));
  EXPECT_FALSE(deserialize_v1<Expression>("Expression:1 +"));
  // This has to come before the loop, which clears the log and then fills it on purpose.
  EXPECT_TRUE(log.texts(LogLevel::error).empty());
  // Another kind's prefix, another case, leading blanks: logged.
  for (const std::string text : {"LayoutExpression:[Data Date]", "activityexpression:1", " ActivityExpression:1",
                                 "Activity"}) {
    // Without clearing, the second text would find two messages and the exact comparison below
    // would fail.
    log.clear();
    EXPECT_FALSE(deserialize_v1<ActivityExpression>(text)) << text;
    // The message says Expression although an ActivityExpression was asked for, and it quotes the
    // whole input, leading blank and prefix included.
    EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"invalid string deserializing Expression: " + text});
  }
}

TEST(StoredExpression, FixedDatesAreCallsOfDateOnly) {
  // Having a date as its value is not enough: the whole text must be one call of lowercase date.
  // Date(...) fails on its case, and date(2024, 3, 1) + 1d because something follows the call.
  for (const std::string text : {"", "1 + 2", "[Early Start]", "Date(2024, 3, 1)", "date(2024, 3, 1) + 1d"}) {
    EXPECT_FALSE(date_from_expression_text(text)) << text;
  }
}

TEST(StoredExpression, FixedDatesOfTheBuiltinDate) {
  // Blanks around the call and its arguments do not matter. The years 1400 and 9999 are the ends
  // of the range boost::gregorian::date supports, and 2024-02-29 needs the leap year.
  const std::pair<std::string, boost::gregorian::date> cases[] = {
      {"date(2024, 3, 1)", boost::gregorian::date(2024, 3, 1)},
      {"date(2024,2,29)", boost::gregorian::date(2024, 2, 29)},
      {" date( 1999 , 12 , 31 ) ", boost::gregorian::date(1999, 12, 31)},
      {"date(1400, 1, 1)", boost::gregorian::date(1400, 1, 1)},
      {"date(9999, 12, 31)", boost::gregorian::date(9999, 12, 31)},
  };
  for (const auto& [text, day] : cases) {
    EXPECT_EQ(date_from_expression_text(text), day) << text;
  }
  // A call that fails gives nothing: years out of range, a day the month lacks.
  for (const std::string text : {"date(1399, 12, 31)", "date(10000, 1, 1)", "date(2023, 2, 29)", "date(2024, 13, 1)",
                                 "ymd(2024, 3, 1)", "date(Today)"}) {
    // The last two texts fail for reasons other than range: ymd is a different function name, and
    // date(Today) does not pass year, month and day.
    EXPECT_FALSE(date_from_expression_text(text)) << text;
  }
}

// Each kind read back from its stored text compiles to the same expression,
// colons, quotes and backslashes included, and stores the same text again.
template <class Kind>
void expect_round_trip(const std::optional<Kind>& expression, const std::string& stored) {
  // ASSERT_TRUE leaves only this helper, which must return void for that, and keeps the lines
  // below from dereferencing an empty optional. The calling test goes on with its next expression.
  ASSERT_TRUE(expression) << stored;
  EXPECT_EQ(serialize_v1(*expression), stored);
  const std::optional<Kind> read = deserialize_v1<Kind>(stored);
  ASSERT_TRUE(read) << stored;
  EXPECT_EQ(*read, *expression);
  // One side was compiled from plain colons, the other read from text holding \x3A, yet both must
  // report the same source.
  EXPECT_EQ(read->source(), expression->source());
  EXPECT_EQ(serialize_v1(*read), stored);
}

TEST(StoredExpression, EachKindRoundTrips) {
  testing::LogCapture log;
  expect_round_trip(plain_expression_if_valid(compile_expression("max(date(2024, 3, 1), Today)")),
                    "Expression:max(date(2024, 3, 1), Today)");
  // The source is "C:\\x" + "::". Its three colons become three \x3A, while the doubled backslash
  // stays as it is, so the x after it does not turn into a hex escape.
  expect_round_trip(plain_expression_if_valid(compile_expression("\"C:\\\\x\" + \"::\"")),
                    "Expression:\"C\\x3A\\\\x\" + \"\\x3A\\x3A\"");
  expect_round_trip(project_expression_if_valid(compile_project_expression("[Project Name] + \":\"")),
                    "ProjectExpression:[Project Name] + \"\\x3A\"");
  expect_round_trip(layout_expression_if_valid(compile_layout_expression("[Previous Storepoint].[Data Date] + 4w")),
                    "LayoutExpression:[Previous Storepoint].[Data Date] + 4w");
  expect_round_trip(activity_expression_if_valid(compile_activity_expression("Id + \": \" + Description")),
                    "ActivityExpression:Id + \"\\x3A \" + Description");
  expect_round_trip(activity_expression_if_valid(compile_activity_expression("Baseline.[Early Start]")),
                    "ActivityExpression:Baseline.[Early Start]");
  expect_round_trip(resource_expression_if_valid(compile_resource_expression("[Resource Name] + \":\"")),
                    "ResourceExpression:[Resource Name] + \"\\x3A\"");
  // One log spans all the round trips above, and no record of whatever level may have been written
  // by then.
  EXPECT_TRUE(log.records().empty());
}

} // namespace
} // namespace tvx
