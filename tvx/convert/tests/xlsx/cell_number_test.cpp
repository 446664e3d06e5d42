#include "tvx/convert/xlsx/cell_number.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using tvx::xl::cell_digits;
using tvx::xl::cell_index_text;
using tvx::xl::cell_number;
using tvx::xl::cell_number_general;
using tvx::xl::cell_number_text;
using tvx::xl::cell_number_text_room;

// The short way writes the very text the library conversion writes.
void expect_library_text(double value) {
  char expected[cell_number_text_room];
  char* expectedEnd = std::to_chars(expected, expected + sizeof expected, value).ptr;
  char actual[cell_number_text_room];
  char* actualEnd = cell_number_text(value, actual);
  EXPECT_EQ(std::string(+actual, actualEnd), std::string(+expected, expectedEnd)) << value;
}

// The short way and the library conversion agree bit for bit (the sign of
// zero included), or both refuse.
void expect_same_number(const std::string& text) {
  const auto fast = cell_number(text);
  const auto general = cell_number_general(text);
  ASSERT_EQ(fast.has_value(), general.has_value()) << "'" << text << "'";
  if (fast && !std::isnan(*general)) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*fast), std::bit_cast<std::uint64_t>(*general)) << "'" << text << "'";
  } else if (fast) {
    EXPECT_TRUE(std::isnan(*fast)) << "'" << text << "'";
  }
}

TEST(CellNumber, ShortWayMatchesTheLibraryConversion) {
  const char* const cases[] = {
      "0", "-0", "-0.0", "5", "45295", "00012", "1200.5", "480.2", "0.4", "-3.25", "0.1", "0.3", "2.675",
      "123456789012345", "12345678.9012345", "0.000000000000001", "999999999999999", "-999999999999999",
      // Beyond 15 digits, exponents, specials and malformed texts: the
      // library's answer.
      "1234567890123456", "9007199254740993", "0.1234567890123456789", "1e5", "1E-3", "-2.5e+10", "1e400",
      "1e-400", "inf", "-inf", "INF", "infinity", "nan", "NaN", "-nan", "", "-", ".", "5.", ".5", "-.5", "+5",
      "+-5", " 5 ", "\t7\n", "\r\n-1.5 ", "1.2.3", "12a", "--1", "0x10", "1,5", "1 2", "e5", "5e",
      "\xEF\xBC\x95"};
  for (const char* text : cases) {
    expect_same_number(text);
  }
}

TEST(CellNumber, ShortWayMatchesOverRandomDecimals) {
  std::mt19937_64 random(72);
  for (int n = 0; n < 200'000; ++n) {
    const int digits = 1 + static_cast<int>(random() % 17);
    std::string text = random() % 4 == 0 ? "-" : "";
    for (int k = 0; k < digits; ++k) {
      text += static_cast<char>('0' + random() % 10);
    }
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    if (point > 0 && point < digits) {
      text.insert(text.size() - static_cast<std::size_t>(point), ".");
    }
    expect_same_number(text);
  }
}

// Around the edges of the short way (the sign of zero, six digits, whole
// numbers that the scientific form writes shorter) and beyond it.
TEST(CellNumber, NumberTextIsTheLibrarysShortestText) {
  const double cases[] = {0.0, -0.0, 1.0, -1.0, 7.0, 45'295.0, 99'999.0, -99'999.0, 99'999.5, 99'999.999999,
                          100'000.0, -100'000.0, 100'001.0, 1e6, 1'200'000.0, 123'456'789'012.0, 1e22, 0.5, -2.5,
                          0.1, 1.5e-7, 1e-300, 12.345, 45'292.75, 2'147'483'647.0, -2'147'483'649.0, 1e300,
                          std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                          std::nextafter(100'000.0, 0.0), std::nextafter(-100'000.0, 0.0), std::nextafter(1.0, 2.0)};
  for (const double value : cases) {
    expect_library_text(value);
  }
  for (int whole = -100'500; whole <= 100'500; ++whole) {
    expect_library_text(whole);
    expect_library_text(whole + 0.25);
  }
  std::mt19937_64 random(72);
  for (int n = 0; n < 100'000; ++n) {
    expect_library_text(std::bit_cast<double>(random()));
  }
}

// Indexes are written as the library writes them, at either side of every
// change in the count of digits.
TEST(CellNumber, IndexTextIsTheLibrarysText) {
  std::vector<std::uint32_t> cases{std::numeric_limits<std::uint32_t>::max(), 4'294'967'290u, 1'048'576u};
  for (std::uint64_t power = 1; power <= 1'000'000'000u; power *= 10) {
    for (const std::uint64_t value : {power - 1, power, power + 1, 2 * power - 1, 5 * power + 3}) {
      cases.push_back(static_cast<std::uint32_t>(value));
    }
  }
  for (const std::uint32_t value : cases) {
    char expected[16];
    char* expectedEnd = std::to_chars(expected, expected + sizeof expected, value).ptr;
    char actual[16];
    char* actualEnd = cell_index_text(value, actual);
    EXPECT_EQ(std::string(+actual, actualEnd), std::string(+expected, expectedEnd)) << value;
  }
}

// Digits alone are read as cell_number reads them; any other text, and
// more than nine digits, is left to it.
TEST(CellNumber, DigitsAloneReadAsNumbers) {
  const char* const read[] = {"0", "7", "00012", "45295", "65536", "999999999"};
  for (const char* text : read) {
    const auto digits = cell_digits(text);
    ASSERT_TRUE(digits.has_value()) << text;
    EXPECT_EQ(static_cast<double>(*digits), cell_number(text).value()) << text;
  }
  const char* const left[] = {"", "-1", "+1", " 1", "1 ", "1.0", "1e3", "1234567890", "x", "1a", "\xD9"};
  for (const char* text : left) {
    EXPECT_FALSE(cell_digits(text).has_value()) << text;
  }
}

} // namespace
