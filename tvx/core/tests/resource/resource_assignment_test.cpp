/*
 * Works through the arithmetic of a resource assignment: total, used and remaining units, the
 * costs priced from them, the dates of accrual, and the text form, equality, hash and name order.
 * The calculations take the activity and the statusing as arguments, so most tests build an
 * activity with task(), started_task() or milestone() and pass it to the assignment. A Base
 * allocation is a rate per day from which the total follows; a Total allocation is the sum from
 * which the rate follows. Units are doubles, whereas costs are whole thousandths and can be
 * compared exactly.
 */
#include "tvx/core/resource/resource_assignment.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/resource/resource.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using Fixed = ResourceAssignment::FixedType;
using S = ResourceStatusing;

const ptime new_year_monday(date(2024, 1, 1));
using tvx::testing::tick;
using tvx::testing::days;

// A task of the given original and at-completion durations (days, no
// storepoint), current period Monday to the next Monday, not started.
Activity task(std::int32_t original, std::int32_t at_completion) {
  Activity activity("A", nullptr);
  // The period spans seven days whatever durations are passed, so results that follow from 10 or
  // 12 days come from the durations and not from these dates.
  activity.setCurrentDates(make_date_period(new_year_monday, new_year_monday + boost::gregorian::days(7)));
  activity.setOriginalDurationValue(days(original));
  activity.setAtCompletionDuration(days(at_completion));
  return activity;
}

// The same, started on Monday with the given actual duration.
Activity started_task(std::int32_t original, std::int32_t at_completion, std::int32_t actual) {
  Activity activity = task(original, at_completion);
  activity.setActualStart(new_year_monday);
  activity.setActualDuration(days(actual));
  return activity;
}

// Start and end of the period are the same instant and no duration is set, so quantities that
// multiply by a duration come out as zero.
Activity milestone(ActivityType type) {
  Activity activity("M", nullptr);
  activity.setType(type);
  activity.setCurrentDates(make_date_period(new_year_monday, new_year_monday));
  return activity;
}

// The activity id stays nil and the accrual Prorated, since the activity is handed to each
// calculation separately.
ResourceAssignment assignment(Fixed fixed, double allocation, std::shared_ptr<Resource> resource = nullptr) {
  ResourceAssignment result;
  result.resource = std::move(resource);
  result.fixedType = fixed;
  result.allocation = allocation;
  return result;
}

// Rate 12.345 per hour, 3 hours per day, 100.00 per use: a price of 37.035
// per unit and day.
std::shared_ptr<Resource> priced_resource() {
  // The currency values count thousandths: 12345 stands for 12.345, and 12345 x 3 hours gives the
  // 37035 used in the cost tests.
  return std::make_shared<Resource>("Welder", ResourceType::Labor, "h", 1.0, BaseUnit::Hours, 3,
                                    currency_t{12345}, currency_t{100000});
}

TEST(ResourceAssignment, DefaultValue) {
  const ResourceAssignment a;
  EXPECT_TRUE(a.activity.is_nil());
  EXPECT_EQ(a.resource, nullptr);
  EXPECT_EQ(a.fixedType, Fixed::Total);
  EXPECT_EQ(a.allocation, 0.0);
  EXPECT_EQ(a.accrueAt, ResourceAssignmentAccrueAt::Prorated);
}

// The last two fields are the expected results. For a Base row per_base equals the allocation, for
// a Total row total does.
struct UnitCase {
  const char* name;
  Fixed fixed;
  double allocation;
  bool is_milestone;
  S statusing;
  double total;
  double per_base;
};

