/*
 * Checks the two parts a feedback report is built from: the choice of recent log files, and the
 * debug report that packs texts, projects and version information into a zip and uploads it. The
 * fixture makes reports with a given address and a short timeout. Entries are added first, then
 * Process does the work, and sent and keptArchive tell how it ended. An archive is kept exactly
 * when the upload did not succeed or there was no address.
 */
#include "tvx/app/tarvena_debug_report.hpp"

#include "tvx/app/newest_matching_files.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/loopback_http_server.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/zip_entry_names.hpp"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <fstream>
#include <memory>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

TEST(NewestMatchingFiles, FifteenNewestLogsNewestFirst) {
  tvx::testing::TemporaryFolder folder;
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 20; ++i) {
    const fs::path log = folder / ("run-" + std::to_string(i) + ".log");
    std::ofstream(log) << i;
    // Ages run from 100 minutes for run-0 down to 81 for run-19, so the fifteen newest are run-19
    // to run-5. Sorting by name would put run-9 first.
    fs::last_write_time(log, now - std::chrono::minutes(100 - i));
  }
  // These two are written last and keep the current time, so they would head the list if they
  // matched. A name that is nothing but ".log" does not count as a log.
  std::ofstream(folder / ".log") << "x";
  std::ofstream(folder / "notes.txt") << "x";
  const std::vector<fs::path> newest = recent_log_files(folder / "run-19.log");
  ASSERT_EQ(newest.size(), 15u);
  EXPECT_EQ(newest.front().filename(), "run-19.log");
  EXPECT_EQ(newest.back().filename(), "run-5.log");
  // A folder that cannot be listed gives no logs.
  EXPECT_TRUE(recent_log_files(folder / "absent" / "x.log").empty());
}

struct FeedbackFixture : ::testing::Test {
  wxInitializer toolkit;
  tvx::testing::TemporaryFolder folder;
  fs::path kept = folder / "reports";

  // The total timeout of two seconds is what ends the wait for a server that never answers. An
  // empty address means no upload.
  std::unique_ptr<TarvenaDebugReport> report(std::string url) {
    FeedbackUpload upload;
    upload.url = std::move(url);
    upload.userAgent = "Tarvena/5.6 (PC; Linux test x86_64) Tarvena5/5.6.3.0";
    upload.totalTimeout = std::chrono::seconds(2);
    return std::make_unique<TarvenaDebugReport>(upload, kept);
  }
};

TEST_F(FeedbackFixture, WithoutAnEndpointTheArchiveIsKeptWithItsEntries) {
  Project a;
  a.setTitle("First");
  Project b;
  b.setTitle("Second");
  auto r = report("");
  r->addText("feedback", "feedback.txt", "Works well");
  // The paths serve to name the entries, and no such files are created here. Two projects called
  // plan.tqd from different folders must not overwrite each other, so the second becomes "plan
  // (2).tqd"; a name without an extension gets .tqd.
  EXPECT_TRUE(r->addProject(a, "/plans/plan.tqd"));
  EXPECT_TRUE(r->addProject(b, "/other/plan.tqd"));
  EXPECT_TRUE(r->addProject(b, "New Project 1"));
  r->addVersionInformation({5, 6, 3, 0});
  ASSERT_TRUE(r->Process());
  EXPECT_FALSE(r->sent());
  ASSERT_FALSE(r->keptArchive().empty());
  EXPECT_EQ(r->keptArchive().parent_path(), kept);
  EXPECT_EQ(tvx::testing::zip_entry_names(r->keptArchive()),
            (std::vector<std::string>{"feedback.txt", "plan.tqd", "plan (2).tqd", "New Project 1.tqd", "version.txt"}));
}

TEST_F(FeedbackFixture, RepliesDecideWhetherItWasSent) {
  // A 201 is a success in HTTP but does not count as sent here, so the archive is kept for it just
  // as for a server error or a timeout.
  const std::pair<tvx::testing::CannedReply, bool> cases[] = {
      {tvx::testing::CannedReply::ok("thanks"), true},
      {tvx::testing::CannedReply::status_only(201, "Created"), false},
      {tvx::testing::CannedReply::status_only(500, "Internal Server Error"), false},
      {tvx::testing::CannedReply::stalled(), false},
  };
  for (const auto& [reply, sent] : cases) {
    SCOPED_TRACE(reply.status);
    tvx::testing::LoopbackHttpServer server(reply);
    auto r = report(server.url("/submit"));
    r->addVersionInformation({5, 6, 3, 0});
    // Process succeeds even when the upload fails, because the report is then kept; the result of
    // the upload has to be read from sent.
    ASSERT_TRUE(r->Process());
    EXPECT_EQ(r->sent(), sent);
    EXPECT_EQ(r->keptArchive().empty(), sent);
    const std::vector<tvx::testing::RecordedRequest> requests = server.requests();
    // Exactly one request also shows that a failed upload is not tried again.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/submit");
    EXPECT_EQ(requests[0].headers.at("user-agent"), "Tarvena/5.6 (PC; Linux test x86_64) Tarvena5/5.6.3.0");
    EXPECT_NE(requests[0].body.find("name=\"report\""), std::string::npos);
    EXPECT_NE(requests[0].body.find("Content-Type: application/x-zip-compressed"), std::string::npos);
    EXPECT_NE(requests[0].body.find("filename=\""), std::string::npos);
  }
}

} // namespace
} // namespace tvx::app
