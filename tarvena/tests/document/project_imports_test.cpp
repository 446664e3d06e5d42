/*
 * Drives run_import with a fake format whose reader is set by each test, and checks what the user
 * sees and in which order. The prompts, the progress display and the readers append to one shared
 * list of events, so a single comparison covers the whole sequence from dialog to opened document.
 * A normal import shows the display, reads, closes the display and then opens the project. The log
 * lines for success and failure are checked separately through a log capture.
 */
#include "tvx/app/project_imports.hpp"

#include "tvx/convert/file_format/file_user_error.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;
using tvx::LogLevel;

// What the fake reader of a test does with its request; set by the test.
std::function<ImportResult(const ImportRequest&)> project_imports_test_reader;

// A plain function that the format can hold. It forwards to the std::function above, so a test can
// install a capturing lambda after the format has been built. Calling it with no reader set throws
// std::bad_function_call.
ImportResult project_imports_test_read(const ImportRequest& request) { return project_imports_test_reader(request); }

std::unique_ptr<Project> project_imports_test_project() {
  auto project = std::make_unique<Project>();
  project->createStorepoint("Planned", true);
  project->addDefaultLayoutIfNecessary();
  return project;
}

// Records its own lifetime: construction adds "shown" and destruction adds "closed", which places
// both moments among the other events. It keeps a reference to the list, so the list must outlive
// it.
struct RecordingDisplay : ImportProgressDisplay {
  explicit RecordingDisplay(std::vector<std::string>& events) : events_(events) { events_.push_back("shown"); }
  ~RecordingDisplay() override { events_.push_back("closed"); }
  void report(double fraction, std::string_view text) override {
    // to_string gives six decimals, so 0.5 becomes "0.500000" and is cut to "0.50".
    events_.push_back("report " + std::to_string(fraction).substr(0, 4) + " " + std::string(text));
  }
  XerImportChoice chooseProjects(const XerProjectList& projects) override {
    events_.push_back("choose " + std::to_string(projects.size()));
    return XerImportOptions{1, XerMultipleProjectAction::StorepointPerProject};
  }
  std::vector<std::string>& events_;
};

class ProjectImportsTest : public ::testing::Test {
protected:
  // The reader is global and may hold a lambda that captured this fixture, so it is cleared before
  // the fixture is gone.
  ~ProjectImportsTest() override { project_imports_test_reader = nullptr; }

  ImportPrompts prompts() {
    ImportPrompts made;
    made.chooseFile = [this](const ImportFileRequest& request) {
      events.push_back("dialog " + request.title + " " + request.wildcard);
      return answer;
    };
    made.csvOptions = [this](const fs::path& path) -> std::optional<CsvImportOptions> {
      events.push_back("options " + path.filename().string());
      return CsvImportOptions{};
    };
    made.progressDisplay = [this](const ImportFormat&) { return std::make_unique<RecordingDisplay>(events); };
    made.error = [this](std::string_view caption, std::string_view text) {
      events.push_back("box " + std::string(caption) + ": " + std::string(text));
    };
    made.open = [this](std::unique_ptr<Project> project, const fs::path& path) {
      events.push_back("open " + path.string());
      // The project is taken over even when opens is false; the refusal is told by the return
      // value alone.
      opened = std::move(project);
      return opens;
    };
    return made;
  }

  ImportFormat format{ImportKind::Xer, "Test", ".test", "Import test file...", "Test Files|*.test", "Test import error",
                      false, project_imports_test_read};
  std::optional<fs::path> answer = fs::path("/plans/plan.test");
  std::vector<std::string> events;
  std::unique_ptr<Project> opened;
  bool opens = true;
};

TEST_F(ProjectImportsTest, TheReaderRunsBehindTheDisplayAndItsProjectOpens) {
  project_imports_test_reader = [this](const ImportRequest& request) {
    events.push_back("read " + request.path.string());
    // Reaches the display's report, which gives the event "report 0.50 Rows".
    request.progress(0.5, "Rows");
    // Two projects are offered, hence "choose 2"; the display's answer must come back to the
    // reader, as the next check shows.
    const XerImportChoice choice = request.chooseProjects({{"P1", 1}, {"P2", 2}});
    EXPECT_EQ(std::get<XerImportOptions>(choice).multipleProjectAction, XerMultipleProjectAction::StorepointPerProject);
    return ImportResult{project_imports_test_project(), {}};
  };
  tvx::testing::LogCapture log;
  EXPECT_TRUE(run_import(format, prompts()));
  // "closed" stands before "open": the display is destroyed before the project is handed over.
  EXPECT_EQ(events, (std::vector<std::string>{"dialog Import test file... Test Files|*.test", "shown",
                                              "read /plans/plan.test", "report 0.50 Rows", "choose 2", "closed",
                                              "open /plans/plan.test"}));
  EXPECT_NE(opened, nullptr);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Importing '/plans/plan.test'", "Importing finished (success)"}));
}