// Base rows multiply: 2 x 10 = 20 under Original, 2 x 12 = 24 otherwise. Total rows divide: 24 /
// 12 = 2 and 24 / 10 = 2.4. Physical and the unknown value 9 both fall back to the at-completion
// duration. A milestone has no days, so a Base total is 0, and a Total is divided by 1 to avoid a
// division by zero.
TEST(ResourceAssignment, TotalUnitsAndUnitsPerBaseUnderEachStatusing) {
  // Original duration 10 days, at completion 12.
  const UnitCase cases[] = {
      {"base, original", Fixed::Base, 2, false, S::Original, 20, 2},
      {"base, at completion", Fixed::Base, 2, false, S::AtCompletion, 24, 2},
      {"base, physical uses at completion", Fixed::Base, 2, false, S::Physical, 24, 2},
      {"base, unknown statusing uses at completion", Fixed::Base, 2, false, static_cast<S>(9), 24, 2},
      {"total, at completion", Fixed::Total, 24, false, S::AtCompletion, 24, 2},
      {"total, original", Fixed::Total, 24, false, S::Original, 24, 2.4},
      {"total on a milestone divides by 1", Fixed::Total, 24, true, S::AtCompletion, 24, 24},
      {"base on a milestone has no total", Fixed::Base, 2, true, S::Original, 0, 2},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Activity on = c.is_milestone ? milestone(ActivityType::StartMilestone) : task(10, 12);
    const ResourceAssignment a = assignment(c.fixed, c.allocation);
    EXPECT_DOUBLE_EQ(a.totalUnits(on, c.statusing), c.total);
    EXPECT_DOUBLE_EQ(a.unitsPerBase(on, c.statusing), c.per_base);
  }
}

// In each row units and remaining add up to the 24 units of the allocation, for example 9.6 +
// 14.4.
struct ProgressCase {
  const char* name;
  bool started;
  S statusing;
  double units;
  double remaining;
};

TEST(ResourceAssignment, UnitsUsedSoFarUnderEachStatusing) {
  // Total 24 units; original 10 days, at completion 12, 4 days done, a
  // quarter physically complete.
  const ProgressCase cases[] = {
      {"at completion: 2 per day for 4 days", true, S::AtCompletion, 8, 16},
      {"original: 2.4 per day for 4 days", true, S::Original, 9.6, 14.4},
      {"physical: a quarter of the total", true, S::Physical, 6, 18},
      {"at completion before the start", false, S::AtCompletion, 0, 24},
      {"original before the start", false, S::Original, 0, 24},
      {"physical even before the start", false, S::Physical, 6, 18},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    Activity on = c.started ? started_task(10, 12, 4) : task(10, 12);
    // Set for unstarted activities as well, which shows that Physical alone uses it: the other two
    // statusings still give 0 units before the start.
    on.setPhysicalPercentComplete(percent_t{0.25});
    const ResourceAssignment a = assignment(Fixed::Total, 24);
    EXPECT_DOUBLE_EQ(a.units(on, c.statusing), c.units);
    EXPECT_DOUBLE_EQ(a.remainingUnits(on, c.statusing), c.remaining);
  }
}

TEST(ResourceAssignment, PhysicalUnitsOfBaseAssignmentFollowTheAtCompletionDuration) {
  // The durations differ on purpose: a quarter of 2 x 20 = 40 units is 10, while the original
  // duration would give 5.
  Activity on = task(10, 20);
  on.setPhysicalPercentComplete(percent_t{0.25});
  const ResourceAssignment a = assignment(Fixed::Base, 2); // 40 units at completion
  EXPECT_DOUBLE_EQ(a.units(on, S::Physical), 10);
  EXPECT_DOUBLE_EQ(a.remainingUnits(on, S::Physical), 30);
}

TEST(ResourceAssignment, CostsArePricedAndTruncatedToThousandths) {
  // 0.5 units a day; at completion 10 days; 5 days done: 2.5 units used.
  const Activity on = started_task(10, 10, 5);
  // The Base rate of 0.5 gives 0.5 x 5 days = 2.5 units used and 0.5 x 10 days = 5 units in total.
  const ResourceAssignment a = assignment(Fixed::Base, 0.5, priced_resource());
  // 2.5 x 37035 = 92587.5, truncated; plus the cost per use once started.
  EXPECT_EQ(a.cost(on, S::AtCompletion), currency_t{92587 + 100000});
  // 5 units: 185175, plus the cost per use.
  EXPECT_EQ(a.totalCost(on, S::AtCompletion), currency_t{185175 + 100000});
  // Remaining is the total minus the cost so far, each already truncated, so the two parts always
  // add up to the total. That gives 92588 here, where pricing the remaining 2.5 units directly
  // would truncate to 92587. The cost per use is in both terms and cancels out.
  EXPECT_EQ(a.remainingCost(on, S::AtCompletion), currency_t{185175 - 92587});
  // 0.5 x 37035 = 18517.5.
  EXPECT_EQ(a.dailyCost(on, S::AtCompletion), currency_t{18517});
}

