/*
 * Moves time points by spans, measures and converts spans between units, and reads and writes them
 * as text. Seconds to weeks are exact tick counts that go through add_ticks and saturate to an
 * infinity beyond the date range; months and years go through calendar dates and throw there
 * instead. Converting combines both directions: the span is added to a reference date and the
 * distance is measured in the new unit. The three text readers share parse_span and differ in
 * whether they take unit letters and in how they treat an oversized count.
 */
#include "tvx/core/time/span.hpp"

#include "tvx/core/time/ticks.hpp"

#include "tvx/core/time/base_unit_words.hpp"
#include "tvx/core/time/time_errors.hpp"
#include "tvx/core/utilities/clamp_to_int32.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace tvx {

namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;


// Day counts that stand for the special durations of the date library.
constexpr std::int32_t positive_infinity_days = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t negative_infinity_days = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t not_a_date_time_days = std::numeric_limits<std::int32_t>::max() - 1;

// The last microsecond of the year 9999, which is the upper limit for add_ticks.
const DateTime& latest_time() {
  static const DateTime value(gr::date(9999, 12, 31), pt::time_duration(23, 59, 59) + pt::microseconds(999'999));
  return value;
}

// t moved by an exact number of ticks. A result beyond the date range
// saturates to the matching infinity instead of wrapping.
DateTime add_ticks(DateTime t, std::int64_t ticks) {
  if (t.is_special()) {
    return t;
  }
  const std::int64_t offset = (t - date_time_epoch()).ticks();
  const std::int64_t range = (latest_time() - date_time_epoch()).ticks();
  std::int64_t result = 0;
  // The builtin reports an overflow instead of wrapping, so a huge shift cannot come back as a
  // valid date.
  if (__builtin_add_overflow(offset, ticks, &result) || result > range) {
    return ticks < 0 ? DateTime(pt::neg_infin) : DateTime(pt::pos_infin);
  }
  // A point before date_time_epoch is out of range as well.
  if (result < 0) {
    return DateTime(pt::neg_infin);
  }
  return date_time_epoch() + pt::microseconds(result);
}

// t moved by whole days; the three special day counts give special values.
DateTime add_days(DateTime t, std::int64_t days, std::int32_t count_as_given, bool backwards) {
  // Tested on the count as the span holds it, not on days: the callers have already multiplied
  // weeks by 7 and negated subtractions, which hides the special values.
  if (count_as_given == not_a_date_time_days) {
    return DateTime(pt::not_a_date_time);
  }
  if (count_as_given == positive_infinity_days || count_as_given == negative_infinity_days) {
    if (t.is_not_a_date_time()) {
      return t;
    }
    // Subtracting a positive infinity moves back, just as adding a negative one does.
    const bool forward = (count_as_given == positive_infinity_days) != backwards;
    if (t.is_special()) {
      // An infinity moved towards the other infinity is undefined.
      return (t.is_pos_infinity() == forward) ? t : DateTime(pt::not_a_date_time);
    }
    return DateTime(forward ? pt::pos_infin : pt::neg_infin);
  }
  // 64-bit day counts beyond the date range saturate inside add_ticks.
  constexpr std::int64_t max_days = std::numeric_limits<std::int64_t>::max() / ticks_per_day;
  // Checked before the multiplication below, which would overflow. A 32-bit count can pass this
  // limit, as 64 bits of microseconds hold only about 106 million days.
  if (days > max_days || days < -max_days) {
    return add_ticks(t, days > 0 ? std::numeric_limits<std::int64_t>::max()
                                 : std::numeric_limits<std::int64_t>::min());
  }
  return add_ticks(t, days * ticks_per_day);
}

// The last day of a month stays the last day: 31 January 2023 plus one month is 28 February, and
// one more gives 31 March. Other days are cut to the month's length, so 30 January also gives 28
// February.
gr::date month_offset_date(gr::date d, std::int64_t months) {
  const std::int64_t total = static_cast<std::int64_t>(d.year()) * 12 + (d.month() - 1) + months;
  // Rounds down for negative totals too, so that the month below stays within 1 to 12: a total of
  // -1 gives year -1 and month 12.
  const std::int64_t year = total >= 0 ? total / 12 : (total - 11) / 12;
  const int month = static_cast<int>(total - year * 12) + 1;
  // Must precede the casts to unsigned short, which could turn a wrong year into a plausible one.
  if (year < 1400 || year > 9999) {
    throw_year_out_of_range();
  }
  const int last_day = gr::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(year),
                                                                static_cast<unsigned short>(month));
  const bool was_last_day = d.day() == d.end_of_month().day();
  const int day = was_last_day ? last_day : std::min<int>(d.day(), last_day);
  return gr::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                  static_cast<unsigned short>(day));
}

