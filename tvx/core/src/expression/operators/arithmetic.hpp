#pragma once

// What +, -, * and / share: 32-bit arithmetic that wraps without undefined
// behaviour, the texts for results that have no value, and the rule for
// empty optional operands.

#include "binary_dispatch.hpp"
#include "held_value.hpp"

#include "tvx/core/time/span.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx::operators {

// A quotient, negation or converted count that has no 32-bit (or, for
// currency, 64-bit) value: the smallest count divided by -1 or negated.
inline constexpr std::string_view integer_overflow_text = "Integer overflow";
inline constexpr std::string_view division_by_zero_text = "Division by zero";
// A date moved beyond the years 1400 to 9999.
inline constexpr std::string_view date_out_of_range_text = "Date out of range";

// Sums, differences and products keep the low 32 bits of the exact result,
// as two's-complement arithmetic does.
constexpr std::int32_t wrapping_add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrapping_subtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrapping_multiply(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

inline EvaluationResult error_text(std::string_view text) { return error_result(std::string{text}); }
inline EvaluationResult integer_result(std::int32_t value) { return value_result(Value{Scalar<int>{value}}); }
inline EvaluationResult span_result(BaseSpan value) { return value_result(Value{Scalar<BaseSpan>{value}}); }
inline EvaluationResult number_result(double value) { return value_result(Value{Scalar<double>{value}}); }
inline EvaluationResult percent_result(percent_t value) { return value_result(Value{Scalar<percent_t>{value}}); }
inline EvaluationResult currency_result(currency_t value) { return value_result(Value{Scalar<currency_t>{value}}); }

// An amount from checked 64-bit arithmetic: an error when it overflowed.
inline EvaluationResult checked_currency_result(bool overflowed, std::int64_t amount) {
  return overflowed ? error_text(integer_overflow_text) : currency_result(currency_t{amount});
}

// The texts for an empty optional operand of a computing pair.
struct NullOperandTexts {
  std::string_view left;
  std::string_view right;
  std::string_view both;
};

// Applies Operator::compute to the held values of two scalar operands. An
// empty optional gives the null-operand text: the left or right text when
// only that side is optional, the text for both when both sides are.
template <class Operator, class L, class R>
EvaluationResult compute_held(const Scalar<L>& left, const Scalar<R>& right) {
  const auto* l = held_value(left);
  const auto* r = held_value(right);
  if (l == nullptr || r == nullptr) {
    if constexpr (is_optional_v<L> && is_optional_v<R>) {
      return error_text(Operator::null_operand_texts.both);
    } else {
      return error_text(l == nullptr ? Operator::null_operand_texts.left : Operator::null_operand_texts.right);
    }
  }
  return Operator::compute(*l, *r);
}

// Span sums and differences. Spans of one unit keep it and wrap; spans of
// two fixed-length units are computed in the smaller unit; months or years
// beside another unit give "Cannot add (subtract) durations with different
// base units (...)".
EvaluationResult add_spans(BaseSpan left, BaseSpan right);
EvaluationResult subtract_spans(BaseSpan left, BaseSpan right);

// A date-time moved forward or back by a span. A date beyond the years 1400
// to 9999 gives "Date out of range"; the special values follow add_span.
EvaluationResult add_span_to_date(const DateTime& date, BaseSpan span);
EvaluationResult subtract_span_from_date(const DateTime& date, BaseSpan span);

} // namespace tvx::operators