TEST(ResourceAssignment, CostPerUseIsChargedOnceStarted) {
  const ResourceAssignment a = assignment(Fixed::Total, 4, priced_resource());
  const Activity waiting = task(10, 10);
  EXPECT_EQ(a.cost(waiting, S::AtCompletion), currency_t{0});
  EXPECT_EQ(a.cost(waiting, S::Original), currency_t{0});
  // Nothing is spent yet, so all of 4 x 37035 + 100000 = 248140 remains, the cost per use
  // included.
  EXPECT_EQ(a.remainingCost(waiting, S::AtCompletion), a.totalCost(waiting, S::AtCompletion));
  // Physical progress counts before the start, the cost per use does not.
  Activity quarter = task(10, 10);
  quarter.setPhysicalPercentComplete(percent_t{0.25});
  // A quarter of 4 units is one unit, priced at 37035.
  EXPECT_EQ(a.cost(quarter, S::Physical), currency_t{37035});

  // A finish milestone starts when it finishes.
  Activity finish = milestone(ActivityType::FinishMilestone);
  EXPECT_EQ(a.cost(finish, S::AtCompletion), currency_t{0});
  // A milestone uses no days, so once it has happened its cost so far is the cost per use alone.
  finish.setActualDates(make_date_period(new_year_monday, new_year_monday));
  ASSERT_TRUE(finish.isStarted());
  EXPECT_EQ(a.cost(finish, S::AtCompletion), currency_t{100000});
}

TEST(ResourceAssignment, BaseAssignmentOnMilestone) {
  const ResourceAssignment a = assignment(Fixed::Base, 2, priced_resource());
  Activity on = milestone(ActivityType::StartMilestone);
  EXPECT_EQ(a.totalUnits(on, S::AtCompletion), 0);
  EXPECT_EQ(a.units(on, S::AtCompletion), 0);
  EXPECT_EQ(a.totalCost(on, S::AtCompletion), currency_t{100000});
  EXPECT_EQ(a.cost(on, S::AtCompletion), currency_t{0});
  // The daily cost comes from the rate and not from the duration, 2 x 37035 = 74070, although the
  // milestone has no units in total.
  EXPECT_EQ(a.dailyCost(on, S::AtCompletion), currency_t{74070});
  on.setActualStart(new_year_monday);
  ASSERT_TRUE(on.isStarted());
  EXPECT_EQ(a.cost(on, S::AtCompletion), currency_t{100000});
  // With zero units the total is just the cost per use, and the start has charged it in full, so
  // nothing remains.
  EXPECT_EQ(a.remainingCost(on, S::AtCompletion), currency_t{0});
}

// Converting a NaN or an out-of-range double to an integer is undefined in C++, so both have to be
// caught before the price becomes a currency value. NaN turns into 0 and negative infinity into
// the lowest 64-bit value.
TEST(ResourceAssignment, NonFiniteUnitsGiveDefinedCosts) {
  const Activity on = started_task(10, 10, 5);
  const ResourceAssignment nan = assignment(Fixed::Total, std::numeric_limits<double>::quiet_NaN(), priced_resource());
  EXPECT_TRUE(std::isnan(nan.totalUnits(on, S::AtCompletion)));
  // The price of NaN units is nothing; the cost per use stays.
  EXPECT_EQ(nan.totalCost(on, S::AtCompletion), currency_t{100000});
  EXPECT_EQ(nan.dailyCost(on, S::AtCompletion), currency_t{0});
  const ResourceAssignment huge = assignment(Fixed::Total, -std::numeric_limits<double>::infinity(), priced_resource());
  EXPECT_EQ(huge.dailyCost(on, S::AtCompletion), currency_t{std::numeric_limits<std::int64_t>::min()});
}

TEST(ResourceAssignment, AssignmentWithoutResourceCostsNothing) {
  const Activity on = started_task(10, 10, 5);
  // The resource pointer is null here, and the activity has started with half its days done. A
  // cost per use or a price for the units would therefore show up in either result.
  const ResourceAssignment a = assignment(Fixed::Total, 4);
  EXPECT_EQ(a.totalCost(on, S::AtCompletion), currency_t{0});
  EXPECT_EQ(a.cost(on, S::AtCompletion), currency_t{0});
}

