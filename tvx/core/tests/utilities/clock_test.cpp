/*
 * Checks that a ScopedFixedClock decides what the clock functions return while it is in scope,
 * that the earlier clock is back afterwards, and that cutting to the second alters nothing but the
 * fraction.
 */
#include "tvx/core/utilities/clock.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(Clock, FixedClockReplacesAndRestoresTheSystemClock) {
  const auto before = current_clock();
  {
    const boost::posix_time::ptime noon(boost::gregorian::date(2023, 10, 16),
                                        boost::posix_time::hours(12));
    testing::ScopedFixedClock fixed(noon);
    EXPECT_EQ(local_now(), noon);
    // Local and universal time both give the fixed instant, with no zone offset between them.
    EXPECT_EQ(universal_now(), noon);
    EXPECT_EQ(local_today(), boost::gregorian::date(2023, 10, 16));
  }
  EXPECT_EQ(current_clock(), before);
  EXPECT_FALSE(local_now().is_special());
}

TEST(Clock, NowToTheSecondDropsTheFractionAndKeepsSpecialValues) {
  const boost::gregorian::date day(2023, 10, 16);
  // 999'999 microseconds past noon must give noon and not 12:00:01: the fraction is cut, never
  // rounded. Special values have no fraction and come back as they are.
  const struct {
    boost::posix_time::ptime now;
    boost::posix_time::ptime expected;
  } cases[] = {
      {boost::posix_time::ptime(day, boost::posix_time::hours(12) + boost::posix_time::microseconds(999'999)),
       boost::posix_time::ptime(day, boost::posix_time::hours(12))},
      {boost::posix_time::ptime(day, boost::posix_time::seconds(59)),
       boost::posix_time::ptime(day, boost::posix_time::seconds(59))},
      {boost::posix_time::ptime(boost::posix_time::not_a_date_time),
       boost::posix_time::ptime(boost::posix_time::not_a_date_time)},
      {boost::posix_time::ptime(boost::posix_time::pos_infin), boost::posix_time::ptime(boost::posix_time::pos_infin)},
  };
  for (const auto& c : cases) {
    testing::ScopedFixedClock fixed(c.now);
    EXPECT_EQ(local_now_to_the_second(), c.expected);
  }
}

} // namespace
} // namespace tvx
