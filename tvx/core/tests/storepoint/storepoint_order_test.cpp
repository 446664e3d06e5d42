/*
 * Checks the three storepoint orderings by sorting one list of four pointers by name, then by data
 * date, then by creation time, each sort starting from the order the one before left.
 */
#include "tvx/core/storepoint/storepoint_order.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

TEST(StorepointOrder, ByNameDataDateAndCreationTime) {
  std::vector<std::unique_ptr<Storepoint>> owned;
  const auto make = [&](const std::string& name, int day) {
    // The clock stays fixed until make returns, so creation times rise with day while data dates
    // fall: Update gets 1 March and 29 April, the lower case plan 4 March and 26 April. The two
    // date orders are therefore exact opposites.
    const testing::ScopedFixedClock clock(ptime(date(2024, 3, day), boost::posix_time::hours(day)));
    owned.push_back(std::make_unique<Storepoint>(name, BaseUnit::Days, nullptr));
    owned.back()->setDataDate(ptime(date(2024, 4, 30 - day)));
    return owned.back().get();
  };
  Storepoint* update = make("Update", 1);
  Storepoint* plan = make("Plan", 2);
  Storepoint* planned = make("Planned", 3);
  Storepoint* lower = make("plan", 4);
  std::vector<const Storepoint*> list{update, plan, planned, lower};

  std::sort(list.begin(), list.end(), [](const Storepoint* a, const Storepoint* b) { return storepoint_name_less(a, b); });
  // Upper case sorts before lower case, and Plan before the longer Planned.
  EXPECT_EQ(list, (std::vector<const Storepoint*>{plan, planned, update, lower}));
  std::sort(list.begin(), list.end(),
            [](const Storepoint* a, const Storepoint* b) { return storepoint_data_date_less(a, b); });
  EXPECT_EQ(list, (std::vector<const Storepoint*>{lower, planned, plan, update}));
  std::sort(list.begin(), list.end(),
            [](const Storepoint* a, const Storepoint* b) { return storepoint_creation_time_less(*a, *b); });
  EXPECT_EQ(list, (std::vector<const Storepoint*>{update, plan, planned, lower}));
}

} // namespace
} // namespace tvx
