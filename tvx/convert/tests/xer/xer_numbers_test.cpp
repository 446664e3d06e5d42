/*
 * Checks the XER number readers and writers against fixed examples. A reader either takes a text
 * or gives back nothing, so refused input can't pass for a zero, and a writer is held to its exact
 * string. The cases sit mostly at the edges, where range, sign, spaces or rounding decide.
 */
#include "tvx/convert/xer/xer_numbers.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

#include <limits>

namespace tvx::xer {
namespace {

TEST(XerNumbers, NumberFromStrTakesWholeFiniteNumbers) {
  EXPECT_EQ(number_from_str("80"), 80.0);
  EXPECT_EQ(number_from_str("-3.5"), -3.5);
  EXPECT_EQ(number_from_str("+2"), 2.0);
  EXPECT_EQ(number_from_str(".5"), 0.5);
  EXPECT_EQ(number_from_str("1e3"), 1000.0);
  EXPECT_EQ(number_from_str("0.125"), 0.125);
  // 1e999 is beyond the range of a double and is refused, not turned into infinity.
  for (const char* text : {"", " 8", "8 ", "8h", "0x10", "inf", "-inf", "nan", "1e999", "+", "-", "++1", "+-1",
                           "1,5", "."}) {
    EXPECT_FALSE(number_from_str(text)) << text;
  }
}

TEST(XerNumbers, IntegerReaders) {
  EXPECT_EQ(int_from_str("42"), 42);
  EXPECT_EQ(int_from_str("-2147483648"), std::numeric_limits<std::int32_t>::min());
  for (const char* text : {"", "2147483648", "+1", " 1", "1 ", "1.0", "x"}) {
    EXPECT_FALSE(int_from_str(text)) << text;
  }
  EXPECT_EQ(leading_int_from_str("12abc"), 12);
  // Reading stops at the first character after the digits, so -7.9 is cut to -7, not rounded to
  // -8.
  EXPECT_EQ(leading_int_from_str("-7.9"), -7);
  for (const char* text : {"", "abc", " 1", "+1", "99999999999"}) {
    EXPECT_FALSE(leading_int_from_str(text)) << text;
  }
  EXPECT_EQ(unsigned_from_str("10"), 10u);
  EXPECT_EQ(unsigned_from_str("+8"), 8u);
  EXPECT_EQ(unsigned_from_str("4294967295"), 4294967295u);
  for (const char* text : {"", "+", "7.5", "-1", "4294967296", " 8", "8 ", "++8", "+-8"}) {
    EXPECT_FALSE(unsigned_from_str(text)) << text;
  }
}

TEST(XerNumbers, WriterForms) {
  EXPECT_EQ(id_to_str(1000), "1000");
  EXPECT_EQ(integer_to_str(-12), "-12");
  // A day is written as eight hours: 3 * 8 = 24.
  EXPECT_EQ(day_hours_to_str(3), "24");
  EXPECT_EQ(day_hours_to_str(-2), "-16");
  EXPECT_EQ(day_hours_to_str(-1), "-8");
  EXPECT_EQ(quantity_to_str(0.125), "0.125000");
  EXPECT_EQ(quantity_to_str(8), "8.000000");
  // Amounts are in thousandths: 12340 is 12.34, and -5 is -0.005, rounded away from zero to -0.01.
  EXPECT_EQ(money_to_str(12340), "12.34");
  EXPECT_EQ(money_to_str(-5), "-0.01");
  EXPECT_EQ(money_to_str(0), "0.00");
}

TEST(XerNumbers, PercentIsFixedWithTwoDecimals) {
  EXPECT_EQ(percent_to_str(1.0), "100");
  // 99.99995 percent rounds to a whole 100, which is written without decimals.
  EXPECT_EQ(percent_to_str(0.9999995), "100");
  EXPECT_EQ(percent_to_str(0.0), "0");
  EXPECT_EQ(percent_to_str(0.0000001), "0");
  EXPECT_EQ(percent_to_str(0.999), "99.90");
  EXPECT_EQ(percent_to_str(0.456), "45.60");
  EXPECT_EQ(percent_to_str(0.031415), "3.14");
}

TEST(XerNumbers, SpanHours) {
  const DateTime reference(boost::gregorian::date(2023, 1, 31));
  EXPECT_EQ(span_hours_to_str({3, BaseUnit::Days}, reference), "24");
  EXPECT_EQ(span_hours_to_str({-1, BaseUnit::Days}, reference), "-8");
  EXPECT_EQ(span_hours_to_str({5, BaseUnit::Hours}, reference), "5");
  EXPECT_EQ(span_hours_to_str({90, BaseUnit::Minutes}, reference), "1.5");
  EXPECT_EQ(span_hours_to_str({7200, BaseUnit::Seconds}, reference), "2");
  // Weeks and months count calendar days of eight hours: 7 * 8 = 56, 28 * 8 = 224.
  EXPECT_EQ(span_hours_to_str({1, BaseUnit::Weeks}, reference), "56");
  EXPECT_EQ(span_hours_to_str({1, BaseUnit::Months}, reference), "224"); // 31 Jan to 28 Feb
}

} // namespace
} // namespace tvx::xer
