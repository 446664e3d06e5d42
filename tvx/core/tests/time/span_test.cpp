/*
 * Checks calendar arithmetic on spans, a count paired with a unit: adding them to date-times,
 * measuring them between two date-times, converting, scaling, printing and parsing. Months and
 * years follow a last-day-of-month rule that addition and measurement must share, while shorter
 * units are exact. Date-times come from the at() shorthand, and most cases sit in tables whose
 * loops print the failing input. Parsing is also compared with a plain model built on
 * std::from_chars.
 */
#include "tvx/core/time/span.hpp"
#include "tvx/core/time/base_unit_words.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>

#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

using tvx::testing::at;

// Two rules meet here. A day missing from the target month is clipped, so January 31 plus one
// month is February 28, or 29 in 2024. A start on the last day of its month lands on the last day
// of the target month, so April 30 gives May 31 and 2023-02-28 plus a year gives 2024-02-29.
TEST(AddSpan, MonthArithmeticKeepsDayOfMonthClippedAndLastDay) {
  struct Case {
    DateTime from;
    BaseSpan span;
    DateTime expected;
  };
  const Case cases[] = {
      {at(2023, 1, 31, 10, 30), {1, BaseUnit::Months}, at(2023, 2, 28, 10, 30)},
      {at(2024, 1, 31, 10, 30), {1, BaseUnit::Months}, at(2024, 2, 29, 10, 30)},
      {at(2023, 4, 30), {1, BaseUnit::Months}, at(2023, 5, 31)},
      {at(2023, 2, 28), {1, BaseUnit::Years}, at(2024, 2, 29)},
      {at(2023, 2, 28), {12, BaseUnit::Months}, at(2024, 2, 29)},
      {at(2024, 2, 29), {12, BaseUnit::Months}, at(2025, 2, 28)},
      {at(2023, 3, 31), {-1, BaseUnit::Months}, at(2023, 2, 28)},
      {at(2023, 12, 15), {1, BaseUnit::Months}, at(2024, 1, 15)},
      {at(2023, 1, 15), {-13, BaseUnit::Months}, at(2021, 12, 15)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(add_span(c.from, c.span), c.expected) << c.from << " + " << c.span;
  }
  // Subtracting a positive count must match adding the negative one: this is the table's March 31
  // case with the sign moved.
  EXPECT_EQ(subtract_span(at(2023, 3, 31), {1, BaseUnit::Months}), at(2023, 2, 28));
  EXPECT_EQ(subtract_span(at(2024, 2, 29), {1, BaseUnit::Years}), at(2023, 2, 28));
}

TEST(AddSpan, ExactUnitsAndMirrorOfSubtraction) {
  const DateTime t = at(2023, 10, 16, 8);
  EXPECT_EQ(subtract_span(t, {2, BaseUnit::Weeks}), t - gr::days(14));
  EXPECT_EQ(add_span(t, {-3, BaseUnit::Days}), subtract_span(t, {3, BaseUnit::Days}));
  EXPECT_EQ(add_span(t, {90, BaseUnit::Minutes}), at(2023, 10, 16, 9, 30));
  EXPECT_EQ(add_span(t, {-30, BaseUnit::Seconds}), at(2023, 10, 16, 7, 59, 30));
  EXPECT_EQ(add_span(t, {25, BaseUnit::Hours}), at(2023, 10, 17, 9));
  // A zero count must be neutral in each valid unit, so the loop walks the enumeration by its
  // numeric codes.
  for (int unit = 0; unit < base_unit_count; ++unit) {
    EXPECT_EQ(add_span(t, {0, static_cast<BaseUnit>(unit)}), t) << unit;
  }
  DateTime in_place = t;
  add_span_in_place(in_place, {1, BaseUnit::Days});
  EXPECT_EQ(in_place, at(2023, 10, 17, 8));
  subtract_span_in_place(in_place, {1, BaseUnit::Days});
  EXPECT_EQ(in_place, t);
}

TEST(AddSpan, SpecialValuesAndSpecialDayCounts) {
  const DateTime nadt(pt::not_a_date_time);
  EXPECT_TRUE(add_span(nadt, {3, BaseUnit::Days}).is_not_a_date_time());
  EXPECT_TRUE(add_span(DateTime(pt::pos_infin), {3, BaseUnit::Hours}).is_pos_infinity());
  const DateTime t = at(2023, 10, 16);
  // The extreme 32-bit counts act as the date library's special day counts, for weeks as well as
  // days: the highest gives plus infinity, the lowest minus infinity, and one below the highest
  // not-a-date-time. Subtraction swaps the infinities.
  EXPECT_TRUE(add_span(t, {2147483647, BaseUnit::Weeks}).is_pos_infinity());
  EXPECT_TRUE(add_span(t, {2147483647, BaseUnit::Days}).is_pos_infinity());
  // The lowest count is written as a difference because 2147483648 by itself does not fit an int.
  EXPECT_TRUE(add_span(t, {-2147483647 - 1, BaseUnit::Weeks}).is_neg_infinity());
  EXPECT_TRUE(add_span(t, {2147483646, BaseUnit::Weeks}).is_not_a_date_time());
  EXPECT_TRUE(subtract_span(t, {2147483647, BaseUnit::Days}).is_neg_infinity());
  // Beyond the date range saturates rather than wrapping.
  EXPECT_TRUE(add_span(t, {2147483000, BaseUnit::Days}).is_pos_infinity());
  EXPECT_TRUE(add_span(t, {-2147483000, BaseUnit::Hours}).is_neg_infinity());
}

TEST(AddSpan, InvalidUnitAndYearRangeThrow) {
  const DateTime t = at(2023, 10, 16);
  // Caught by hand rather than with EXPECT_THROW because the message text is checked too; FAIL
  // covers the path where nothing is thrown.
  try {
    add_span(t, {1, static_cast<BaseUnit>(7)});
    FAIL() << "no exception";
  } catch (const std::range_error& error) {
    EXPECT_STREQ(error.what(), "invalid base unit type");
  }
  EXPECT_THROW(subtract_span(t, {1, static_cast<BaseUnit>(9)}), std::range_error);
  // 2023 plus 8000 is year 10023, past the library's last year 9999. Month and year steps throw
  // here, whereas day and hour steps that leave the range saturate to an infinity.
  EXPECT_THROW(add_span(t, {8000, BaseUnit::Years}), std::out_of_range);
  // A month step needs a real year and month to start from, so not-a-date-time throws here
  // although adding days passes it through.
  EXPECT_THROW(add_span(DateTime(pt::not_a_date_time), {1, BaseUnit::Months}), std::out_of_range);
}

TEST(SpanBetween, ByUnit) {
  struct Case {
    DateTime from;
    DateTime to;
    BaseUnit unit;
    int expected;
  };
  // Minutes drop the fraction toward zero, so -30 seconds is 0 minutes. Days count midnights
  // crossed, not 24-hour stretches: 23:00 to 01:00 is 1 day but 2 hours, and 01:00 to 23:00 is 0
  // days. Weeks are whole sevens of days, so 13 days give 1, or -1 backwards.
  const Case cases[] = {
      {at(2023, 10, 16, 12), at(2023, 10, 16, 11, 59, 30), BaseUnit::Minutes, 0},
      {at(2023, 10, 16, 12), at(2023, 10, 16, 11, 59, 30), BaseUnit::Seconds, -30},
      {at(2023, 10, 16, 23), at(2023, 10, 17, 1), BaseUnit::Hours, 2},
      {at(2023, 10, 16, 23), at(2023, 10, 17, 1), BaseUnit::Days, 1},
      {at(2023, 10, 16, 1), at(2023, 10, 16, 23), BaseUnit::Days, 0},
      {at(2023, 10, 1), at(2023, 10, 14), BaseUnit::Weeks, 1},
      {at(2023, 10, 14), at(2023, 10, 1), BaseUnit::Weeks, -1},
      {at(2023, 10, 16, 10), at(2023, 10, 16, 12, 30), BaseUnit::Minutes, 150},
      {at(2023, 1, 31), at(2023, 2, 28), BaseUnit::Months, 1},
      {at(2024, 2, 29), at(2025, 2, 28), BaseUnit::Years, 1},
  };
  for (const Case& c : cases) {
    const BaseSpan span = span_between(c.from, c.to, c.unit);
    EXPECT_EQ(span.count, c.expected) << c.from << " -> " << c.to;
    EXPECT_EQ(span.unit, c.unit);
  }
  // Measuring in an unknown unit yields zero seconds, unlike add_span, which throws for one.
  EXPECT_EQ(span_between(at(2023, 1, 1), at(2023, 1, 2), static_cast<BaseUnit>(7)),
            (BaseSpan{0, BaseUnit::Seconds}));
}

TEST(SpanBetween, SpecialTimePointsGiveZeroAndAnError) {
  // The capture has to exist before the call so that the error it logs is recorded.
  testing::LogCapture log;
  EXPECT_EQ(span_between(DateTime(pt::not_a_date_time), at(2023, 1, 2), BaseUnit::Days),
            (BaseSpan{0, BaseUnit::Days}));
  ASSERT_EQ(log.texts(LogLevel::error).size(), 1u);
}

// A month is complete when the day of the month is reached again, or when both ends are the last
// days of their months. January 31 to February 28 is therefore 1, but to February 27 it is 0.
// January 30 to February 27 is also 0, being short of the 30th and not at the month's end.
TEST(MonthsBetween, LastDayRuleBothWays) {
  EXPECT_EQ(months_between(at(2023, 1, 31), at(2023, 2, 28)), 1);
  EXPECT_EQ(months_between(at(2023, 1, 31), at(2023, 2, 27)), 0);
  EXPECT_EQ(months_between(at(2023, 1, 30), at(2023, 2, 27)), 0);
  EXPECT_EQ(months_between(at(2023, 2, 28), at(2023, 1, 31)), -1);
  EXPECT_EQ(months_between(at(2023, 3, 15), at(2023, 2, 15)), -1);
  EXPECT_EQ(months_between(at(2023, 3, 15), at(2023, 3, 15, 23)), 0);
  // One day short of three years: 36 calendar months less the unfinished one is 35.
  EXPECT_EQ(months_between(at(2020, 3, 15), at(2023, 3, 14)), 35);
  EXPECT_EQ(years_between(at(2020, 3, 15), at(2023, 3, 15)), 3);
  // Backwards, two full years reach 2021-03-15, and the 364 days left to 2020-03-16 do not make a
  // third.
  EXPECT_EQ(years_between(at(2023, 3, 15), at(2020, 3, 16)), -2);
}

// A month has no fixed length, so the span is laid from the reference point and measured again in
// the new unit. From January 15 one month ends 31 days later; from February 15, 28 days later.
TEST(ConvertSpan, ThroughTheReferenceTimePoint) {
  EXPECT_EQ(convert_span({1, BaseUnit::Months}, BaseUnit::Days, at(2023, 1, 15)),
            (BaseSpan{31, BaseUnit::Days}));
  EXPECT_EQ(convert_span({1, BaseUnit::Months}, BaseUnit::Days, at(2023, 2, 15)),
            (BaseSpan{28, BaseUnit::Days}));
  // 18:00 plus 36 hours is 06:00 on February 17. Two midnights are crossed, so the answer is 2
  // days rather than one and a half cut to 1.
  EXPECT_EQ(convert_span({36, BaseUnit::Hours}, BaseUnit::Days, at(2023, 2, 15, 18)),
            (BaseSpan{2, BaseUnit::Days}));
  EXPECT_EQ(convert_span({5, BaseUnit::Hours}, BaseUnit::Hours, at(2023, 2, 15)),
            (BaseSpan{5, BaseUnit::Hours}));
}

// 5 times 0.5 is 2.5 and becomes 2, while -2.5 becomes -2, not -3. A product too large for the
// count stops at the highest 32-bit value.
TEST(ScaleSpan, RoundsTowardZero) {
  EXPECT_EQ(scale_span({5, BaseUnit::Days}, 0.5), (BaseSpan{2, BaseUnit::Days}));
  EXPECT_EQ(scale_span({-5, BaseUnit::Days}, 0.5), (BaseSpan{-2, BaseUnit::Days}));
  EXPECT_EQ(scale_span({10, BaseUnit::Hours}, 1.0), (BaseSpan{10, BaseUnit::Hours}));
  EXPECT_EQ(scale_span({10, BaseUnit::Hours}, 1e12).count, 2147483647);
}

// The last microsecond before midnight already belongs to the next day here, so 23:59:59.999999 on
// the 16th gives the 17th. midnight_of differs: it keeps such an instant on its own day.
TEST(FloorToDay, MidnightOfTheDayHoldingTheNextTick) {
  EXPECT_EQ(floor_to_day(at(2023, 10, 16)), at(2023, 10, 16));
  EXPECT_EQ(floor_to_day(at(2023, 10, 16, 13, 5)), at(2023, 10, 16));
  EXPECT_EQ(floor_to_day(at(2023, 10, 16, 23, 59, 59) + pt::microseconds(999999)), at(2023, 10, 17));
  EXPECT_TRUE(floor_to_day(DateTime(pt::not_a_date_time)).is_not_a_date_time());
}

// The noun is singular for 1 and -1 and plural for 0.
TEST(SpanText, WritesCountAndNoun) {
  EXPECT_EQ(span_to_string({1, BaseUnit::Days}), "1 day");
  EXPECT_EQ(span_to_string({-1, BaseUnit::Days}), "-1 day");
  EXPECT_EQ(span_to_string({0, BaseUnit::Days}), "0 days");
  EXPECT_EQ(span_to_string({0, BaseUnit::Hours}), "0 hours");
  EXPECT_EQ(span_to_string({12, BaseUnit::Weeks}), "12 weeks");
  std::ostringstream stream;
  stream << BaseSpan{3, BaseUnit::Months};
  EXPECT_EQ(stream.str(), "3 months");
}

TEST(SpanText, MatchesTheFormattedCountAndNounForEveryUnit) {
  constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
  // The codes run one step past the units on both sides, so the text for an unknown unit must also
  // agree with base_unit_noun.
  for (int code = -1; code <= static_cast<int>(base_unit_count); ++code) {
    const auto unit = static_cast<BaseUnit>(code);
    // The lowest count matters because its magnitude does not fit a 32-bit integer, so a writer
    // cannot simply negate it.
    for (const std::int32_t count : {0, 1, -1, 2, -2, 10, -10, 999999, lowest, lowest + 1, highest}) {
      const std::string expected = fmt::format("{} {}", count, base_unit_noun(unit, true, count));
      EXPECT_EQ(SpanText(BaseSpan{count, unit}).view(), expected) << code << ' ' << count;
      EXPECT_EQ(span_to_string(BaseSpan{count, unit}), expected) << code << ' ' << count;
    }
  }
}

// Both parsers want a count with an optional sign directly before its digits, then optional
// spaces, then a lower-case unit word. The letter parser also takes single letters, where m means
// months; there is no letter for hours, so "5h" is refused by both. Spaces may trail but not lead.
TEST(SpanText, ParsesWordsAndLetters) {
  struct Case {
    std::string_view text;
    std::optional<BaseSpan> words;
    std::optional<BaseSpan> letters;
  };
  const BaseSpan three_days{3, BaseUnit::Days};
  const Case cases[] = {
      {"3 days", three_days, three_days},
      {"+3 days", three_days, three_days},
      {"3days", three_days, three_days},
      {"3    days", three_days, three_days},
      {"3 days ", three_days, three_days},
      {"-2 weeks", BaseSpan{-2, BaseUnit::Weeks}, BaseSpan{-2, BaseUnit::Weeks}},
      {"+7 weeks", BaseSpan{7, BaseUnit::Weeks}, BaseSpan{7, BaseUnit::Weeks}},
      {"3", std::nullopt, std::nullopt},
      {"weeks", std::nullopt, std::nullopt},
      {"3 DAYS", std::nullopt, std::nullopt},
      {" 3 days", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"- 3 days", std::nullopt, std::nullopt},
      {"99999999999 days", std::nullopt, std::nullopt},
      {"5d", std::nullopt, BaseSpan{5, BaseUnit::Days}},
      {"5 d", std::nullopt, BaseSpan{5, BaseUnit::Days}},
      {"-1 w", std::nullopt, BaseSpan{-1, BaseUnit::Weeks}},
      {"10m", std::nullopt, BaseSpan{10, BaseUnit::Months}},
      {"5h", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(span_from_string(c.text), c.words) << '"' << c.text << '"';
    EXPECT_EQ(span_from_string_or_letter(c.text), c.letters) << '"' << c.text << '"';
  }
}

// The count read as the library's number reader reads it, whatever its
// digits: runs of every length around the nine digits read without it,
// leading zeros, signs, the 32-bit limits and what follows the digits.
TEST(SpanText, CountsReadAsTheNumberReaderReadsThem) {
  const auto by_number_reader = [](std::string_view text, bool overflow_is_zero) -> std::optional<BaseSpan> {
    // std::from_chars takes a minus sign but no plus, so one plus is removed first. As a result
    // "+-5" reads as -5, while "--5" fails.
    if (text.starts_with('+')) {
      text.remove_prefix(1);
    }
    std::int32_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // On overflow from_chars leaves the count untouched but still moves the end past the digits,
    // so the unit can be read and paired with zero.
    if (error == std::errc::result_out_of_range && overflow_is_zero) {
      count = 0;
    } else if (error != std::errc()) {
      return std::nullopt;
    }
    std::string_view rest = text.substr(static_cast<std::size_t>(end - text.data()));
    while (rest.starts_with(' ')) {
      rest.remove_prefix(1);
    }
    const auto unit = base_unit_from_string(rest);
    return unit ? std::optional<BaseSpan>(BaseSpan{count, *unit}) : std::nullopt;
  };
  std::vector<std::string> counts{"0", "00", "-0", "+0", "-5", "+-5", "--5", "0000000007", "2147483647", "2147483648",
                                  "-2147483648", "-2147483649", "99999999999999999999", "1 2", ""};
  std::string digits;
  // Grows 7, 74, 741 up to twelve digits, each also with a 9 in front. Nine digits such as
  // 741852963 fit 32 bits; the ten-digit 7418529630 does not.
  for (int length = 1; length <= 12; ++length) {
    digits += static_cast<char>('0' + (length * 7) % 10);
    counts.push_back(digits);
    counts.push_back("9" + digits);
  }
  for (const std::string& count : counts) {
    // The slash and the colon are the characters just before 0 and just after 9, so a digit test
    // that is off by one would take them into the count. 0xC3 is negative where char is signed.
    for (const char* unit : {" days", "days", "  Hours", " d", "", " x", "\xC3 days", "/days", ":days"}) {
      const std::string text = count + unit;
      SCOPED_TRACE(text);
      EXPECT_EQ(span_from_string(text), by_number_reader(text, false));
      // The stored form differs on overflow alone: "2147483648 days" becomes 0 days, where
      // span_from_string gives no value.
      EXPECT_EQ(stored_span_from_string(text), by_number_reader(text, true));
    }
  }
}

// The order does not compare lengths of time: 1 week sorts before 2 days because 1 is less than 2.
// The unit decides between equal counts.
TEST(SpanOrder, CountFirstThenUnit) {
  EXPECT_LT((BaseSpan{1, BaseUnit::Weeks}), (BaseSpan{2, BaseUnit::Days}));
  EXPECT_LT((BaseSpan{2, BaseUnit::Days}), (BaseSpan{2, BaseUnit::Weeks}));
  EXPECT_EQ((BaseSpan{2, BaseUnit::Days} + 3), (BaseSpan{5, BaseUnit::Days}));
}

TEST(PeriodRecord, KeepsEndsAndMeasuresInTheUnit) {
  const Period period(at(2023, 10, 16, 8), at(2023, 10, 18, 17), BaseUnit::Hours);
  EXPECT_EQ(period.start, at(2023, 10, 16, 8));
  EXPECT_EQ(period.finish, at(2023, 10, 18, 17));
  // Two days from 08:00 to 08:00 are 48 hours, and 9 more reach 17:00, giving 57.
  EXPECT_EQ(period.span, (BaseSpan{57, BaseUnit::Hours}));
}

} // namespace
} // namespace tvx
