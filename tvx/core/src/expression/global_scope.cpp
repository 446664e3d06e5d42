/*
 * Builds the scope of built-in symbols once and hands out a pointer to that one shared instance.
 * Two constant tables drive most of it: one gives max and min their overloads, the other describes
 * the functions that make a date from three integers. make_global_scope turns the table rows into
 * function symbols, then adds make_uuid and the computed value Today.
 */
#include "tvx/core/expression/global_scope.hpp"

#include "tvx/core/expression/builtin_functions.hpp"
#include "tvx/core/expression/symbol_scope.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace tvx {

namespace {

using BinaryBody = IntrinsicResult (*)(const Value&, const Value&);
using TernaryBody = IntrinsicResult (*)(const Value&, const Value&, const Value&);

struct ComparingOverload {
  std::string_view a;
  std::string_view b;
  std::string_view result;
};

// The argument types max and min take, in the order the overloads are tried.
// Types must match exactly: there is no overload mixing "integer" and
// "number", and none for bool, string, uuid or the other optional types.
inline constexpr std::array<ComparingOverload, 9> comparing_overloads{{
    {"number", "number", "number"},
    {"integer", "integer", "integer"},
    {"span", "span", "span"},
    {"date", "date", "date"},
    {"date?", "date", "date?"},
    {"date", "date?", "date?"},
    {"date?", "date?", "date?"},
    {"percent", "percent", "percent"},
    {"currency", "currency", "currency"},
}};

FunctionOverloadSet comparing_function(std::string_view name, BinaryBody body) {
  FunctionOverloadSet set{name, {}};
  set.overloads.reserve(comparing_overloads.size());
  for (const ComparingOverload& overload : comparing_overloads) {
    // All overloads of a name share one body, so the body itself must tell the value kinds apart.
    // Index 2 selects the callable alternative for a two-argument body.
    set.overloads.push_back(FunctionSymbol{name,
                                           FunctionCallable{std::in_place_index<2>, body},
                                           {"a", "b"},
                                           {overload.a, overload.b},
                                           overload.result});
  }
  return set;
}

struct DateFunctionEntry {
  std::string_view name;
  TernaryBody body;
  std::array<std::string_view, 3> parameters;
};

// The parameter names record the order each body takes its arguments in: 5 March 2024 is ymd(2024,
// 3, 5), dmy(5, 3, 2024) or mdy(3, 5, 2024). All three types are "integer", so a type check cannot
// notice a swapped order.
inline constexpr std::array<DateFunctionEntry, 4> date_functions{{
    {"date", intrinsic_date, {"year", "month", "day"}},
    {"ymd", intrinsic_ymd, {"year", "month", "day"}},
    {"dmy", intrinsic_dmy, {"day", "month", "year"}},
    {"mdy", intrinsic_mdy, {"month", "day", "year"}},
}};

Scope make_global_scope() {
  Scope scope;
  insert_symbol(scope, comparing_function("max", intrinsic_max));
  insert_symbol(scope, comparing_function("min", intrinsic_min));
  for (const DateFunctionEntry& function : date_functions) {
    insert_symbol(scope, FunctionSymbol{function.name,
                                        FunctionCallable{std::in_place_index<3>, function.body},
                                        {function.parameters.begin(), function.parameters.end()},
                                        {"integer", "integer", "integer"},
                                        "date"});
  }
  insert_symbol(scope, FunctionSymbol{"make_uuid",
                                      FunctionCallable{std::in_place_index<1>, intrinsic_make_uuid},
                                      {"uuid_str"},
                                      {"string"},
                                      "uuid"});
  // The symbol holds the function, not a date, because this scope is built once and a stored date
  // would go stale.
  insert_symbol(scope, ComputedValueSymbol{"Today", intrinsic_today, "date"});
  return scope;
}

} // namespace

const Scope* global_scope() {
  // Built on the first call, with initialisation that is thread-safe by the language rules; later
  // calls return the same address.
  static const Scope scope = make_global_scope();
  return &scope;
}

} // namespace tvx
