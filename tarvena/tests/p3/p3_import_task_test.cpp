/*
 * Checks the task that imports a list of P3 projects one after another, along with the helpers
 * that name the files, thin out progress reports and find projects in a folder. Scripted importers
 * take the place of the local engine and the server and choose their result by project name, so no
 * real tables are needed. P3RecordedReports turns the callbacks into lines of text in the order
 * they arrive, and the tests compare those lines, the returned outcomes and the files on disk.
 */
#include "tvx/app/p3/p3_import_task.hpp"

#include "tvx/app/p3/p3_import_command.hpp"

#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

using tvx::app::P3ImportChoices;
using tvx::app::P3Importers;
using tvx::app::P3ImportReporter;

// A missing title and an empty one both leave the bare project name. Characters a file name cannot
// hold, control characters among them, are dropped and not replaced, and leading dots go too.
TEST(P3ImportFileName, NamesTitlesAndRefusedCharacters) {
  struct Case {
    std::string name;
    std::optional<std::string> title;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"APEX", std::nullopt, "APEX.tqd"},
      {"APEX", std::string(), "APEX.tqd"},
      {"APEX", std::string("Plant: A/B"), "APEX - Plant AB.tqd"},
      {"AP", std::string("a\"<>|\\*?b\x01\x7f"), "AP - ab.tqd"},
      {"..AP", std::nullopt, "AP.tqd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tvx::app::p3_import_file_name(c.name, c.title), c.expected) << c.expected;
  }
  // The name is cut at 96 bytes, which makes 100 with the extension: "APEX - " takes 7, so 89 of
  // the 120 letters remain. In the case below, 7 + 88 = 95 bytes leave room for one more, too
  // little for a two-byte character.
  const std::string cut = tvx::app::p3_import_file_name("APEX", std::string(120, 'x'));
  EXPECT_EQ(cut, "APEX - " + std::string(89, 'x') + ".tqd");
  // A two-byte character across the cut is left out whole.
  const std::string wide = tvx::app::p3_import_file_name("APEX", std::string(88, 'x') + "\xC3\xA9" + "yyyyyyyyyyyy");
  EXPECT_EQ(wide, "APEX - " + std::string(88, 'x') + ".tqd");
}

// With a total of 100 the step is 10, so 30 is posted and 31 is not. A total of 5 has no whole
// tenth, so each report passes, even 7, which lies beyond the total.
TEST(P3LocalReports, MultiplesOfATenthOrEveryReportForSmallTotals) {
  EXPECT_TRUE(tvx::app::p3_local_report_posted(0, 100));
  EXPECT_TRUE(tvx::app::p3_local_report_posted(30, 100));
  EXPECT_FALSE(tvx::app::p3_local_report_posted(31, 100));
  EXPECT_TRUE(tvx::app::p3_local_report_posted(3, 5));
  EXPECT_TRUE(tvx::app::p3_local_report_posted(7, 5));
}

// The times are passed in, so nothing has to sleep. The refused report at 50 ms does not restart
// the interval: 100 ms is counted from the last admitted one, and the limit itself is admitted.
TEST(P3ReportThrottle, OneReportAnInterval) {
  tvx::app::P3ReportThrottle throttle(std::chrono::milliseconds(100));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(throttle.admit(start));
  EXPECT_FALSE(throttle.admit(start + std::chrono::milliseconds(50)));
  EXPECT_TRUE(throttle.admit(start + std::chrono::milliseconds(100)));
}

// Records what the task reports, in order.
struct P3RecordedReports {
  // The callbacks hold a pointer to this object, so it must stay in place for as long as the
  // reporter is used. The percentage is cut to a whole number to give the lines a stable text.
  P3ImportReporter reporter() {
    P3ImportReporter r;
    r.progress = [this](const std::string& p, double percent, const std::string& text) {
      events.push_back("progress " + p + " " + std::to_string(static_cast<int>(percent)) + " " + text);
    };
    r.succeeded = [this](const std::string& p) { events.push_back("succeeded " + p); };
    r.failed = [this](const std::string& p, const std::string& m) { events.push_back("failed " + p + ": " + m); };
    r.finished = [this] { events.push_back("finished"); };
    return r;
  }
  std::vector<std::string> events;
};

