/*
 * Checks the labels in the tiers of a timescale, both calendar labels and ordinal counts from a
 * project's start or finish. Ordinal labels take two steps: the epoch is read from the layout's
 * storepoint, then the label counts from that epoch, and the tier functions choose the right pair
 * of steps for a format. Calendar labels need no epoch and are served from a cache, whose limits
 * are tested on their own.
 */
#include "tvx/render/timescale/tier_label.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_data/storepoint_data.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/text/label_cache.hpp"
#include "tvx/testing/fixed_clock.hpp"

#include <boost/date_time/posix_time/posix_time_io.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::render {
namespace {

using boost::gregorian::date;
using boost::posix_time::microseconds;
using boost::posix_time::minutes;
using boost::posix_time::seconds;

struct GregorianCase {
  BaseUnit unit;
  DateTime time;
  std::string label;
};

// Each time is already the start of its unit. An unset time and a unit value without a label both
// give an empty text.
TEST(GregorianTierLabelTest, LabelsTheUnitStartingAtTheTime) {
  const std::vector<GregorianCase> cases{
      {BaseUnit::Seconds, DateTime(date(2024, 3, 4), boost::posix_time::hours(13) + minutes(7) + seconds(9)), "9"},
      {BaseUnit::Minutes, DateTime(date(2024, 3, 4), boost::posix_time::hours(13) + minutes(7)), "7"},
      {BaseUnit::Hours, DateTime(date(2024, 3, 4), boost::posix_time::hours(13)), "13"},
      {BaseUnit::Hours, DateTime(date(2024, 3, 4)), "0"},
      {BaseUnit::Days, DateTime(date(2024, 3, 4)), "4"},
      {BaseUnit::Days, DateTime(date(2024, 3, 31)), "31"},
      // ISO 8601 weeks: 1 January 2024 is a Monday in week 1; 30 December
      // 2024 starts week 1 of 2025; 28 December 2020 is in week 53.
      {BaseUnit::Weeks, DateTime(date(2024, 3, 4)), "10"},
      {BaseUnit::Weeks, DateTime(date(2024, 12, 30)), "1"},
      {BaseUnit::Weeks, DateTime(date(2020, 12, 28)), "53"},
      {BaseUnit::Months, DateTime(date(2024, 1, 1)), "Jan"},
      {BaseUnit::Months, DateTime(date(2024, 12, 1)), "Dec"},
      {BaseUnit::Years, DateTime(date(2024, 1, 1)), "2024"},
      {BaseUnit::Days, DateTime(boost::posix_time::not_a_date_time), ""},
      {static_cast<BaseUnit>(9), DateTime(date(2024, 1, 1)), ""},
  };
  for (const GregorianCase& c : cases) {
    EXPECT_EQ(text_view(gregorian_tier_label(c.unit, c.time)), c.label) << c.time;
  }
}

TEST(GregorianTierLabelTest, RepeatedLabelsAreServedFromTheCache) {
  const DateTime day(date(2024, 3, 4));
  const Text first = gregorian_tier_label(BaseUnit::Days, day);
  // 4 May and 4 March share the label 4, so both requests must return a view of the same stored
  // characters; the address comparison below proves it, where equal text alone would not.
  const Text again = gregorian_tier_label(BaseUnit::Days, DateTime(date(2024, 5, 4)));
  ASSERT_TRUE(std::holds_alternative<std::string_view>(first));
  EXPECT_EQ(std::get<std::string_view>(first).data(), std::get<std::string_view>(again).data());
}

TEST(LabelCacheTest, KeepsAtMostItsCapacityAndNeverMovesKeptTexts) {
  LabelCache<int> cache(2);
  int made = 0;
  // Builds a maker that counts its calls, so the test can tell a cached answer from a fresh one.
  // The number is captured by value because the inner lambda outlives the call that made it.
  const auto make = [&made](int n) { return [&made, n] { ++made; return std::to_string(n); }; };
  const Text one = cache.get(1, make(1));
  const Text two = cache.get(2, make(2));
  const Text three = cache.get(3, make(3));
  EXPECT_TRUE(std::holds_alternative<std::string_view>(one));
  EXPECT_TRUE(std::holds_alternative<std::string_view>(two));
  // Full: made again on every request, owned by the caller.
  EXPECT_TRUE(std::holds_alternative<std::string>(three));
  EXPECT_EQ(text_view(cache.get(3, make(3))), "3");
  EXPECT_EQ(cache.size(), 2u);
  // One call each for 1, 2 and 3, and another for the repeated 3, which found no room in the
  // cache.
  EXPECT_EQ(made, 4);
  // Key 1 is still a hit at its old address after the cache filled up, and the count stays at 4,
  // so views handed out earlier remain valid.
  EXPECT_EQ(std::get<std::string_view>(cache.get(1, make(1))).data(), std::get<std::string_view>(one).data());
  EXPECT_EQ(made, 4);
}

class OrdinalTierLabelTest : public ::testing::Test {
protected:
  // The start of 1 March 2024 is the epoch for the tests that count from the start.
  OrdinalTierLabelTest()
      : clock(date(2024, 3, 4)), storepoint("Current", BaseUnit::Days, nullptr), layout(generate_uuid(), "Gantt") {
    storepoint.setStartDate(DateTime(date(2024, 3, 1)));
    layout.setStorepoint(&storepoint);
  }

