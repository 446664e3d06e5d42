/*
 * Checks the expression texts that select the activities on a deep path from a given activity, and
 * the parser that recovers activity and direction from such a text. An ordinary id is written in
 * quotes and read back as a string; an id that would break the quoting is replaced by the
 * activity's uuid and read back as one. Texts that differ even slightly from the written form are
 * not read.
 */
#include "tvx/core/filter/deep_path_expression.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

TEST(DeepPathExpression, TextsAndTheirReading) {
  const Activity plain("A10", nullptr);
  const std::string before = deep_path_expression_text(plain, DeepPathDirection::Predecessors);
  EXPECT_EQ(before, "Activity(\"A10\").[Deep Predecessors] contains [This Activity]");
  EXPECT_EQ(deep_path_expression_text(plain, DeepPathDirection::Successors),
            "Activity(\"A10\").[Deep Successors] contains [This Activity]");
  const std::optional<DeepPathExpression> read = parse_deep_path_expression(before);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::get<std::string>(read->activity), "A10");
  EXPECT_EQ(read->direction, DeepPathDirection::Predecessors);
  // The text must also compile as an ordinary activity expression, not just suit its own parser.
  EXPECT_TRUE(std::holds_alternative<ActivityExpression>(compile_activity_expression(before)));
}

TEST(DeepPathExpression, AnIdCannotChangeTheExpression) {
  // Placed between quotes as it stands, this id would close the string early and yield
  // Activity("X") || true || Activity("Y"), a different expression.
  const Activity hostile("X\") || true || Activity(\"Y", nullptr);
  const std::string text = deep_path_expression_text(hostile, DeepPathDirection::Successors);
  EXPECT_EQ(text, "Activity(make_uuid(\"" + cached_uuid_to_string(hostile.getUuid()) +
                      "\")).[Deep Successors] contains [This Activity]");
  const std::optional<DeepPathExpression> read = parse_deep_path_expression(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::get<boost::uuids::uuid>(read->activity), hostile.getUuid());
  EXPECT_EQ(read->direction, DeepPathDirection::Successors);
}

TEST(DeepPathExpression, OtherTextsAreNotRead) {
  // Near misses of the written form: a trailing space, a quote within the id, an id without
  // quotes, another field, and a uuid that cannot be parsed, which gives an empty result and no
  // exception.
  for (const char* text : {"", "[Completed]", "Activity(\"A10\").[Deep Predecessors] contains [This Activity] ",
                           "Activity(\"A\"10\").[Deep Predecessors] contains [This Activity]",
                           "Activity(A10).[Deep Predecessors] contains [This Activity]",
                           "Activity(\"A10\").[Predecessors] contains [This Activity]",
                           "Activity(make_uuid(\"nonsense\")).[Deep Successors] contains [This Activity]"}) {
    EXPECT_FALSE(parse_deep_path_expression(text)) << text;
  }
}

} // namespace
} // namespace tvx