std::unique_ptr<tvx::Project> p3_task_project(const std::string& name) {
  auto project = std::make_unique<tvx::Project>();
  project->createStorepoint(name, true);
  project->setTitle(name);
  return project;
}

// The local importer sends 21 reports before it looks at the name, so failing projects show
// progress as well. The server importer sends 1001 without a pause, to give the throttle something
// to hold back.
P3Importers p3_scripted_importers() {
  P3Importers importers;
  importers.local = [](const std::string& name, const std::filesystem::path&, const tvx::P3ImportOptions&,
                       const std::function<void(int, int, const std::string&)>& progress) {
    for (int step = 0; step <= 20; ++step) {
      progress(step, 20, "Importing Activities");
    }
    if (name == "BAD") {
      return tvx::P3ImportResult(tvx::P3ImportError::NonDailyCalendars, "");
    }
    if (name == "THROW") {
      throw std::runtime_error("escaped");
    }
    // A default result holds neither a project nor a particular error, which must end in the
    // unknown error text.
    if (name == "NONE") {
      return tvx::P3ImportResult();
    }
    return tvx::P3ImportResult(p3_task_project(name));
  };
  importers.server = [](const std::string& name, const std::filesystem::path&, const tvx::P3ImportOptions&,
                        const std::function<void(double, const std::string&)>& progress) {
    for (int i = 0; i <= 1000; ++i) {
      progress(i / 1000.0, "Uploading");
    }
    return tvx::P3ImportResult(p3_task_project(name));
  };
  return importers;
}

// The good project stands between the failing ones, so it shows that the task goes on after an
// error and that later failures do not spoil an outcome already won. A thrown exception must end
// as a failed row and not leave the task.
TEST(P3ImportTask, FailedProjectsShowTheirTextAndTheOthersGoOn) {
  tvx::testing::TemporaryFolder folder;
  P3ImportChoices choices;
  choices.projects = {"BAD", "APEX", "THROW", "NONE"};
  choices.projectFolder = folder.path();
  choices.useLocalEngine = true;
  P3RecordedReports recorded;
  auto outcomes = tvx::app::run_p3_import_task(choices, recorded.reporter(), p3_scripted_importers());
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(std::get<0>(outcomes[0])->title(), "APEX");
  // The folder has no header file to supply a title, so the suggested path uses the project name
  // alone.
  EXPECT_EQ(std::get<1>(outcomes[0]), folder / "APEX.tqd");
  const auto& events = recorded.events;
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "finished");
  const auto count = [&events](const std::string& text) { return std::count(events.begin(), events.end(), text); };
  EXPECT_EQ(count("failed BAD: The project you are importing is not using daily calendar types. Only projects with "
                  "daily calendar types are supported."),
            1);
  EXPECT_EQ(count("succeeded APEX"), 1);
  EXPECT_EQ(count("failed THROW: An unexpected error occurred: escaped"), 1);
  EXPECT_EQ(count("failed NONE: An unknown error occurred"), 1);
  // Eleven of the 21 local reports of each project: 0, 2, ..., 20.
  EXPECT_EQ(count("progress APEX 50 Importing Activities"), 1);
  // Step 11 of 20 is 55 percent and not a multiple of the tenth, which is 2; step 10 above is.
  EXPECT_EQ(count("progress APEX 55 Importing Activities"), 0);
}

