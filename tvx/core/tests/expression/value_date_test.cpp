/*
 * Checks that value_date takes the date out of a result holding a date or a filled optional date,
 * and gives nullopt for an empty optional, a text that merely looks like a date, a number and an
 * error.
 */
#include "tvx/core/expression/value_date.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tvx {
namespace {

using testing::at;

TEST(ValueDate, OnlyDatesAndPresentOptionalDatesGiveADate) {
  const DateTime date = at(2024, 3, 4, 8);
  const struct {
    EvaluationResult result;
    std::optional<DateTime> expected;
  } cases[] = {
      {value_result(Value{Scalar<DateTime>{date}}), date},
      {value_result(Value{Scalar<std::optional<DateTime>>{date}}), date},
      {value_result(Value{Scalar<std::optional<DateTime>>{std::nullopt}}), std::nullopt},
      {value_result(Value{Scalar<std::string>{"2024-03-04"}}), std::nullopt},
      {value_result(Value{Scalar<int>{3}}), std::nullopt},
      {error_result("Date out of range"), std::nullopt},
  };
  for (const auto& c : cases) {
    // The printed index tells which alternative the failing result holds.
    EXPECT_EQ(value_date(c.result), c.expected) << c.result.index();
  }
}

} // namespace
} // namespace tvx
