// SDEF unit records: units of measure without vowels and the quantities of
// an activity's assignments.

#include "tvx/convert/sdef/sdef_unit_records.hpp"

#include "sdef_written_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace tvx {
namespace {

// Vowels of either case are dropped and the rest is cut to three bytes: "Square metres" becomes
// "Sqr mtrs" and then "Sqr". Outer blanks go, inner ones stay, as in "b c". "HR" stands in when
// there is no single usable label: none, several, only blanks or only vowels.
TEST(SdefUnitRecords, UnitsOfMeasure) {
  const struct {
    std::set<std::string> labels;
    std::string unit;
  } cases[] = {
      {{"Hours"}, "Hrs"},
      {{"Each"}, "ch"},
      {{"Tons"}, "Tns"},
      {{"Cubic Yards"}, "Cbc"},
      {{"Area"}, "r"},
      {{"Hours", "Tons"}, "HR"},
      {{}, "HR"},
      {{"m3"}, "m3"},
      {{" t "}, "t"},
      {{"   "}, "HR"},
      {{"AEIOU"}, "HR"},
      {{"Square metres"}, "Sqr"},
      {{"ab cd"}, "b c"},
      {{"Caf\xC3\xA9s"}, "Cf\xC3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sdef_unit_of_measure(c.labels), c.unit) << (c.labels.empty() ? "" : *c.labels.begin());
  }
}

// One activity of ten days at 25 percent complete and one resource measured in hours; the expected
// quantities in the tests follow from these values.
class SdefUnitLines : public ::testing::Test {
protected:
  SdefUnitLines() {
    storepoint = project.createStorepoint("Units", false);
    Activity a("A1", storepoint);
    a.setCurrentDates(DatePeriod(DateTime(Date(2024, 3, 4)), DateTime(Date(2024, 3, 14))));
    a.setOriginalDurationValue(BaseSpan{10, BaseUnit::Days});
    a.setAtCompletionDuration(BaseSpan{10, BaseUnit::Days});
    a.setPhysicalPercentComplete(percent_t{0.25});
    // Keeps the pointer to the storepoint's activity, as the local one has been moved from;
    // assignments refer to it by its identifier.
    activity = storepoint->createActivity(std::move(a));
    // The price currency_t{50000} appears as 50.0000 in the lines, so the integer counts
    // thousandths.
    resource = std::make_shared<Resource>("Labour", ResourceType::Labor, "Hours", 1.0, BaseUnit::Hours, 1,
                                          currency_t{50000}, currency_t{});
    storepoint->resources().addResource(resource);
  }

  // `units` is either the whole quantity or an amount per base unit of duration, depending on
  // `type`.
  void assign(ResourceAssignment::FixedType type, double units) {
    storepoint->resources().addAssignment(
        ResourceAssignment{activity->getUuid(), resource, type, units, ResourceAssignmentAccrueAt::Prorated});
  }

  std::string text() {
    return testing::sdef_written_text(*storepoint, SdefExportSettings{},
                                      [this](SdefOutput& out, const SdefCalendarCodes&, const SdefActivityIds& ids) {
                                        sdef_write_unit(*storepoint, out, ids);
                                      });
  }

  Project project;
  Storepoint* storepoint = nullptr;
  Activity* activity = nullptr;
  std::shared_ptr<Resource> resource;
};

// A total is taken as it stands, and the quantity to date is its completed share: 40 times 0.25 is
// 10.
TEST_F(SdefUnitLines, TotalUnits) {
  assign(ResourceAssignment::FixedType::Total, 40.0);
  EXPECT_EQ(text(), "UNIT A1               40.0000       50.0000       10.0000 Hrs\r\n");
}

// Here 40 applies to each of the ten days, which gives 400 in total and 100 to date.
TEST_F(SdefUnitLines, UnitsPerBaseTimesTheDuration) {
  assign(ResourceAssignment::FixedType::Base, 40.0);
  EXPECT_EQ(text(), "UNIT A1              400.0000       50.0000      100.0000 Hrs\r\n");
}

TEST_F(SdefUnitLines, NoLineWithABudgetOrTooLittleQuantity) {
  assign(ResourceAssignment::FixedType::Total, 0.00009);
  EXPECT_EQ(text(), "");
  // The tiny assignment is removed first, so the second half starts from the same 40 units that
  // give a line in TotalUnits. Only the budget set below can then be the reason for the empty
  // text.
  storepoint->resources().removeAssignmentsOf(activity->getUuid());
  assign(ResourceAssignment::FixedType::Total, 40.0);
  activity->setBudgetedCost(currency_t{1});
  EXPECT_EQ(text(), "");
}

TEST_F(SdefUnitLines, NoLineWithoutAssignments) { EXPECT_EQ(text(), ""); }

} // namespace
} // namespace tvx
