/*
 * Fills a new storepoint with starter content and checks the result: a two-level cost account
 * tree, one activity and five activity codes. The clock is pinned and a default calendar set
 * before populate_new_storepoint() runs, because the activity starts on the current date and its
 * end depends on the calendar's working days.
 */
#include "tvx/core/project/starter_content.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/layout/color_gen.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

TEST(StarterContent, ANewStorepointGetsAccountsAnActivityAndFiveCodes) {
  const testing::ScopedFixedClock clock(date(2024, 3, 4)); // a Monday
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  for (auto& calendar : default_calendars()) {
    storepoint.addCalendar(std::move(calendar));
  }
  // The moves above left the local vector with null pointers, so the default has to be taken from
  // the storepoint's own list.
  storepoint.setDefaultCalendar(storepoint.calendars().front().get());
  populate_new_storepoint(storepoint);

  const CostAccount& root = storepoint.costAccounts();
  EXPECT_EQ(root.name(), "Total Project");
  std::vector<std::string> categories;
  for (const CostAccount& child : root.children()) {
    categories.push_back(child.name());
    EXPECT_TRUE(child.children().empty());
  }
  EXPECT_EQ(categories,
            (std::vector<std::string>{"Category 1", "Category 2", "Category 3", "Category 4", "Category 5"}));

  // Ends the test if the count is wrong, since front() on an empty list is undefined.
  ASSERT_EQ(storepoint.activityCount(), 1u);
  const Activity& activity = *storepoint.activities().front();
  EXPECT_EQ(activity.getId(), "10");
  EXPECT_EQ(activity.getCostAccount(), root.uuid());
  // The ten working days are 4 to 8 and 11 to 15 March; the end is exclusive, so it falls on the
  // midnight that opens Saturday the 16th.
  EXPECT_EQ(activity.currentStart(), ptime(date(2024, 3, 4)));
  // Ten working days on "5 Day": two weeks.
  EXPECT_EQ(activity.currentNext(), ptime(date(2024, 3, 16)));
  EXPECT_EQ(activity.getOriginalDuration(), (BaseSpan{10, BaseUnit::Days}));
  EXPECT_EQ(activity.getRemainingDuration(), (BaseSpan{10, BaseUnit::Days}));
  EXPECT_EQ(activity.getAtCompletionDuration(), (BaseSpan{10, BaseUnit::Days}));
  EXPECT_TRUE(activity.isUnstarted());

  std::vector<std::string> codes;
  for (const ActivityCode& code : storepoint.activityCodes()) {
    codes.push_back(code.name());
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"Project", "Phase", "Responsibility", "Area/Location", "Color"}));
  // Stops before index 4, because the fifth code, Color, has its own values and is checked
  // separately below.
  for (std::size_t i = 0; i < 4; ++i) {
    const ActivityCode& code = storepoint.activityCodes()[i];
    ASSERT_EQ(code.values().size(), 3u);
    EXPECT_EQ(code.values()[2].name(), "Value 3");
    EXPECT_FALSE(code.values()[0].color().has_value());
  }
  const ActivityCode& colors = storepoint.activityCodes()[4];
  ASSERT_EQ(colors.values().size(), 19u);
  EXPECT_EQ(colors.values()[0].name(), "Red");
  EXPECT_EQ(colors.values()[3].name(), "Deep Purple");
  EXPECT_EQ(colors.values()[18].name(), "Blue Grey");
  // A value's position doubles as its MaterialHue number, so reordering the enum or the list
  // without the other breaks the match.
  for (std::size_t hue = 0; hue < 19; ++hue) {
    EXPECT_EQ(colors.values()[hue].color(),
              material_color(static_cast<MaterialHue>(hue), MaterialShade::S500).fill);
  }
}

} // namespace
} // namespace tvx
