/*
 * Adds and subtracts spans, and moves dates by spans. The four public functions only choose a
 * direction; combine_spans and move_date hold the logic, so both directions share the same unit,
 * range and error rules. Failures come back as error results, including the two exception types
 * that move_date expects from the date functions.
 */
#include "arithmetic.hpp"
#include "spans_in_common_unit.hpp"

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <stdexcept>

namespace tvx::operators {
namespace {

enum class Direction { forward, backward };

EvaluationResult combine_spans(BaseSpan left, BaseSpan right, Direction direction) {
  // Handled first because equal units need no conversion; this is also the only way months or
  // years can be combined.
  if (left.unit == right.unit) {
    return span_result(BaseSpan{direction == Direction::forward ? wrapping_add(left.count, right.count)
                                                                : wrapping_subtract(left.count, right.count),
                                left.unit});
  }
  // Fixed-length units are counted in the smaller one: 2 weeks plus 3 days becomes 14 + 3 = 17
  // days.
  const std::optional<SpansInCommonUnit> counts = in_common_unit(left, right);
  if (!counts) {
    return error_result(fmt::format("Cannot {} durations with different base units ({} and {})",
                                    direction == Direction::forward ? "add" : "subtract", span_to_string(left),
                                    span_to_string(right)));
  }
  // Converted counts stay below 2^52, so the 64-bit sum is exact.
  const std::int64_t count =
      direction == Direction::forward ? counts->left + counts->right : counts->left - counts->right;
  // The check must come before the narrowing cast below. For example, 4000 weeks plus 1 second is
  // 2419200001 seconds, above the 32-bit maximum of 2147483647.
  if (count < std::numeric_limits<std::int32_t>::min() || count > std::numeric_limits<std::int32_t>::max()) {
    return error_text(integer_overflow_text);
  }
  return span_result(BaseSpan{static_cast<std::int32_t>(count), counts->unit});
}

// Day and week counts that name the date library's special durations: the
// date moves to an infinity (or becomes not-a-date-time) on purpose.
bool is_special_day_count(BaseSpan span) {
  constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  return (span.unit == BaseUnit::Days || span.unit == BaseUnit::Weeks) &&
         (span.count == largest || span.count == largest - 1 || span.count == std::numeric_limits<std::int32_t>::min());
}

// Returns the moved date, or an error if an ordinary date leaves the range by accident. A date
// that was already special, or a span that names a special duration, may give a special result
// without error.
EvaluationResult move_date(const DateTime& date, BaseSpan span, Direction direction) {
  try {
    const DateTime moved = direction == Direction::forward ? add_span(date, span) : subtract_span(date, span);
    // add_span holds a date that leaves the calendar's range at an infinity.
    if (!date.is_special() && moved.is_special() && !is_special_day_count(span)) {
      return error_text(date_out_of_range_text);
    }
    return value_result(Value{Scalar<DateTime>{moved}});
  } catch (const std::out_of_range&) {
    // The two handled types are unrelated (one is a logic_error, the other a runtime_error), so
    // their order does not matter. A range_error keeps its own message; other exceptions pass to
    // the caller.
    return error_text(date_out_of_range_text);
  } catch (const std::range_error& e) {
    return error_result(e.what());
  }
}

} // namespace

EvaluationResult add_spans(BaseSpan left, BaseSpan right) { return combine_spans(left, right, Direction::forward); }

EvaluationResult subtract_spans(BaseSpan left, BaseSpan right) {
  return combine_spans(left, right, Direction::backward);
}

EvaluationResult add_span_to_date(const DateTime& date, BaseSpan span) {
  return move_date(date, span, Direction::forward);
}

EvaluationResult subtract_span_from_date(const DateTime& date, BaseSpan span) {
  return move_date(date, span, Direction::backward);
}

} // namespace tvx::operators
