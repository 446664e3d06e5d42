/*
 * Converts a value of one activity data kind into another, giving none where the pair has no
 * conversion or the result does not fit. convert_activity_data works out the kind a tag calls for
 * and returns a value already of that kind unchanged; otherwise ActivityDataConverter visits the
 * value with a Converter, whose overload is chosen by the source kind and whose switch is on the
 * target kind. Texts go through from_text, and the helpers ahead of it hold the rounding and range
 * rules. Nothing is kept between calls apart from the target kind and the unit given to bare
 * numbers.
 */
#include "tvx/core/activity_data/activity_data_converter.hpp"

#include "tvx/core/activity_data/user_input.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/filter/activity_data_wrappers.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tvx {

namespace {

using boost::posix_time::ptime;

using Result = std::optional<ActivityData>;

using K = ActivityDataKind;

// A whole number that fits a signed 32-bit count; NaN and out-of-range
// values fit nothing.
std::optional<std::int32_t> to_int32(double whole) {
  // Written as a negated range test because NaN fails both comparisons. Both limits are exact as
  // doubles, so the cast below cannot overflow.
  if (!(whole >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
        whole <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(whole);
}

std::optional<std::int32_t> to_int32(std::int64_t value) {
  // Callers do their arithmetic in 64 bits and have the result checked here, so a step past the
  // 32-bit limit is seen instead of overflowing.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// Halves away from zero.
std::optional<std::int32_t> rounded_int32(double value) { return to_int32(std::round(value)); }

std::string fixed_six(double value) {
  // The longest finite double has 309 digits before the point; with a sign, the point and six
  // decimals that makes 317 characters, so the buffer is always large enough and the error code
  // needs no look.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

// Turns units into a count of thousandths, halves away from zero: 12.3456 becomes 12346. NaN gives
// none, but an amount that is too large, infinity included, settles at the nearest 64-bit limit
// instead of failing.
std::optional<currency_t> currency_of(double units) {
  const double thousandths = std::round(units * 1000.0);
  if (std::isnan(thousandths)) {
    return std::nullopt;
  }
  // The largest 64-bit integer is 2^63 - 1, which a double cannot hold exactly, so the upper test
  // is >= 2^63. The lower test is strict because -2^63 itself fits.
  constexpr double limit = 9223372036854775808.0; // 2^63
  if (thousandths >= limit) {
    return currency_t{std::numeric_limits<std::int64_t>::max()};
  }
  if (thousandths < -limit) {
    return currency_t{std::numeric_limits<std::int64_t>::min()};
  }
  return currency_t{static_cast<std::int64_t>(thousandths)};
}

// Whole units of an amount of thousandths, halves away from zero.
std::int64_t whole_units(currency_t amount) {
  // Division truncates toward zero and the remainder takes the amount's sign: -1500 gives -1 and
  // -500, hence -2, while 1499 gives 1 and 499, hence 1. Looking at the remainder avoids adding
  // 500 to the amount, which could overflow near the limits.
  const std::int64_t quotient = amount.value / 1000;
  const std::int64_t remainder = amount.value % 1000;
  if (remainder >= 500) {
    return quotient + 1;
  }
  if (remainder <= -500) {
    return quotient - 1;
  }
  return quotient;
}

// The date of an instant in eight digits; empty when it is not a date.
std::string basic_iso_date(ptime t) {
  return t.is_special() ? std::string() : boost::gregorian::to_iso_string(t.date());
}

// A count one higher for a non-negative count (working ordinals count
// from 1); none when it overflows.
Result working_ordinal_of(std::int32_t count, BaseUnit unit) {
  // Negative counts stay as they are, so 0 becomes 1, -1 remains -1, and no result is 0.
  if (count < 0) {
    return make_activity_data<K::WorkingOrdinal>(WorkingOrdinal{count, unit});
  }
  const std::optional<std::int32_t> next = to_int32(static_cast<std::int64_t>(count) + 1);
  if (!next) {
    return std::nullopt;
  }
  return make_activity_data<K::WorkingOrdinal>(WorkingOrdinal{*next, unit});
}

Result text_of(std::string_view token) {
  // A type without a token converts to no value, not to an empty text.
  if (token.empty()) {
    return std::nullopt;
  }
  return make_activity_data<K::Text>(std::string(token));
}

// The leading "-" and digits of a text, commas removed; none without a
// digit or beyond 32 bits.
std::optional<std::int32_t> leading_integer_without_commas(std::string_view text) {
  // The limit counts the commas too, as it is tested before they are removed.
  if (text.size() >= 32) {
    return std::nullopt;
  }
  std::string copy;
  copy.reserve(text.size());
  for (const char c : text) {
    if (c != ',') {
      copy.push_back(c);
    }
  }
  std::int32_t value = 0;
  // Parsing stops at the first character that is not a digit, so "1,234 days" gives 1234.
  // from_chars accepts neither a leading blank nor a plus sign, so " 5" and "+5" give none.
  const auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
  if (error != std::errc() || end == copy.data()) {
    return std::nullopt;
  }
  return value;
}

// Reads a text without an activity, layout or storepoint, so kinds that can only be looked up in
// one, such as calendars or resources, fall to the default and give none.
Result from_text(const std::string& text, ActivityDataKind target) {
  switch (target) {
  case K::Bool:
    return to_activity_data(bool_from_user_input(text));
  case K::Int32:
    return to_activity_data(leading_integer_without_commas(text));
  case K::Double:
    return to_activity_data(parse_double(text));
  case K::Uuid:
    return to_activity_data(uuid_from_user_input(text));
  case K::DateTime:
    return to_activity_data(date_from_user_input(text));
  case K::Span:
    return to_activity_data(duration_from_user_input(text));
  case K::Ordinal: {
    const std::optional<BaseSpan> span = duration_from_user_input(text);
    return span ? Result(make_activity_data<K::Ordinal>(Ordinal{span->count, span->unit})) : std::nullopt;
  }
  case K::WorkingOrdinal: {
    // The number typed is the ordinal, as the getters number them.
    const std::optional<BaseSpan> span = duration_from_user_input(text);
    return span ? Result(make_activity_data<K::WorkingOrdinal>(WorkingOrdinal{span->count, span->unit})) : std::nullopt;
  }
  case K::Percent:
    return to_activity_data(percent_from_str(text));
  case K::Currency:
    return to_activity_data(currency_from_user_input(text));
  case K::ConstraintType:
    return to_activity_data(constraint_type_from_user_input(text));
  case K::ActivityType:
    return to_activity_data(activity_type_from_user_input(text));
  case K::ResourceType:
    return to_activity_data(resource_type_from_string(text));
  case K::AccrualPoint:
    return to_activity_data(accrue_at_from_user_input(text));
  default:
    return std::nullopt;
  }
}

// Visitor over the source value. The unit is used only where a bare number becomes a span or an
// ordinal; values that carry a unit keep their own.
struct Converter {
  ActivityDataKind target;
  BaseUnit unit;

  Result operator()(bool flag) const {
    switch (target) {
    case K::Int32:
      return make_activity_data<K::Int32>(std::int32_t{flag ? 1 : 0});
    case K::Double:
      return make_activity_data<K::Double>(flag ? 1.0 : 0.0);
    case K::Text:
      return make_activity_data<K::Text>(std::string(flag ? "true" : "false"));
    default:
      return std::nullopt;
    }
  }

  Result operator()(std::int32_t n) const {
    switch (target) {
    case K::Bool:
      return make_activity_data<K::Bool>(n != 0);
    case K::Double:
      return make_activity_data<K::Double>(static_cast<double>(n));
    case K::Text:
      return make_activity_data<K::Text>(std::to_string(n));
    case K::Span:
      return make_activity_data<K::Span>(BaseSpan{n, unit});
    case K::Ordinal:
      return make_activity_data<K::Ordinal>(Ordinal{n, unit});
    case K::WorkingOrdinal:
      return make_activity_data<K::WorkingOrdinal>(WorkingOrdinal{n, unit});
    case K::Percent:
      // An Int32 is read as whole percents, so 25 becomes 0.25, whereas the Double overload takes
      // its number as the fraction already.
      return make_activity_data<K::Percent>(percent_t{static_cast<double>(n) / 100.0});
    case K::Currency:
      // Widened before the multiplication, since thousandths of a large 32-bit count need 64 bits.
      return make_activity_data<K::Currency>(currency_t{static_cast<std::int64_t>(n) * 1000});
    default:
      return std::nullopt;
    }
  }

  Result operator()(double x) const {
    switch (target) {
    case K::Bool:
      return make_activity_data<K::Bool>(x != 0.0);
    case K::Int32:
      return to_activity_data(rounded_int32(x));
    case K::Text:
      return make_activity_data<K::Text>(fixed_six(x));
    case K::Span:
    case K::Ordinal:
    case K::WorkingOrdinal: {
      // The three counted kinds share one rounding and range check: 2.5 becomes 3, and NaN or 3e9
      // gives none.
      const std::optional<std::int32_t> count = rounded_int32(x);
      if (!count) {
        return std::nullopt;
      }
      if (target == K::Span) {
        return make_activity_data<K::Span>(BaseSpan{*count, unit});
      }
      if (target == K::Ordinal) {
        return make_activity_data<K::Ordinal>(Ordinal{*count, unit});
      }
      return make_activity_data<K::WorkingOrdinal>(WorkingOrdinal{*count, unit});
    }
    case K::Percent:
      return make_activity_data<K::Percent>(percent_t{x});
    case K::Currency:
      return to_activity_data(currency_of(x));
    default:
      return std::nullopt;
    }
  }

  Result operator()(const std::string& text) const { return from_text(text, target); }

  Result operator()(const boost::uuids::uuid& id) const {
    return target == K::Text ? Result(make_activity_data<K::Text>(cached_uuid_to_string(id))) : std::nullopt;
  }

  Result operator()(const ptime& t) const {
    return target == K::Text ? Result(make_activity_data<K::Text>(cached_ptime_to_string(t))) : std::nullopt;
  }

  Result operator()(const DatePeriod& period) const {
    if (target != K::Text) {
      return std::nullopt;
    }
    // A period might read "20240101 -> 20240105"; an end that is not a date leaves its side of the
    // arrow blank.
    return make_activity_data<K::Text>(basic_iso_date(period.begin()) + " -> " + basic_iso_date(period.end()));
  }

  // Spans and both ordinals are a count of a unit: each converts to the
  // others, to numbers and to the span text. Same-kind conversions never
  // reach the visitor.
  Result from_count(std::int32_t count, BaseUnit unit) const {
    // The parameter hides the member of the same name, so the count keeps its own unit and not the
    // converter's.
    switch (target) {
    case K::Int32:
      return make_activity_data<K::Int32>(count);
    case K::Double:
      return make_activity_data<K::Double>(static_cast<double>(count));
    case K::Text:
      return make_activity_data<K::Text>(span_to_string(BaseSpan{count, unit}));
    case K::Span:
      return make_activity_data<K::Span>(BaseSpan{count, unit});
    case K::Ordinal:
      return make_activity_data<K::Ordinal>(Ordinal{count, unit});
    case K::WorkingOrdinal:
      // A span or ordinal of 3 days becomes working ordinal 4 here, while a bare number is taken
      // over without the shift.
      return working_ordinal_of(count, unit);
    default:
      return std::nullopt;
    }
  }

  Result operator()(const BaseSpan& span) const { return from_count(span.count, span.unit); }
  Result operator()(const Ordinal& ordinal) const { return from_count(ordinal.count, ordinal.unit); }
  Result operator()(const WorkingOrdinal& ordinal) const { return from_count(ordinal.count, ordinal.unit); }

  Result operator()(percent_t percent) const {
    switch (target) {
    case K::Int32:
      // Scales the opposite way to Int32 into Percent: 0.256 becomes 25.6 and then 26.
      return to_activity_data(rounded_int32(percent.value * 100.0));
    case K::Double:
      return make_activity_data<K::Double>(percent.value);
    case K::Text:
      return make_activity_data<K::Text>(percent_to_str(percent));
    default:
      return std::nullopt;
    }
  }

  Result operator()(currency_t amount) const {
    switch (target) {
    case K::Int32:
      // 1500 thousandths give 2; more whole units than 32 bits can count give none.
      return to_activity_data(to_int32(whole_units(amount)));
    case K::Double:
      return make_activity_data<K::Double>(static_cast<double>(amount.value) / 1000.0);
    case K::Text:
      return make_activity_data<K::Text>(currency_to_decimal_str(amount));
    default:
      return std::nullopt;
    }
  }

  Result operator()(ConstraintType type) const {
    return target == K::Text ? text_of(constraint_type_token(type)) : std::nullopt;
  }
  Result operator()(ActivityType type) const {
    return target == K::Text ? text_of(activity_type_token(type)) : std::nullopt;
  }
  Result operator()(ResourceType type) const {
    return target == K::Text ? text_of(resource_type_name(type)) : std::nullopt;
  }
  Result operator()(ResourceAssignmentAccrueAt accrueAt) const {
    return target == K::Text ? text_of(accrue_at_token(accrueAt)) : std::nullopt;
  }

  // References, code values, assignments and lists convert to nothing.
  template <class T>
  Result operator()(const T&) const {
    // An exact template match beats an implicit conversion, so a pointer lands here and is not
    // taken for a bool. A new kind also ends up here until it gets an overload of its own.
    return std::nullopt;
  }
};

} // namespace

// Without a storepoint, bare numbers are counted in days.
ActivityDataConverter::ActivityDataConverter(int targetKind, const Storepoint* storepoint)
    : targetKind_(targetKind), unit_(storepoint ? storepoint->getBaseUnit() : BaseUnit::Days) {}

std::optional<ActivityData> ActivityDataConverter::operator()(const ActivityData& value) const {
  // None here means there is nothing to convert, not that conversion failed. Callers that want the
  // value back in this case must compare the kinds first, as convert_activity_data does.
  if (kind_number(activity_data_kind(value)) == targetKind_) {
    return std::nullopt;
  }
  return std::visit(Converter{static_cast<ActivityDataKind>(targetKind_), unit_}, value);
}

std::optional<ActivityData> convert_activity_data(const ActivityData& value, const ActivityDataTag& tag,
                                                  const Storepoint* storepoint) {
  // The kind is worked out with the storepoint because the tag alone may not settle it.
  const int kind = tag_type_data_variant_index(tag, storepoint);
  if (kind_number(activity_data_kind(value)) == kind) {
    return value;
  }
  return ActivityDataConverter(kind, storepoint)(value);
}

} // namespace tvx
