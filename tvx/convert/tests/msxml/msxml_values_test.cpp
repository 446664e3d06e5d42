/*
 * Feeds short texts to the MSXML value parsers and code tables and checks both the verdict and the
 * value left in the output argument. The parse_ functions answer with a bool, the read_ functions
 * with an msxml_read that tells malformed text from well-formed text outside the range. Output
 * variables are reused from one check to the next, so an expected value may come from an earlier
 * call.
 */
#include "tvx/convert/msxml/msxml_values.hpp"

#include "tvx/convert/mpx/mpx_values.hpp"

#include <gtest/gtest.h>

namespace mpp {
namespace {

TEST(MsxmlValuesTest, IntegersBooleansNumbersAndCurrency) {
  std::int32_t integer = -1;
  // Blanks pass in front of an integer but not behind it; booleans are stricter and refuse even a
  // leading blank.
  EXPECT_TRUE(parse_msxml_integer(" 7", integer));
  EXPECT_EQ(integer, 7);
  EXPECT_FALSE(parse_msxml_integer("7 ", integer));
  EXPECT_TRUE(parse_msxml_integer("", integer));
  EXPECT_EQ(integer, 0);
  EXPECT_TRUE(parse_msxml_integer("-99999999999", integer));
  // Too large a number is clamped, not refused. The lowest value is spelled as a difference
  // because 2147483648 does not fit an int.
  EXPECT_EQ(integer, -2147483647 - 1);
  bool flag = false;
  EXPECT_TRUE(parse_msxml_boolean("Yes", flag));
  EXPECT_TRUE(flag);
  EXPECT_FALSE(parse_msxml_boolean(" 1", flag));
  double number = 0;
  EXPECT_TRUE(parse_msxml_number("0.75", number));
  EXPECT_DOUBLE_EQ(number, 0.75);
  EXPECT_FALSE(parse_msxml_number("0,75", number));
  EXPECT_FALSE(parse_msxml_number("nan", number));
  currency amount = 0;
  EXPECT_TRUE(parse_msxml_currency("1.23456", amount));
  // Amounts count ten-thousandths, and the fifth decimal is cut, not rounded: 1.23456 gives 12345.
  EXPECT_EQ(amount, 12345);
  EXPECT_TRUE(parse_msxml_currency("-3", amount));
  EXPECT_EQ(amount, -30000);
  EXPECT_FALSE(parse_msxml_currency("1-2", amount));
}

TEST(MsxmlValuesTest, TimesDatesAndDurations) {
  duration time;
  EXPECT_TRUE(parse_msxml_time("08:30:15", time));
  EXPECT_EQ(time.seconds, 8 * 3600 + 30 * 60 + 15);
  EXPECT_FALSE(parse_msxml_time("08:30", time));
  struct DateCase {
    const char* text;
    msxml_read read;
    date value;
  };
  // Values are seconds since 1970. 24:00:00 is the one time with hour 24 that passes, as midnight
  // of the next day.
  const DateCase dates[] = {
      {"2023-03-01T08:00:00", msxml_read::value, mpx_days_from_civil(2023, 3, 1) * 86400 + 8 * 3600},
      // Years past 2037 stay as written, and so do years before 1970.
      {"2045-06-01T08:00:00", msxml_read::value, mpx_days_from_civil(2045, 6, 1) * 86400 + 8 * 3600},
      {"1969-12-31T23:00:00", msxml_read::value, -3600},
      {"2024-02-29T24:00:00", msxml_read::value, mpx_days_from_civil(2024, 3, 1) * 86400},
      // Days and times that do not exist are left out, not rolled over.
      {"2024-13-45T99:99:99", msxml_read::out_of_range, 0},
      {"2023-02-29T08:00:00", msxml_read::out_of_range, 0},
      {"2023-04-31T08:00:00", msxml_read::out_of_range, 0},
      {"2023-04-30T24:30:00", msxml_read::out_of_range, 0},
      {"1899-12-31T08:00:00", msxml_read::out_of_range, 0},
      {"2023-03-01", msxml_read::malformed, 0},
  };
  for (const DateCase& c : dates) {
    SCOPED_TRACE(c.text);
    date day = 0;
    EXPECT_EQ(read_msxml_date_time(c.text, day), c.read);
    EXPECT_EQ(day, c.value);
  }
  duration length;
  EXPECT_EQ(read_msxml_duration("PT8H0M0S", length), msxml_read::value);
  EXPECT_EQ(length.seconds, 28800);
  EXPECT_EQ(read_msxml_duration("PT17H11M37.17S", length), msxml_read::value);
  // The fraction of a second is dropped, leaving 61897.
  EXPECT_EQ(length.seconds, 17 * 3600 + 11 * 60 + 37);
  EXPECT_EQ(read_msxml_duration("P1D", length), msxml_read::malformed);
  EXPECT_EQ(read_msxml_duration("PT-8H0M0S", length), msxml_read::out_of_range);
  EXPECT_EQ(read_msxml_duration("PT999999999999H0M0S", length), msxml_read::out_of_range);
  // Three refused reads later the earlier length still stands.
  EXPECT_EQ(length.seconds, 17 * 3600 + 11 * 60 + 37);
}

TEST(MsxmlValuesTest, CodeTables) {
  EXPECT_EQ(msxml_duration_units(53), 7);
  EXPECT_EQ(msxml_duration_units(60), 2);
  EXPECT_EQ(msxml_duration_units(13), -1);
  // 60 and 7 both give 2, so the code read cannot be told from the unit.
  EXPECT_EQ(msxml_duration_units(7), 2);
  EXPECT_EQ(msxml_rate_unit(3), 3);
  EXPECT_EQ(msxml_rate_unit(7), 6);
  EXPECT_EQ(msxml_rate_unit(8), 2);
}

} // namespace
} // namespace mpp
