#pragma once

// One dispatch for every binary operator: a table over both operand kinds
// selects the entry for the pair at compile time. An operator is a type
// with
//   pair_class(left kind, right kind)  its kind-pair table (operand_pairs.hpp),
//   texts                              its refusal texts,
//   apply(left, right)                 overloads for the pairs that compute.
// A pair that the table marks as computing must have an apply overload, or
// the program does not build. Only those pairs get a function of their own;
// every refused pair of a class shares one, so an operator costs little to
// compile however many of the 26 x 26 pairs it refuses. A valueless operand
// throws std::bad_variant_access, as every selection by kind does.

#include "tvx/core/expression/evaluation_result.hpp"
#include "tvx/core/expression/operators/binary_operators.hpp"
#include "tvx/core/expression/operators/operand_kinds.hpp"
#include "tvx/core/expression/operators/operand_pairs.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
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

namespace binary_dispatch_detail {

using Entry = EvaluationResult (*)(const Value&, const Value&);

template <class Operator, ValueKind Left, ValueKind Right>
EvaluationResult apply_entry(const Value& left, const Value& right) {
  return Operator::apply(*std::get_if<Left>(&left), *std::get_if<Right>(&right));
}

template <class Operator, OperandPairClass Pair>
EvaluationResult refuse_entry(const Value&, const Value&) {
  return refuse<Operator>(Pair);
}

template <class Operator, std::size_t Pair>
consteval Entry entry() {
  constexpr ValueKind left = Pair / value_kind_count;
  constexpr ValueKind right = Pair % value_kind_count;
  constexpr OperandPairClass pair = Operator::pair_class(left, right);
  if constexpr (pair == OperandPairClass::computes) {
    return &apply_entry<Operator, left, right>;
  } else {
    static_assert(!Operator::texts[pair].empty(), "a refused pair needs its text");
    return &refuse_entry<Operator, pair>;
  }
}

template <class Operator, std::size_t... Pairs>
consteval std::array<Entry, sizeof...(Pairs)> entries(std::index_sequence<Pairs...>) {
  return {entry<Operator, Pairs>()...};
}

// Row-major: the entry of (left, right) is at left * value_kind_count + right.
template <class Operator>
inline constexpr std::array<Entry, value_kind_count * value_kind_count> table =
    entries<Operator>(std::make_index_sequence<value_kind_count * value_kind_count>{});

// The same over an operator whose computing pairs give a boolean, asked
// for the plain truth (Operator::decide overloads for those pairs).
using TruthEntry = BinaryTruth (*)(const Value&, const Value&);

template <class Operator, ValueKind Left, ValueKind Right>
BinaryTruth decide_entry(const Value& left, const Value& right) {
  return Operator::decide(*std::get_if<Left>(&left), *std::get_if<Right>(&right));
}

inline BinaryTruth undecided_entry(const Value&, const Value&) { return BinaryTruth::undecided; }

template <class Operator, std::size_t Pair>
consteval TruthEntry truth_entry() {
  constexpr ValueKind left = Pair / value_kind_count;
  constexpr ValueKind right = Pair % value_kind_count;
  if constexpr (Operator::pair_class(left, right) == OperandPairClass::computes) {
    return &decide_entry<Operator, left, right>;
  } else {
    return &undecided_entry;
  }
}

template <class Operator, std::size_t... Pairs>
consteval std::array<TruthEntry, sizeof...(Pairs)> truth_entries(std::index_sequence<Pairs...>) {
  return {truth_entry<Operator, Pairs>()...};
}

template <class Operator>
inline constexpr std::array<TruthEntry, value_kind_count * value_kind_count> truth_table =
    truth_entries<Operator>(std::make_index_sequence<value_kind_count * value_kind_count>{});

} // namespace binary_dispatch_detail

// The entry of the operands' pair of kinds in a row-major table.
inline std::size_t pair_entry(const Value& left, const Value& right) {
  if (left.valueless_by_exception() || right.valueless_by_exception()) {
    throw std::bad_variant_access{};
  }
  return left.index() * value_kind_count + right.index();
}

template <class Operator>
EvaluationResult evaluate_binary(const Value& left, const Value& right) {
  return binary_dispatch_detail::table<Operator>[pair_entry(left, right)](left, right);
}

// What evaluate_binary gives as a plain truth; undecided for a refused pair.
template <class Operator>
BinaryTruth decide_binary(const Value& left, const Value& right) {
  return binary_dispatch_detail::truth_table<Operator>[pair_entry(left, right)](left, right);
}

// A boolean operator's result from its truth: an undecided pair is refused
// as differing types, the one refusal a computing pair can give.
template <class Operator>
EvaluationResult truth_result(BinaryTruth truth) {
  if (truth == BinaryTruth::undecided) {
    return refuse<Operator>(OperandPairClass::differing_types);
  }
  return bool_result(truth == BinaryTruth::yes);
}

} // namespace tvx::operators
