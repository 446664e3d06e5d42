/*
 * Checks the parsers that turn single MPX fields into numbers, money, rates, durations, dates and
 * codes. A fixture holds the header settings the parsers depend on, filled with their defaults,
 * and a test changes a setting before it parses with it. The parsers mostly return whether the
 * text was accepted and write the value through a reference, so the tables compare the value only
 * where success is expected. Priorities and link types are returned directly instead.
 */
#include "tvx/convert/mpx/mpx_values.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mpp {
namespace {

// GoogleTest builds a new fixture for each test, so a separator or symbol changed in one test does
// not reach the next.
class MpxValuesTest : public ::testing::Test {
protected:
  MpxValuesTest() { set_header_defaults(defaults, currency, dateTime); }

  // Built anew at each call, so a change made to the currency or the dates just before is seen by
  // the next parse.
  mpx_value_settings settings() const { return {currency, defaults, dateTime}; }

  project_defaults defaults;
  currency_information currency;
  date_time_information dateTime;
};

TEST_F(MpxValuesTest, Integers) {
  std::int32_t value = 0;
  EXPECT_TRUE(parse_mpx_integer(" -12", value));
  EXPECT_EQ(value, -12);
  // A number too large for 32 bits is accepted and held at the largest value, not refused.
  EXPECT_TRUE(parse_mpx_integer("99999999999", value));
  EXPECT_EQ(value, 2147483647);
  // The whole text must be a number: a letter after the digits or a sign without digits fails.
  EXPECT_FALSE(parse_mpx_integer("12a", value));
  EXPECT_FALSE(parse_mpx_integer("-", value));
}

TEST_F(MpxValuesTest, NumbersWithTheDeclaredDecimalSeparator) {
  double value = 0;
  EXPECT_TRUE(parse_mpx_number("8.5", settings(), value));
  EXPECT_DOUBLE_EQ(value, 8.5);
  // The comma is refused while the point is declared, and accepted once the setting below is
  // changed.
  EXPECT_FALSE(parse_mpx_number("8,5", settings(), value));
  currency.decimal_separator = ",";
  EXPECT_TRUE(parse_mpx_number("8,5", settings(), value));
  EXPECT_DOUBLE_EQ(value, 8.5);
  // The word inf and a number beyond the range of a double both fail, so no infinity gets into the
  // model.
  EXPECT_FALSE(parse_mpx_number("inf", settings(), value));
  EXPECT_FALSE(parse_mpx_number("1e999", settings(), value));
}

TEST_F(MpxValuesTest, Currency) {
  struct Case {
    const char* text;
    std::int32_t position;
    bool ok;
    // The fixture's member currency hides the type of the same name, so the type is written with
    // its namespace.
    mpp::currency value;
  };
  // Amounts are in ten-thousandths and cut, not rounded: 3.14159 becomes 31415. Thousands
  // separators are dropped wherever they stand, so $1,2 is 12. A sign may stand before the symbol,
  // but only one. At position 0 the symbol follows the amount, and 12 without it fails.
  const Case cases[] = {
      {"$-12.5", 1, true, -125000}, {"7", 1, true, 70000},      {"$1,2", 1, true, 120000},
      {"3.14159", 1, true, 31415},  {"12", 0, false, 0},        {"12$", 0, true, 120000},
      {"12 $", 2, true, 120000},    {"$1x", 1, false, 0},        {"-$0.50", 1, true, -5000},
      {"-12 $", 2, true, -120000},  {"--$1", 1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    currency.symbol_position = c.position;
    mpp::currency value = 0;
    EXPECT_EQ(parse_mpx_currency(c.text, currency, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
  // Before the amount, or at a place with no symbol written (an unknown
  // position), a symbol longer than the text takes nothing from it.
  currency.symbol = "EURO$";
  // Position 1 is before the amount, while 3 and 60 are unknown. The symbol has five characters
  // and the text one, so taking off the symbol's length unchecked would run past the end.
  for (const std::int32_t position : {1, 3, 60}) {
    SCOPED_TRACE(position);
    currency.symbol_position = position;
    mpp::currency value = 0;
    EXPECT_TRUE(parse_mpx_currency("5", currency, value));
    EXPECT_EQ(value, 50000);
  }
}

TEST_F(MpxValuesTest, Rates) {
  mpp::currency amount = 0;
  rate_unit_code unit = 0;
  EXPECT_TRUE(parse_mpx_rate("$10.00/d", currency, amount, unit));
  EXPECT_EQ(amount, 100000);
  EXPECT_EQ(unit, 3);
  EXPECT_TRUE(parse_mpx_rate("$5", currency, amount, unit));
  // Without a unit the rate gets the code 2.
  EXPECT_EQ(unit, 2);
  EXPECT_FALSE(parse_mpx_rate("$5/x", currency, amount, unit));
  EXPECT_TRUE(parse_mpx_rate("$5/t", currency, amount, unit));
  // The German letters t and j are read too: t gives the same code as d, and j gives 6.
  EXPECT_EQ(unit, 3);
  EXPECT_TRUE(parse_mpx_rate("$5/j", currency, amount, unit));
  EXPECT_EQ(unit, 6);
  // A symbol with a slash, before and after the amount.
  currency.symbol = "S/";
  // The symbol itself contains a slash, so splitting at the first one would cut the symbol. The
  // unit comes after the last slash: S/12.50/w gives 125000 and the unit w.
  EXPECT_TRUE(parse_mpx_rate("S/12.50/w", currency, amount, unit));
  EXPECT_EQ(amount, 125000);
  EXPECT_EQ(unit, 4);
  currency.symbol_position = 0;
  EXPECT_TRUE(parse_mpx_rate("7.00S//d", currency, amount, unit));
  EXPECT_EQ(amount, 70000);
  EXPECT_EQ(unit, 3);
}

TEST_F(MpxValuesTest, Durations) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t seconds;
    bool elapsed;
  };
  // Elapsed units are calendar time: 24-hour days, 7-day weeks, 30-day
  // months, whatever the file's working day and week.
  const Case cases[] = {
      {"30m", true, 1800, false},        {"2mo", true, 8 * 40 * 3600, false}, {"3ed", true, 3 * 24 * 3600, true},
      {"1.5", true, 12 * 3600, false},   {"-2h", true, -7200, false},         {"+3d", true, 3 * 8 * 3600, false},
      {"2x", false, 0, false},           {"h", false, 0, false},              {"2 w", true, 2 * 40 * 3600, false},
      {"50t", true, 50 * 8 * 3600, false}, {"3ft", true, 3 * 24 * 3600, true},
      {"1ew", true, 7 * 24 * 3600, true}, {"1emon", true, 30 * 24 * 3600, true}, {"2emo", true, 60 * 24 * 3600, true},
      {"5eh", true, 5 * 3600, true},     {"30em", true, 1800, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    duration value;
    // The 2 is the unit for a text that has none, here days: 1.5 gives 1.5 times 8 hours, 43200
    // seconds. Rates use other codes, where a day is 3. A working month is four weeks of 40 hours,
    // so 2mo is 320 hours.
    EXPECT_EQ(parse_mpx_duration(c.text, settings(), 2, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value.seconds, c.seconds);
      EXPECT_EQ(value.elapsed, c.elapsed);
      // The sign stays in the seconds: -2h gives -7200 with the negative flag unset.
      EXPECT_FALSE(value.negative);
    }
  }
}

TEST_F(MpxValuesTest, PercentagesAndTimes) {
  double percent = 0;
  EXPECT_TRUE(parse_mpx_percentage("50%", settings(), percent));
  EXPECT_DOUBLE_EQ(percent, 0.5);
  // A number without a percent sign is taken as the fraction itself, so 0.5 means the same as 50%.
  EXPECT_TRUE(parse_mpx_percentage("0.5", settings(), percent));
  EXPECT_DOUBLE_EQ(percent, 0.5);
  struct Case {
    const char* text;
    bool ok;
    std::int64_t seconds;
  };
  // With AM or PM the hour runs to 12, and 12:30 AM is half an hour after midnight, 1800 seconds.
  // The AM text is compared with its case, so "8:00 am" fails, and 24:00 is not taken as the end
  // of a day.
  const Case times[] = {{"12:30 AM", true, 1800}, {"12:30 PM", true, 45000}, {"13:00 PM", false, 0},
                        {"8:00 am", false, 0},    {"8:00", true, 28800},     {"24:00", false, 0}};
  for (const auto& c : times) {
    SCOPED_TRACE(c.text);
    duration value;
    EXPECT_EQ(parse_mpx_time(c.text, dateTime, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value.seconds, c.seconds);
    }
  }
}

TEST_F(MpxValuesTest, Dates) {
  struct Case {
    const char* text;
    // Order 0 puts the month first, 1 the day and 2 the year.
    std::int32_t order;
    bool ok;
    std::int64_t day; // days from 1970-01-01
  };
  const Case cases[] = {
      // Two-digit years in 1950 to 2049; years in full from 1900.
      {"1/2/29", 0, true, mpx_days_from_civil(2029, 1, 2)},
      {"1/2/30", 0, true, mpx_days_from_civil(2030, 1, 2)},
      {"1/2/49", 0, true, mpx_days_from_civil(2049, 1, 2)},
      {"1/2/50", 0, true, mpx_days_from_civil(1950, 1, 2)},
      {"12/31/99", 0, true, mpx_days_from_civil(1999, 12, 31)},
      {"1/2/1965", 0, true, mpx_days_from_civil(1965, 1, 2)},
      {"1/1/1900", 0, true, mpx_days_from_civil(1900, 1, 1)},
      {"12/31/1899", 0, false, 0},
      {"1/2/2030", 0, true, mpx_days_from_civil(2030, 1, 2)},
      {"Di 07.01.03", 1, false, 0},
      {"NV", 0, true, 0},
      {"Tue 07/01/03", 1, true, mpx_days_from_civil(2003, 1, 7)},
      {"07/01/03 08:00", 1, true, mpx_days_from_civil(2003, 1, 7)},
      {"09 August 2005 08:00", 1, true, mpx_days_from_civil(2005, 8, 9)},
      {"2024/02/30", 2, true, mpx_days_from_civil(2024, 3, 1)},
      {"31/12/9999", 1, true, mpx_days_from_civil(9999, 12, 31)},
      {"NA", 0, true, 0},
      {"1/2/3/4", 0, false, 0},
      {"1-2-2030", 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dateTime.date_order = c.order;
    // Starts at -1 because NA and NV succeed with 0, and the check must show that the 0 was
    // written. An empty date and 1970-01-01 therefore have the same value.
    date value = -1;
    EXPECT_EQ(parse_mpx_date(c.text, dateTime, value), c.ok);
    if (c.ok) {
      // The result is midnight of the day, so a time after the date, as in "07/01/03 08:00", adds
      // nothing. A day past the end of its month rolls over: 30 February 2024 is 1 March.
      EXPECT_EQ(value, c.day * 86400);
    }
  }
  // A year written in full centres the window of the two-digit years after
  // it.
  mpx_year_window window;
  dateTime.date_order = 0;
  date value = 0;
  EXPECT_TRUE(parse_mpx_date("1/2/60", dateTime, value, &window));
  EXPECT_EQ(value, mpx_days_from_civil(1960, 1, 2) * 86400);
  // The year 2110 sets the window to 2060 through 2159. After it 60 is read as 2060 and 59 as
  // 2159, where 60 was 1960 before.
  EXPECT_TRUE(parse_mpx_date("1/2/2110", dateTime, value, &window));
  EXPECT_TRUE(parse_mpx_date("1/2/60", dateTime, value, &window));
  EXPECT_EQ(value, mpx_days_from_civil(2060, 1, 2) * 86400);
  EXPECT_TRUE(parse_mpx_date("1/2/59", dateTime, value, &window));
  EXPECT_EQ(value, mpx_days_from_civil(2159, 1, 2) * 86400);
  EXPECT_TRUE(parse_mpx_date("1/2/2000", dateTime, value, &window));
  EXPECT_TRUE(parse_mpx_date("1/2/60", dateTime, value, &window));
  EXPECT_EQ(value, mpx_days_from_civil(2060, 1, 2) * 86400) << "the first year in full settles the window";
  EXPECT_EQ(mpx_days_from_civil(1970, 1, 1), 0);
  // 30 years of 365 days are 10950, the leap days from 1972 to 1996 add 7, and January and
  // February 2000 add 60.
  EXPECT_EQ(mpx_days_from_civil(2000, 3, 1), 11017);
  // Months outside 1 to 12 carry into the year: month 13 is the next January and month 0 the
  // December before.
  EXPECT_EQ(mpx_days_from_civil(2023, 13, 1), mpx_days_from_civil(2024, 1, 1));
  EXPECT_EQ(mpx_days_from_civil(2024, 0, 1), mpx_days_from_civil(2023, 12, 1));
}

TEST_F(MpxValuesTest, Keywords) {
  std::int32_t code = -1;
  EXPECT_TRUE(parse_mpx_constraint("Must Start On", code));
  EXPECT_EQ(code, 4);
  // German names are matched beside the English ones, without regard to case, but the whole name
  // has to be there.
  EXPECT_TRUE(parse_mpx_constraint("So früh wie möglich", code));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(parse_mpx_constraint("anfang nicht früher als", code));
  EXPECT_EQ(code, 6);
  EXPECT_FALSE(parse_mpx_constraint("As soon as", code));
  EXPECT_EQ(parse_mpx_priority("Highest"), 900);
  EXPECT_EQ(parse_mpx_priority("Medium"), 500);
  // A text that is no known level gives 500, the same as Medium, so the caller cannot tell the two
  // apart. A plain number such as 650 is used as it is.
  EXPECT_EQ(parse_mpx_priority("Do Not Level"), 500);
  EXPECT_EQ(parse_mpx_priority("650"), 650);
  EXPECT_EQ(parse_mpx_priority("Mittel"), 500);
  EXPECT_EQ(parse_mpx_priority("Am höchsten"), 900);
  EXPECT_TRUE(parse_mpx_accrual("Prorated", code));
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(parse_mpx_accrual("end", code));
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(parse_mpx_accrual("Anteilig", code));
  EXPECT_EQ(code, 2);
  EXPECT_FALSE(parse_mpx_accrual("Sometimes", code));
  bool flag = false;
  EXPECT_TRUE(parse_mpx_boolean("YES", flag));
  EXPECT_TRUE(flag);
  // The flag is still true from the line before, which shows that Nein writes false and does not
  // just leave it alone.
  EXPECT_TRUE(parse_mpx_boolean("Nein", flag));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(parse_mpx_boolean("ja", flag));
  EXPECT_TRUE(flag);
  EXPECT_FALSE(parse_mpx_boolean("si", flag));
  // Link types are numbered FF 0, FS 1, SF 2 and SS 3. The German letters are A for the start and
  // E for the end, so EA is FS and AE is SF. An unknown pair gives -1.
  EXPECT_EQ(parse_mpx_link_type("FS"), 1);
  EXPECT_EQ(parse_mpx_link_type("EA"), 1);
  EXPECT_EQ(parse_mpx_link_type("AA"), 3);
  EXPECT_EQ(parse_mpx_link_type("EE"), 0);
  EXPECT_EQ(parse_mpx_link_type("AE"), 2);
  EXPECT_EQ(parse_mpx_link_type("XY"), -1);
}

} // namespace
} // namespace mpp