  // Copies the characters before the temporary Text is destroyed; a view of a text it owns would
  // dangle once this function returns.
  std::string label(const OrdinalScale& format, const DateTime& t) {
    return std::string(text_view(ordinal_tier_label(format, t, ordinal_epoch(format, layout))));
  }

  // Members are built in this order and destroyed in reverse: the clock is in place before the
  // storepoint is made, and the layout, which is given the storepoint's address, goes before the
  // storepoint does.
  tvx::testing::ScopedFixedClock clock;
  Storepoint storepoint;
  GanttLayout layout;
};

struct OrdinalCase {
  OrdinalScale format;
  DateTime time;
  std::string label;
};

TEST_F(OrdinalTierLabelTest, CountsFromTheProjectStartWithoutAZero) {
  // The second field picks the epoch, 0 for the start and 1 for the finish; the third, time_arrow,
  // flips the sign of the count when it is 1.
  const OrdinalScale forward{BaseUnit::Days, 0, 0};
  const OrdinalScale backward{BaseUnit::Days, 0, 1};
  const OrdinalScale weeks{BaseUnit::Weeks, 0, 0};
  // The epoch's own day is 1 and the day before it is -1, so the count skips 0. Backwards, the
  // same two days read -1 and 1. In weeks, 8 March is seven days on and opens week 2, while 23
  // February opens the week before the epoch, -1.
  const std::vector<OrdinalCase> cases{
      {forward, DateTime(date(2024, 3, 1)), "1"},    {forward, DateTime(date(2024, 3, 2)), "2"},
      {forward, DateTime(date(2024, 2, 29)), "-1"},  {forward, DateTime(date(2024, 2, 28)), "-2"},
      {backward, DateTime(date(2024, 3, 1)), "-1"},  {backward, DateTime(date(2024, 2, 29)), "1"},
      {weeks, DateTime(date(2024, 3, 8)), "2"},      {weeks, DateTime(date(2024, 2, 23)), "-1"},
  };
  for (const OrdinalCase& c : cases) {
    EXPECT_EQ(label(c.format, c.time), c.label) << c.time << " arrow " << c.format.time_arrow;
  }
}

TEST_F(OrdinalTierLabelTest, AFinishOnTheLastInstantOfADayCountsFromTheNextMidnight) {
  const OrdinalScale fromFinish{BaseUnit::Days, 1, 0};
  // One microsecond before midnight is 10 March 23:59:59.999999. The epoch moves to 11 March, so
  // the finish day itself is the last one before it and reads -1.
  storepoint.setFinishDate(DateTime(date(2024, 3, 10)) + boost::posix_time::hours(24) - microseconds(1));
  EXPECT_EQ(ordinal_epoch(fromFinish, layout), DateTime(date(2024, 3, 11)));
  EXPECT_EQ(label(fromFinish, DateTime(date(2024, 3, 11))), "1");
  EXPECT_EQ(label(fromFinish, DateTime(date(2024, 3, 10))), "-1");
}

// Without a stored finish the tier counts from the project finish the
// storepoint keeps in its finish index (the one its Finish field shows),
// read once per frame instead of visiting every activity for every label:
// a date set on an activity directly counts once the index is rebuilt.
TEST_F(OrdinalTierLabelTest, WithoutAStoredFinishCountsFromTheFinishIndex) {
  const OrdinalScale fromFinish{BaseUnit::Days, 1, 0};
  storepoint.setFinishDate(DateTime(boost::posix_time::not_a_date_time));
  // With neither a stored finish nor an activity there is no date to count from yet.
  EXPECT_TRUE(ordinal_epoch(fromFinish, layout).is_special());
  const auto add = [&](const char* id, const DatePeriod& dates) {
    Activity activity(id, &storepoint);
    // The dates are set before the activity joins the storepoint, so the finish index has them
    // without a rebuild.
    activity.setCurrentDates(dates);
    return storepoint.createActivity(std::move(activity));
  };
  ASSERT_NE(add("A10", make_date_period(DateTime(date(2024, 3, 4)), DateTime(date(2024, 3, 9)))), nullptr);
  Activity* last = add("A20", make_date_period(DateTime(date(2024, 3, 5)), DateTime(date(2024, 3, 20))));
  // Stops the test on null, since the pointer is used again below.
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(ordinal_epoch(fromFinish, layout), DateTime(date(2024, 3, 20)));
  EXPECT_EQ(label(fromFinish, DateTime(date(2024, 3, 20))), "1");

  // Changing the activity through its pointer bypasses the index, so the epoch stays at 20 March
  // until rebuildDateIndexes moves it to 30 March.
  last->setCurrentDates(make_date_period(DateTime(date(2024, 3, 5)), DateTime(date(2024, 3, 30))));
  EXPECT_EQ(ordinal_epoch(fromFinish, layout), DateTime(date(2024, 3, 20)));
  storepoint.rebuildDateIndexes();
  EXPECT_EQ(ordinal_epoch(fromFinish, layout), DateTime(date(2024, 3, 30)));
  // Adding a microsecond before taking the date turns a finish at the last instant of a day into
  // the next midnight; a finish at midnight keeps its own date.
  EXPECT_EQ(ordinal_epoch(fromFinish, layout), DateTime((storepoint_finish(storepoint) + microseconds(1)).date()));
}

// Two ways to have no epoch: a storepoint without a finish or activities, and a layout without a
// storepoint. Both pass a special time on to the label function, which answers with an empty text.
TEST_F(OrdinalTierLabelTest, WithoutAnEpochTheLabelIsEmpty) {
  const OrdinalScale fromFinish{BaseUnit::Days, 1, 0};
  storepoint.setFinishDate(DateTime(boost::posix_time::not_a_date_time));
  EXPECT_EQ(label(fromFinish, DateTime(date(2024, 3, 11))), "");
  GanttLayout bare(generate_uuid(), "No storepoint");
  const OrdinalScale fromStart{BaseUnit::Days, 0, 0};
  EXPECT_TRUE(ordinal_epoch(fromStart, bare).is_special());
  EXPECT_EQ(text_view(ordinal_tier_label(fromStart, DateTime(date(2024, 3, 1)), ordinal_epoch(fromStart, bare))), "");
}

// The Gregorian format has a special epoch and still gets its label, 2 for the day of the month.
// The ordinal one counts 2 March as the second day from 1 March, and its reversed arrow makes that
// -2.
TEST_F(OrdinalTierLabelTest, TierLabelDispatchesByFormat) {
  const DateTime t(date(2024, 3, 2));
  const TierFormat gregorian{GregorianScale{BaseUnit::Days}};
  const TierFormat ordinal{OrdinalScale{BaseUnit::Days, 0, 1}};
  EXPECT_TRUE(tier_epoch(gregorian, layout).is_special());
  EXPECT_EQ(tier_epoch(ordinal, layout), DateTime(date(2024, 3, 1)));
  EXPECT_EQ(text_view(tier_label(gregorian, t, tier_epoch(gregorian, layout))), "2");
  EXPECT_EQ(text_view(tier_label(ordinal, t, tier_epoch(ordinal, layout))), "-2");
  EXPECT_EQ(tier_unit(TierFormat{OrdinalScale{BaseUnit::Weeks, 0, 0}}), BaseUnit::Weeks);
}

} // namespace
} // namespace tvx::render
