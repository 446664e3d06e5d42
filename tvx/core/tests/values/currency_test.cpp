/*
 * Money is checked here as a 64-bit count of thousandths, so 1500 stands for 1.50. The arithmetic
 * tests separate truncation, used by products and quotients, from rounding half away from zero,
 * used for hundredths and for conversion from double. The text tests then cover a plain decimal
 * form, a display form with dollar sign and brackets, and a grouped form for editing. Reading
 * accepts a wider set of spellings than is written, but not the bracketed negatives of the display
 * form.
 */
#include "tvx/core/values/currency.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tvx {
namespace {

constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();

// Products and quotients drop the fraction toward zero, for either sign: 2999 * 0.5 is 1499.5 and
// gives 1499, and -2999 * 0.5 gives -1499. A percent_t factor of 0.5 means one half, not half a
// percent.
TEST(CurrencyValue, IntegerSumsAndTruncatedProducts) {
  EXPECT_EQ((currency_t{1500} + currency_t{-2000}).value, -500);
  EXPECT_EQ((currency_t{1500} - currency_t{2000}).value, -500);
  currency_t total{10};
  total += currency_t{5};
  total -= currency_t{1};
  EXPECT_EQ(total.value, 14);
  EXPECT_EQ((currency_t{2999} * 0.5).value, 1499);
  EXPECT_EQ((currency_t{-2999} * 0.5).value, -1499);
  EXPECT_EQ((0.5 * currency_t{2999}).value, 1499);
  EXPECT_EQ((currency_t{2999} * percent_t{0.5}).value, 1499);
  EXPECT_EQ((currency_t{1000} / 3.0).value, 333);
  EXPECT_EQ((currency_t{-1000} / 3.0).value, -333);
  EXPECT_LT(currency_t{-1}, currency_t{0});
  EXPECT_EQ(currency_t{7}, currency_t{7});
}

TEST(CurrencyValue, ProductsBeyondTheRangeAreHeldAtItsEnds) {
  EXPECT_EQ((currency_t{int64_max} * 4.0).value, int64_max);
  EXPECT_EQ((currency_t{int64_max} * -4.0).value, int64_min);
  // Division by zero follows floating-point rules and is then fitted to the integer range: 1000 /
  // 0.0 is infinity and is held at the maximum, while 0 / 0.0 is NaN and becomes 0. Converting
  // either straight to an integer would be undefined behaviour.
  EXPECT_EQ((currency_t{1000} / 0.0).value, int64_max);
  EXPECT_EQ((currency_t{-1000} / 0.0).value, int64_min);
  EXPECT_EQ((currency_t{0} / 0.0).value, 0);
  EXPECT_EQ((currency_t{1000} * std::nan("")).value, 0);
}

TEST(CurrencyValue, RoundsToHundredthsHalfAwayFromZero) {
  struct Case {
    std::int64_t in;
    std::int64_t out;
  };
  // The last digit decides: 1234565 is a tie and goes up to 1234570, and -15 goes away from zero
  // to -20. At the ends of the range the result has to stay representable: the maximum ends in
  // 5807 and would round to 5810, past the limit, so 5800 is expected; the minimum likewise gives
  // -...5800.
  for (const Case& c : {Case{1234565, 1234570}, Case{1234564, 1234560}, Case{-15, -20}, Case{-14, -10},
                        Case{5, 10}, Case{-5, -10}, Case{4, 0}, Case{0, 0}, Case{50002, 50000},
                        Case{int64_max, int64_max / 10 * 10}, Case{int64_min, -(int64_max / 10) * 10}}) {
    EXPECT_EQ(round_currency_to_hundredth(currency_t{c.in}).value, c.out) << c.in;
  }
}

TEST(CurrencyValue, FromDoubleRoundsToThousandths) {
  EXPECT_EQ(currency_from_double(1.234), currency_t{1234});
  // 0.0625 is exact in binary, so 0.0625 * 1000 is a true tie at 62.5 and tests the rounding rule
  // itself, not an error of representation.
  EXPECT_EQ(currency_from_double(0.0625), currency_t{63});
  EXPECT_EQ(currency_from_double(-0.0625), currency_t{-63});
  EXPECT_EQ(currency_from_double(0.0004), currency_t{0});
  EXPECT_EQ(currency_from_double(75.5), currency_t{75500});
  EXPECT_EQ(currency_from_double(1e300), currency_t{std::numeric_limits<std::int64_t>::max()});
  EXPECT_EQ(currency_from_double(-1e300), currency_t{std::numeric_limits<std::int64_t>::min()});
  EXPECT_EQ(currency_from_double(std::nan("")), currency_t{0});
}

TEST(CurrencyDecimalText, TwoDecimalsNoSignNoGrouping) {
  struct Case {
    std::int64_t thousandths;
    std::string_view text;
  };
  // Thousandths are rounded to hundredths first: 5 becomes 0.01 and 999 becomes 1.00. The sign
  // comes from the amount before rounding, so -1 is written as -0.00.
  for (const Case& c : {Case{1234567, "1234.57"}, Case{-1500, "-1.50"}, Case{-1, "-0.00"}, Case{0, "0.00"},
                        Case{5, "0.01"}, Case{1000000000, "1000000.00"}, Case{999, "1.00"}}) {
    EXPECT_EQ(currency_to_decimal_str(currency_t{c.thousandths}), c.text) << c.thousandths;
  }
}

TEST(CurrencyDisplayText, DollarSignGroupsAndBrackets) {
  struct Case {
    std::int64_t thousandths;
    std::string_view text;
    std::string_view whole;
    std::string_view editing;
  };
  // The whole-dollar column sends ties to the even number, unlike the hundredths: both -1500 and
  // -2500 give ($2). Brackets follow the sign of the unrounded amount, so -1 shows as ($0.00).
  const Case cases[] = {
      {1234567, "$1,234.57", "$1,235", "1,234.57"},
      {-1500, "($1.50)", "($2)", "-1.50"},
      {0, "$0.00", "$0", "0.00"},
      {-1, "($0.00)", "($0)", "-0.00"},
      {1000000000, "$1,000,000.00", "$1,000,000", "1,000,000.00"},
      {-2500, "($2.50)", "($2)", "-2.50"},
      {-1234567, "($1,234.57)", "($1,235)", "-1,234.57"},
      {999999, "$1,000.00", "$1,000", "1,000.00"}, // rounding opens a new group
      {100000000, "$100,000.00", "$100,000", "100,000.00"},
      {12345678901234, "$12,345,678,901.23", "$12,345,678,901", "12,345,678,901.23"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(currency_to_str(currency_t{c.thousandths}), c.text) << c.thousandths;
    EXPECT_EQ(currency_to_whole_str(currency_t{c.thousandths}), c.whole) << c.thousandths;
    EXPECT_EQ(format_currency_locale(currency_t{c.thousandths}), c.editing) << c.thousandths;
  }
}

TEST(CurrencyDisplayText, ExtremeAmounts) {
  // The limits are about 9223372036854775.81 dollars in size. The nearest double is ...776, since
  // doubles above 2^53 lie 2 apart, and that is the figure expected. The size of int64_min also
  // has no positive counterpart in 64 bits.
  EXPECT_EQ(currency_to_str(currency_t{int64_min}), "($9,223,372,036,854,776.00)");
  EXPECT_EQ(currency_to_str(currency_t{int64_max}), "$9,223,372,036,854,776.00");
}

TEST(CurrencyFromText, ReadsDecimalAmounts) {
  struct Case {
    std::string_view text;
    std::int64_t thousandths;
  };
  // Commas are skipped, and reading stops at the first character that can't continue the number:
  // "1 000" is one dollar, and "1.5e3" is 1.50 because the exponent isn't read. Digits past the
  // third decimal round the amount, so 12.3455 is 12345.5 thousandths and gives 12346. The last
  // case must be exact to the thousandth, finer than a double can hold at that size.
  const Case cases[] = {
      {"$1,234.56", 1234560},
      {"-.5", -500},
      {"12.3456", 12346},
      {"12.3455", 12346},
      {"5.", 5000},
      {"12,345", 12345000},
      {"1 000", 1000},
      {"  42  ", 42000},
      {"0", 0},
      {".", 0},
      {"-0.001", -1},
      {"$-3", -3000},
      {"-$3", -3000},
      {"1.5abc", 1500},
      {"7x", 7000},
      {".9999", 1000},
      {"1.5e3", 1500},
      {"9223372036854775", 9223372036854775000},
      {"-9223372036854775", -9223372036854775000},
      {"9223372036854775.807", int64_max},
  };
  for (const Case& c : cases) {
    const std::optional<currency_t> amount = currency_from_str(c.text);
    ASSERT_TRUE(amount) << '"' << c.text << '"';
    EXPECT_EQ(amount->value, c.thousandths) << '"' << c.text << '"';
  }
}

TEST(CurrencyFromText, RefusesWhatIsNoAmount) {
  // The list below holds string views, so these strings need names that outlive the loop; views of
  // temporaries would dangle.
  const std::string digits33(33, '1');
  const std::string twenty_nines(20, '9');
  // At least one digit or a decimal point is needed, and nothing may stand between a sign or
  // dollar sign and the number. Twenty nines pass the length limit but not the 64-bit range.
  // 9223372036854775.9999 rounds up to ...776.000, beyond the largest amount, ...775.807.
  for (std::string_view text : {
           std::string_view(""), std::string_view("   "), std::string_view("(5.00)"),
           std::string_view("$ 5"), std::string_view(digits33), std::string_view(twenty_nines),
           std::string_view("-"), std::string_view("$"), std::string_view(",$,"), std::string_view("--5"),
           std::string_view("+5"), std::string_view("abc"), std::string_view("9223372036854776"),
           std::string_view("9223372036854775.9999"), std::string_view("- 5"),
       }) {
    EXPECT_EQ(currency_from_str(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(CurrencyFromText, LengthLimitCountsTheTrimmedText) {
  const std::string digits32(32, '1');
  EXPECT_EQ(currency_from_str(digits32), std::nullopt); // fits the length, not 64 bits
  const std::string padded = "   " + std::string(15, '1') + "   ";
  EXPECT_EQ(currency_from_str(padded)->value, 111111111111111000);
  // The commas add nothing to the value, yet they count toward the limit of 32 characters, so the
  // length is judged before they are dropped.
  const std::string long_text = std::string("$") + std::string(31, ',') + "5"; // 33 characters
  EXPECT_EQ(currency_from_str(long_text), std::nullopt);
}

TEST(CurrencyText, DecimalTextReadsBack) {
  // The amounts are multiples of 10 because the text has only two decimals; 1234567 would come
  // back as 1234570.
  for (std::int64_t thousandths : {0LL, 10LL, -10LL, 1234560LL, -999990LL, 100000000000LL}) {
    const std::optional<currency_t> amount = currency_from_str(currency_to_decimal_str(currency_t{thousandths}));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->value, thousandths);
  }
  EXPECT_EQ(currency_from_str(format_currency_locale(currency_t{-1234560}))->value, -1234560);
  EXPECT_EQ(currency_from_str("$1,234.57")->value, 1234570);
}

} // namespace
} // namespace tvx
