/*
 * Runs whole imports of generated tables and checks what the caller gets back. The fixture writes
 * the tables to a temporary folder, starts the import on them and gathers the progress reports.
 * The tests then compare the result, the report texts and the state of the fake engine. Failures
 * are expected as an error kind with a message, even when a callback or a date throws inside the
 * import.
 */
#include "tvx/convert/p3/p3_import.hpp"

#include "p3/p3_fixture_tables.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

namespace {

using tvx::testing::P3FixtureTables;

// Imports generated tables through the fake record manager.
class P3LocalImport : public ::testing::Test {
protected:
  // Clearing the reports here lets one test run several imports and still see the reports of the
  // latest one alone.
  tvx::P3ImportResult run(const P3FixtureTables& tables, const tvx::P3ImportOptions& options = {}) {
    tables.write(folder.path(), "APEX");
    reports.clear();
    return tvx::import_p3("APEX", folder.path(), options, [this](int step, int total, const std::string& text) {
      reports.push_back({step, total, text});
    });
  }
  struct Report {
    int step;
    int total;
    std::string text;
  };
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Report& r : reports) {
      out.push_back(r.text);
    }
    return out;
  }

  tvx::testing::P3FakeEngine engine;
  tvx::testing::TemporaryFolder folder;
  std::vector<Report> reports;
};

TEST_F(P3LocalImport, AnEmptyProjectHasItsPhasesAndDefaults) {
  const tvx::P3ImportResult result = run(P3FixtureTables::daily());
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(result.project->title(), "APEX");
  EXPECT_EQ(result.project->description(), "Fixture project");
  const tvx::Storepoint& storepoint = *result.project->currentStorepoint();
  EXPECT_EQ(storepoint.getName(), "APEX");
  EXPECT_EQ(storepoint.activityCount(), 0u);
  EXPECT_EQ(storepoint.getDataDate(), tvx::DateTime(tvx::Date(2023, 1, 9)));
  EXPECT_EQ(storepoint.getStartDate(), tvx::DateTime(tvx::Date(2023, 1, 2)));
  EXPECT_EQ(storepoint.getOptions().lagCalendar, tvx::LagCalendar::Predecessor);
  EXPECT_FALSE(result.project->layouts().empty());
  // The texts are compared in order, so a phase that is added, renamed or moved has to be changed
  // here too.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Beginning import", "Reading project information", "Importing Calendars",
                                               "Importing Activity Codes", "Importing WBS", "Importing Activities",
                                               "Importing Relationships"}));
  // The last report stands at step 5 of 6, so a progress display fed by it does not reach the
  // total.
  EXPECT_EQ(reports.back().step, 5);
  EXPECT_EQ(reports.back().total, 6);
  EXPECT_EQ(engine.openTables(), 0);
}

TEST_F(P3LocalImport, FailuresBecomeResultKinds) {
  P3FixtureTables weekly = P3FixtureTables::daily();
  // Changing this one field of the first DIR record makes the import refuse the project. The two
  // report texts below show that it stops after the header and before the calendars.
  weekly.tables["DIR.P3"][0].i16(316, 6);
  tvx::testing::LogCapture capture;
  EXPECT_EQ(run(weekly).error, tvx::P3ImportError::NonDailyCalendars);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Beginning import", "Reading project information"}));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "P3/Suretrak import error: project uses weekly calendars"));

  P3FixtureTables noHeader = P3FixtureTables::daily();
  noHeader.tables["DIR.P3"].clear();
  EXPECT_EQ(run(noHeader).error, tvx::P3ImportError::TableNotFound);

  P3FixtureTables broken = P3FixtureTables::daily();
  // Dates are given day first, so this is day 32 of January 2023. The exception it raises becomes
  // the message of the result, and no project is handed out.
  broken.tables["ACT.P3"] = {tvx::testing::p3_fixture_activity({.id = "A1", .earlyStart = {32, 1, 2023}})};
  const tvx::P3ImportResult bad = run(broken);
  EXPECT_EQ(bad.error, tvx::P3ImportError::Unexpected);
  EXPECT_EQ(bad.message, "Day of month value is out of range 1..31");
  EXPECT_EQ(bad.project, nullptr);

  // The folder still holds the table with the bad day. The message is that of the empty callback,
  // so the callback is called before the bad date is reached.
  const tvx::P3ImportResult empty = tvx::import_p3("APEX", folder.path(), {}, {});
  EXPECT_EQ(empty.error, tvx::P3ImportError::Unexpected);
  EXPECT_EQ(empty.message, "bad_function_call");
}

TEST_F(P3LocalImport, WithoutTheRecordManagerNothingIsOpened) {
  tvx::push_config(tvx::config_keys::btrieve_library.key, "", tvx::ConfigLevel::Runtime);
  EXPECT_EQ(run(P3FixtureTables::daily()).error, tvx::P3ImportError::EngineNotLoaded);
  // The missing library is noticed before the first engine call and before the first progress
  // report.
  EXPECT_EQ(engine.callCount(), 0);
  EXPECT_TRUE(reports.empty());
}

} // namespace