TEST_F(ProjectImportsTest, AGivenFileAsksNoDialogAndACancelledDialogReadsNothing) {
  project_imports_test_reader = [](const ImportRequest&) { return ImportResult{project_imports_test_project(), {}}; };
  // answer still holds /plans/plan.test, so the opened path proves that the given file was used.
  EXPECT_TRUE(run_import(format, prompts(), fs::path("/given/plan.test")));
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "closed", "open /given/plan.test"}));

  events.clear();
  answer.reset();
  tvx::testing::LogCapture log;
  EXPECT_FALSE(run_import(format, prompts()));
  EXPECT_EQ(events, (std::vector<std::string>{"dialog Import test file... Test Files|*.test"}));
  // A cancelled dialog ends the import before the first log line, so not even "Importing" is
  // written.
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(ProjectImportsTest, AFormatThatAsksItsOptionsFirstShowsItsDisplayAtTheFirstReport) {
  // The display must not cover the options prompt, so it is made only when progress is first
  // reported: "shown" comes after "read" in the list below.
  format.asksOptionsFirst = true;
  project_imports_test_reader = [this](const ImportRequest& request) {
    EXPECT_TRUE(request.csvOptions(request.path).has_value());
    events.push_back("read");
    request.progress(1.0, "Done");
    return ImportResult{project_imports_test_project(), {}};
  };
  EXPECT_TRUE(run_import(format, prompts()));
  EXPECT_EQ(events, (std::vector<std::string>{"dialog Import test file... Test Files|*.test", "options plan.test",
                                              "read", "shown", "report 1.00 Done", "closed", "open /plans/plan.test"}));
}

TEST_F(ProjectImportsTest, AReaderThatGivesNoProjectEndsSilently) {
  // An empty result without an exception is neither success nor failure: the display closes, no
  // box appears and neither finishing line is logged.
  project_imports_test_reader = [](const ImportRequest&) { return ImportResult{}; };
  tvx::testing::LogCapture log;
  EXPECT_FALSE(run_import(format, prompts()));
  EXPECT_EQ(events.back(), "closed");
  EXPECT_FALSE(log.contains(LogLevel::info, "Importing finished (failure)"));
  EXPECT_FALSE(log.contains(LogLevel::info, "Importing finished (success)"));
}

TEST_F(ProjectImportsTest, FailuresShowTheFormatsBoxWithTheReasonAndTheFileAfterTheDisplayClosed) {
  struct FailureCase {
    const char* name;
    std::function<ImportResult(const ImportRequest&)> reader;
    bool opens;
    std::string box;
  };
  // Three ways to fail. The text of a user error is shown as it is, with unprintable bytes
  // escaped: the byte 0x89 appears as the four characters \x89. Other exceptions get "Could not
  // import." in front, so "odd" becomes "Could not import. odd". In the last case the reader
  // succeeds but open returns false.
  const FailureCase cases[] = {
      {"user error with damaged bytes",
       [](const ImportRequest&) -> ImportResult {
         throw file_user_error("Could not import. File format error: found '\x89PNG\x01'");
       },
       true, "box Test import error: Could not import. File format error: found '\\x89PNG\\x01'\n\nFile: plan.test"},
      {"other exception",
       [](const ImportRequest&) -> ImportResult { throw std::logic_error("odd"); }, true,
       "box Test import error: Could not import. odd\n\nFile: plan.test"},
      {"no document",
       [](const ImportRequest&) { return ImportResult{project_imports_test_project(), {}}; }, false,
       "box Test import error: Could not import. Could not create project document\n\nFile: plan.test"},
  };
  for (const FailureCase& failure : cases) {
    SCOPED_TRACE(failure.name);
    // Cleared for each case, or the search for "closed" would find the one from an earlier case.
    events.clear();
    opens = failure.opens;
    project_imports_test_reader = failure.reader;
    // A new capture for each case keeps the log lines of one failure from satisfying the checks of
    // the next.
    tvx::testing::LogCapture log;
    EXPECT_FALSE(run_import(format, prompts()));
    // Calling back() on an empty vector is undefined, so the size is asserted first.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back(), failure.box);
    // The display is gone when the box shows.
    const auto closed = std::find(events.begin(), events.end(), "closed");
    ASSERT_NE(closed, events.end());
    // The last event is the box, so "closed" must lie somewhere before it.
    EXPECT_LT(closed, events.end() - 1);
    EXPECT_TRUE(log.contains(LogLevel::info, "Importing finished (failure)"));
    EXPECT_FALSE(log.contains(LogLevel::info, "Importing finished (success)"));
  }
}

} // namespace
} // namespace tvx::app
