#include "tvx/convert/msxml/msxml_values.hpp"

#include "tvx/convert/mpx/mpx_values.hpp"

#include <gtest/gtest.h>

namespace mpp {
namespace {

TEST(MsxmlValuesTest, IntegersBooleansNumbersAndCurrency) {
  std::int32_t integer = -1;
  EXPECT_TRUE(parse_msxml_integer(" 7", integer));
  EXPECT_EQ(integer, 7);
  EXPECT_FALSE(parse_msxml_integer("7 ", integer));
  EXPECT_TRUE(parse_msxml_integer("", integer));
  EXPECT_EQ(integer, 0);
  EXPECT_TRUE(parse_msxml_integer("-99999999999", integer));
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
  date day = 0;
  EXPECT_TRUE(parse_msxml_date_time("2023-03-01T08:00:00", day));
  EXPECT_EQ(day, mpx_days_from_civil(2023, 3, 1) * 86400 + 8 * 3600);
  // Years past 2037 stay as written.
  EXPECT_TRUE(parse_msxml_date_time("2045-06-01T08:00:00", day));
  EXPECT_EQ(day, mpx_days_from_civil(2045, 6, 1) * 86400 + 8 * 3600);
  EXPECT_FALSE(parse_msxml_date_time("1969-12-31T23:00:00", day));
  EXPECT_FALSE(parse_msxml_date_time("2023-03-01", day));
  duration length;
  EXPECT_TRUE(parse_msxml_duration("PT8H0M0S", length));
  EXPECT_EQ(length.seconds, 28800);
  EXPECT_TRUE(parse_msxml_duration("PT17H11M37.17S", length));
  EXPECT_EQ(length.seconds, 17 * 3600 + 11 * 60 + 37);
  EXPECT_FALSE(parse_msxml_duration("P1D", length));
}

TEST(MsxmlValuesTest, CodeTables) {
  EXPECT_EQ(msxml_duration_units(53), 7);
  EXPECT_EQ(msxml_duration_units(60), 2);
  EXPECT_EQ(msxml_duration_units(13), -1);
  EXPECT_EQ(msxml_duration_units(7), 2);
  EXPECT_EQ(msxml_rate_unit(3), 3);
  EXPECT_EQ(msxml_rate_unit(7), 6);
  EXPECT_EQ(msxml_rate_unit(8), 2);
}

} // namespace
} // namespace mpp
