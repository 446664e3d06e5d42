/*
 * Drives the crash reporter by way of log lines, direct events, forwarded exceptions, a fatal
 * signal and an upload, then checks what comes out. The fixture starts the reporter over a
 * temporary folder. The tests feed it and read back either the breadcrumbs in memory or the JSON
 * files under the reports folder. Reporter and breadcrumbs are reached through free functions and
 * shared by the whole process, so the fixture clears, starts, closes and clears again around each
 * of its tests. Tests that need another folder or an upload endpoint call start_crash_reporter
 * again themselves.
 */
#include "tvx/app_utilities/crash/crash_log_sink.hpp"
#include "tvx/app_utilities/crash/crash_reporter.hpp"
#include "tvx/app_utilities/crash/exception_forwarding.hpp"
#include "tvx/core/platform/standard_paths.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <boost/throw_exception.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// A started client over a fresh reports folder, with no breadcrumbs.
class CrashReporterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Crumbs left by an earlier test in the same process would shift the exact counts and indexes
    // checked below.
    tvx::crash::clear_breadcrumbs();
    // The second field is the upload endpoint, which the upload test fills with its server's URL;
    // the third comes back as "release" in the reports.
    tvx::crash::start_crash_reporter({folder.path() / "crash-reports", "", "tarvena@0.1.0"});
  }
  void TearDown() override {
    // Also runs after tests that closed the reporter themselves, so a second close has to be
    // harmless.
    tvx::crash::close_crash_reporter();
    tvx::crash::clear_breadcrumbs();
  }
  // Destroyed after TearDown has run, so the reporter is closed before its folder object goes
  // away.
  tvx::testing::TemporaryFolder folder;
};

TEST(CrashLogLevels, BreadcrumbAndEventLevelPerLogLevel) {
  using tvx::LogLevel;
  using tvx::crash::EventLevel;
  struct Case {
    LogLevel level;
    std::string_view breadcrumb;
    // Without a value for levels that leave a breadcrumb but no report.
    std::optional<EventLevel> event;
  };
  // Seven log levels fold into five breadcrumb names: trace shares "debug", and off falls back to
  // "info" without an event.
  const Case cases[] = {{LogLevel::trace, "debug", std::nullopt},    {LogLevel::debug, "debug", std::nullopt},
                        {LogLevel::info, "info", std::nullopt},      {LogLevel::warning, "warning", std::nullopt},
                        {LogLevel::error, "error", EventLevel::error}, {LogLevel::critical, "fatal", EventLevel::fatal},
                        {LogLevel::off, "info", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(tvx::crash::breadcrumb_level(c.level), c.breadcrumb);
    EXPECT_EQ(tvx::crash::event_level(c.level), c.event);
  }
}

TEST_F(CrashReporterTest, SinkMakesBreadcrumbsWithLocationAndEventsForErrors) {
  // A logger of its own with this one sink, so the default logger plays no part. Its name comes
  // back as the breadcrumb category and as "logger" in the report.
  auto logger = std::make_shared<spdlog::logger>("Tarvena", tvx::crash::make_crash_report_sink());
  logger->warn("careful");
  // The warning above carries no source location, which is why its crumb has no data; this call
  // passes one explicitly so file, line and function can be compared.
  logger->log(spdlog::source_loc{"a.cpp", 12, "f"}, spdlog::level::err, "broken");
  const auto crumbs = tvx::crash::breadcrumbs();
  ASSERT_EQ(crumbs.size(), 2u);
  EXPECT_EQ(crumbs[0].level, "warning");
  EXPECT_EQ(crumbs[0].category, "Tarvena");
  EXPECT_FALSE(crumbs[0].data.has_value());
  EXPECT_EQ(crumbs[1].level, "error");
  ASSERT_TRUE(crumbs[1].data.has_value());
  EXPECT_EQ(crumbs[1].data->file, "a.cpp");
  EXPECT_EQ(crumbs[1].data->line, 12);
  EXPECT_EQ(crumbs[1].data->function, "f");
  // Only the error became an event.
  std::size_t reports = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "crash-reports")) {
    // The extension filter keeps other files in the folder out of the count.
    if (entry.path().extension() == ".json") {
      ++reports;
      const auto json = nlohmann::json::parse(tvx::testing::read_file_text(entry.path()));
      EXPECT_EQ(json["level"], "error");
      EXPECT_EQ(json["message"], "broken");
      EXPECT_EQ(json["logger"], "Tarvena");
      EXPECT_EQ(json["release"], "tarvena@0.1.0");
      EXPECT_EQ(json["user"]["id"].get<std::string>().size(), 36u);
      // Two, because the error's own breadcrumb is added before its report is written, next to the
      // one of the warning.
      EXPECT_EQ(json["breadcrumbs"].size(), 2u);
    }
  }
  EXPECT_EQ(reports, 1u);
}

