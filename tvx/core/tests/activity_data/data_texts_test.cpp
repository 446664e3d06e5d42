#include "tvx/core/activity_data/data_texts.hpp"

#include "tvx/core/format/date_format.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::minutes;
using boost::posix_time::ptime;

TEST(DataTexts, DatesDropTheTimeOfDayAndShowNothingWhenSpecial) {
  const DateFormat format;
  const ptime afternoon(date(2024, 3, 5), boost::posix_time::hours(14) + minutes(30));
  EXPECT_EQ(date_text(afternoon, nullptr), "20240305");
  EXPECT_EQ(date_text(afternoon, &format), "03/05/24");
  for (const ptime special : {ptime(), ptime(boost::date_time::pos_infin), ptime(boost::date_time::neg_infin)}) {
    EXPECT_EQ(date_text(special, nullptr), "");
    EXPECT_EQ(date_text(special, &format), "");
  }
}

TEST(DataTexts, PeriodsShowBeginAndEnd) {
  const DateFormat format;
  const DatePeriod span(ptime(date(2024, 1, 8), boost::posix_time::hours(8)), ptime(date(2024, 1, 12), boost::posix_time::hours(17)));
  EXPECT_EQ(period_text(span, &format), "01/08/24 -> 01/12/24");
  EXPECT_EQ(period_text(DatePeriod(ptime(date(2024, 1, 8)), ptime(date(2024, 1, 13))), &format),
            "01/08/24 -> 01/13/24");
  EXPECT_EQ(period_text(DatePeriod(ptime(), ptime()), &format), " -> ");
}

TEST(DataTexts, EnumerationNames) {
  EXPECT_EQ(constraint_type_text(ConstraintType::AsSoonAsPossible), "");
  EXPECT_EQ(constraint_type_text(ConstraintType::StartNoLater), "Start no later");
  EXPECT_EQ(constraint_type_text(static_cast<ConstraintType>(8)), "");
  EXPECT_EQ(activity_type_text(ActivityType::Hammock), "Hammock");
  EXPECT_EQ(activity_type_text(static_cast<ActivityType>(6)), "");
  EXPECT_EQ(resource_type_text(ResourceType::Material), "Material");
  EXPECT_EQ(resource_type_text(static_cast<ResourceType>(3)), "");
  EXPECT_EQ(accrue_at_text(ResourceAssignmentAccrueAt::Start), "Start");
  EXPECT_EQ(accrue_at_text(static_cast<ResourceAssignmentAccrueAt>(7)), "");
}

TEST(DataTexts, GroupedIntegers) {
  EXPECT_EQ(grouped_integer_text(0), "0");
  EXPECT_EQ(grouped_integer_text(999), "999");
  EXPECT_EQ(grouped_integer_text(1000), "1,000");
  EXPECT_EQ(grouped_integer_text(-5), "-5");
  EXPECT_EQ(grouped_integer_text(-1234567), "-1,234,567");
  EXPECT_EQ(grouped_integer_text(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

} // namespace
} // namespace tvx
