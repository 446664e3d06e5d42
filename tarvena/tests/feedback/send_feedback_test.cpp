/*
 * Runs the sending of feedback from the form's answers to the outcome shown to the user, and the
 * pruning of archives kept from earlier reports. The fixture points TMPDIR at a folder of its own
 * and sets the feedback address in the runtime configuration, so a test can see both where the
 * report went and whether its working files were removed. An empty address leads to a kept zip,
 * while a loopback server takes the upload in the other case. Both settings outlive a single test,
 * so the fixture puts them back when it ends.
 */
#include "tvx/app/send_feedback.hpp"

#include "tvx/app/feedback_report_pruning.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/loopback_http_server.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/zip_entry_names.hpp"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

// The whole opener below the form: the report's contents by the form's
// answers, where it goes and what is left behind. The report's working
// folder goes under a temporary folder of the test's own.
struct SendFeedbackTest : ::testing::Test {
  // The old TMPDIR is copied into a string before setenv runs, because the pointer from getenv may
  // no longer be valid afterwards. The log lies beside the work folder and not in it, so that
  // workEmpty sees nothing but what a report leaves.
  SendFeedbackTest() {
    const char* previous = std::getenv("TMPDIR");
    if (previous != nullptr) {
      previousTemp = previous;
    }
    fs::create_directories(work);
    ::setenv("TMPDIR", work.c_str(), 1);
    std::ofstream(folder / "run.log") << "started\n";
  }
  // An unset TMPDIR differs from an empty one, hence the optional and the two branches. The
  // address is cleared as well, so that a later test in the same process does not send to a server
  // that is gone.
  ~SendFeedbackTest() override {
    if (previousTemp) {
      ::setenv("TMPDIR", previousTemp->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    push_config(config_keys::feedback_url.key, "", ConfigLevel::Runtime);
  }
  // The null argument means that no project is open. The address is pushed before the call because
  // send_feedback gets it from the configuration and not as a parameter.
  FeedbackOutcome send(const FeedbackInput& input, const std::string& url) {
    EXPECT_TRUE(push_config(config_keys::feedback_url.key, url, ConfigLevel::Runtime));
    return send_feedback(input, nullptr, folder / "run.log", {5, 6, 3, 0}, kept);
  }
  // fs::is_empty throws for a path that does not exist, so a report that removed the work folder
  // itself would fail the test too.
  bool workEmpty() const { return fs::is_empty(work); }

  wxInitializer toolkit;
  // Must stay above kept and work, whose initialisers use it: members are initialised in the order
  // of their declaration.
  tvx::testing::TemporaryFolder folder;
  fs::path kept = folder / "reports";
  fs::path work = folder / "work";
  std::optional<std::string> previousTemp;
};

TEST_F(SendFeedbackTest, WithoutAnEndpointTheZipIsKeptWithWhatTheFormAskedFor) {
  struct Case {
    const char* name;
    FeedbackInput input;
    std::vector<std::string> entries;
  };
  // The two flags ask for the logs and for the project. Entries are compared as a list, so their
  // order in the zip counts as well as their names, and version.txt goes in whatever the form
  // says.
  const Case cases[] = {
      {"everything", {"Works well", "me@example.com", true, true}, {"feedback.txt", "email.txt", "run.log", "version.txt"}},
      // An empty form still sends; no project is open to go with it.
      {"an empty form", {"", "", false, true}, {"version.txt"}},
      {"blanks are a comment", {"  ", "", false, false}, {"feedback.txt", "version.txt"}},
  };
  for (const Case& test : cases) {
    const FeedbackOutcome outcome = send(test.input, "");
    EXPECT_FALSE(outcome.sent) << test.name;
    ASSERT_FALSE(outcome.keptArchive.empty()) << test.name;
    EXPECT_EQ(outcome.keptArchive.parent_path(), kept) << test.name;
    EXPECT_EQ(outcome.caption, "Feedback saved") << test.name;
    EXPECT_EQ(outcome.text, "No feedback address is configured. The report was saved as:\n" +
                                outcome.keptArchive.string() +
                                "\n\nIt holds the comments, logs and project copies you chose to send. Keep it?")
        << test.name;
    EXPECT_EQ(tvx::testing::zip_entry_names(outcome.keptArchive), test.entries) << test.name;
    EXPECT_TRUE(workEmpty()) << test.name;
    // Removes the archive so that the next case starts with an empty reports folder.
    fs::remove(outcome.keptArchive);
  }
}

TEST_F(SendFeedbackTest, ALoopbackEndpointGetsTheUploadAndNothingIsLeftBehind) {
  tvx::testing::LoopbackHttpServer server(tvx::testing::CannedReply::ok("thanks"));
  const FeedbackOutcome outcome = send({"Works well", "", true, false}, server.url("/submit"));
  EXPECT_TRUE(outcome.sent);
  EXPECT_EQ(outcome.caption, "Feedback sent");
  EXPECT_EQ(outcome.text, "Thank you for your feedback!");
  const std::vector<tvx::testing::RecordedRequest> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  // A zip stores its entry names uncompressed, so a plain search of the request body finds them
  // even where the contents are compressed.
  EXPECT_NE(requests[0].body.find("feedback.txt"), std::string::npos);
  EXPECT_NE(requests[0].body.find("run.log"), std::string::npos);
  EXPECT_TRUE(outcome.keptArchive.empty());
  // The reports folder need not have been created when nothing is kept, and is_empty would throw
  // on a missing one, so existence is asked first.
  EXPECT_TRUE(!fs::exists(kept) || fs::is_empty(kept));
  EXPECT_TRUE(workEmpty());
}

// Kept archives older than the age limit go, and of the rest only the newest
// few stay; other files of the folder are left alone.
TEST(FeedbackReportPruning, RemovesOldArchivesAndAllButTheNewest) {
  tvx::testing::TemporaryFolder folder;
  const fs::file_time_type now = fs::file_time_type::clock::now();
  // Writes a file and then sets its time back by the given age. The time has to be set after the
  // writing, which would otherwise renew it.
  const auto archive = [&](const std::string& name, std::chrono::hours age) {
    const fs::path path = folder / name;
    std::ofstream(path) << name;
    fs::last_write_time(path, now - age);
    return path;
  };
  const fs::path newest = archive("a.zip", std::chrono::hours(1));
  const fs::path second = archive("b.zip", std::chrono::hours(2));
  const fs::path third = archive("c.zip", std::chrono::hours(3));
  const fs::path tooMany = archive("d.zip", std::chrono::hours(4));
  const fs::path notOurs = archive("notes.txt", std::chrono::hours(24 * 400));
  FeedbackReportLimits limits;
  // With room for three, the fourth newest, d.zip, is the one to go. The text file is far older
  // than the archives and still stays, since its name does not end in .zip.
  limits.keep = 3;
  EXPECT_EQ(prune_feedback_reports(folder.path(), now, limits), std::vector<fs::path>{tooMany});
  // Now age decides: c.zip at three hours is over the limit, while b.zip at exactly two hours
  // stays, so the limit itself is still allowed.
  limits.maximumAge = std::chrono::hours(2);
  EXPECT_EQ(prune_feedback_reports(folder.path(), now, limits), std::vector<fs::path>{third});
  EXPECT_TRUE(fs::exists(newest));
  EXPECT_TRUE(fs::exists(second));
  EXPECT_TRUE(fs::exists(notOurs));
  EXPECT_TRUE(prune_feedback_reports(folder / "missing", now).empty());
}

// Each report prunes the folder it keeps archives in before adding its own.
TEST_F(SendFeedbackTest, ANewReportPrunesTheKeptOnes) {
  fs::create_directories(kept);
  // At 31 days both archives are past the age that send_feedback allows, so the new one is the
  // single file left in the folder.
  const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 31);
  for (const char* name : {"1.zip", "2.zip"}) {
    std::ofstream(kept / name) << name;
    fs::last_write_time(kept / name, old);
  }
  const FeedbackOutcome outcome = send({"Works well", "", false, false}, "");
  ASSERT_FALSE(outcome.keptArchive.empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(kept), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::exists(outcome.keptArchive));
}

} // namespace
} // namespace tvx::app