TEST(ResourceAssignment, AccrualDates) {
  Activity on = task(5, 5);
  const ptime start = on.currentStart();
  const ptime last = on.currentFinish();
  // The end of the period is exclusive: the current finish is the last tick before the next
  // Monday, and the End and Prorated rows expect exactly that instant.
  ASSERT_EQ(last, new_year_monday + boost::gregorian::days(7) - tick);
  struct Case {
    ResourceAssignmentAccrueAt accrue;
    ptime start;
    ptime finish;
  };
  // Start and End each place both accrual dates on a single instant; Prorated keeps the whole
  // span.
  const Case cases[] = {
      {ResourceAssignmentAccrueAt::Start, start, start},
      {ResourceAssignmentAccrueAt::End, last, last},
      {ResourceAssignmentAccrueAt::Prorated, start, last},
  };
  for (const Case& c : cases) {
    ResourceAssignment a;
    a.accrueAt = c.accrue;
    EXPECT_EQ(a.accrueStart(on), c.start) << accrue_at_name(c.accrue);
    EXPECT_EQ(a.accrueFinish(on), c.finish) << accrue_at_name(c.accrue);
  }

  // Special dates are returned as stored.
  Activity undated("U", nullptr);
  ResourceAssignment prorated;
  // An activity without current dates gives no error: its not-a-date-time start is passed through.
  EXPECT_TRUE(prorated.accrueStart(undated).is_not_a_date_time());
}

TEST(ResourceAssignment, UnknownAccrualIsLoggedAndThrown) {
  const Activity on = task(5, 5);
  ResourceAssignment a;
  // The cast makes a value that matches none of the known accruals, so the lookup has no date to
  // return.
  a.accrueAt = static_cast<ResourceAssignmentAccrueAt>(3);
  testing::LogCapture log;
  try {
    (void)a.accrueStart(on);
    // Without this line the test would pass when nothing is thrown, because the check of the
    // message sits in the catch block.
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "cannot convert unknown ResourceAssignmentAccrueAt to accrue start");
  }
  try {
    (void)a.accrueFinish(on);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "cannot convert unknown ResourceAssignmentAccrueAt to accure finish");
  }
  // Each failing call logs the same text that it throws, once, in the order of the calls.
  const auto errors = log.texts(LogLevel::error);
  EXPECT_EQ(errors, (std::vector<std::string>{"cannot convert unknown ResourceAssignmentAccrueAt to accrue start",
                                              "cannot convert unknown ResourceAssignmentAccrueAt to accure finish"}));
  EXPECT_EQ(log.records().front().file, "tvx/core/src/resource/resource_assignment.cpp");
}

TEST(ResourceAssignment, FixedTypeText) {
  struct Case {
    const char* text;
    Fixed expected;
  };
  for (const Case& c : {Case{"Total", Fixed::Total}, Case{"total", Fixed::Total}, Case{"BASE", Fixed::Base},
                        Case{"  Base trailing", Fixed::Base}}) {
    std::istringstream in(c.text);
    // The target starts with the opposite value, so an extraction that leaves it untouched is
    // noticed. One word is read, letter case is ignored, and in "  Base trailing" the leading
    // blanks are skipped and the second word is not looked at.
    Fixed read = c.expected == Fixed::Total ? Fixed::Base : Fixed::Total;
    in >> read;
    EXPECT_TRUE(in) << c.text;
    EXPECT_EQ(read, c.expected) << c.text;
  }
  std::ostringstream out;
  out << Fixed::Total << ' ' << Fixed::Base;
  EXPECT_EQ(out.str(), "Total Base");
  // The name function answers an unknown value with an empty string, whereas the stream operator
  // throws for one.
  EXPECT_EQ(fixed_type_name(static_cast<Fixed>(2)), "");

  // Nothing to read: the stream fails, nothing is thrown.
  std::istringstream empty("   ");
  // Base differs from the default, Total, so the last check also shows that a failed read does not
  // reset the target.
  Fixed untouched = Fixed::Base;
  empty >> untouched;
  EXPECT_TRUE(empty.fail());
  EXPECT_EQ(untouched, Fixed::Base);
}

