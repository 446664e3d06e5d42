/*
 * Checks the texts written for amounts held in thousandths, for doubles and for fractions shown as
 * percent. Tables of values and expected texts cover the plain cases. The percent writer is also
 * compared with a slower search kept in this file, over several hundred thousand fractions. The
 * last test repeats a few calls under a comma-decimal locale and puts the process-wide settings
 * back afterwards.
 */
#include "tvx/convert/project_file/number_text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace tvx {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// Currency texts have two decimals, and a third only when it isn't zero: 1234500 gives "1234.50"
// but 1005 gives "1.005". The smallest 64-bit value is included because its magnitude doesn't fit
// the signed type, so it can't simply be negated.
TEST(NumberText, ThousandthsAsSixAndAsCurrencyDecimals) {
  struct Case {
    std::int64_t thousandths;
    const char* fixed6;
    const char* currency;
  };
  const Case cases[] = {
      {0, "0.000000", "0.00"},
      {1005, "1.005000", "1.005"},
      {1000005, "1000.005000", "1000.005"},
      {1234500, "1234.500000", "1234.50"},
      {-5000, "-5.000000", "-5.00"},
      {-5, "-0.005000", "-0.005"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775.808000", "-9223372036854775.808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thousandths_fixed6_text(c.thousandths), c.fixed6) << c.thousandths;
    EXPECT_EQ(thousandths_currency_text(c.thousandths), c.currency) << c.thousandths;
  }
}

TEST(NumberText, DoublesInShortestAndSeventeenDigitForms) {
  struct Case {
    double value;
    const char* shortest;
    const char* g17;
  };
  // Seventeen digits expose the stored value, as with 0.1, but trailing zeros are dropped, so 1500
  // looks the same in both forms.
  const Case cases[] = {
      {0.1, "0.1", "0.10000000000000001"},
      {1500, "1500", "1500"},
      {1e300, "1e+300", "1.0000000000000001e+300"},
      {-2.5, "-2.5", "-2.5"},
      {infinity, "inf", "inf"},
      {-infinity, "-inf", "-inf"},
      {std::nan(""), "nan", "nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shortest_double_text(c.value), c.shortest);
    EXPECT_EQ(g17_double_text(c.value), c.g17);
  }
}

TEST(NumberText, PercentNumberIsTheShortestThatDividesBackExactly) {
  EXPECT_EQ(fraction_as_percent_number_text(0.125), "12.5");
  EXPECT_EQ(fraction_as_percent_number_text(0.5), "50");
  EXPECT_EQ(fraction_as_percent_number_text(1.0), "100");
  EXPECT_EQ(fraction_as_percent_number_text(0.07), "7"); // 0.07 * 100 is 7.000000000000001
  for (const double fraction : {0.07, 0.29, 0.57, 0.123456789, 1e-9, -0.35, 2.55}) {
    const std::string text = fraction_as_percent_number_text(fraction);
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    // Exact equality is intended: the text must lead back to the very same double.
    EXPECT_EQ(read / 100.0, fraction) << text;
  }
}

// The search over the product and its neighbours alone, without the
// shortcut for whole products: the shortcut must give the same text.
std::string percent_text_by_search(double fraction) {
  const auto text_of = [](double value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  };
  if (!std::isfinite(fraction)) {
    return text_of(fraction);
  }
  const double hundredfold = fraction * 100.0;
  const double above = std::nextafter(hundredfold, infinity);
  const double below = std::nextafter(hundredfold, -infinity);
  std::string best;
  // The product may be rounded, so two neighbours on each side are tried too. The product comes
  // first and a later candidate must be strictly shorter, so it wins ties.
  for (const double candidate :
       {hundredfold, above, below, std::nextafter(above, infinity), std::nextafter(below, -infinity)}) {
    if (candidate / 100.0 != fraction) {
      continue;
    }
    std::string text = text_of(candidate);
    if (best.empty() || text.size() < best.size()) {
      best = std::move(text);
    }
  }
  // Reached when no candidate divides back. For the largest double the product is infinite, and
  // the one finite neighbour divided by 100 is far too small, so the text is "inf".
  if (best.empty()) {
    char buffer[64];
    best = std::string(buffer,
                       std::to_chars(buffer, buffer + sizeof buffer, hundredfold, std::chars_format::general, 17).ptr);
  }
  return best;
}

TEST(NumberText, PercentShortcutForWholeProductsMatchesTheSearch) {
  // Zero and minus zero compare equal but are written differently, so both are listed.
  std::vector<double> fractions = {0.0,    -0.0,   0.01,   -0.01,  0.07,   0.29,  0.57,   1.0,
                                   -1.0,   0.5,    999.99, 999.98, 1000.0, 1e3,   1e4,    -1e4,
                                   0x1p47, 0x1p49, 0x1p50, 1e15,   1e-9,   1e300, -1e300, 5e-324,
                                   std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                   infinity, -infinity, std::nan("")};
  // Every whole percent up to well past the switch to exponent texts, and
  // its neighbouring fractions.
  for (int percent = -1000; percent <= 200000; ++percent) {
    // At 100000 percent the exponent form "1e+05" becomes shorter than the plain digits.
    const double fraction = percent / 100.0;
    fractions.push_back(fraction);
    fractions.push_back(std::nextafter(fraction, infinity));
    fractions.push_back(std::nextafter(fraction, -infinity));
  }
  for (const double scale : {1e5, 1e6, 1e10, 1e13, 1e14}) {
    for (int step = -3; step <= 3; ++step) {
      fractions.push_back(scale / 100.0 + step);
      fractions.push_back(scale + step / 100.0);
    }
  }
  for (const double fraction : fractions) {
    // Texts are compared, not numbers, so NaN can be checked as well.
    EXPECT_EQ(fraction_as_percent_number_text(fraction), percent_text_by_search(fraction)) << fraction;
  }
}

// A comma-decimal numeric facet for the C++ global locale, installed where
// no such system locale is.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Groups of three: a stream using this facet would write 1234.5 as "1.234,5".
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberText, TextsDoNotFollowTheProcessLocale) {
  // Copied into a string because a later setlocale call may overwrite the returned text.
  const std::string c_locale = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // when installed
  // The locale takes ownership of the facet, so it isn't deleted here.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  EXPECT_EQ(shortest_double_text(1234.5), "1234.5");
  EXPECT_EQ(g17_double_text(0.5), "0.5");
  EXPECT_EQ(thousandths_fixed6_text(1234500), "1234.500000");
  EXPECT_EQ(thousandths_currency_text(1234500), "1234.50");
  EXPECT_EQ(fraction_as_percent_number_text(0.125), "12.5");
  // Installing a named C++ locale also sets the C locale, so LC_NUMERIC has to be restored after
  // this.
  std::locale::global(previous);
  std::setlocale(LC_NUMERIC, c_locale.c_str());
}

} // namespace
} // namespace tvx