DateTime add_months(DateTime t, std::int64_t months) {
  // Infinities are not passed through as in add_ticks, since they have no date to move. The time
  // of day is kept for real dates.
  if (t.is_special()) {
    throw_year_out_of_range();
  }
  return DateTime(month_offset_date(t.date(), months), t.time_of_day());
}

// The number of whole steps of `step` months from `from` that stay on the near
// side of `to`, signed.
std::int32_t steps_between(DateTime from, DateTime to, int step) {
  if (from.is_special() || to.is_special()) {
    throw_year_out_of_range();
  }
  const gr::date a = from.date();
  const gr::date b = to.date();
  // Dates alone are compared; times of day have no influence.
  if (a == b) {
    return 0;
  }
  const std::int64_t month_difference =
      (static_cast<std::int64_t>(b.year()) * 12 + b.month()) - (static_cast<std::int64_t>(a.year()) * 12 + a.month());
  if (a < b) {
    // Starts one step above the estimate and comes down until the date no longer passes the end.
    // From 15 January to 14 March the difference is 2, so k starts at 3; 15 April and 15 March lie
    // beyond, and 1 is left.
    std::int64_t k = month_difference / step + 1;
    while (k > 0 && month_offset_date(a, k * step) > b) {
      --k;
    }
    return clamp_to_int32(k);
  }
  // The mirror image, counted backwards: from 15 March to 16 January only one whole month fits,
  // giving -1.
  std::int64_t k = -month_difference / step + 1;
  while (k > 0 && month_offset_date(a, -k * step) < b) {
    --k;
  }
  return clamp_to_int32(-k);
}

// What a count beyond the 32-bit range reads as.
enum class CountOverflow { NoSpan, Zero };

template <bool AllowLetter, CountOverflow Overflow = CountOverflow::NoSpan>
std::optional<BaseSpan> parse_span(std::string_view text) {
  // std::from_chars does not accept a plus sign, so it is taken off first.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
  }
  std::int32_t count = 0;
  // Up to nine digits always fit the count and are read here: a project
  // file holds hundreds of thousands of spans of a few digits. A sign or
  // more digits go to the library's reader.
  std::size_t digits = 0;
  // Characters below '0' wrap to large values in the cast, so one comparison checks both ends of
  // the digit range.
  while (digits < text.size() && digits < 9 && static_cast<unsigned char>(text[digits] - '0') < 10) {
    count = count * 10 + (text[digits] - '0');
    ++digits;
  }
  // Without a leading digit, or with a tenth one, the library reads the number again from the
  // beginning and replaces the count.
  if (digits == 0 || (digits < text.size() && static_cast<unsigned char>(text[digits] - '0') < 10)) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error == std::errc::result_out_of_range && Overflow == CountOverflow::Zero) {
      count = 0; // from_chars leaves end after the digits
    } else if (error != std::errc()) {
      // No digits, or a count beyond the 32-bit range.
      return std::nullopt;
    }
    digits = static_cast<std::size_t>(end - text.data());
  }
  // Spaces are optional: "5days" and "5 days" read the same. A bare "5" has no unit and gives
  // nothing.
  std::string_view rest = text.substr(digits);
  while (rest.starts_with(' ')) {
    rest.remove_prefix(1);
  }
  if (auto unit = base_unit_from_string(rest)) {
    return BaseSpan{count, *unit};
  }
  if constexpr (AllowLetter) {
    if (auto unit = base_unit_from_letter(rest)) {
      return BaseSpan{count, *unit};
    }
  }
  return std::nullopt;
}

} // namespace

