#include "tvx/ui/wx/repaint_pace.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

TEST(RepaintPaceTest, TheFirstIsDueAtOnceThenOneAnInterval) {
  std::int64_t now = 1'000;
  RepaintPace pace(50, [&now] { return now; });
  EXPECT_TRUE(pace.due());
  EXPECT_FALSE(pace.due());
  now += 50;
  EXPECT_FALSE(pace.due());
  now += 1;
  EXPECT_TRUE(pace.due());
  // The interval starts again at the last one due, not at the one before.
  now += 30;
  EXPECT_FALSE(pace.due());
  now += 21;
  EXPECT_TRUE(pace.due());
}

TEST(RepaintPaceTest, AReportPerRowForASecondShowsAboutTwentyTimes) {
  std::int64_t now = 0;
  RepaintPace pace(RepaintPace::default_interval_ns, [&now] { return now; });
  int shown = 0;
  // 100,000 rows in one second.
  for (int row = 0; row < 100'000; ++row, now += 10'000) {
    shown += pace.due() ? 1 : 0;
  }
  EXPECT_GE(shown, 19);
  EXPECT_LE(shown, 21);
}

} // namespace
} // namespace tvx::ui::wx
