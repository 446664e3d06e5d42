/*
 * Covers the calculations behind two update dialogs, which take a project or storepoint and plain
 * dates and return values to show or store. For beginning an update these are a free storepoint
 * name, the reason a name is refused, the first date offered and the progress gauge. For updating
 * on schedule it is the new data date. Input that can't be used gives no value or a disabled
 * gauge.
 */
#include "tvx/ui/wx/dialogs/schedule_update_values.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;
using tvx::testing::at;

TEST(BeginUpdateValuesTest, ProposesAFreeStorepointName) {
  tvx::testing::ScopedFixedClock clock(at(2024, 3, 4, 9));
  struct Case {
    std::vector<const char*> names; // the last has the latest data date: the current one
    const char* proposal;
  };
  // The proposal builds on the current storepoint's name. "Planned" leads to "Update" with the
  // first free number, so an existing "Update 1" gives 2. A current "Update 3" counts on to 4
  // although 1 and 2 are free, and another name gets a number appended.
  const Case cases[] = {
      {{"Planned"}, "Update 1"},
      {{"Update 1", "Planned"}, "Update 2"},
      {{"Planned", "Update 3"}, "Update 4"},
      {{"Baseline"}, "Baseline 1"},
  };
  for (const Case& test : cases) {
    Project project;
    int day = 1;
    for (const char* name : test.names) {
      // Each storepoint gets a data date one day after the one before, which makes the last name
      // the current one.
      project.createStorepoint(name, false)->setDataDate(at(2024, 1, day++));
    }
    ASSERT_EQ(project.currentStorepoint()->getName(), test.names.back());
    EXPECT_EQ(begin_update_storepoint_name(project), test.proposal) << test.names.back();
    // No value means the name is accepted, so the proposal must pass the same check that refuses
    // an existing or empty name.
    EXPECT_EQ(begin_update_name_refusal(project, test.proposal), std::nullopt);
    EXPECT_EQ(begin_update_name_refusal(project, test.names.back()),
              "A storepoint named \"" + std::string(test.names.back()) + "\" already exists.");
    EXPECT_EQ(begin_update_name_refusal(project, ""), "A storepoint must have a name.");
  }
}

TEST(BeginUpdateValuesTest, TheFirstDateAndTheGauge) {
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  storepoint.setDataDate(at(2024, 3, 4, 8));
  // The later of the given day and the data date wins, cut to midnight: the data date's 8 o'clock
  // is dropped.
  EXPECT_EQ(begin_update_first_date(storepoint, date(2024, 5, 1)), at(2024, 5, 1));
  EXPECT_EQ(begin_update_first_date(storepoint, date(2024, 1, 1)), at(2024, 3, 4));

  storepoint.setStartDate(at(2024, 1, 1));
  // The finish is one tick short of January 21, so the span is rounded up to 20 whole days.
  storepoint.setFinishDate(at(2024, 1, 20) + boost::posix_time::hours(24) - tvx::testing::tick);
  struct Case {
    const char* name;
    DateTime picked;
    bool enabled;
    int range;
    int value;
  };
  // The value is the number of days since the start, January 11 less January 1 being 10, and is
  // capped at the range. A disabled gauge goes back to a range of 100 and a value of 0.
  const Case cases[] = {
      {"before the start", at(2023, 12, 31), false, 100, 0},
      {"at the start", at(2024, 1, 1), true, 20, 0},
      {"halfway", at(2024, 1, 11), true, 20, 10},
      {"after the end", at(2024, 6, 1), true, 20, 20},
      {"no date", DateTime(), false, 100, 0},
  };
  for (const Case& test : cases) {
    const BeginUpdateGauge gauge = begin_update_gauge(storepoint, test.picked);
    EXPECT_EQ(gauge.enabled, test.enabled) << test.name;
    EXPECT_EQ(gauge.range, test.range) << test.name;
    EXPECT_EQ(gauge.value, test.value) << test.name;
  }
  // Seventy years in days, where seconds would overflow.
  storepoint.setFinishDate(at(2094, 1, 1));
  const BeginUpdateGauge seventy = begin_update_gauge(storepoint, at(2059, 1, 1));
  EXPECT_TRUE(seventy.enabled);
  EXPECT_EQ(seventy.range, (date(2094, 1, 1) - date(2024, 1, 1)).days());
  EXPECT_EQ(seventy.value, (date(2059, 1, 1) - date(2024, 1, 1)).days());
  // An end before the start.
  storepoint.setFinishDate(at(2023, 6, 1));
  EXPECT_FALSE(begin_update_gauge(storepoint, at(2024, 1, 5)).enabled);
}

TEST(UpdateOnScheduleValuesTest, TheNewDataDateOfEachWay) {
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  storepoint.setDataDate(at(2024, 1, 31));
  const Date today(2024, 2, 14);
  struct Case {
    const char* name;
    UpdateOnScheduleWay way;
    std::int32_t count;
    BaseUnit unit;
    std::optional<DateTime> expected;
  };
  // A month after January 31 is cut to February 29, the last day of that month in 2024. The count
  // of 65536 would wrap to 0 in 16 bits: as days it must give a real date, as years it leaves the
  // calendar's range and gives none. A picked date may lie before the data date.
  const Case cases[] = {
      {"today", UpdateOnScheduleWay::Today, 1, BaseUnit::Days, at(2024, 2, 14)},
      {"days", UpdateOnScheduleWay::AfterDataDate, 3, BaseUnit::Days, at(2024, 2, 3)},
      {"weeks", UpdateOnScheduleWay::AfterDataDate, 2, BaseUnit::Weeks, at(2024, 2, 14)},
      {"months", UpdateOnScheduleWay::AfterDataDate, 1, BaseUnit::Months, at(2024, 2, 29)},
      {"years", UpdateOnScheduleWay::AfterDataDate, 1, BaseUnit::Years, at(2025, 1, 31)},
      {"65536 years", UpdateOnScheduleWay::AfterDataDate, 65536, BaseUnit::Years, std::nullopt},
      {"65536 days", UpdateOnScheduleWay::AfterDataDate, 65536, BaseUnit::Days,
       at(2024, 1, 31) + boost::gregorian::days(65536)},
      {"picked", UpdateOnScheduleWay::PickedDate, 1, BaseUnit::Days, at(2023, 7, 1)},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(update_on_schedule_date(storepoint, test.way, today, test.count, test.unit, at(2023, 7, 1)),
              test.expected)
        << test.name;
  }
  // With the picked way, an unset date gives no result; it does not fall back to today.
  EXPECT_EQ(update_on_schedule_date(storepoint, UpdateOnScheduleWay::PickedDate, today, 1, BaseUnit::Days, DateTime()),
            std::nullopt);
}

} // namespace
} // namespace tvx::ui::wx
