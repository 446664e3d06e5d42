// The built-in global names compiled in their real scopes and evaluated:
// every overload kind of max and min, the four date functions with each of
// their error texts, make_uuid and Today.

#include "tvx/core/expression/compiled_expression.hpp"
#include "tvx/core/expression/expression_evaluator.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "expression/evaluation_outcome.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace tvx {
namespace {

using testing::at;

using testing::error_of;
using testing::Outcome;
using testing::value_of;

// Compiles the text with the built-in names only and evaluates it; a
// compile error stands as its text.
Outcome outcome_of(const std::string& text) {
  // Holds a parse error, a semantic error or the finished expression, and must stay alive to the
  // end of the function because the tree and scopes used below belong to the expression inside it.
  const ExpressionResult compiled = compile_expression(text);
  // Both kinds of failure end as an error Outcome with the bare text, so a table row can list a
  // refused text next to an evaluated one. The row does not tell which stage refused it.
  if (std::optional<std::string> error = testing::compile_error(compiled)) {
    return error_of(std::move(*error));
  }
  // Reached only when there was no compile error; std::get would throw std::bad_variant_access on
  // a result that holds one.
  const Expression& expression = std::get<Expression>(compiled);
  // The value scope is empty because these texts name no context object: whatever they use has to
  // come from the built-in names.
  return testing::outcome_of(
      evaluate_tree(expression.root().get(), expression.scopes(), ValueScope{}, resolved_symbols(expression.root())));
}

// The text doubles as the label of the comparison, so a failing row can be told apart from its
// neighbours in the same table.
void expect_outcome(const std::string& text, const Outcome& expected) {
  testing::expect_outcome(outcome_of(text), expected, text);
}

// A plain date, not an optional one, with the hour left out, unlike the clock time in the Today
// test. Rows that expect a date therefore also expect the value type Scalar<DateTime>.
Value date_value(int year, int month, int day) { return Scalar<DateTime>{at(year, month, day)}; }

TEST(BuiltinNamesEvaluation, MaxAndMinOverEachOverloadKind) {
  // The span rows compare lengths, not counts: 1w beats 2d although 1 is less than 2, and the
  // winner keeps its own unit instead of being turned into days. The row with -2 and -7 would give
  // -7 if magnitudes were compared.
  const std::pair<std::string, Outcome> cases[] = {
      {"max(3, 5)", value_of(Scalar<int>{5})},
      {"min(3, 5)", value_of(Scalar<int>{3})},
      {"max(-2, -7)", value_of(Scalar<int>{-2})},
      {"max(1.5, 2.25)", value_of(Scalar<double>{2.25})},
      {"min(1.5, 2.25)", value_of(Scalar<double>{1.5})},
      {"max(2d, 1w)", value_of(Scalar<BaseSpan>{BaseSpan{1, BaseUnit::Weeks}})},
      {"min(2d, 1w)", value_of(Scalar<BaseSpan>{BaseSpan{2, BaseUnit::Days}})},
      {"max(date(2024, 1, 2), date(2024, 3, 4))", value_of(date_value(2024, 3, 4))},
      {"min(date(2024, 1, 2), date(2024, 3, 4))", value_of(date_value(2024, 1, 2))},
      // Equal arguments: b is chosen, which is the same value.
      {"max(7, 7)", value_of(Scalar<int>{7})},
      // No overload mixes integer and number, nor takes strings or bools.
      {"max(1, 2.5)", error_of("No overload of 'max' matches argument types")},
      {"min(\"a\", \"b\")", error_of("No overload of 'min' matches argument types")},
      {"max(true, false)", error_of("No overload of 'max' matches argument types")},
      {"max(1)", error_of("No overload of 'max' matches argument types")},
  };
  for (const auto& [text, expected] : cases) {
    expect_outcome(text, expected);
  }
}

TEST(BuiltinNamesEvaluation, DateFunctionsTakeTheirPartsInTheirOrder) {
  // 1 March 2024 is written in all three part orders and must give one date. The row date(10000,
  // 13, 32) breaks three limits at once and reports the year, which fixes the order of the checks.
  // The fixed limit of 31 comes before the month's real length: day 32 gives the "<= 31" text,
  // while 31 April passes that limit and gives the "outside of supported range" text. Year 99 is
  // taken as it stands, with no century added. Parameter positions in the type error count from 0.
  const std::pair<std::string, Outcome> cases[] = {
      {"date(2024, 3, 1)", value_of(date_value(2024, 3, 1))},
      {"ymd(2024, 3, 1)", value_of(date_value(2024, 3, 1))},
      {"dmy(1, 3, 2024)", value_of(date_value(2024, 3, 1))},
      {"mdy(3, 1, 2024)", value_of(date_value(2024, 3, 1))},
      {"date(2024, 2, 29)", value_of(date_value(2024, 2, 29))},
      {"date(1400, 1, 1)", value_of(date_value(1400, 1, 1))},
      {"date(9999, 12, 31)", value_of(date_value(9999, 12, 31))},
      {"date(2024, 3, 1) + 1d", value_of(Scalar<DateTime>{at(2024, 3, 2)})},
      {"dmy(2024, 3)", error_of("function 'dmy' expects 3 arguments (day, month, year), 2 given")},
      // Each limit, checked year first, then month, then day.
      {"date(2024, 13, 1)", error_of("date() month must be <= 12")},
      {"date(2024, 0, 1)", error_of("date() month must be >= 1")},
      {"date(1399, 1, 1)", error_of("date() year must be >= 1400")},
      {"date(10000, 1, 1)", error_of("date() year must be <= 9999")},
      {"date(2024, 1, 0)", error_of("date() day must be >= 1")},
      {"date(2024, 1, 32)", error_of("date() day must be <= 31")},
      {"date(10000, 13, 32)", error_of("date() year must be <= 9999")},
      // A day the month does not have.
      {"date(2023, 2, 29)", error_of("date() month outside of supported range")},
      {"date(2024, 4, 31)", error_of("date() month outside of supported range")},
      // The texts name the function that was called.
      {"ymd(2024, 13, 1)", error_of("ymd() month must be <= 12")},
      {"dmy(1, 13, 2024)", error_of("dmy() month must be <= 12")},
      {"dmy(32, 1, 2024)", error_of("dmy() day must be <= 31")},
      {"mdy(13, 1, 2024)", error_of("mdy() month must be <= 12")},
      {"mdy(1, 1, 99)", error_of("mdy() year must be >= 1400")},
      {"mdy(2, 30, 2024)", error_of("mdy() month outside of supported range")},
      // Parts are integers; a number is no part.
      {"date(2024.0, 3, 1)",
       error_of("function 'date' expects type 'integer' for parameter 0, 'number' given")},
  };
  for (const auto& [text, expected] : cases) {
    expect_outcome(text, expected);
  }
}

TEST(BuiltinNamesEvaluation, MakeUuidReadsTheTextOfAUuid) {
  // The expected value is read by Boost directly, so it does not depend on the function under
  // test. The generator throws on a malformed text, which would fail the test before any row runs.
  const boost::uuids::uuid uuid = boost::uuids::string_generator()("0f8fad5b-d9cb-469f-a165-70867728950e");
  // The third refused text is one digit short in its last group, 11 instead of 12, so nearly right
  // is still refused. A string with bad content gets make_uuid's own text, while a wrong type or a
  // wrong argument count gets the general function texts.
  const std::pair<std::string, Outcome> cases[] = {
      {"make_uuid(\"0f8fad5b-d9cb-469f-a165-70867728950e\")", value_of(Scalar<boost::uuids::uuid>{uuid})},
      {"make_uuid(\"0f8fad5b-d9cb-469f-a165-70867728950e\") = make_uuid(\"0f8fad5b-d9cb-469f-a165-70867728950e\")",
       value_of(Scalar<bool>{true})},
      {"make_uuid(\"not a uuid\")", error_of("make_uuid() argument could not be converted into a uuid")},
      {"make_uuid(\"\")", error_of("make_uuid() argument could not be converted into a uuid")},
      {"make_uuid(\"0f8fad5b-d9cb-469f-a165-70867728950\")",
       error_of("make_uuid() argument could not be converted into a uuid")},
      {"make_uuid(1)", error_of("function 'make_uuid' expects type 'string' for parameter 0, 'integer' given")},
      {"make_uuid()", error_of("function 'make_uuid' expects 1 arguments (uuid_str), 0 given")},
  };
  for (const auto& [text, expected] : cases) {
    expect_outcome(text, expected);
  }
}

TEST(BuiltinNamesEvaluation, TodayIsMidnightOfTheClocksDay) {
  // Set to 15:00 so that cutting the time off is visible: if Today kept the hour, the first row
  // and the comparison with date(2024, 3, 1) would fail. The object has to live until the loop
  // below is done, since the rows are evaluated there.
  const testing::ScopedFixedClock clock(at(2024, 3, 1, 15));
  // Today is a name for a value, so it takes part in sums and calls like a date (1 March plus 1w
  // is 8 March), and writing it with parentheses is an error.
  const std::pair<std::string, Outcome> cases[] = {
      {"Today", value_of(date_value(2024, 3, 1))},
      {"Today + 1w", value_of(date_value(2024, 3, 8))},
      {"Today = date(2024, 3, 1)", value_of(Scalar<bool>{true})},
      {"max(Today, date(2024, 2, 1))", value_of(date_value(2024, 3, 1))},
      {"Today()", error_of("'Today' is not a function")},
  };
  for (const auto& [text, expected] : cases) {
    expect_outcome(text, expected);
  }
}

} // namespace
} // namespace tvx
