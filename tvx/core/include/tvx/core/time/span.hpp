#pragma once

#include "tvx/core/time/base_unit.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

using DateTime = boost::posix_time::ptime;
using Date = boost::gregorian::date;

// A whole, signed count of one base unit: durations, lags, floats.
// Spans compare by count first and, for equal counts, by unit code.
struct BaseSpan {
  std::int32_t count = 0;
  BaseUnit unit = BaseUnit::Days;

  friend constexpr bool operator==(const BaseSpan&, const BaseSpan&) = default;
  friend constexpr auto operator<=>(const BaseSpan&, const BaseSpan&) = default;
};

// The span with the opposite sign (the most negative count saturates).
constexpr BaseSpan negated(BaseSpan span) {
  return BaseSpan{span.count == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                                        : -span.count,
                  span.unit};
}

// A span plus an integer adds to the count and keeps the unit.
constexpr BaseSpan operator+(BaseSpan span, std::int32_t count) {
  return BaseSpan{span.count + count, span.unit};
}

// The time point moved forward by the span (backward for a negative count).
// Seconds to Weeks are exact elapsed time; Months and Years step by calendar
// month, keeping the day of month (clipped; a last day stays a last day).
// Throws std::range_error "invalid base unit type" for a unit outside 0..6,
// and std::out_of_range for month arithmetic leaving the years 1400..9999.
DateTime add_span(DateTime t, BaseSpan s);
DateTime subtract_span(DateTime t, BaseSpan s);
void add_span_in_place(DateTime& t, BaseSpan s);
void subtract_span_in_place(DateTime& t, BaseSpan s);

// The distance from one time point to another in the given unit, positive
// when `to` lies after `from`. A unit outside 0..6 gives 0 Seconds.
BaseSpan span_between(DateTime from, DateTime to, BaseUnit unit);
std::int32_t months_between(DateTime from, DateTime to);
std::int32_t years_between(DateTime from, DateTime to);

// The span expressed in another unit, measured from the reference time point.
BaseSpan convert_span(BaseSpan s, BaseUnit unit, DateTime reference);

// The span's count scaled, rounded toward zero for non-negative factors.
BaseSpan scale_span(BaseSpan s, double factor);

// Midnight at the start of the day that holds the instant one tick after t.
DateTime floor_to_day(DateTime t);

// "3 days", "1 week", "-1 day".
std::string span_to_string(BaseSpan s);
// The same text in a buffer of its own, taken without allocating: saving a
// large project file writes millions of spans.
class SpanText {
public:
  explicit SpanText(BaseSpan s);
  std::string_view view() const { return {text_, size_}; }

private:
  // An 11-character count, a space and the longest unit noun.
  char text_[32];
  std::size_t size_ = 0;
};
std::ostream& operator<<(std::ostream& stream, BaseSpan s);

// "3 days", "+3 days", "-2 weeks", "3days"; empty when the text is not a span.
std::optional<BaseSpan> span_from_string(std::string_view text);
// As span_from_string, and also a one-letter unit: "5d", "-1 w", "10m".
std::optional<BaseSpan> span_from_string_or_letter(std::string_view text);
// As span_from_string, but a count beyond the 32-bit range reads as 0 of its
// unit ("99999999999 days" is 0 days): the reading of spans, ordinals and
// lags stored in typed-value texts, where one count must not lose the whole
// value.
std::optional<BaseSpan> stored_span_from_string(std::string_view text);

// Two time points and the span between them in a chosen unit.
struct Period {
  DateTime start;
  DateTime finish;
  BaseSpan span;

  Period() = default;
  Period(DateTime start, DateTime finish, BaseUnit unit);

  friend bool operator==(const Period&, const Period&) = default;
};

} // namespace tvx