TEST(ResourceAssignment, UnknownFixedTypeTextIsLoggedAndThrown) {
  testing::LogCapture log;
  std::istringstream in("fixed");
  Fixed read = Fixed::Base;
  // EXPECT_THROW checks only the type. The inner handler compares the message and then rethrows,
  // so that the macro still sees the exception.
  EXPECT_THROW(
      {
        try {
          in >> read;
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "cannot convert unknown string to ResourceAssignment::FixedType");
          throw;
        }
      },
      std::runtime_error);
  // A word that cannot be converted leaves the target as it was.
  EXPECT_EQ(read, Fixed::Base);
  std::ostringstream out;
  EXPECT_THROW(out << static_cast<Fixed>(7), std::runtime_error);
  // The throw comes before any output, so no partial text reaches the stream.
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"cannot convert unknown string to ResourceAssignment::FixedType",
                                      "cannot convert unknown ResourceAssignment::FixedType to string"}));
}

TEST(ResourceAssignment, EqualityAndHashIdentifyTheResourceObject) {
  const auto crew = std::make_shared<Resource>("Crew");
  const auto twin = std::make_shared<Resource>(*crew); // same UUID, another object
  ResourceAssignment a = assignment(Fixed::Base, 1.5, crew);
  a.activity = boost::uuids::uuid{{1, 2, 3}};
  ResourceAssignment b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(hash_resource_assignment(a), hash_resource_assignment(b));

  // Resources are compared by pointer: even an exact copy with the same UUID makes the assignments
  // unequal, and the hash follows the pointer too.
  b.resource = twin;
  EXPECT_NE(a, b);
  EXPECT_NE(hash_resource_assignment(a), hash_resource_assignment(b));

  // The accrual counts for equality, not for the hash.
  b = a;
  // Unequal values may share a hash; only the reverse, equal values with different hashes, would
  // break a hash container.
  b.accrueAt = ResourceAssignmentAccrueAt::End;
  EXPECT_NE(a, b);
  EXPECT_EQ(hash_resource_assignment(a), hash_resource_assignment(b));

  // Both zeros are equal and hash alike.
  a.allocation = 0.0;
  b = a;
  // Negative zero equals zero but has other bits, so hashing the raw bits would give equal
  // assignments different hashes.
  b.allocation = -0.0;
  EXPECT_EQ(a, b);
  EXPECT_EQ(hash_resource_assignment(a), hash_resource_assignment(b));

  // Every other field changes the hash.
  for (auto change : {+[](ResourceAssignment& x) { x.allocation = 2.0; },
                      +[](ResourceAssignment& x) { x.fixedType = Fixed::Total; },
                      +[](ResourceAssignment& x) { x.activity.data[15] = 9; }}) {
    // A fresh copy in each round keeps the change to one field. Here a has allocation 0.0, type
    // Base and a last id byte of 0, so each function really alters something. The unary plus turns
    // the lambdas into function pointers, which gives the list a single element type.
    b = a;
    change(b);
    EXPECT_NE(a, b);
    EXPECT_NE(hash_resource_assignment(a), hash_resource_assignment(b));
  }
  // The functor for hash containers returns the same hash, cut to the width of std::size_t.
  EXPECT_EQ(ResourceAssignmentHash{}(a), static_cast<std::size_t>(hash_resource_assignment(a)));
}

TEST(ResourceAssignment, NameOrderAndListText) {
  const auto crane = std::make_shared<Resource>("Crane");
  const auto cr = std::make_shared<Resource>("Cr");
  const auto crew = std::make_shared<Resource>("Crew");
  const auto lower = std::make_shared<Resource>("crane");
  // The list starts out of order, so the sort below has work to do; the lower-case name is there
  // to tell byte order from an order that ignores case.
  const std::vector<ResourceAssignment> list{assignment(Fixed::Total, 1, crew), assignment(Fixed::Total, 1, crane),
                                             assignment(Fixed::Total, 1, cr), assignment(Fixed::Total, 1, lower)};
  EXPECT_TRUE(resource_assignment_name_less(list[2], list[1])); // a prefix first
  EXPECT_TRUE(resource_assignment_name_less(list[1], list[0]));
  EXPECT_FALSE(resource_assignment_name_less(list[0], list[0]));
  EXPECT_TRUE(resource_assignment_name_less(list[0], list[3])); // byte order: capitals first
  std::vector<ResourceAssignment> sorted = list;
  std::sort(sorted.begin(), sorted.end(), resource_assignment_name_less);
  std::ostringstream out;
  out << sorted;
  // The list prints only the resource names, joined by a comma and a blank, with none after the
  // last.
  EXPECT_EQ(out.str(), "Cr, Crane, Crew, crane");
}

} // namespace
} // namespace tvx
