/*
 * Pins the symbols that calls can resolve to without any object in scope: the two overload sets,
 * the five plain functions and the computed value Today. The tests climb in stages, from the
 * stored entries, to their callables run directly on values, to whole expressions passed through
 * the type check, and last to the overload picked for a call. They share the single scope that
 * global_scope() returns and only read it, so their order does not matter. Overload positions are
 * part of what is pinned, so reordering a set breaks several tests at once.
 */
#include "tvx/core/expression/global_scope.hpp"

#include "tvx/core/expression/builtin_functions.hpp"
#include "tvx/core/expression/symbol_scope.hpp"

#include "expression/builtin_scope_chain.hpp"
#include "expression/operators/operator_test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tvx {
namespace {

using testing::builtin_checked_type;
using testing::builtin_chosen_overload;
using testing::CheckedTypeCase;

TEST(GlobalScope, HoldsTheBuiltinFunctionsAndToday) {
  const Scope& scope = *global_scope();
  // A second call must give the same address, so pointers to the scope or into its symbols stay
  // comparable between callers.
  EXPECT_EQ(global_scope(), &scope) << "built once";
  EXPECT_EQ(scope.name, "");
  // Two overload sets, five functions and Today make 8; a new builtin has to raise this count.
  EXPECT_EQ(scope.symbols.size(), 8U);

  for (const std::string_view name : {"max", "min"}) {
    const auto& set = std::get<FunctionOverloadSet>(scope.symbols.at(name));
    // Nine overloads give the positions 0 to 8, and the last test in this file has one row for
    // each of them.
    ASSERT_EQ(set.overloads.size(), 9U) << name;
    for (const FunctionSymbol& overload : set.overloads) {
      EXPECT_EQ(overload.name, name);
      EXPECT_EQ(overload.parameter_names, (std::vector<std::string_view>{"a", "b"}));
      // The index of the callable alternative equals its number of arguments: 2 here, 3 for the
      // date builders and 1 for make_uuid. That is why the next test can call std::get<3>(...)
      // with three values.
      EXPECT_EQ(overload.callable.index(), 2U);
    }
  }

  const struct {
    std::string_view name;
    std::vector<std::string_view> parameters;
    std::vector<std::string_view> types;
    std::string_view result;
    std::size_t callable;
  } functions[] = {
      {"date", {"year", "month", "day"}, {"integer", "integer", "integer"}, "date", 3},
      {"ymd", {"year", "month", "day"}, {"integer", "integer", "integer"}, "date", 3},
      {"dmy", {"day", "month", "year"}, {"integer", "integer", "integer"}, "date", 3},
      {"mdy", {"month", "day", "year"}, {"integer", "integer", "integer"}, "date", 3},
      {"make_uuid", {"uuid_str"}, {"string"}, "uuid", 1},
  };
  for (const auto& expected : functions) {
    const auto& function = std::get<FunctionSymbol>(scope.symbols.at(expected.name));
    EXPECT_EQ(function.name, expected.name);
    EXPECT_EQ(function.parameter_names, expected.parameters) << expected.name;
    EXPECT_EQ(function.parameter_types, expected.types) << expected.name;
    EXPECT_EQ(function.result_type, expected.result) << expected.name;
    EXPECT_EQ(function.callable.index(), expected.callable) << expected.name;
  }

  // Today has no stored value: compute() produces it on request. The test checks which alternative
  // comes back and not the date, which would change from day to day.
  const auto& today = std::get<ComputedValueSymbol>(scope.symbols.at("Today"));
  EXPECT_EQ(today.type, "date");
  EXPECT_EQ(today.compute().index(), 0U);
}

// Calls the stored functions with values directly, without the type check, so what they do with
// bad input at run time is visible.
TEST(GlobalScope, CallablesRunTheirBuiltins) {
  using operator_test::integer;
  const Scope& scope = *global_scope();
  const auto& max = std::get<FunctionOverloadSet>(scope.symbols.at("max"));
  const auto& min = std::get<FunctionOverloadSet>(scope.symbols.at("min"));
  // Position 1 is the integer overload, as the row "min(1, 2)" in the last test confirms.
  EXPECT_EQ(std::get<2>(max.overloads[1].callable)(integer(3), integer(5)), IntrinsicResult{integer(5)});
  EXPECT_EQ(std::get<2>(min.overloads[1].callable)(integer(3), integer(5)), IntrinsicResult{integer(3)});
  const auto& dmy = std::get<FunctionSymbol>(scope.symbols.at("dmy"));
  EXPECT_EQ(std::get<3>(dmy.callable)(integer(31), integer(4), integer(2023)),
            intrinsic_error("dmy() month outside of supported range"));
  const auto& make_uuid = std::get<FunctionSymbol>(scope.symbols.at("make_uuid"));
  // The type check already refuses make_uuid(1), yet the callable tests the kind itself and
  // returns an error result when it is called directly.
  EXPECT_EQ(std::get<1>(make_uuid.callable)(integer(1)), intrinsic_error("make_uuid() expects string argument"));
}

TEST(GlobalScope, CallsAreTypeChecked) {
  // Names are case-sensitive, so "today" and "Date" do not resolve. Argument numbers in messages
  // count from zero: the 1.5 in date(2024, 1.5, 1) is parameter 1. Overloads are matched without
  // widening, so max(1, 2.5) fails although integer and number each have an overload. A date
  // beside an optional date is accepted in either order and gives "date?", while two plain dates
  // give "date".
  const std::vector<CheckedTypeCase> cases{
      {"Today", "date"},
      {"today", "error: Could not resolve symbol 'today'"},
      {"TODAY", "error: Could not resolve symbol 'TODAY'"},
      {"Date(2024, 1, 1)", "error: Could not resolve symbol 'Date'"},
      {"date(2024, 2, 29)", "date"},
      {"ymd(2024, 2, 29) + 1", "date"},
      {"dmy(29, 2, 2024)", "date"},
      {"mdy(2, 29, 2024)", "date"},
      {"date(2024, 2)", "error: function 'date' expects 3 arguments (year, month, day), 2 given"},
      {"dmy(1, 2, 3, 4)", "error: function 'dmy' expects 3 arguments (day, month, year), 4 given"},
      {"date(2024, 1.5, 1)", "error: function 'date' expects type 'integer' for parameter 1, 'number' given"},
      {"make_uuid(\"00112233-4455-6677-8899-aabbccddeeff\")", "uuid"},
      {"make_uuid(1)", "error: function 'make_uuid' expects type 'string' for parameter 0, 'integer' given"},
      {"max(1, 2)", "integer"},
      {"min(1.5, 2.5)", "number"},
      {"max(1, 2.5)", "error: No overload of 'max' matches argument types"},
      {"max(true, false)", "error: No overload of 'max' matches argument types"},
      {"min(\"a\", \"b\")", "error: No overload of 'min' matches argument types"},
      {"max(3d, 2w)", "span"},
      {"with ([This Activity]) max([Original Duration], [Remaining Duration])", "span"},
      {"with ([This Activity]) max([Total Float], [Free Float])",
       "error: No overload of 'max' matches argument types"},
      {"with ([This Activity]) max([Actual Start], [Actual Finish])", "date?"},
      {"with ([This Activity]) max([Actual Start], [This Storepoint].[Data Date])", "date?"},
      {"with ([This Activity]) min([This Storepoint].[Data Date], [Early Start])", "date?"},
      {"with ([This Storepoint]) max([Data Date], [Project Start])", "date"},
      {"with ([This Activity]) min([Physical Percent Complete], [Original Percent Complete])", "percent"},
      {"with ([This Activity]) max([Budgeted Cost], [Cost To Date])", "currency"},
      {"with ([This Activity]) max([Labor Resources Actual Cost], [Budgeted Cost])",
       "error: No overload of 'max' matches argument types"},
      {"with ([This Activity]) max([Topological Index], 0)", "integer"},
  };
  for (const CheckedTypeCase& row : cases) {
    EXPECT_EQ(builtin_checked_type(row.text), row.expected) << row.text;
  }
}

// The expected numbers are positions in the overload set. Positions 3 to 6 are the four mixes of
// plain and optional dates: both plain, left optional, right optional, both optional. For example,
// [Actual Start] is optional and [Data Date] is not, so that order picks 4 and the reverse order
// picks 5.
TEST(GlobalScope, MaxAndMinChooseTheFirstExactOverload) {
  const struct {
    std::string_view text;
    int overload;
  } cases[] = {
      {"max(1.5, 2.5)", 0},
      {"min(1, 2)", 1},
      {"max(1d, 2d)", 2},
      {"with ([This Storepoint]) max([Data Date], [Project Start])", 3},
      {"with ([This Activity]) max([Actual Start], [This Storepoint].[Data Date])", 4},
      {"with ([This Activity]) min([This Storepoint].[Data Date], [Actual Start])", 5},
      {"with ([This Activity]) max([Actual Start], [Early Start])", 6},
      {"with ([This Activity]) min([Physical Percent Complete], [Physical Percent Complete])", 7},
      {"with ([This Activity]) max([Budgeted Cost], [Cost To Date])", 8},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(builtin_chosen_overload(row.text), row.overload) << row.text;
  }
}

} // namespace
} // namespace tvx
