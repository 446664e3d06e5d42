#include "tvx/core/layout/gantt_rows.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::posix_time::ptime;

SortColumn by(ActivityDataTarget target, std::int32_t order = 0) {
  return SortColumn{ColumnDataTag{ActivityDataTag{target}}, order};
}

class GanttRowsTest : public ::testing::Test {
protected:
  GanttRowsTest()
      : clock(boost::gregorian::date(2024, 3, 4)), storepoint("S", BaseUnit::Days, nullptr),
        layout(generate_uuid(), "Gantt") {}

  // An activity with the description and a current start `day` days into
  // 2024; a negative day leaves the actual start empty too.
  const Activity* add(const std::string& id, const std::string& description, int day,
                      std::optional<int> actualDay = std::nullopt) {
    Activity activity(id, &storepoint);
    activity.setDescription(description);
    const ptime first(boost::gregorian::date(2024, 1, 1) + boost::gregorian::days(day));
    activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(2)));
    if (actualDay) {
      activity.setActualStart(ptime(boost::gregorian::date(2024, 1, 1) + boost::gregorian::days(*actualDay)));
    }
    const Activity* created = storepoint.createActivity(std::move(activity));
    given.push_back(created);
    return created;
  }

  std::vector<std::string> ids() {
    std::vector<std::string> result;
    for (const GanttRow& row : group_gantt_activities(given, layout, storepoint)) {
      EXPECT_EQ(row.level, 1);
      const Activity* activity = storepoint.findActivity(std::get<boost::uuids::uuid>(row.content));
      result.push_back(activity ? activity->getId() : "?");
    }
    return result;
  }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  GanttLayout layout;
  std::vector<const Activity*> given;
};

TEST_F(GanttRowsTest, DefaultSortIsTheNaturalIdOrder) {
  add("A10", "x", 0);
  add("A2", "x", 0);
  add("A1", "x", 0);
  EXPECT_EQ(ids(), (std::vector<std::string>{"A1", "A2", "A10"}));
  layout.setSortColumns({});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A1", "A2", "A10"}));
}

TEST_F(GanttRowsTest, TheLastSortColumnIsThePrimaryKey) {
  add("A1", "beta", 5);
  add("A2", "alpha", 5);
  add("A3", "gamma", 1);
  add("A4", "alpha", 1);
  layout.setSortColumns({by(ActivityDataTarget::Description), by(ActivityDataTarget::CurrentStart)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A4", "A3", "A2", "A1"}));
  layout.setSortColumns({by(ActivityDataTarget::CurrentStart), by(ActivityDataTarget::Description, 1)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A3", "A1", "A4", "A2"}));
}

TEST_F(GanttRowsTest, EqualValuesKeepTheGivenOrderWhenIdIsNotFirst) {
  add("A3", "same", 0);
  add("A1", "same", 0);
  add("A2", "same", 0);
  layout.setSortColumns({by(ActivityDataTarget::Description)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A3", "A1", "A2"}));
  layout.setSortColumns({by(ActivityDataTarget::Description, 1)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A3", "A1", "A2"}));
}

TEST_F(GanttRowsTest, EmptyValuesGoLastAscendingAndFirstDescending) {
  add("A1", "x", 0, 9);
  add("A2", "x", 0);
  add("A3", "x", 0, 3);
  add("A4", "x", 0);
  layout.setSortColumns({by(ActivityDataTarget::Id), by(ActivityDataTarget::ActualStart)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A3", "A1", "A2", "A4"}));
  layout.setSortColumns({by(ActivityDataTarget::Id), by(ActivityDataTarget::ActualStart, 1)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A2", "A4", "A1", "A3"}));
}

TEST_F(GanttRowsTest, IdColumnsSortByNaturalIdEitherWay) {
  add("B1", "x", 0);
  add("A10", "x", 0);
  add("A9", "x", 0);
  layout.setSortColumns({by(ActivityDataTarget::Description), by(ActivityDataTarget::Id, 1)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"B1", "A10", "A9"}));
}

TEST_F(GanttRowsTest, AnUnknownDirectionLeavesTheOrder) {
  add("A2", "b", 0);
  add("A1", "a", 0);
  layout.setSortColumns({by(ActivityDataTarget::Description, 2)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A2", "A1"}));
}

TEST_F(GanttRowsTest, ActivityOrderAndEmptyLists) {
  const Activity* second = add("A2", "x", 0);
  const Activity* first = add("A1", "x", 0);
  EXPECT_EQ(gantt_activity_order(given, layout, storepoint),
            (std::vector<boost::uuids::uuid>{first->getUuid(), second->getUuid()}));
  EXPECT_TRUE(group_gantt_activities({}, layout, storepoint).empty());
}

} // namespace
} // namespace tvx
