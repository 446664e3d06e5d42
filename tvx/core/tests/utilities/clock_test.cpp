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
    EXPECT_EQ(universal_now(), noon);
    EXPECT_EQ(local_today(), boost::gregorian::date(2023, 10, 16));
  }
  EXPECT_EQ(current_clock(), before);
  EXPECT_FALSE(local_now().is_special());
}

} // namespace
} // namespace tvx