TEST_F(CrashReporterTest, KeepsTheLastHundredBreadcrumbs) {
  // Messages 0 to 149 go in and the oldest 50 drop out, so the front is "50", the back "149" and
  // 100 remain.
  for (int i = 0; i < 150; ++i) {
    tvx::crash::add_breadcrumb({"default", std::to_string(i), "", "info", std::nullopt});
  }
  const auto crumbs = tvx::crash::breadcrumbs();
  ASSERT_EQ(crumbs.size(), tvx::crash::max_breadcrumbs);
  EXPECT_EQ(crumbs.front().message, "50");
  EXPECT_EQ(crumbs.back().message, "149");
}

TEST_F(CrashReporterTest, ScrubsTheHomeFolderFromTexts) {
  const std::string home = tvx::home_directory().string();
  ASSERT_FALSE(home.empty());
  EXPECT_EQ(tvx::crash::scrub_report_text("open " + home + "/plan.tqd"), "open ~/plan.tqd");
  // Scrubbing also covers breadcrumbs, which come back with the home path already replaced.
  tvx::crash::add_breadcrumb({"default", home + "/x", "", "info", std::nullopt});
  EXPECT_EQ(tvx::crash::breadcrumbs().back().message, "~/x");
}

TEST_F(CrashReporterTest, NothingIsWrittenOnceClosed) {
  tvx::crash::close_crash_reporter();
  EXPECT_FALSE(tvx::crash::capture_event({tvx::crash::EventLevel::error, "", "x", std::nullopt}).has_value());
}

TEST_F(CrashReporterTest, UnwritableFolderLogsOnceAndWritesNothing) {
  // A regular file in the middle of the path makes creating a folder below it fail even for root,
  // whom permission bits would not stop.
  std::ofstream(folder / "blocker") << "a file, not a folder";
  tvx::testing::LogCapture capture;
  // Replaces the reporter from SetUp. The failed start leaves no working client, so the event
  // below returns nothing instead of landing in the fixture's folder. The log capture has to exist
  // before this call to see the warning.
  tvx::crash::start_crash_reporter({folder / "blocker" / "crash-reports", "", "tarvena@0.1.0"});
  EXPECT_EQ(capture.texts(tvx::LogLevel::warning).size(), 1u);
  EXPECT_FALSE(tvx::crash::capture_event({tvx::crash::EventLevel::error, "", "x", std::nullopt}).has_value());
}

TEST(CrashUploadEndpoint, OnlyHttpsWithAHost) {
  EXPECT_TRUE(tvx::crash::is_upload_endpoint("https://key@reports.example.org/42"));
  EXPECT_TRUE(tvx::crash::is_upload_endpoint("https://reports.example.org"));
  EXPECT_FALSE(tvx::crash::is_upload_endpoint(""));
  EXPECT_FALSE(tvx::crash::is_upload_endpoint("http://reports.example.org/42"));
  // The slash follows the scheme directly, so the host is empty.
  EXPECT_FALSE(tvx::crash::is_upload_endpoint("https:///42"));
  // Plain http passes for a loopback IP address, which lets the upload test use a local server.
  EXPECT_TRUE(tvx::crash::is_upload_endpoint("http://127.0.0.1:8080/r"));
  EXPECT_FALSE(tvx::crash::is_upload_endpoint("file:///etc/passwd"));
}

// Runs the forwarding inside a catch block of the thrown value.
template <typename Throw>
void forward_thrown(Throw thrower) {
  try {
    thrower();
  } catch (...) {
    // The exception is not an argument, so it can be found just while this handler is active. The
    // location passed is the catch site, and its function name is what a test below searches for.
    tvx::crash::forward_exception_to_sentry(tvx::SourceLocation::current());
  }
}

TEST_F(CrashReporterTest, ForwardsAStandardExceptionWithItsCatchSite) {
  tvx::testing::LogCapture capture;
  forward_thrown([] { throw std::runtime_error("x"); });
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Forwarding std::exception to Sentry: x"));
  const auto crumbs = tvx::crash::breadcrumbs();
  // A plain runtime_error knows nothing of its throw site, so the catch site is the one crumb.
  ASSERT_EQ(crumbs.size(), 1u);
  EXPECT_EQ(crumbs[0].message, "forwarding exception handler");
  ASSERT_TRUE(crumbs[0].data && crumbs[0].data->column);
  EXPECT_NE(crumbs[0].data->function.find("forward_thrown"), std::string::npos);
  EXPECT_GT(crumbs[0].data->line, 0);
}