// useLocalEngine keeps its default, which selects the server importer. The loop ends long before
// many intervals have passed, so few of the 1001 reports get through.
TEST(P3ImportTask, ServerReportsAreThinnedButTheLastOneArrives) {
  tvx::testing::TemporaryFolder folder;
  P3ImportChoices choices;
  choices.projects = {"APEX"};
  choices.projectFolder = folder.path();
  P3RecordedReports recorded;
  const auto outcomes = tvx::app::run_p3_import_task(choices, recorded.reporter(), p3_scripted_importers());
  EXPECT_EQ(outcomes.size(), 1u);
  const auto progress = std::count_if(recorded.events.begin(), recorded.events.end(),
                                      [](const std::string& e) { return e.starts_with("progress "); });
  EXPECT_LT(progress, 20);
  // The last three events are the final report, the success and the finish. The report of 100
  // percent must arrive even if its interval has not passed.
  EXPECT_EQ(recorded.events[recorded.events.size() - 3], "progress APEX 100 Uploading");
}

// Running the same import twice into one folder must not overwrite the first file: the number
// starts at 1 and moves on to the next free one. Opening the second file again shows that a
// complete project was written.
TEST(P3ImportTask, BulkImportsSaveNumberedFilesAndReturnNothing) {
  tvx::testing::TemporaryFolder folder;
  tvx::testing::TemporaryFolder output;
  P3ImportChoices choices;
  choices.projects = {"APEX"};
  choices.projectFolder = folder.path();
  choices.useLocalEngine = true;
  choices.bulk = true;
  choices.outputFolder = output.path();
  P3RecordedReports recorded;
  EXPECT_TRUE(tvx::app::run_p3_import_task(choices, recorded.reporter(), p3_scripted_importers()).empty());
  EXPECT_TRUE(tvx::app::run_p3_import_task(choices, recorded.reporter(), p3_scripted_importers()).empty());
  EXPECT_TRUE(std::filesystem::exists(output / "APEX (1).tqd"));
  EXPECT_TRUE(std::filesystem::exists(output / "APEX (2).tqd"));
  EXPECT_FALSE(std::filesystem::exists(output / "APEX.tqd"));
  const auto reopened = tvx::load_tarvena_project_from_path(output / "APEX (2).tqd", {});
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->title(), "APEX");
}

// The import itself succeeds, but the output folder does not exist. The save error must take the
// place of the success line, directly before the finish.
TEST(P3ImportTask, AFailedBulkSaveShowsOnItsRow) {
  tvx::testing::TemporaryFolder folder;
  P3ImportChoices choices;
  choices.projects = {"APEX"};
  choices.projectFolder = folder.path();
  choices.useLocalEngine = true;
  choices.bulk = true;
  choices.outputFolder = folder / "absent";
  P3RecordedReports recorded;
  tvx::app::run_p3_import_task(choices, recorded.reporter(), p3_scripted_importers());
  ASSERT_GE(recorded.events.size(), 3u);
  EXPECT_TRUE(recorded.events[recorded.events.size() - 2].starts_with("failed APEX: An unexpected error occurred: "));
  EXPECT_EQ(recorded.events.back(), "finished");
}

// An empty list still has to report the finish, since whoever waits for the task learns of its end
// from that callback.
TEST(P3ImportTask, NoProjectsOnlyFinishes) {
  P3RecordedReports recorded;
  EXPECT_TRUE(tvx::app::run_p3_import_task({}, recorded.reporter(), p3_scripted_importers()).empty());
  EXPECT_EQ(recorded.events, std::vector<std::string>{"finished"});
}

// A project is the part of a file name before DIR.P3, matched without regard to case but returned
// as written. A bare DIR.P3 leaves no name and is skipped, and APEXACT.P3 is not a header file.
// Capitals sort before small letters, so BRDG comes before apex. A folder that does not exist
// gives an empty list.
TEST(P3ProjectsInFolder, TheHeaderFilesNameTheProjects) {
  tvx::testing::TemporaryFolder folder;
  for (const char* name : {"BRDGDIR.P3", "apexdir.p3", "APEXACT.P3", "DIR.P3", "notes.txt"}) {
    std::ofstream(folder / name) << "x";
  }
  EXPECT_EQ(tvx::app::p3_projects_in_folder(folder.path()), (std::vector<std::string>{"BRDG", "apex"}));
  EXPECT_TRUE(tvx::app::p3_projects_in_folder(folder / "absent").empty());
}

} // namespace
