/*
 * Checks the conversions from raw P3 values to the program's own: dates, code widths, texts,
 * durations and title records. They are called directly on numbers and bytes, without tables or an
 * engine, so each expected value can be worked out by hand.
 */
#include "tvx/convert/p3/p3_records.hpp"

#include "tvx/convert/p3/p3_import_phases.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using tvx::P3Date;

TEST(P3DateNumbers, DigitsReadAsYearMonthDay) {
  EXPECT_EQ(tvx::p3_date_from_number(20230105), (P3Date{5, 1, 2023}));
  EXPECT_EQ(tvx::p3_date_from_number(0), P3Date{});
  EXPECT_EQ(tvx::p3_date_from_number(-20230105), P3Date{});
  // Digits are taken from the left: 2023 is the year, 01 the month, and none remain for the day,
  // which becomes 0. Five digits do not even fill the month and throw.
  EXPECT_EQ(tvx::p3_date_from_number(202301), (P3Date{0, 1, 2023}));
  EXPECT_THROW(tvx::p3_date_from_number(12345), std::out_of_range);
}

TEST(P3CodeFieldWidths, PairsOfDigitsUpToTheFirstZero) {
  // Each number stands for eight digits. 10040203 gives 10, 4, 2 and 3, and 2000000, read as
  // 02000000, gives 2 and then the zero that ends the list.
  const auto widths = tvx::p3_code_field_widths({10040203, 2000000, 0, 0, 0});
  EXPECT_EQ(widths.count, 5);
  EXPECT_EQ((std::vector<std::int32_t>(widths.lengths.begin(), widths.lengths.begin() + 6)),
            (std::vector<std::int32_t>{10, 4, 2, 3, 2, 0}));
  EXPECT_EQ(tvx::p3_code_field_widths({0, 0, 0, 0, 0}).count, 0);
}

TEST(P3Texts, Latin1WithoutControlsTrimmed) {
  // With the size given, the zero byte is dropped like other control bytes and does not end the
  // text.
  const char field[16] = {'A', 'B', 'C', '\0', 'X', 'Y', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  EXPECT_EQ(tvx::text_from_p3(field, sizeof field), "ABCXY");
  EXPECT_EQ(tvx::text_from_p3("\xE9"), "\xC3\xA9");
  EXPECT_EQ(tvx::text_from_p3("  \t  "), "");
}

TEST(P3Dates, RealDatesStayAndOthersAreRepaired) {
  using boost::gregorian::date;
  struct Case {
    P3Date in;
    date out;
  };
  // A day the month lacks becomes the 28th, even in a leap year or in April. Month 13 becomes 12,
  // and a year before the supported range gives 1 January 1500.
  for (const Case& c : {Case{{5, 1, 2023}, date(2023, 1, 5)}, Case{{29, 2, 2023}, date(2023, 2, 28)},
                        Case{{31, 2, 2024}, date(2024, 2, 28)}, Case{{0, 0, 0}, date(1500, 1, 1)},
                        Case{{31, 4, 2021}, date(2021, 4, 28)}, Case{{1, 1, 1399}, date(1500, 1, 1)},
                        Case{{10, 13, 2020}, date(2020, 12, 10)}}) {
    EXPECT_EQ(tvx::date_from_p3(c.in), c.out) << c.in.day << "." << c.in.month << "." << c.in.year;
  }
  EXPECT_THROW(tvx::date_from_p3(P3Date{30, 2, 12000}), std::out_of_range);
}

TEST(P3Durations, HoursBecomeEightHourDays) {
  // Unit 2 counts hours: 12 / 8 = 1.5 gives 2 and 4 / 8 = 0.5 gives 1. Halves round away from
  // zero, so -4 gives -1.
  EXPECT_EQ(tvx::from_p3(12, 2).count, 2);
  EXPECT_EQ(tvx::from_p3(4, 2).count, 1);
  EXPECT_EQ(tvx::from_p3(3, 2).count, 0);
  EXPECT_EQ(tvx::from_p3(-4, 2).count, -1);
  EXPECT_EQ(tvx::from_p3(7, 3).count, 7);
  tvx::testing::LogCapture capture;
  EXPECT_EQ(tvx::from_p3(7, 4).count, 7);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Unsupported P3 base unit"));
}

TEST(P3Records, TitleRecordsTellDefinitionsFromValues) {
  std::array<std::uint8_t, tvx::p3_title_record_length> bytes{};
  bytes[0] = 3;
  std::memcpy(bytes.data() + 4, "RESP    ****", 12);
  std::memcpy(bytes.data() + 16, "Responsibility", 14);
  EXPECT_TRUE(tvx::p3_title_record(bytes).definition);
  std::memcpy(bytes.data() + 4, "ENG\0\0\0\0\0\0\0\0\0", 12);
  EXPECT_FALSE(tvx::p3_title_record(bytes).definition);
  // The text runs on into the title up to its first zero byte.
  std::memcpy(bytes.data() + 4, "ABCDEFGHIJKL", 12);
  // All 12 bytes before the title are letters now, so the asterisk is found only by reading on
  // into it.
  std::memcpy(bytes.data() + 16, "x*", 2);
  EXPECT_TRUE(tvx::p3_title_record(bytes).definition);
}

} // namespace
