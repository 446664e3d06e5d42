#include "tvx/core/activity_data/activity_data_text.hpp"

#include "tvx/core/format/date_format.hpp"

#include "activity_data_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

using boost::posix_time::ptime;
using testing::day_in_2024;
using testing::march;
using T = ActivityDataTarget;
using F = ResourceAssignmentDataTarget;

class ActivityDataTextTest : public testing::ActivityDataFixture {
protected:
  std::string text(const ActivityData& value, const ActivityDataTag& tag) const {
    return activity_data_text(value, tag, context(unstarted));
  }
};

TEST_F(ActivityDataTextTest, EachFieldFormatsItsOwnKindOnly) {
  struct Case {
    const char* name;
    ActivityDataTag tag;
    ActivityData value;
    std::string text;
  };
  const boost::posix_time::time_duration tick = boost::posix_time::microseconds(1);
  const Case cases[] = {
      {"a text given for a duration", T::OriginalDuration, std::string("5 days"), ""},
      {"a span given for a duration", T::OriginalDuration, BaseSpan{5, BaseUnit::Days}, "5 days"},
      {"one hour", T::TotalFloat, BaseSpan{1, BaseUnit::Hours}, "1 hour"},
      {"as soon as possible by name", T::ConstraintType, ConstraintType::AsSoonAsPossible, "As Soon As Possible"},
      {"the time of day is dropped", T::EarlyStart, march(5, 14), "03/05/24"},
      {"an unscheduled current start", T::CurrentStart, ptime(), ""},
      {"an infinite early finish", T::EarlyFinish, ptime(boost::date_time::pos_infin), ""},
      {"a period shows the day of its last instant",
       T::CurrentPeriod, DatePeriod(day_in_2024(1, 8, 8), day_in_2024(1, 12, 17)), "(01/08/24, 01/12/24)"},
      {"a period ending at midnight", T::EarlyPeriod, DatePeriod(march(4), march(9)), "(03/04/24, 03/08/24)"},
      {"a period with its last instant at midnight", T::EarlyPeriod, DatePeriod(march(4), march(9) + tick),
       "(03/04/24, 03/09/24)"},
      {"a flag", T::Unstarted, true, "True"},
      {"a bool for a date", T::EarlyStart, true, ""},
      {"a negative ordinal", T::EarlyStartCalendarOrdinal, Ordinal{-3, BaseUnit::Days}, "-3"},
      {"a working ordinal", T::LateFinishWorkingOrdinal, WorkingOrdinal{12, BaseUnit::Days}, "12"},
      {"an ordinal of the other kind", T::LateFinishWorkingOrdinal, Ordinal{12, BaseUnit::Days}, ""},
      {"labor units round half away from zero", T::LaborResourcesOriginalUnits, 12.5, "13"},
      {"negative labor units", T::LaborResourcesOriginalUnits, -12.5, "-13"},
      {"small labor units", T::LaborResourcesActualUnits, 0.49, "0"},
      {"small negative labor units", T::LaborResourcesActualUnits, -0.49, "0"},
      {"money with two decimals", T::BudgetedCost, currency_t{1234567}, "1234.57"},
      {"a percent", T::PhysicalPercentComplete, percent_t{0.125}, "13%"},
      {"a topological index is not grouped", T::TopologicalIndex, std::int32_t{1234567}, "1234567"},
      {"a null calendar", T::Calendar, static_cast<const Calendar*>(nullptr), ""},
      {"a null storepoint", T::Storepoint, static_cast<const Storepoint*>(nullptr), ""},
      {"a target out of range", static_cast<T>(89), std::string("x"), ""},
      {"units of an assignment", ResourceAssignmentTag{{}, F::DailyUnits}, 2.5, "3"},
      {"accrual at the end", ResourceAssignmentTag{{}, F::AccrueAt}, ResourceAssignmentAccrueAt::End, "End"},
      {"an accrual value out of range", ResourceAssignmentTag{{}, F::AccrueAt},
       static_cast<ResourceAssignmentAccrueAt>(7), "Start"},
      {"an assignment cost", ResourceAssignmentTag{{}, F::DailyCost}, currency_t{-1500}, "-1.50"},
      {"an accrual date", ResourceAssignmentTag{{}, F::AccrueFinish}, march(8), "03/08/24"},
      {"an assignment field out of range", ResourceAssignmentTag{{}, static_cast<F>(13)}, 2.5, ""},
      {"a user-defined number", UserDefinedFieldTag{}, 12.5, "12.500000"},
      {"a user-defined flag", UserDefinedFieldTag{}, false, "False"},
      {"a user-defined span", UserDefinedFieldTag{}, BaseSpan{2, BaseUnit::Weeks}, "2 weeks"},
      {"a user-defined money", UserDefinedFieldTag{}, currency_t{2500}, "2.50"},
      {"a user-defined percent", UserDefinedFieldTag{}, percent_t{0.5}, "50%"},
      {"a user-defined date", UserDefinedFieldTag{}, march(1), "03/01/24"},
      {"a kind no user-defined field has", UserDefinedFieldTag{}, std::int32_t{4}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(c.value, c.tag), c.text) << c.name;
  }
}

TEST_F(ActivityDataTextTest, LayoutDateFormatIsUsedAndIsoBasicWithoutOne) {
  DateFormat format;
  format.setOrder(DateFormat::Order::DMY);
  format.setDateSeparator("-");
  format.setMonthFormat(DateFormat::MonthFormat::Abbreviated);
  layout.setDateFormat(format);
  EXPECT_EQ(text(march(5), T::CurrentStart), "05-Mar-24");
  DataContext noLayout = context(unstarted);
  noLayout.layout = nullptr;
  EXPECT_EQ(activity_data_text(ActivityData(march(5)), T::CurrentStart, noLayout), "20240305");
  EXPECT_EQ(activity_data_text(ActivityData(DatePeriod(march(4), march(9))), T::CurrentPeriod, noLayout),
            "(20240304, 20240308)");
}

TEST_F(ActivityDataTextTest, KindHelpersRefuseOtherKinds) {
  EXPECT_EQ(number_data_text(ActivityData(std::int32_t{3})), "");
  EXPECT_EQ(integer_data_text(ActivityData(3.0)), "");
  EXPECT_EQ(integer_data_text(ActivityData(std::int32_t{-42})), "-42");
  EXPECT_EQ(date_data_text(std::nullopt, nullptr), "");
  EXPECT_EQ(period_data_text(ActivityData(march(1)), nullptr), "");
  EXPECT_EQ(number_data_text(ActivityData(2.4)), "2");
}

} // namespace
} // namespace tvx
