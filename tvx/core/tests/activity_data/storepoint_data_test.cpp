/*
 * Reads a storepoint's identity and dates through storepoint_data_get, with the fixture's context
 * pointing at the fixture's storepoint. Start and data date come back as stored, while the finish
 * is worked out from the activities until one is stored. Missing storepoints and tags out of range
 * give no value.
 */
#include "tvx/core/activity_data/storepoint_data.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

class StorepointDataTest : public ::testing::Test {
protected:
  // The clock is declared before the storepoint, so the time is already fixed while the storepoint
  // is built.
  StorepointDataTest() : clock(date(2024, 3, 1)), storepoint("Baseline", BaseUnit::Days, nullptr) {
    context.storepoint = &storepoint;
  }

  // The period is half-open: next is the first moment after the activity, so its finish is one
  // microsecond earlier. The returned pointer is to the storepoint's own activity, not to the
  // local one.
  Activity* add(const std::string& id, ptime start, ptime next) {
    Activity activity(id, &storepoint);
    activity.setCurrentDates(make_date_period(start, next));
    return storepoint.createActivity(std::move(activity));
  }

  // Only for tags that give a ptime: the optional is dereferenced unchecked, and std::get throws
  // for another kind of value.
  ptime get(StorepointDataTag tag) const { return std::get<ptime>(*storepoint_data_get(tag, context)); }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  DataContext context;
};

TEST_F(StorepointDataTest, IdentityAndStoredDates) {
  storepoint.setStartDate(ptime(date(2024, 3, 4)));
  storepoint.setDataDate(ptime(date(2024, 3, 6)));
  EXPECT_EQ(storepoint_data_get(StorepointDataTag::Uuid, context), ActivityData(storepoint.getUuid()));
  EXPECT_EQ(storepoint_data_get(StorepointDataTag::Name, context), ActivityData(std::string("Baseline")));
  EXPECT_EQ(get(StorepointDataTag::Start), ptime(date(2024, 3, 4)));
  EXPECT_EQ(get(StorepointDataTag::DataDate), ptime(date(2024, 3, 6)));
  EXPECT_EQ(storepoint_data_tag_name(StorepointDataTag::DataDate), "Data Date");
}

TEST_F(StorepointDataTest, FinishFallsBackToTheLatestActivityFinish) {
  // Never scheduled, no activities: not-a-date-time, still a value.
  EXPECT_TRUE(get(StorepointDataTag::Finish).is_not_a_date_time());
  add("A", ptime(date(2024, 3, 4)), ptime(date(2024, 3, 9)));
  add("B", ptime(date(2024, 3, 4)), ptime(date(2024, 3, 12)));
  // B has the later end: its period stops at 12 March 00:00, so the finish is 11 March
  // 23:59:59.999999. A would give 8 March.
  EXPECT_EQ(get(StorepointDataTag::Finish), ptime(date(2024, 3, 12)) - boost::posix_time::microseconds(1));
  // A stored finish wins even when an activity finishes later.
  storepoint.setFinishDate(ptime(date(2024, 3, 10)));
  EXPECT_EQ(get(StorepointDataTag::Finish), ptime(date(2024, 3, 10)));
}

TEST_F(StorepointDataTest, TagsOutOfRangeAndMissingStorepointsGiveNoValue) {
  EXPECT_FALSE(data_get_fn(static_cast<StorepointDataTag>(5)));
  EXPECT_FALSE(storepoint_data_get(static_cast<StorepointDataTag>(5), context));
  EXPECT_FALSE(storepoint_data_get(StorepointDataTag::Name, DataContext{}));
}

} // namespace
} // namespace tvx
