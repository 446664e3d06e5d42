#include "operator_type_rules.hpp"

#include "tvx/core/expression/symbol_type_name.hpp"
#include "tvx/core/expression/value_type_names.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

namespace tvx {

namespace {

// The value kind an operand of this type evaluates to. An object may be
// absent without an optional kind of its own ("__activity_type?" holds an
// activity reference, which may be null), so an optional object or list
// type holds the plain object kind. Empty for a type that holds no value.
std::optional<ValueKind> operand_kind(std::string_view type) {
  if (const std::optional<ValueKind> kind = value_kind_of_type_name(type)) {
    return kind;
  }
  if (type.ends_with('?')) {
    const std::optional<ValueKind> base = value_kind_of_type_name(strip_question_mark(type));
    if (base && !is_scalar_kind(*base)) {
      return base;
    }
  }
  return std::nullopt;
}

// The kind an arithmetic operator gives: the left operand's plain kind (a
// date moved stays a date, an amount times a factor stays an amount), except
// that an integer less a span is a span.
ValueKind arithmetic_result_kind(ValueKind left, ValueKind right) {
  using namespace value_kinds;
  const ValueKind plainLeft = held_kind(left);
  return plainLeft == integer && held_kind(right) == span ? span : plainLeft;
}

} // namespace

std::string_view operator_result_type(const BinaryOperatorRule& rule, std::string_view left, std::string_view right) {
  const std::optional<ValueKind> leftKind = operand_kind(left);
  const std::optional<ValueKind> rightKind = operand_kind(right);
  if (!leftKind || !rightKind || rule.operand_pairs(*leftKind, *rightKind) != OperandPairClass::computes) {
    return {};
  }
  const ValueKind result = rule.family == OperatorFamily::arithmetic ? arithmetic_result_kind(*leftKind, *rightKind)
                                                                     : value_kinds::boolean;
  return value_kind_type_names[result];
}

std::string operator_refusal(const BinaryOperatorRule& rule, std::string_view left, std::string_view right) {
  if (rule.family == OperatorFamily::logical) {
    return fmt::format("Cannot use '{}' with '{}' and '{}' (both sides must be boolean)", rule.symbol, left, right);
  }
  return fmt::format("Cannot use '{}' between types '{}' and '{}'", rule.symbol, left, right);
}

std::string_view integer_cast_target(std::string_view integer, std::string_view other) {
  using namespace value_kinds;
  if (strip_question_mark(integer) != value_kind_type_names[value_kinds::integer]) {
    return {};
  }
  const std::optional<ValueKind> otherKind = operand_kind(other);
  if (!otherKind || !is_scalar_kind(*otherKind)) {
    return {};
  }
  const ValueKind target = held_kind(*otherKind);
  if (target != span && target != percent) {
    return {};
  }
  return value_kind_type_names[integer.ends_with('?') ? optional_of(target) : target];
}

std::string_view unary_result_type(const UnaryOperatorRule&, std::string_view operand) {
  constexpr std::array<std::string_view, 4> signed_types{
      value_kind_type_names[value_kinds::integer], value_kind_type_names[value_kinds::number],
      value_kind_type_names[value_kinds::span], value_kind_type_names[value_kinds::currency]};
  return std::find(signed_types.begin(), signed_types.end(), operand) != signed_types.end() ? operand
                                                                                           : std::string_view{};
}

std::string unary_refusal(const UnaryOperatorRule& rule, std::string_view operand) {
  return fmt::format("Cannot use unary '{}' with type '{}'", rule.symbol, operand);
}

} // namespace tvx
