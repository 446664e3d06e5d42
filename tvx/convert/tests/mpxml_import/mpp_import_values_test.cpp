/*
 * Checks the small functions that turn raw durations, slack, dates and amounts of the source model
 * into project values. They work on plain arguments; only convertDuration also needs the file, for
 * the length of its working day. Durations and added days too large for the result are held at its
 * limits, while dates out of range come back empty.
 */
#include "tvx/convert/mpxml_import/mpp_import_values.hpp"

#include "mpp_model_builders.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tvx {
namespace {

using testing::at_time;
using testing::mpp_at;
using testing::mpp_hours;

// minutesPerDay is the working day set in the file, which may be zero, negative or longer than a
// real day.
struct MppDurationCase {
  const char* name;
  mpp::duration value;
  std::int64_t minutesPerDay;
  std::int32_t days;
};

class MppConvertDuration : public ::testing::TestWithParam<MppDurationCase> {};

TEST_P(MppConvertDuration, WholeDaysTruncated) {
  mpp::project_file file = testing::mpp_model();
  file.defaults.seconds_per_day.seconds = GetParam().minutesPerDay * 60;
  EXPECT_EQ(convertDuration(GetParam().value, file), (BaseSpan{GetParam().days, BaseUnit::Days}));
}

// The length of a day is held between 1 and 24 hours: 0, -60 and 30 minutes all count as 1 hour,
// so 8 hours give 8 days, and 2000 minutes count as 24 hours, so 48 hours give 2. Elapsed
// durations use 24 hours whatever the file says. Parts of a day are cut off: one second short of 8
// hours gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MppConvertDuration,
    ::testing::Values(MppDurationCase{"EightHoursAt480", mpp_hours(8), 480, 1},
                      MppDurationCase{"TwelveHoursAt480", mpp_hours(12), 480, 1},
                      MppDurationCase{"SevenHoursVanish", mpp_hours(7), 480, 0},
                      MppDurationCase{"EightHoursAtZeroMinutes", mpp_hours(8), 0, 8},
                      MppDurationCase{"NegativeMinutesPerDay", mpp_hours(8), -60, 8},
                      MppDurationCase{"HalfHourDayIsOneHour", mpp_hours(8), 30, 8},
                      MppDurationCase{"DayAboveADayIsHeldAt24", mpp_hours(48), 2000, 2},
                      MppDurationCase{"Elapsed48Hours", mpp_hours(48, false, true), 480, 2},
                      MppDurationCase{"ElapsedIgnoresZeroMinutes", mpp_hours(48, false, true), 0, 2},
                      MppDurationCase{"NegativeSixteenHours", mpp_hours(16, true), 480, -2},
                      MppDurationCase{"NegativeSeconds", mpp::duration{false, -16 * 3600, false}, 480, -2},
                      MppDurationCase{"PartialHoursDropped", mpp::duration{false, 8 * 3600 - 1, false}, 480, 0},
                      MppDurationCase{"HugeHeldAtLimit",
                                      mpp::duration{false, std::numeric_limits<std::int64_t>::max(), false}, 0,
                                      std::numeric_limits<std::int32_t>::max()},
                      MppDurationCase{"HugeNegativeHeldAtLimit",
                                      mpp::duration{false, std::numeric_limits<std::int64_t>::min(), false}, 0,
                                      std::numeric_limits<std::int32_t>::min()}),
    [](const auto& info) { return info.param.name; });

// A day is 4800 units in XML and 28800 in MPX, and the rest is cut off: 28799 gives 0.
TEST(MppImportValues, SlackPerFormat) {
  EXPECT_EQ(mpp_slack_days(mpp::duration{false, 4800, false}, MpxmlFormat::MsXml), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_EQ(mpp_slack_days(mpp::duration{false, 28800, false}, MpxmlFormat::Mpx), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_EQ(mpp_slack_days(mpp::duration{false, 28799, false}, MpxmlFormat::Mpx), (BaseSpan{0, BaseUnit::Days}));
  // With the flag set a day is 86400 units, so this is 2 days and not 6.
  EXPECT_EQ(mpp_slack_days(mpp::duration{true, 2 * 86400, false}, MpxmlFormat::Mpx), (BaseSpan{2, BaseUnit::Days}));
  EXPECT_EQ(mpp_slack_days(mpp::duration{false, -9600, false}, MpxmlFormat::MsXml), (BaseSpan{-2, BaseUnit::Days}));
  EXPECT_EQ(mpp_slack_days(mpp::duration{false, 9700, false}, MpxmlFormat::MsXml), (BaseSpan{2, BaseUnit::Days}));
}

// Zero means that there is no date. The midnight functions drop the time of day or move to the
// following midnight.
TEST(MppImportValues, DatesAsTheyAre) {
  EXPECT_FALSE(mpp_date_time(0));
  EXPECT_EQ(mpp_date_time(mpp_at(2023, 3, 15, 14, 30)), at_time(2023, 3, 15, 14, 30));
  EXPECT_EQ(mpp_midnight(mpp_at(2023, 3, 15, 14, 30)), at_time(2023, 3, 15));
  EXPECT_EQ(mpp_next_midnight(mpp_at(2023, 3, 15, 14, 30)), at_time(2023, 3, 16));
  EXPECT_EQ(mpp_date_time(mpp_at(1960, 2, 29, 6, 0)), at_time(1960, 2, 29, 6, 0));
  EXPECT_EQ(mpp_next_midnight(mpp_at(9999, 12, 30, 23, 59)), at_time(9999, 12, 31));
}

// 31 December 9999 is already refused as input, while the day before it can still move on to that
// date. Each refusal logs a warning of its own.
TEST(MppImportValues, DatesTheProjectCannotHoldAreNone) {
  testing::LogCapture log;
  EXPECT_FALSE(mpp_date_time(mpp_at(9999, 12, 31, 0, 0)));
  EXPECT_FALSE(mpp_next_midnight(std::numeric_limits<std::int64_t>::max()));
  EXPECT_FALSE(mpp_midnight(std::numeric_limits<std::int64_t>::min()));
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 3u);
}

// Ten source units make one, with halves rounded away from zero: 15 gives 2 and -15 gives -2. The
// largest value ends in 7 and rounds up, so adding 5 before dividing would overflow.
TEST(MppImportValues, MoneyInThousandths) {
  EXPECT_EQ(mpp_currency(1000000), currency_t{100000});
  EXPECT_EQ(mpp_currency(15), currency_t{2});
  EXPECT_EQ(mpp_currency(14), currency_t{1});
  EXPECT_EQ(mpp_currency(-15), currency_t{-2});
  EXPECT_EQ(mpp_currency(std::numeric_limits<std::int64_t>::max()).value,
            std::numeric_limits<std::int64_t>::max() / 10 + 1);
}

// A sum past either end stops at the first or last date, and the addition must not overflow on the
// way there.
TEST(MppImportValues, DaysAddedAreHeldInTheDateRange) {
  EXPECT_EQ(mpp_add_days_held(at_time(2024, 1, 1), 2), at_time(2024, 1, 3));
  EXPECT_EQ(mpp_add_days_held(at_time(2024, 1, 1), std::numeric_limits<std::int64_t>::max()), at_time(9999, 12, 31));
  EXPECT_EQ(mpp_add_days_held(at_time(2024, 1, 1), std::numeric_limits<std::int64_t>::min()), at_time(1400, 1, 1));
}

} // namespace
} // namespace tvx
