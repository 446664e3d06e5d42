#pragma once

// One dispatch for every binary operator: a visit over both operands selects
// the entry for the pair of kinds at compile time. An operator is a type
// with
//   pair_class(left kind, right kind)  its kind-pair table (operand_pairs.hpp),
//   texts                              its refusal texts,
//   apply(left, right)                 overloads for the pairs that compute.
// A pair that the table marks as computing must have an apply overload, or
// the program does not build. Visiting a valueless operand throws
// std::bad_variant_access, as every selection by kind does.

#include "tvx/core/expression/evaluation_result.hpp"
#include "tvx/core/expression/operators/operand_kinds.hpp"
#include "tvx/core/expression/operators/operand_pairs.hpp"

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace tvx::operators {

// The texts an operator refuses a pair of kinds with, by OperandPairClass.
struct RefusalTexts {
  std::string_view differing_types;
  std::string_view same_objects{};
  std::string_view unsupported{};

  constexpr std::string_view operator[](OperandPairClass pair) const {
    switch (pair) {
    case OperandPairClass::same_objects:
      return same_objects;
    case OperandPairClass::unsupported:
      return unsupported;
    default:
      return differing_types;
    }
  }
};

template <class Operator>
EvaluationResult refuse(OperandPairClass pair) {
  return error_result(std::string{Operator::texts[pair]});
}

inline EvaluationResult bool_result(bool value) { return value_result(Value{Scalar<bool>{value}}); }

template <class Operator>
EvaluationResult evaluate_binary(const Value& left, const Value& right) {
  return std::visit(
      [](const auto& l, const auto& r) -> EvaluationResult {
        constexpr OperandPairClass pair = Operator::pair_class(value_kind_of<std::decay_t<decltype(l)>>(),
                                                               value_kind_of<std::decay_t<decltype(r)>>());
        if constexpr (pair == OperandPairClass::computes) {
          return Operator::apply(l, r);
        } else {
          static_assert(!Operator::texts[pair].empty(), "a refused pair needs its text");
          return refuse<Operator>(pair);
        }
      },
      left, right);
}

} // namespace tvx::operators
