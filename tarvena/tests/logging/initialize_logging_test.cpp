/*
 * Runs the application's logging set-up against temporary folders and looks at both places a
 * record can reach: the log file and the crash reporter's breadcrumbs. The default logger and the
 * breadcrumbs are shared by the whole process, so the fixture saves or clears them around each
 * test. Tests that read the file flush the logger first. The last test covers how the file's path
 * is put together from the settings.
 */
#include "tvx/app/initialize_logging.hpp"
#include "tvx/app_utilities/crash/crash_reporter.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

// Moves on by one character after each hit, so overlapping matches count as well: "aa" occurs
// twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// Puts the previous default logger back after each test.
class InitializeLogging : public ::testing::Test {
protected:
  void SetUp() override {
    previous_ = spdlog::default_logger();
    // Breadcrumbs outlive a test, and several tests look at the newest one or count them all.
    tvx::crash::clear_breadcrumbs();
  }
  void TearDown() override {
    // Flushes the test's own logger while it is still the default and the temporary folder still
    // exists.
    spdlog::default_logger()->flush();
    spdlog::set_default_logger(previous_);
    tvx::crash::clear_breadcrumbs();
  }
  tvx::testing::TemporaryFolder folder;
  std::shared_ptr<spdlog::logger> previous_;
};

TEST_F(InitializeLogging, WritesTheFileInAFolderItCreates) {
  // Neither "logs" nor "deeper" exists at this point, so both levels have to be created.
  const auto path = folder / "logs" / "deeper" / "run.log";
  tvx::app::initialize_logging(path, "Tarvena");
  TVX_LOG_INFO("first record");
  TVX_LOG_DEBUG("below the level");
  // Records may still sit in a buffer; without the flush the file could be read too early.
  spdlog::default_logger()->flush();
  const std::string text = tvx::testing::read_file_text(path);
  EXPECT_NE(text.find("Logging has started"), std::string::npos);
  EXPECT_NE(text.find("[Tarvena] [info] first record"), std::string::npos);
  EXPECT_EQ(text.find("below the level"), std::string::npos);
}

TEST_F(InitializeLogging, AppendsToAnExistingFile) {
  const auto path = folder / "run.log";
  // The temporary stream closes at the end of this statement, so the line is on disk before the
  // logger opens the file.
  std::ofstream(path) << "earlier line\n";
  tvx::app::initialize_logging(path, "Tarvena");
  spdlog::default_logger()->flush();
  const std::string text = tvx::testing::read_file_text(path);
  EXPECT_TRUE(text.starts_with("earlier line\n"));
  EXPECT_NE(text.find("Logging has started"), std::string::npos);
}

TEST_F(InitializeLogging, ErrorsCarryTheirSourceLocation) {
  const auto path = folder / "run.log";
  tvx::app::initialize_logging(path, "Tarvena");
  TVX_LOG_ERROR("located {}", 1);
  spdlog::default_logger()->flush();
  const std::string text = tvx::testing::read_file_text(path);
  // Only the file name and the colon are checked, so the test does not depend on the line at which
  // the error is logged.
  EXPECT_NE(text.find("initialize_logging_test.cpp:"), std::string::npos);
  const auto crumbs = tvx::crash::breadcrumbs();
  ASSERT_FALSE(crumbs.empty());
  // The breadcrumb holds the formatted message alone, without the logger's name or level in front.
  EXPECT_EQ(crumbs.back().message, "located 1");
  EXPECT_EQ(crumbs.back().level, "error");
  // Stops the test here if there is no data, since the next line dereferences it.
  ASSERT_TRUE(crumbs.back().data.has_value());
  EXPECT_GT(crumbs.back().data->line, 0);
}

TEST_F(InitializeLogging, RepeatedMessagesReachTheFileAndTheCrashReporterOnce) {
  const auto path = folder / "run.log";
  tvx::app::initialize_logging(path, "Tarvena");
  // Of ten equal records the first is written and nine are held back, hence the 9 expected below.
  for (int i = 0; i < 10; ++i) {
    TVX_LOG_INFO("same again");
  }
  // A different message ends the run of duplicates and brings out the line with their number.
  TVX_LOG_INFO("something else");
  spdlog::default_logger()->flush();
  const std::string text = tvx::testing::read_file_text(path);
  EXPECT_EQ(count_of(text, "same again"), 1u);
  EXPECT_NE(text.find("Skipped 9 duplicate messages"), std::string::npos);
  std::size_t crumbs_of_it = 0;
  for (const auto& crumb : tvx::crash::breadcrumbs()) {
    // Compares whole messages, so the record about skipped duplicates cannot be counted by
    // mistake.
    crumbs_of_it += crumb.message == "same again" ? 1 : 0;
  }
  EXPECT_EQ(crumbs_of_it, 1u);
}

TEST_F(InitializeLogging, EmptyPathWritesNoFileButFeedsTheCrashReporter) {
  tvx::app::initialize_logging({}, "Tarvena");
  TVX_LOG_WARN("only a breadcrumb");
  // The set-up was given no path, and the test's folder must stay empty.
  EXPECT_EQ(tvx::testing::file_count(folder.path()), 0u);
  const auto crumbs = tvx::crash::breadcrumbs();
  ASSERT_FALSE(crumbs.empty());
  EXPECT_EQ(crumbs.back().message, "only a breadcrumb");
  EXPECT_EQ(crumbs.back().level, "warning");
}

TEST_F(InitializeLogging, UncreatableFolderLogsTwoRecordsAndGoesOn) {
  // A regular file takes the place of a parent folder, so creating "logs" below it must fail.
  std::ofstream(folder / "blocker") << "a file";
  tvx::app::initialize_logging(folder / "blocker" / "logs" / "run.log", "Tarvena");
  TVX_LOG_INFO("still logging");
  EXPECT_FALSE(std::filesystem::exists(folder / "blocker" / "logs"));
  const auto crumbs = tvx::crash::breadcrumbs();
  ASSERT_FALSE(crumbs.empty());
  // The failure must not stop logging: a later record still arrives as the newest breadcrumb.
  EXPECT_EQ(crumbs.back().message, "still logging");
}

TEST_F(InitializeLogging, LogFilePathFollowsTheSettings) {
  ASSERT_TRUE(tvx::push_config(tvx::config_keys::logging_directory.key, (folder / "logs").string(),
                               tvx::ConfigLevel::Runtime));
  ASSERT_TRUE(tvx::push_config(tvx::config_keys::logging_filename_template.key, "run-{1}.log",
                               tvx::ConfigLevel::Runtime));
  // The {1} in the template is replaced by the process id, so process 42 would log to run-42.log.
  EXPECT_EQ(tvx::app::compute_log_file_path(), folder / "logs" / ("run-" + std::to_string(::getpid()) + ".log"));
  ASSERT_TRUE(tvx::push_config(tvx::config_keys::logging_directory.key, "", tvx::ConfigLevel::Runtime));
  EXPECT_TRUE(tvx::app::compute_log_file_path().empty());
}

} // namespace
