#include "operator_type_rules.hpp"

#include "tvx/core/expression/symbol_type_name.hpp"
#include "tvx/core/expression/value_type_names.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace tvx {

namespace {

// Value kinds by index (the fixed kind order): the scalars come first, the
// optional scalars next, then the objects (project to cost account) and the
// activity list.
constexpr std::size_t first_object_kind = 18;
constexpr std::size_t activity_kind = 21;
constexpr std::size_t activity_list_kind = 25;

constexpr std::string_view bool_type = value_kind_type_names[0];
constexpr std::string_view activity_type = value_kind_type_names[activity_kind];
constexpr std::string_view activity_list_type = value_kind_type_names[activity_list_kind];

bool is_type_of_kinds(std::string_view type, std::size_t first, std::size_t end) {
  const auto* last = value_kind_type_names.begin() + end;
  return std::find(value_kind_type_names.begin() + first, last, type) != last;
}

bool is_scalar_type(std::string_view type) { return is_type_of_kinds(type, 0, optional_kind_offset); }

bool is_object_type(std::string_view type) { return is_type_of_kinds(type, first_object_kind, activity_list_kind); }

// The arithmetic pairs the evaluator computes (after optional operands have
// been asserted). An integer beside a span reaches "span", "span" through a
// conversion; currency and percent take part in no arithmetic.
struct ArithmeticRow {
  std::string_view symbol;
  std::string_view left;
  std::string_view right;
  std::string_view result;
};

constexpr std::array<ArithmeticRow, 18> arithmetic_rows{{
    {"+", "number", "number", "number"},
    {"+", "integer", "integer", "integer"},
    {"+", "string", "string", "string"},
    {"+", "span", "span", "span"},
    {"+", "date", "span", "date"},
    {"+", "date", "integer", "date"},
    {"-", "number", "number", "number"},
    {"-", "integer", "integer", "integer"},
    {"-", "span", "span", "span"},
    {"-", "date", "span", "date"},
    {"-", "date", "integer", "date"},
    {"*", "number", "number", "number"},
    {"*", "integer", "integer", "integer"},
    {"*", "span", "span", "span"},
    {"*", "span", "integer", "span"},
    {"/", "number", "number", "number"},
    {"/", "integer", "integer", "integer"},
    {"/", "span", "span", "span"},
}};

std::string_view arithmetic_result_type(std::string_view symbol, std::string_view left, std::string_view right) {
  const auto matches = [&](const ArithmeticRow& row) {
    return row.symbol == symbol && row.left == left && row.right == right;
  };
  const auto* row = std::find_if(arithmetic_rows.begin(), arithmetic_rows.end(), matches);
  return row == arithmetic_rows.end() ? std::string_view{} : row->result;
}

} // namespace

std::string_view operator_result_type(const BinaryOperatorRule& rule, std::string_view left, std::string_view right) {
  const std::string_view leftBase = strip_question_mark(left);
  const std::string_view rightBase = strip_question_mark(right);
  bool accepted = false;
  switch (rule.family) {
  case OperatorFamily::logical:
    // The evaluator refuses optional truth values.
    accepted = left == bool_type && right == bool_type;
    break;
  case OperatorFamily::equality:
    accepted = leftBase == rightBase && (is_scalar_type(leftBase) || is_object_type(leftBase));
    break;
  case OperatorFamily::ordering:
    accepted = leftBase == rightBase && is_scalar_type(leftBase);
    break;
  case OperatorFamily::contains:
    accepted = leftBase == activity_list_type && rightBase == activity_type;
    break;
  case OperatorFamily::in:
    accepted = leftBase == activity_type && rightBase == activity_list_type;
    break;
  case OperatorFamily::arithmetic:
    return arithmetic_result_type(rule.symbol, left, right);
  }
  return accepted ? bool_type : std::string_view{};
}

std::string operator_refusal(const BinaryOperatorRule& rule, std::string_view left, std::string_view right) {
  if (rule.family == OperatorFamily::logical) {
    return fmt::format("Cannot use '{}' with '{}' and '{}' (both sides must be boolean)", rule.symbol, left, right);
  }
  return fmt::format("Cannot use '{}' between types '{}' and '{}'", rule.symbol, left, right);
}

bool is_supported_cast_target(std::string_view target) {
  // The evaluator turns a plain integer into a span of days and converts
  // nothing else.
  return target == "span";
}

std::string_view unary_result_type(const UnaryOperatorRule& rule, std::string_view operand) {
  constexpr std::array<std::string_view, 3> signed_types{"integer", "number", "span"};
  if (std::find(signed_types.begin(), signed_types.end(), operand) != signed_types.end() ||
      (rule.accepts_currency && operand == "currency")) {
    return operand;
  }
  return {};
}

std::string unary_refusal(const UnaryOperatorRule& rule, std::string_view operand) {
  return fmt::format("Cannot use unary '{}' with type '{}'", rule.symbol, operand);
}

} // namespace tvx