TEST_F(CrashReporterTest, ForwardingAddsTheThrowSiteOfLocatedExceptions) {
  forward_thrown([] { BOOST_THROW_EXCEPTION(std::runtime_error("boost")); });
  forward_thrown([] { tvx::crash::throw_with_location(std::logic_error("own")); });
  const auto crumbs = tvx::crash::breadcrumbs();
  // Two per exception, throw site first and catch site second, so indexes 0 and 2 are throw sites
  // and 1 and 3 catch sites.
  ASSERT_EQ(crumbs.size(), 4u);
  EXPECT_EQ(crumbs[0].message, "std::exception");
  EXPECT_NE(crumbs[0].data->file.find("crash_reporter_test.cpp"), std::string::npos);
  // The column is present but 0 for the Boost macro, which an empty optional would not equal;
  // throw_with_location supplies a real column.
  EXPECT_EQ(crumbs[0].data->column, 0u);
  EXPECT_EQ(crumbs[1].message, "forwarding exception handler");
  EXPECT_EQ(crumbs[2].message, "std::exception");
  EXPECT_GT(*crumbs[2].data->column, 0u);
}

TEST_F(CrashReporterTest, ForwardsAnUnknownException) {
  tvx::testing::LogCapture capture;
  // An int has no std::exception base and thus no what(), so the report falls back to fixed texts
  // for type and value.
  forward_thrown([] { throw 42; });
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Forwarding unknown exception to Sentry"));
  // Without this flag the test would pass when no report was written, as the checks in the loop
  // would not run.
  bool found = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "crash-reports")) {
    if (entry.path().extension() == ".json") {
      const auto json = nlohmann::json::parse(tvx::testing::read_file_text(entry.path()));
      EXPECT_EQ(json["exception"]["type"], "Unknown exception type");
      EXPECT_EQ(json["exception"]["value"], "Unknown catch-all exception");
      // Asked with contains, because operator[] on a const json must not be given an absent key.
      EXPECT_FALSE(json["exception"].contains("mechanism"));
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST(CrashReportJson, ExceptionMechanismIsHandledAndGeneric) {
  // Builds the report text directly and needs no started reporter, hence TEST without the fixture.
  const std::string text = tvx::crash::event_report_json(
      {tvx::crash::EventLevel::error, "", "",
       tvx::crash::ExceptionData{"St13runtime_error", "x", tvx::crash::ExceptionMechanism{"generic", "d", true}}},
      {}, "tarvena@1.2.3", "id");
  const auto json = nlohmann::json::parse(text);
  EXPECT_EQ(json["exception"]["mechanism"]["type"], "generic");
  EXPECT_EQ(json["exception"]["mechanism"]["handled"], true);
  EXPECT_EQ(json["exception"]["value"], "x");
}

} // namespace

#include "tvx/testing/loopback_http_server.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST_F(CrashReporterTest, AChildHitBySigsegvLeavesAReportAndDiesOfIt) {
  // The signal ends the process it hits, so a forked child takes it while the parent lives on to
  // inspect exit status and report.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A folder of its own keeps the child's report apart from those of the reporter inherited from
    // the parent.
    tvx::crash::start_crash_reporter({folder / "child-reports", "", "tarvena@0.1.0"});
    raise(SIGSEGV);
    // Reached if raise returns; the child then exits normally and WIFSIGNALED fails in the parent.
    // _exit also keeps the copied process from running the remaining tests and exit handlers.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The report must not swallow the signal: the parent still has to see SIGSEGV as the cause of
  // death.
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  std::size_t reports = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "child-reports")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("fatal-") && entry.path().extension() == ".json") {
      ++reports;
      const auto json = nlohmann::json::parse(tvx::testing::read_file_text(entry.path()));
      EXPECT_EQ(json["level"], "fatal");
      EXPECT_EQ(json["release"], "tarvena@0.1.0");
      EXPECT_EQ(json["exception"]["type"], "SIGSEGV");
      EXPECT_EQ(json["exception"]["mechanism"]["handled"], false);
    }
  }
  EXPECT_EQ(reports, 1u);
}

TEST_F(CrashReporterTest, NothingIsSentWithoutAnEndpointAndOneUploadWithOne) {
  tvx::testing::LoopbackHttpServer server(tvx::testing::CannedReply::ok("{}"));
  tvx::crash::capture_event({tvx::crash::EventLevel::error, "Tarvena", "kept here", std::nullopt});
  tvx::crash::close_crash_reporter();
  EXPECT_TRUE(server.requests().empty());

  // The same folder still holds the unsent "kept here" report, so a count of one request also
  // shows that earlier reports are not sent later.
  tvx::crash::start_crash_reporter({folder / "crash-reports", server.url("/reports"), "tarvena@0.1.0"});
  tvx::crash::capture_event({tvx::crash::EventLevel::error, "Tarvena", "sent once", std::nullopt});
  // The requests are read right after this, so the upload has to be finished once close returns.
  tvx::crash::close_crash_reporter();
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/reports");
  EXPECT_NE(requests[0].body.find("name=\"report\""), std::string::npos);
  EXPECT_NE(requests[0].body.find("sent once"), std::string::npos);
}

} // namespace