[[noreturn]] void throw_year_out_of_range() {
  throw std::out_of_range("Year is out of valid range: 1400..9999");
}

[[noreturn]] void throw_invalid_unit() { throw std::range_error("invalid base unit type"); }


// The count is widened to 64 bits before it is multiplied. Days and weeks also pass the original
// count, which add_days needs to recognise its special values.
DateTime add_span(DateTime t, BaseSpan s) {
  const std::int64_t count = s.count;
  switch (s.unit) {
  case BaseUnit::Seconds:
    return add_ticks(t, count * ticks_per_second);
  case BaseUnit::Minutes:
    return add_ticks(t, count * ticks_per_minute);
  case BaseUnit::Hours:
    return add_ticks(t, count * ticks_per_hour);
  case BaseUnit::Days:
    return add_days(t, count, s.count, false);
  case BaseUnit::Weeks:
    return add_days(t, count * 7, s.count, false);
  case BaseUnit::Months:
    return add_months(t, count);
  case BaseUnit::Years:
    return add_months(t, count * 12);
  }
  // Reached when the unit is none of the enumerators above.
  throw_invalid_unit();
}

DateTime subtract_span(DateTime t, BaseSpan s) {
  // Widened before it is negated, as the lowest 32-bit count has no positive counterpart in 32
  // bits.
  const std::int64_t count = s.count;
  switch (s.unit) {
  case BaseUnit::Seconds:
    return add_ticks(t, -count * ticks_per_second);
  case BaseUnit::Minutes:
    return add_ticks(t, -count * ticks_per_minute);
  case BaseUnit::Hours:
    return add_ticks(t, -count * ticks_per_hour);
  case BaseUnit::Days:
    return add_days(t, -count, s.count, true);
  case BaseUnit::Weeks:
    return add_days(t, -count * 7, s.count, true);
  case BaseUnit::Months:
    return add_months(t, -count);
  case BaseUnit::Years:
    return add_months(t, -count * 12);
  }
  throw_invalid_unit();
}

void add_span_in_place(DateTime& t, BaseSpan s) { t = add_span(t, s); }

void subtract_span_in_place(DateTime& t, BaseSpan s) { t = subtract_span(t, s); }

namespace {

// The days between the dates of two time points, from their midnights: the
// date library's dates throw past 9999-12-31, whose end a run may reach.
std::int64_t days_between_dates(DateTime from, DateTime to) {
  return (midnight_of(to) - midnight_of(from)).ticks() / ticks_per_day;
}

} // namespace

// Seconds, minutes and hours measure elapsed time, cut towards zero; the larger units compare
// dates. From 23:00 to 01:00 the next day is 2 hours, but also 1 day.
BaseSpan span_between(DateTime from, DateTime to, BaseUnit unit) {
  if (!is_valid_base_unit(unit)) {
    return BaseSpan{0, BaseUnit::Seconds};
  }
  // Stops special points here, before steps_between would throw on them.
  if (from.is_special() || to.is_special()) {
    TVX_LOG_ERROR("Cannot measure a span between special time points");
    return BaseSpan{0, unit};
  }
  const std::int64_t ticks = (to - from).ticks();
  switch (unit) {
  case BaseUnit::Seconds:
    return BaseSpan{clamp_to_int32(ticks / ticks_per_second), unit};
  case BaseUnit::Minutes:
    return BaseSpan{clamp_to_int32(ticks / ticks_per_minute), unit};
  case BaseUnit::Hours:
    return BaseSpan{clamp_to_int32(ticks / ticks_per_hour), unit};
  case BaseUnit::Days:
    return BaseSpan{clamp_to_int32(days_between_dates(from, to)), unit};
  case BaseUnit::Weeks:
    return BaseSpan{clamp_to_int32(days_between_dates(from, to) / 7), unit};
  case BaseUnit::Months:
    return BaseSpan{months_between(from, to), unit};
  case BaseUnit::Years:
    return BaseSpan{years_between(from, to), unit};
  }
  return BaseSpan{0, BaseUnit::Seconds};
}

