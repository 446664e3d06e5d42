#include "tvx/core/schedule/schedule_cpm.hpp"

#include "schedule/schedule_network.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace tvx {
namespace {

using namespace schedule_testing;

struct TwoActivityCase {
  const char* name;
  RelationshipType type;
  std::int32_t lag;
  ptime aStart, aEnd, bStart, bEnd;
  ptime aLateStart, aLateEnd, bLateStart, bLateEnd;
  std::int32_t aTotal, bTotal, aFree;
  bool driving;
};

std::ostream& operator<<(std::ostream& out, const TwoActivityCase& c) { return out << c.name; }

class TwoActivities : public ::testing::TestWithParam<TwoActivityCase> {};

// A (3 days) related to B (2 days) on the five-day calendar, from Monday
// 2024-01-01.
TEST_P(TwoActivities, DatesFloatsAndDriving) {
  const TwoActivityCase& c = GetParam();
  Network net;
  Activity& a = net.add("A", 3);
  Activity& b = net.add("B", 2);
  net.link(a, b, c.type, days(c.lag));
  net.schedule();

  EXPECT_EQ(a.earlyStart(), c.aStart);
  EXPECT_EQ(a.earlyNext(), c.aEnd);
  EXPECT_EQ(b.earlyStart(), c.bStart);
  EXPECT_EQ(b.earlyNext(), c.bEnd);
  EXPECT_EQ(a.lateStart(), c.aLateStart);
  EXPECT_EQ(a.lateNext(), c.aLateEnd);
  EXPECT_EQ(b.lateStart(), c.bLateStart);
  EXPECT_EQ(b.lateNext(), c.bLateEnd);
  EXPECT_EQ(a.getTotalFloat(), days(c.aTotal));
  EXPECT_EQ(b.getTotalFloat(), days(c.bTotal));
  EXPECT_EQ(a.getFreeFloat(), days(c.aFree));
  EXPECT_EQ(driving(a, b), c.driving);
}

INSTANTIATE_TEST_SUITE_P(
    RelationshipTypesAndLags, TwoActivities,
    ::testing::Values(
        TwoActivityCase{"FS0", FS, 0, jan(1), jan(4), jan(4), jan(6), jan(1), jan(4), jan(4), jan(6), 0, 0, 0, true},
        TwoActivityCase{"FS2", FS, 2, jan(1), jan(4), jan(8), jan(10), jan(1), jan(4), jan(8), jan(10), 0, 0, 0, true},
        TwoActivityCase{"FSm1", FS, -1, jan(1), jan(4), jan(3), jan(5), jan(1), jan(4), jan(3), jan(5), 0, 0, 0, true},
        TwoActivityCase{"SS1", SS, 1, jan(1), jan(4), jan(2), jan(4), jan(1), jan(4), jan(2), jan(4), 0, 0, 0, true},
        TwoActivityCase{"FF1", FF, 1, jan(1), jan(4), jan(3), jan(5), jan(1), jan(4), jan(3), jan(5), 0, 0, 0, true},
        TwoActivityCase{"SF3", SF, 3, jan(1), jan(4), jan(2), jan(4), jan(1), jan(4), jan(2), jan(4), 0, 0, 0, true},
        // The finish candidate (end of Monday) loses to the project start:
        // the relationship does not drive.
        TwoActivityCase{"SF0", SF, 0, jan(1), jan(4), jan(1), jan(3), jan(1), jan(4), jan(2), jan(4), 0, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tvx
