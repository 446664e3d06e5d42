#include "tvx/testing/date_time_printers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// Failure messages show date-times, dates and durations as text, the same in
// every test source, whether or not it includes Boost's date-time I/O (this
// one does not).
namespace tvx {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

TEST(DateTimePrinters, PrintDateTimesAsText) {
  const pt::ptime morning(gr::date(2026, 1, 5), pt::hours(8));
  EXPECT_EQ(::testing::PrintToString(morning), "2026-Jan-05 08:00:00");
  EXPECT_EQ(::testing::PrintToString(pt::ptime()), "not-a-date-time");
  EXPECT_EQ(::testing::PrintToString(pt::ptime(pt::pos_infin)), "+infinity");
  EXPECT_EQ(::testing::PrintToString(std::optional<pt::ptime>(morning)), "(2026-Jan-05 08:00:00)");
  EXPECT_EQ(::testing::PrintToString(std::vector<pt::ptime>{morning}), "{ 2026-Jan-05 08:00:00 }");
}

TEST(DateTimePrinters, PrintDatesAndDurationsAsText) {
  EXPECT_EQ(::testing::PrintToString(gr::date(2026, 1, 5)), "2026-Jan-05");
  EXPECT_EQ(::testing::PrintToString(gr::days(3)), "3");
  EXPECT_EQ(::testing::PrintToString(gr::weeks(2)), "14");
  EXPECT_EQ(::testing::PrintToString(pt::time_duration(26, 30, 0)), "26:30:00");
  EXPECT_EQ(::testing::PrintToString(pt::hours(2)), "02:00:00");
  EXPECT_EQ(::testing::PrintToString(pt::minutes(-90)), "-01:30:00");
  EXPECT_EQ(::testing::PrintToString(pt::microseconds(2)), "00:00:00.000002");
}

} // namespace
} // namespace tvx
