/*
 * Builds expected outcomes and turns evaluation results into the same form, so that one comparison
 * can check either a value or an exact error text.
 */
#include "expression/evaluation_outcome.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace tvx::testing {

Outcome value_of(Value value) { return Outcome{std::move(value), {}}; }

Outcome error_of(std::string text) { return Outcome{std::nullopt, std::move(text)}; }

Outcome outcome_of(EvaluationResult result) {
  if (auto* error = std::get_if<EvaluationError>(&result)) {
    return error_of(std::move(error->message));
  }
  return value_of(std::get<Value>(std::move(result)));
}

void expect_outcome(const Outcome& actual, const Outcome& expected, const std::string& text) {
  if (expected.value) {
    // A failed assert returns from here, so the empty optional is not dereferenced below.
    ASSERT_TRUE(actual.value) << text << ": " << actual.error;
    EXPECT_EQ(*actual.value, *expected.value) << text;
  } else {
    ASSERT_FALSE(actual.value) << text << " gave a value";
    EXPECT_EQ(actual.error, expected.error) << text;
  }
}

} // namespace tvx::testing
