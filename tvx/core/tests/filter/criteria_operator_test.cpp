/*
 * Pins the texts of the unary, binary and container criteria operators and checks that reading a
 * unary or binary text gives back the operator it stands for. Tables drive the unary and binary
 * tests, so a changed spelling shows up both when writing and when reading. Numbers outside the
 * enums are cast in to show that they are written as an empty text, while texts that match nothing
 * are read as std::nullopt. The stream test uses the binary tokens, where a failed read is
 * reported through the stream's state instead.
 */
#include "tvx/core/filter/criteria_operator.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace tvx {
namespace {

using Op = BinaryCriteriaOperator;
using Unary = UnaryCriteriaOperator;

// The stored text is read by unary_criteria_operator_from_string and the editor text by
// unary_criteria_operator_from_name; the word is only written, as the symbol.
TEST(CriteriaOperatorTexts, UnaryOperators) {
  struct Row {
    Unary op;
    const char* stored;
    const char* editor;
    const char* word;
  };
  const Row rows[] = {
      {Unary::IsTrue, "Is True", "True", "true"},
      {Unary::IsFalse, "Is False", "False", "false"},
      {Unary::IsNull, "Is Null", "Blank", "blank"},
      {Unary::IsNotNull, "Is Not Null", "Not Blank", "not blank"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(unary_criteria_operator_string(row.op), row.stored);
    EXPECT_EQ(unary_criteria_operator_symbol(row.op), row.word);
    EXPECT_EQ(unary_criteria_operator_from_string(row.stored), row.op);
    EXPECT_EQ(unary_criteria_operator_from_name(row.editor), row.op);
  }
  EXPECT_EQ(unary_criteria_operator_string(static_cast<Unary>(4)), "");
  EXPECT_EQ(unary_criteria_operator_symbol(static_cast<Unary>(-1)), "");
  // Editor names match in any letter case, but a trailing space is still refused; stored texts
  // must match exactly, so a lower-case or indented one is not read.
  EXPECT_EQ(unary_criteria_operator_from_name("not blank"), Unary::IsNotNull);
  EXPECT_EQ(unary_criteria_operator_from_name("BLANK"), Unary::IsNull);
  EXPECT_EQ(unary_criteria_operator_from_string("is not null"), std::nullopt);
  EXPECT_EQ(unary_criteria_operator_from_string(" Is Null"), std::nullopt);
  EXPECT_EQ(unary_criteria_operator_from_name("Blank "), std::nullopt);
}

TEST(CriteriaOperatorTexts, BinaryOperators) {
  struct Row {
    const char* token;
    const char* name;
    const char* symbol;
  };
  const Row rows[] = {
      {"DoesNotEqual", "Does Not Equal", "!="},
      {"Equals", "Equals", "="},
      {"IsGreaterThan", "Is Greater Than", ">"},
      {"IsGreaterThanOrEqualTo", "Is Greater Than Or Equal To", ">="},
      {"IsLessThan", "Is Less Than", "<"},
      {"IsLessThanOrEqualTo", "Is Less Than Or Equal To", "<="},
      {"IsWithin", "Is Within", "is within"},
      {"IsNotWithin", "Is Not Within", "is not within"},
      {"Intersects", "Intersects", "intersects"},
      {"DoesNotIntersect", "Does Not Intersect", "does not intersect"},
      {"Contains", "Contains", "contains"},
      {"DoesNotContain", "Does Not Contain", "does not contain"},
      {"ContainsExactly", "Contains Exactly", "contains exactly"},
  };
  // The index is cast to the operator, so the rows must stand in enum order: i = 2 has to be
  // IsGreaterThan. A new operator needs its row at the same position and a higher bound here.
  for (int i = 0; i < 13; ++i) {
    const Op op = static_cast<Op>(i);
    const Row& row = rows[i];
    EXPECT_EQ(binary_criteria_operator_token(op), row.token);
    EXPECT_EQ(binary_criteria_operator_string(op), row.name);
    EXPECT_EQ(binary_criteria_operator_symbol(op), row.symbol);
    EXPECT_EQ(binary_criteria_operator_from_name(row.name), op);
    EXPECT_EQ(binary_criteria_operator_from_token(row.token), op);
  }
  // These are the neighbours of the valid range 0 to 12.
  for (const int outside : {-1, 13}) {
    EXPECT_EQ(binary_criteria_operator_string(static_cast<Op>(outside)), "");
    EXPECT_EQ(binary_criteria_operator_symbol(static_cast<Op>(outside)), "");
    EXPECT_EQ(binary_criteria_operator_token(static_cast<Op>(outside)), "");
  }
  // Names never match a prefix; tokens and names are kept apart.
  EXPECT_EQ(binary_criteria_operator_from_name("Is Greater Than"), Op::IsGreaterThan);
  EXPECT_EQ(binary_criteria_operator_from_name("IsGreaterThan"), std::nullopt);
  EXPECT_EQ(binary_criteria_operator_from_token("Is Greater Than"), std::nullopt);
  // Unlike the unary editor names, binary names are case-sensitive.
  EXPECT_EQ(binary_criteria_operator_from_name("equals"), std::nullopt);
}

TEST(CriteriaOperatorTexts, StreamsUseTokens) {
  std::ostringstream out;
  out << Op::IsLessThanOrEqualTo;
  EXPECT_EQ(out.str(), "IsLessThanOrEqualTo");

  // Only the first word is taken; op starts as Equals so that the change is visible.
  std::istringstream in("ContainsExactly Equals");
  Op op = Op::Equals;
  in >> op;
  EXPECT_EQ(op, Op::ContainsExactly);

  std::istringstream bad("Contains_Exactly");
  // Reset to a known value first, so that the last check shows a failed read leaves op untouched.
  op = Op::Equals;
  bad >> op;
  EXPECT_TRUE(bad.fail());
  EXPECT_EQ(op, Op::Equals);

  std::istringstream throwing("nonsense");
  // With failbit in the exception mask, the same failure throws instead of only marking the
  // stream.
  throwing.exceptions(std::ios_base::failbit);
  EXPECT_THROW(throwing >> op, std::ios_base::failure);
}

TEST(CriteriaOperatorTexts, ContainerOperators) {
  EXPECT_EQ(container_reduce_operator_text(ContainerReduceOperator::AllOf), "All of");
  EXPECT_EQ(container_reduce_operator_text(ContainerReduceOperator::AnyOf), "Any of");
  EXPECT_EQ(container_reduce_operator_text(static_cast<ContainerReduceOperator>(2)), "");
}

} // namespace
} // namespace tvx
