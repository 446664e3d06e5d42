/*
 * Tests how the list of recent projects is built: the age group of each file, its label, and which
 * entries of the history make it into the list. The current time is always passed in, so results
 * do not depend on the day the tests run. Dates are built in local time, as the groups change at
 * local midnight. The folder tests create real files and set their modification times.
 */
#include "tvx/app/main_recent_projects.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <fstream>

namespace {

using tvx::app::RecentGroup;
using Time = std::chrono::system_clock::time_point;

// A local date and time of day.
Time local_time(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  std::tm date{};
  // std::tm counts years from 1900 and months from 0, so June 2026 is stored as 126 and 5.
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  date.tm_hour = hour;
  date.tm_min = minute;
  date.tm_sec = second;
  // A negative value lets mktime() work out whether daylight saving time applies on that date.
  date.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&date));
}

TEST(RecentGroupFor, BoundariesAreLocalMidnights) {
  struct Case {
    Time now;
    Time written;
    RecentGroup group;
    const char* what;
  };
  const Time now = local_time(2026, 6, 17, 15, 30);
  // Most edges are tested from both sides. Seen from 17 June, the week reaches back to midnight on
  // 10 June and the month to midnight on 17 May; one second earlier falls into the next group.
  // Times in the future count as today. Where the previous month is too short, its last day is
  // used: 31 March goes back to 28 February, or to the 29th in 2028.
  const Case cases[] = {
      {now, local_time(2026, 6, 17), RecentGroup::Today, "midnight today"},
      {now, local_time(2026, 6, 16, 23, 59, 59), RecentGroup::Yesterday, "one second before"},
      {now, local_time(2026, 6, 18, 9), RecentGroup::Today, "future time"},
      {now, local_time(2027, 1, 1), RecentGroup::Today, "far future"},
      {now, local_time(2026, 6, 16), RecentGroup::Yesterday, "midnight yesterday"},
      {now, local_time(2026, 6, 15, 23, 59, 59), RecentGroup::ThisWeek, "before yesterday"},
      {now, local_time(2026, 6, 10), RecentGroup::ThisWeek, "seven days ago"},
      {now, local_time(2026, 6, 9, 23, 59, 59), RecentGroup::ThisMonth, "just before the week"},
      {now, local_time(2026, 5, 17), RecentGroup::ThisMonth, "one month ago"},
      {now, local_time(2026, 5, 16, 23, 59, 59), RecentGroup::Older, "just before the month"},
      {local_time(2026, 3, 31, 10), local_time(2026, 2, 28, 12), RecentGroup::ThisMonth, "31 March, 28 Feb"},
      {local_time(2026, 3, 31, 10), local_time(2026, 2, 27, 12), RecentGroup::Older, "31 March, 27 Feb"},
      {local_time(2028, 3, 31, 10), local_time(2028, 2, 29), RecentGroup::ThisMonth, "leap year"},
      {local_time(2026, 1, 15, 10), local_time(2025, 12, 15), RecentGroup::ThisMonth, "across the year"},
      {local_time(2026, 1, 15, 10), local_time(2025, 12, 14, 23), RecentGroup::Older, "across the year, older"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tvx::app::group_for(c.now, c.written), c.group) << c.what;
  }
}

TEST(RecentProjectLabel, DropsOnlyTheLastExtension) {
  EXPECT_EQ(tvx::app::recent_project_label("/p/Tower.phase2.tqd"), "Tower.phase2");
  // A name that is just a dot and letters has no extension to drop, so the label is not left
  // empty.
  EXPECT_EQ(tvx::app::recent_project_label("/p/.tqd"), ".tqd");
  EXPECT_EQ(tvx::app::recent_project_label("/p/plan.tqd"), "plan");
  EXPECT_EQ(tvx::app::recent_project_label("/p/plan"), "plan");
  EXPECT_EQ(tvx::app::recent_group_label(RecentGroup::ThisWeek), "This Week");
}

class RecentProjectsFolder : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("tvx_recent_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // Creates a file and then sets its time. The order matters, since writing would set the
  // modification time to the present again.
  std::string file(const std::string& name, Time written) {
    const std::filesystem::path path = folder / name;
    std::ofstream(path) << "x";
    struct timespec times[2];
    // Access and modification time get the same value, in whole seconds.
    times[0].tv_sec = times[1].tv_sec = std::chrono::system_clock::to_time_t(written);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    return path.string();
  }
  std::filesystem::path folder;
};

TEST_F(RecentProjectsFolder, KeepsHistoryOrderAndLeavesMissingFilesOut) {
  const Time now = local_time(2026, 6, 17, 15);
  const std::string first = file("a.tqd", local_time(2026, 6, 17, 8));
  // The file is missing but its folder exists; in_missing_folder below covers the case where the
  // folder is missing too.
  const std::string missing = (folder / "gone.tqd").string();
  const std::string second = file("b.tqd", local_time(2026, 6, 17, 14)); // written later, listed after
  const std::string old = file("Tower.phase2.tqd", local_time(2025, 1, 1));
  const std::string in_missing_folder = (folder / "nofolder" / "x.tqd").string();
  // Has to exist before the call, so that it catches the records checked at the end.
  tvx::testing::LogCapture capture;
  const auto projects = tvx::app::collect_recent_projects({first, missing, second, in_missing_folder, old}, now);
  // Two of the five paths do not exist, which leaves three. The assertion guards the indexing
  // below.
  ASSERT_EQ(projects.size(), 3u);
  // The history's order is kept: a.tqd stays first although b.tqd was written six hours later.
  EXPECT_EQ(projects[0].path, first);
  EXPECT_EQ(projects[1].path, second);
  EXPECT_EQ(projects[0].group, RecentGroup::Today);
  EXPECT_EQ(projects[1].group, RecentGroup::Today);
  EXPECT_EQ(projects[2].label, "Tower.phase2");
  EXPECT_EQ(projects[2].group, RecentGroup::Older);
  // A file that is simply gone is an ordinary case and must not raise a warning.
  EXPECT_FALSE(capture.contains(tvx::LogLevel::warning, "Could not probe"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "- Adding '" + second + "'"));
}

} // namespace
