#include "tvx/core/activity_data/activity_data_value_text.hpp"

#include "tvx/core/format/date_format.hpp"

#include "activity_data_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tvx {
namespace {

using boost::posix_time::ptime;
using testing::march;

class ActivityDataValueTextTest : public testing::ActivityDataFixture {};

TEST_F(ActivityDataValueTextTest, EveryKindHasOneTextForm) {
  struct Case {
    const char* name;
    ActivityData value;
    std::string text;
  };
  const std::vector<std::shared_ptr<Resource>> resources{alice, bob, alice};
  const std::vector<ResourceAssignment> assignments{
      ResourceAssignment{unstarted->getUuid(), steel, ResourceAssignment::FixedType::Total, 1.0,
                         ResourceAssignmentAccrueAt::Start},
      ResourceAssignment{unstarted->getUuid(), alice, ResourceAssignment::FixedType::Total, 1.0,
                         ResourceAssignmentAccrueAt::Start}};
  const Case cases[] = {
      {"true", true, "Yes"},
      {"false", false, "No"},
      {"an int", std::int32_t{1234567}, "1,234,567"},
      {"a negative int", std::int32_t{-1234567}, "-1,234,567"},
      {"the smallest int", std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
      {"zero", std::int32_t{0}, "0"},
      {"a double is truncated", 12.5, "12"},
      {"a large double", 1234567.9, "1,234,567"},
      {"a negative double", -1234.9, "-1,234"},
      {"a huge double", 1e20, "100,000,000,000,000,000,000"},
      {"a text", std::string("as typed"), "as typed"},
      {"a date", march(5, 14), "20240305"},
      {"not a date", ptime(), ""},
      {"a period", DatePeriod(march(4), march(9)), "20240304 -> 20240309"},
      {"a period with a special end", DatePeriod(march(4), ptime()), "20240304 -> "},
      {"a span alone", BaseSpan{5, BaseUnit::Days}, "5"},
      {"an ordinal", Ordinal{-2, BaseUnit::Days}, "-2"},
      {"a working ordinal", WorkingOrdinal{7, BaseUnit::Hours}, "7"},
      {"a percent", percent_t{0.5}, "50%"},
      {"money", currency_t{1234500}, "$1,234.50"},
      {"negative money", currency_t{-1500}, "($1.50)"},
      {"as soon as possible shows nothing", ConstraintType::AsSoonAsPossible, ""},
      {"a constraint", ConstraintType::MustFinishOn, "Must finish on"},
      {"an activity type", ActivityType::FinishFlag, "Finish Flag"},
      {"a resource type", ResourceType::NonLabor, "Non-Labor"},
      {"an accrual", ResourceAssignmentAccrueAt::Prorated, "Prorated"},
      {"an accrual out of range", static_cast<ResourceAssignmentAccrueAt>(7), ""},
      {"an activity", static_cast<const Activity*>(unstarted), "A100"},
      {"no activity", static_cast<const Activity*>(nullptr), ""},
      {"a storepoint", storepoint, "Current"},
      {"a calendar", storepoint->getCalendar("7 Day"), "7 Day"},
      {"a cost account", design, "Design"},
      {"no cost account", static_cast<const CostAccount*>(nullptr), ""},
      {"a code value", ActivityCodeValue("Build", generate_uuid()), "Build"},
      {"an assignment", assignments[0], "Steel"},
      {"activities", std::vector<const Activity*>{unstarted, inProgress}, "A100, A110"},
      {"predecessors", std::vector<Predecessor>{Predecessor{unstarted, RelationshipType::FinishToStart, {}, true}},
       "A100FS*"},
      {"successors",
       std::vector<Successor>{Successor{inProgress, RelationshipType::StartToStart, BaseSpan{-2, BaseUnit::Weeks}}},
       "A110SS-2w"},
      {"assignments", assignments, "Steel, Alice"},
      {"resources with a repeat", resources, "Alice, Bob, Alice"},
      {"no resources", std::vector<std::shared_ptr<Resource>>{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(activity_data_value_text(c.value, nullptr, nullptr), c.text) << c.name;
  }
  EXPECT_EQ(activity_data_value_text(std::optional<ActivityData>()), "");
  EXPECT_EQ(activity_data_value_text(std::optional<ActivityData>(std::int32_t{1234567})), "1,234,567");
}

TEST_F(ActivityDataValueTextTest, DatesAndPeriodsTakeTheirOwnFormats) {
  DateFormat dates;
  DateFormat periods;
  periods.setOrder(DateFormat::Order::YMD);
  periods.setFullYear(true);
  EXPECT_EQ(activity_data_value_text(ActivityData(march(5)), &dates, &periods), "03/05/24");
  // A period ending at midnight shows the following day as its end.
  EXPECT_EQ(activity_data_value_text(ActivityData(DatePeriod(march(4), march(9))), &dates, &periods),
            "2024/03/04 -> 2024/03/09");
}

} // namespace
} // namespace tvx
