/*
 * Checks how a graph picks its period unit and how a cursor walks the periods of its data. The
 * unit tests feed plain tables to free functions. The cursor tests turn activities into records
 * with one period per day, open a cursor over one record or several, and compare its start, index
 * and end. A cursor's position means something only while valid() holds, so that is checked first.
 */
#include "tvx/render/graph/graph_period_cursor.hpp"

#include "graph/cost_schedule.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::render {
namespace {

using tvx::testing::at;

// Years are the fallback: at 0.001 pixels per day even a year is under a pixel wide, and without a
// start date years come back although a week would be 35 pixels. With three bars a week gives 14 /
// 3 = 4.7 pixels each, while the 31 days of January give 62 / 3 = 20.7.
TEST(GraphAutoUnitTest, TheShortestUnitWiderThanEightPixelsPerBar) {
  struct Case {
    std::string name;
    std::int32_t count;
    BaseUnit base;
    DateTime start;
    double pixelsPerDay;
    BaseUnit unit;
  };
  const std::vector<Case> cases{
      {"days of 2 pixels: weeks", 1, BaseUnit::Days, at(2024, 1, 1), 2.0, BaseUnit::Weeks},
      {"three bars side by side: 14 / 3 is too narrow", 3, BaseUnit::Days, at(2024, 1, 1), 2.0, BaseUnit::Months},
      {"wide days", 1, BaseUnit::Days, at(2024, 1, 1), 9.0, BaseUnit::Days},
      {"never below the base unit", 1, BaseUnit::Months, at(2024, 1, 1), 50.0, BaseUnit::Months},
      // The first hour after 23:30 crosses midnight: a whole day wide.
      {"an hour across midnight", 1, BaseUnit::Hours, at(2024, 1, 1, 23, 30), 9.0, BaseUnit::Hours},
      {"nothing wide enough", 1, BaseUnit::Days, at(2024, 1, 1), 0.001, BaseUnit::Years},
      {"no project start", 1, BaseUnit::Days, DateTime(boost::posix_time::not_a_date_time), 5.0, BaseUnit::Years},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(graph_auto_unit(c.count, c.base, c.start, c.pixelsPerDay), c.unit) << c.name;
  }
}

// Units finer than a day are raised to days, the named coarser ones stay as they are, and the
// value cast from 7 comes out as years.
TEST(GraphDataUnitTest, BroughtIntoDaysToYears) {
  const std::vector<std::pair<BaseUnit, BaseUnit>> cases{
      {BaseUnit::Seconds, BaseUnit::Days}, {BaseUnit::Minutes, BaseUnit::Days}, {BaseUnit::Hours, BaseUnit::Days},
      {BaseUnit::Days, BaseUnit::Days},    {BaseUnit::Weeks, BaseUnit::Weeks},  {BaseUnit::Months, BaseUnit::Months},
      {BaseUnit::Years, BaseUnit::Years},  {static_cast<BaseUnit>(7), BaseUnit::Years},
  };
  for (const auto& [unit, expected] : cases) {
    EXPECT_EQ(graph_data_unit(unit), expected) << static_cast<int>(unit);
  }
}

class GraphPeriodCursorTest : public ::testing::Test, protected testing::CostSchedule {
protected:
  GraphPeriodCursorTest()
      : element("Cost", ActivityDataTag{ActivityDataTarget::CurrentStart},
                ActivityDataTag{ActivityDataTarget::CurrentFinish}, ActivityDataTag{ActivityDataTarget::BudgetedCost},
                std::nullopt, Color{}, {}) {}

  // The record gets the address of the fixture's element, which lives as long as the test. With
  // the day unit, add(2, 4) gives 2 January the value 4.
  TimescaledGraphElementData series(std::vector<const Activity*> activities) {
    return TimescaledGraphElementData(&element, activities, BaseUnit::Days, nullptr, nullptr);
  }

  TimescaledHistogramGraphElement element;
};

TEST_F(GraphPeriodCursorTest, WalksFromAUnitBeforeTheRangeToTheDataEnd) {
  // Periods 3 to 5 January.
  const TimescaledGraphElementData data = series({add(3, 1), add(5, 3)});
  struct Case {
    std::string name;
    std::pair<DateTime, DateTime> range;
    bool valid;
    DateTime current;
    std::int32_t index;
    DateTime end;
  };
  // The index counts from the first period of the data, so 4 January is 1 after 3 January. The end
  // is the earlier of the data's end and the range's end plus a day and a microsecond. Rows that
  // expect no valid cursor leave the remaining fields at placeholders that are not compared.
  const std::vector<Case> cases{
      {"range covering the data", {at(2024, 1, 1), at(2024, 1, 10)}, true, at(2024, 1, 3), 0, at(2024, 1, 6)},
      {"starting a unit before the range", {at(2024, 1, 5), at(2024, 1, 10)}, true, at(2024, 1, 4), 1,
       at(2024, 1, 6)},
      {"ending a unit after the range", {at(2024, 1, 1), at(2024, 1, 3, 12)}, true, at(2024, 1, 3), 0,
       at(2024, 1, 4, 12) + boost::posix_time::microseconds(1)},
      {"range after the data", {at(2024, 1, 8), at(2024, 1, 10)}, false, {}, 0, {}},
      {"range well before the data", {at(2023, 12, 1), at(2023, 12, 5)}, false, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GraphPeriodCursor cursor = GraphPeriodCursor::over(c.range, data);
    EXPECT_EQ(cursor.valid(), c.valid);
    if (c.valid) {
      EXPECT_EQ(cursor.current, c.current);
      EXPECT_EQ(cursor.index, c.index);
      EXPECT_EQ(cursor.end, c.end);
    }
  }
}

TEST_F(GraphPeriodCursorTest, SeveralRecordsFromTheEarliestStart) {
  const TimescaledGraphElementData early = series({add(2, 4)});
  const TimescaledGraphElementData late = series({add(4, 6)});
  const TimescaledGraphElementData empty = series({});
  // The latest record comes first and an empty one follows, so neither the list order nor a record
  // without periods may decide the start.
  const std::vector<const TimescaledGraphElementData*> list{&late, &empty, &early};
  GraphPeriodCursor cursor = GraphPeriodCursor::overAll({at(2024, 1, 1), at(2024, 1, 10)}, list);
  ASSERT_TRUE(cursor.valid());
  EXPECT_EQ(cursor.current, at(2024, 1, 2));
  EXPECT_EQ(cursor.end, at(2024, 1, 5));
  std::vector<std::pair<double, double>> values;
  std::vector<std::pair<bool, bool>> owned;
  // Visits 2, 3 and 4 January; a record reads 0 outside its own period.
  for (; cursor.valid(); cursor.step()) {
    values.emplace_back(GraphPeriodCursor::valueOf(cursor, early), GraphPeriodCursor::valueOf(cursor, late));
    owned.emplace_back(GraphPeriodCursor::hasValueAt(cursor, early), GraphPeriodCursor::hasValueAt(cursor, late));
  }
  EXPECT_EQ(values, (std::vector<std::pair<double, double>>{{4, 0}, {0, 0}, {0, 6}}));
  EXPECT_EQ(owned, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}, {false, true}}));
}

} // namespace
} // namespace tvx::render
