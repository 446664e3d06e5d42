/*
 * Checks the conversions between dates and horizontal positions, where a TimeScale is an origin
 * and a width per day, and the rounding of times down to the start of a unit. The cases sit on the
 * edges: times before the origin, times within a day, and special or out-of-range values.
 */
#include "tvx/render/time/time_scale.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

namespace tvx::render {
namespace {

DateTime at(const char* text) { return boost::posix_time::time_from_string(text); }

TEST(TimeScaleTest, ToXCountsWholeSecondsTruncatedTowardZero) {
  const TimeScale scale{at("2024-01-01 00:00:00"), 10};
  EXPECT_DOUBLE_EQ(scale.toX(at("2024-01-01 12:00:00")), 5.0);
  EXPECT_DOUBLE_EQ(scale.toX(at("2023-12-31 23:59:59.6")), 0.0);
  EXPECT_DOUBLE_EQ(scale.toX(at("2023-12-31 23:59:58.5")), -10.0 / 86400.0);
  EXPECT_DOUBLE_EQ(scale.toX(DateTime(boost::posix_time::not_a_date_time)), 0.0);
}

TEST(TimeScaleTest, ToDayXIgnoresTimesOfDay) {
  EXPECT_DOUBLE_EQ((TimeScale{at("2024-01-01 00:00:00"), 10}.toDayX(at("2024-01-01 12:00:00"))), 0.0);
  // At 24 a day one hour is one unit wide: 18:00 to 06:00 is twelve hours for toX, but one
  // calendar day, hence 24, for toDayX.
  const TimeScale evening{at("2024-01-01 18:00:00"), 24};
  EXPECT_DOUBLE_EQ(evening.toDayX(at("2024-01-02 06:00:00")), 24.0);
  EXPECT_DOUBLE_EQ(evening.toX(at("2024-01-02 06:00:00")), 12.0);
}

TEST(TimeScaleTest, ToDateFloorsToWholeDaysKeepingTheOriginsTime) {
  // Position -0.1 is a hundredth of a day before the origin and floors to a full day back; 25 is
  // 2.5 days and floors to two. A position too far for a date gives a special value.
  const TimeScale scale{at("2024-01-01 06:30:00"), 10};
  EXPECT_EQ(scale.toDate(-0.1), at("2023-12-31 06:30:00"));
  EXPECT_EQ(scale.toDate(0.0), at("2024-01-01 06:30:00"));
  EXPECT_EQ(scale.toDate(25.0), at("2024-01-03 06:30:00"));
  EXPECT_TRUE(scale.toDate(1e300).is_special());
}

TEST(TimeScaleTest, UnitRangeCoversTheVisibleUnits) {
  // The second number is one past the unit at the right edge: 100 is day 10, giving 11. On the
  // left, -15 is -1.5 days and floors to -2. In months, 600 is 60 days, which reaches 1 March 2024
  // in a leap year, month 2, giving 3.
  const TimeScale scale{at("2024-01-01 00:00:00"), 10};
  EXPECT_EQ(scale.unitRange(BaseUnit::Days, 0, 100), (std::pair<std::int32_t, std::int32_t>{0, 11}));
  EXPECT_EQ(scale.unitRange(BaseUnit::Days, -15, 100), (std::pair<std::int32_t, std::int32_t>{-2, 11}));
  EXPECT_EQ(scale.unitRange(BaseUnit::Months, 0, 600), (std::pair<std::int32_t, std::int32_t>{0, 3}));
}

struct FloorCase {
  BaseUnit unit;
  const char* time;
  const char* expected;
};

// A unit value without a rule returns the time unchanged, and an infinite time stays infinite.
TEST(TimeScaleTest, FloorToUnit) {
  const FloorCase cases[] = {
      {BaseUnit::Seconds, "2024-03-17 15:04:05.75", "2024-03-17 15:04:05"},
      {BaseUnit::Minutes, "2024-03-17 15:04:05", "2024-03-17 15:04:00"},
      {BaseUnit::Hours, "2024-03-17 15:04:05", "2024-03-17 15:00:00"},
      {BaseUnit::Days, "2024-03-17 15:04:05", "2024-03-17 00:00:00"},
      // 2024-03-17 is a Sunday: the Monday six days earlier.
      {BaseUnit::Weeks, "2024-03-17 15:00:00", "2024-03-11 00:00:00"},
      {BaseUnit::Weeks, "2024-03-11 00:00:00", "2024-03-11 00:00:00"},
      {BaseUnit::Months, "2024-03-17 15:04:05", "2024-03-01 00:00:00"},
      {BaseUnit::Years, "2024-03-17 15:04:05", "2024-01-01 00:00:00"},
      {static_cast<BaseUnit>(9), "2024-03-17 15:04:05", "2024-03-17 15:04:05"},
  };
  for (const FloorCase& c : cases) {
    EXPECT_EQ(floor_to_unit(c.unit, at(c.time)), at(c.expected)) << c.time;
  }
  EXPECT_TRUE(floor_to_unit(BaseUnit::Days, DateTime(boost::posix_time::pos_infin)).is_pos_infinity());
}

} // namespace
} // namespace tvx::render