std::int32_t months_between(DateTime from, DateTime to) { return steps_between(from, to, 1); }

std::int32_t years_between(DateTime from, DateTime to) { return steps_between(from, to, 12); }

BaseSpan convert_span(BaseSpan s, BaseUnit unit, DateTime reference) {
  // The same unit returns early, so the reference may then be any value, even a special one.
  if (s.unit == unit) {
    return s;
  }
  // The result depends on the reference: one month is 28 days from 1 February 2023 and 31 from 1
  // March. Time of day counts as well: 12 hours are 1 day from 18:00 but 0 from 06:00.
  return span_between(reference, add_span(reference, s), unit);
}

BaseSpan scale_span(BaseSpan s, double factor) {
  const double x = static_cast<double>(s.count) * factor;
  // With a positive factor this rounds towards zero: 5 times 0.5 gives 2 and -5 gives -2.
  const double rounded = s.count > 0 ? std::floor(x) : std::ceil(x);
  // Zero times infinity is not a number. This case and the two limits below are settled before the
  // cast, which is undefined for values an int32 cannot hold.
  if (std::isnan(rounded)) {
    return BaseSpan{0, s.unit};
  }
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return BaseSpan{std::numeric_limits<std::int32_t>::max(), s.unit};
  }
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return BaseSpan{std::numeric_limits<std::int32_t>::min(), s.unit};
  }
  return BaseSpan{static_cast<std::int32_t>(rounded), s.unit};
}

DateTime floor_to_day(DateTime t) {
  if (t.is_special()) {
    return t;
  }
  // One tick is added before the time is dropped, so the last microsecond of a day gives the next
  // midnight; other times give the midnight of their own day.
  const DateTime next = add_ticks(t, 1);
  // At the last instant of the range the added tick saturates, and the infinity is returned as it
  // has no date.
  if (next.is_special()) {
    return next;
  }
  return DateTime(next.date());
}

SpanText::SpanText(BaseSpan s) {
  // Twelve characters are enough for any count: the longest, -2147483648, takes eleven.
  char* end = std::to_chars(text_, text_ + 12, s.count).ptr;
  *end++ = ' ';
  const std::string_view noun = base_unit_noun(s.unit, true, s.count);
  const std::size_t room = static_cast<std::size_t>(text_ + sizeof text_ - end);
  // Cuts the noun to the room left in the buffer.
  const std::size_t copied = noun.size() < room ? noun.size() : room;
  // An unknown unit's noun is empty, and may have no data to copy from.
  if (copied > 0) {
    std::memcpy(end, noun.data(), copied);
  }
  size_ = static_cast<std::size_t>(end - text_) + copied;
}

std::string span_to_string(BaseSpan s) { return std::string(SpanText(s).view()); }

std::ostream& operator<<(std::ostream& stream, BaseSpan s) {
  return stream << s.count << ' ' << base_unit_noun(s.unit, true, s.count);
}

std::optional<BaseSpan> span_from_string(std::string_view text) { return parse_span<false>(text); }

// Also takes the letters d, w, m and y, where m stands for months: "3 m" is three months.
std::optional<BaseSpan> span_from_string_or_letter(std::string_view text) {
  return parse_span<true>(text);
}

// A count too large for 32 bits reads as 0 instead of failing, so "99999999999 days" gives 0 days;
// a missing or unknown unit still gives nothing.
std::optional<BaseSpan> stored_span_from_string(std::string_view text) {
  return parse_span<false, CountOverflow::Zero>(text);
}

// The span is measured once, here. It is negative when the finish comes first by at least one
// whole unit, and zero when either end is special.
Period::Period(DateTime start_, DateTime finish_, BaseUnit unit)
    : start(start_), finish(finish_), span(span_between(start_, finish_, unit)) {}

} // namespace tvx
