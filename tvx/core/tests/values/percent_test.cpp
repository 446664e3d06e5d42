/*
 * Percentages are stored as fractions, so 0.5 is written as 50% and read back from it. The tests
 * cover writing whole percents, reading the number at the start of a text, and plain arithmetic on
 * the fractions. Reading has three outcomes: a value without any log record, a silent refusal of
 * empty text, and a refusal that logs a warning with the text followed by an error with the source
 * location.
 */
#include "tvx/core/values/percent.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tvx {
namespace {

TEST(PercentText, RoundsHalfAwayFromZero) {
  struct Case {
    double fraction;
    std::string_view text;
  };
  // The fraction is multiplied by 100 and ties go away from zero: 0.125 is 12.5 and gives 13, and
  // -0.005 is -0.5 and gives -1. Negative zero is written without a sign.
  for (const Case& c : {Case{0.125, "13%"}, Case{1.0, "100%"}, Case{0.005, "1%"}, Case{-0.005, "-1%"},
                        Case{1.5, "150%"}, Case{0.0, "0%"}, Case{-0.0, "0%"}, Case{0.994, "99%"},
                        Case{-2.5, "-250%"}}) {
    EXPECT_EQ(percent_to_str(percent_t{c.fraction}), c.text) << c.fraction;
  }
}

TEST(PercentText, ValuesBeyondTheWholeNumberRangeStayReadable) {
  // Finite values are held at the ends of a 32-bit integer, while infinities and NaN are written
  // as words that the reader accepts again.
  EXPECT_EQ(percent_to_str(percent_t{1e300}), "2147483647%");
  EXPECT_EQ(percent_to_str(percent_t{-1e300}), "-2147483648%");
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(percent_to_str(percent_t{infinity}), "inf%");
  EXPECT_EQ(percent_to_str(percent_t{-infinity}), "-inf%");
  EXPECT_EQ(percent_to_str(percent_t{std::nan("")}), "nan%");
  // Each reads back.
  EXPECT_TRUE(std::isnan(percent_from_str("nan%")->value));
  EXPECT_EQ(percent_from_str("-inf%")->value, -infinity);
}

TEST(PercentFromText, ReadsTheLeadingNumber) {
  struct Case {
    std::string_view text;
    double fraction;
  };
  // What follows the number is ignored, with or without a percent sign. An exponent does belong to
  // the number: 1e2 is 100 and gives 1.0. The text always counts in percent, so .5 means half a
  // percent, 0.005.
  for (const Case& c : {Case{"50", 0.5}, Case{"50%", 0.5}, Case{"50 %", 0.5}, Case{"50abc", 0.5},
                        Case{"  75", 0.75}, Case{"150", 1.5}, Case{"-12.5", -0.125},
                        Case{"1e2", 1.0}, Case{"0", 0.0}, Case{".5", 0.005}}) {
    // The capture is made anew for each case and before the call, so the records checked below
    // come from this one text.
    testing::LogCapture log;
    const std::optional<percent_t> percent = percent_from_str(c.text);
    ASSERT_TRUE(percent) << c.text;
    EXPECT_DOUBLE_EQ(percent->value, c.fraction) << c.text;
    EXPECT_TRUE(log.records().empty()) << c.text;
  }
  EXPECT_EQ(percent_from_str("INFINITY")->value, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(percent_from_str("nan")->value));
  EXPECT_TRUE(std::isnan(percent_from_str("NaN")->value));
}

// Only text of length zero is silent; a text of blanks goes on to the logged refusal in the next
// test.
TEST(PercentFromText, EmptyTextIsRefusedSilently) {
  testing::LogCapture log;
  EXPECT_EQ(percent_from_str(""), std::nullopt);
  EXPECT_TRUE(log.records().empty());
}

TEST(PercentFromText, TextWithoutANumberLogsTheInvalidArgumentPair) {
  struct Case {
    std::string_view text;
    std::string_view logged;
  };
  // Leading blanks are dropped before the text is logged, which is why three blanks are logged as
  // an empty text. A tab isn't dropped, so "\t5" doesn't begin with a number and is refused. A
  // leading plus is refused as well.
  for (const Case& c : {Case{"   ", ""}, Case{"+5", "+5"}, Case{"  abc", "abc"}, Case{"%", "%"},
                        Case{"\t5", "\t5"}}) {
    testing::LogCapture log;
    EXPECT_EQ(percent_from_str(c.text), std::nullopt) << c.text;
    const auto records = log.records();
    // The count is asserted, not just expected, because the lines below index both records.
    ASSERT_EQ(records.size(), 2u) << c.text;
    EXPECT_EQ(records[0].level, LogLevel::warning);
    EXPECT_EQ(records[0].text, fmt::format("Invalid argument while parsing percent_t string '{}'", c.logged));
    // The warning carries the text but no source file; the error carries file and function but not
    // the text.
    EXPECT_TRUE(records[0].file.empty());
    EXPECT_EQ(records[1].level, LogLevel::error);
    EXPECT_EQ(records[1].text, "Invalid argument while parsing percent_t");
    EXPECT_EQ(records[1].file, "tvx/core/src/values/percent.cpp");
    EXPECT_EQ(records[1].function, "tvx::percent_from_str");
  }
}

TEST(PercentFromText, NumberBeyondTheDoubleRangeLogsTheOutOfRangePair) {
  testing::LogCapture log;
  // The text is a well-formed number, but the largest double is about 1.8e308, so this takes the
  // range branch and not the one for invalid arguments.
  EXPECT_EQ(percent_from_str("1e400"), std::nullopt);
  const auto records = log.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].level, LogLevel::warning);
  EXPECT_EQ(records[0].text, "Number out of range while parsing percent_t string '1e400'");
  EXPECT_EQ(records[1].level, LogLevel::error);
  EXPECT_EQ(records[1].text, "Number out of range while parsing percent_t");
  EXPECT_EQ(records[1].function, "tvx::percent_from_str");
}

TEST(PercentValue, ArithmeticAndOrderAreThoseOfTheFractions) {
  const percent_t half{0.5};
  const percent_t quarter{0.25};
  EXPECT_EQ((half + quarter).value, 0.75);
  EXPECT_EQ((half - quarter).value, 0.25);
  // The fractions are multiplied as they are: 50% of 25% is 0.125, or 12.5%, with no further
  // scaling by 100.
  EXPECT_EQ((half * quarter).value, 0.125);
  EXPECT_EQ((half / quarter).value, 2.0);
  EXPECT_LT(quarter, half);
  EXPECT_GE(half, quarter);
  EXPECT_EQ(percent_t{1.5}.value, 1.5);
  const percent_t nan{std::nan("")};
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  EXPECT_FALSE(nan < half);
  // With NaN both < and >= are false, so >= can't be written as the negation of <.
  EXPECT_FALSE(nan >= half);
}

} // namespace
} // namespace tvx
