#include "tvx/convert/mpxml/mpxml_export.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/child_process.hpp"
#include "tvx/testing/loopback_http_server.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/ui/wx/embedded_files.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// A project of one activity and the default layout.
void make_bridge_project(tvx::Project& project) {
  project.setTitle("Bridge");
  tvx::Storepoint* storepoint = project.createStorepoint("Planned", true);
  storepoint->createActivity(tvx::Activity("A1", storepoint));
  project.addDefaultLayoutIfNecessary();
}

// The real program in a temporary home, run from a copy of its executable
// in <folder>/bin, so that the test chooses its resources folder: the build
// tree's form <folder>/resources or the installed <folder>/share/tarvena.
// It closes after its first paint.
class ProgramRun : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::copy_file(TVX_TARVENA_EXECUTABLE, executable());
    std::filesystem::permissions(executable(), std::filesystem::perms::owner_all);
  }
  std::filesystem::path executable() const { return folder / "bin" / "tarvena"; }
  std::filesystem::path dataFolder() const { return folder / "data" / "tarvena"; }

  tvx::testing::ChildResult run(std::vector<std::string> arguments = {}) {
    return runProgram(executable(), std::move(arguments));
  }
  tvx::testing::ChildResult runProgram(const std::filesystem::path& program, std::vector<std::string> arguments,
                                       const std::filesystem::path& working_directory = {}) {
    arguments.insert(arguments.begin(), program.string());
    tvx::testing::ChildEnvironment environment = homeInTheFolder();
    environment.set.emplace_back("TVX_EXIT_AFTER_FIRST_PAINT", "1");
    return tvx::testing::run_child(arguments, environment, 60, working_directory.string());
  }
  // The program's home, data and settings in the test's folder.
  tvx::testing::ChildEnvironment homeInTheFolder() const {
    return {{{"HOME", (folder / "home").string()},
             {"XDG_DATA_HOME", (folder / "data").string()},
             {"XDG_CONFIG_HOME", (folder / "config").string()},
             {"XDG_CONFIG_DIRS", (folder / "etc").string()}},
            {}};
  }
  // The same, started for good: not ended after its first paint.
  tvx::testing::ChildEnvironment runsForGood() const {
    tvx::testing::ChildEnvironment environment = homeInTheFolder();
    environment.unset.emplace_back("TVX_EXIT_AFTER_FIRST_PAINT");
    return environment;
  }

  // The only log file, and its text.
  std::string logText() {
    std::vector<std::filesystem::path> logs;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder() / "logs")) {
      logs.push_back(entry.path());
    }
    EXPECT_EQ(logs.size(), 1u);
    if (logs.empty()) {
      return {};
    }
    log_name = logs.front().filename().string();
    return tvx::testing::read_file_text(logs.front());
  }

  tvx::testing::TemporaryFolder folder;
  std::string log_name;
};

// Each text found after the one before it.
void expect_in_order(const std::string& text, const std::vector<std::string>& records) {
  std::size_t at = 0;
  for (const std::string& record : records) {
    const std::size_t found = text.find(record, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << record << "\n" << text;
    at = found + record.size();
  }
}

TEST_F(ProgramRun, StartsLogsItsStepsAndExitsCleanly) {
  const std::filesystem::path samples = folder / "resources" / "samples";
  std::filesystem::create_directories(samples);
  std::ofstream(samples / "one.tqd") << "x";
  std::ofstream(samples / "two.tqd") << "x";
  std::ofstream(samples / "readme.txt") << "x";

  const auto result = run();
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_TRUE(std::filesystem::is_directory(dataFolder()));
  const std::string text = logText();
  EXPECT_TRUE(std::regex_match(log_name, std::regex(R"(tarvena-\d{4}-\d\d-\d\d--\d\d-\d\d-\d\d-\d+\.log)")))
      << log_name;
  expect_in_order(text, {"Logging has started",
                         "Tarvena version: 0.1.0.0",
                         "Username:        <redacted>",
                         "Computer Name:   <redacted>",
                         "Application directory:  " + (folder / "bin").string(),
                         "Executable path:        " + executable().string(),
                         "User data directory:    " + dataFolder().string(),
                         "System platform:      ",
                         "Windows build number: ",
                         "Resources directory:    " + (folder / "resources").string(),
                         "Initializing image handlers",
                         "Preloaded 0 images in",
                         fmt::format("Preloaded {} SVGs in", tvx::embedded_files().size()),
                         "Creating document manager",
                         "Creating document template",
                         "Loading recent files history",
                         "Creating Help Controller",
                         "Help Controller initialized with " + (folder / "resources" / "help" / "manual.htb").string(),
                         "Launching asynchronous spell checker initialization",
                         "No recent files. Adding sample projects to recent files list.",
                         "Creating main application frame",
                         "Initializing printer defaults",
                         "Starting auto-save timer with 10 minute interval",
                         "Initialization finished",
                         "Main frame painted",
                         "Main frame closed",
                         "Process exiting. Logging stopped"});
  EXPECT_NE(text.find("Adding sample project '" + (samples / "one.tqd").string()), std::string::npos);
  EXPECT_NE(text.find("Adding sample project '" + (samples / "two.tqd").string()), std::string::npos);
  EXPECT_EQ(text.find("readme.txt"), std::string::npos);
  // The user settings record the program, and the history keeps the samples.
  const std::string history = tvx::testing::read_file_text(folder / "config" / "tarvena" / "recent_files.ini");
  EXPECT_NE(history.find("one.tqd"), std::string::npos) << history;
  EXPECT_NE(history.find("two.tqd"), std::string::npos) << history;

  // A second run finds the history and leaves the samples folder alone.
  std::filesystem::remove_all(dataFolder() / "logs");
  ASSERT_EQ(run().exit_code, 0);
  EXPECT_EQ(logText().find("No recent files."), std::string::npos);
}

TEST_F(ProgramRun, AutoSaveIntervalAndMissingSamplesFromTheSettings) {
  std::filesystem::create_directories(dataFolder());
  std::ofstream(dataFolder() / "user_settings.toml") << "[autosave]\ninterval = 00:00:30\n";
  const auto result = run();
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string text = logText();
  EXPECT_NE(text.find("Starting auto-save timer with 0.5 minute interval"), std::string::npos) << text;
  EXPECT_NE(text.find("Could not create directory iterator for samples folder '"), std::string::npos);
  EXPECT_NE(text.find("Initialization finished"), std::string::npos);
  const std::string settings = tvx::testing::read_file_text(dataFolder() / "user_settings.toml");
  EXPECT_NE(text.find("Process exiting"), std::string::npos);
  (void)settings;
}

// The update endpoint of the settings is asked once; a program that ends
// while the check still waits for its reply waits for it, and the wait ends
// with the check's failure.
// The stalled server holds its reply long enough for a slow start on a busy
// machine to reach the frame's close first.
TEST_F(ProgramRun, UpdateEndpointOfTheSettingsIsAskedOnceAndAwaitedAtExit) {
  std::filesystem::create_directories(dataFolder());
  const auto write_endpoint = [this](const std::string& url) {
    std::ofstream(dataFolder() / "user_settings.toml") << "[update_check]\nurl = \"" << url << "\"\n";
  };
  {
    tvx::testing::LoopbackHttpServer server(tvx::testing::CannedReply::status_only(204, "No Content"));
    write_endpoint(server.url("/versions/current"));
    const auto result = run();
    ASSERT_EQ(result.exit_code, 0) << result.output;
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.at("user-agent"), "Tarvena/0.1.0.0");
    expect_in_order(logText(), {"Launching asynchronous update check", "Starting update available UI timer",
                                "Process exiting"});
    std::filesystem::remove_all(dataFolder() / "logs");
  }
  {
    tvx::testing::LoopbackHttpServer server(tvx::testing::CannedReply::stalled(),
                                            {.max_requests = 1, .lifetime = std::chrono::seconds(6)});
    write_endpoint(server.url("/versions/current"));
    const auto result = run();
    ASSERT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(server.requests().size(), 1u);
    expect_in_order(logText(), {"Launching asynchronous update check", "Main frame closed",
                                "Waiting for the update check to finish", "  - HTTP error: ", "Process exiting"});
  }
}

TEST_F(ProgramRun, CommandLineProjectOpensWithTheMainFrameHidden) {
  tvx::Project project;
  project.setTitle("Bridge");
  tvx::Storepoint* storepoint = project.createStorepoint("Planned", true);
  storepoint->createActivity(tvx::Activity("A1", storepoint));
  ASSERT_TRUE(tvx::save_project_file(folder / "bridge.tqd", project));

  const auto result = run({(folder / "bridge.tqd").string()});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string text = logText();
  expect_in_order(text, {"Command line argument found: " + (folder / "bridge.tqd").string(),
                         "Project frame shown: 'Bridge'", "Initialization finished", "Project frame destructed",
                         "Process exiting"});
  EXPECT_EQ(text.find("Main frame painted"), std::string::npos);
}

// The panes' arrangement of the first open is written to the settings once
// the chart has drawn, before the run ends.
TEST_F(ProgramRun, FirstOpensPaneArrangementIsSavedAfterTheFirstFrame) {
  tvx::Project project;
  make_bridge_project(project);
  ASSERT_TRUE(tvx::save_project_file(folder / "bridge.tqd", project));

  const auto result = run({(folder / "bridge.tqd").string()});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  expect_in_order(logText(), {"First frame of layout", "Process exiting"});
  const std::string settings = tvx::testing::read_file_text(dataFolder() / "user_settings.toml");
  EXPECT_NE(settings.find("perspective = "), std::string::npos) << settings;
}

// A file of an import format named on the command line is imported through
// the import table, as the Import menu would: a new project, nothing written.
TEST_F(ProgramRun, CommandLineFileOfAnImportFormatOpensAsAnImportedProject) {
  tvx::Project project;
  project.setTitle("Bridge");
  tvx::Storepoint* storepoint = project.createStorepoint("Planned", true);
  storepoint->createActivity(tvx::Activity("A1", storepoint));
  project.addDefaultLayoutIfNecessary();
  auto* layout = dynamic_cast<tvx::GanttLayout*>(project.layouts().front().get());
  ASSERT_NE(layout, nullptr);
  {
    std::ofstream out(folder / "bridge.mpx", std::ios::binary);
    ASSERT_TRUE(tvx::export_mpx(project, *layout, out));
  }

  const auto result = run({(folder / "bridge.mpx").string()});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string text = logText();
  expect_in_order(text, {"Command line argument found: " + (folder / "bridge.mpx").string(),
                         "Importing '" + (folder / "bridge.mpx").string() + "'", "Importing finished (success)",
                         "Initialization finished", "Process exiting"});
  EXPECT_EQ(text.find("Main frame painted"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "bridge.tqd"));
}

TEST_F(ProgramRun, HelpBookOfTheInstalledResourcesFolderIsRead) {
  const std::filesystem::path help = folder / "share" / "tarvena" / "help";
  std::filesystem::create_directories(help);
  {
    wxFFileOutputStream file(wxString::FromUTF8((help / "manual.htb").string()));
    wxZipOutputStream zip(file);
    const auto put = [&zip](const char* name, const std::string& text) {
      zip.PutNextEntry(name);
      zip.Write(text.data(), text.size());
    };
    put("manual.hhp", "[OPTIONS]\nContents file=manual.hhc\nDefault topic=index.htm\nTitle=Tarvena Help\n");
    put("manual.hhc", "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Start\">"
                      "<param name=\"Local\" value=\"index.htm\"></object></ul>");
    put("index.htm", "<html><body>Start</body></html>");
  }
  const auto result = run();
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string text = logText();
  EXPECT_NE(text.find("Help Controller initialized with " + (help / "manual.htb").string()), std::string::npos)
      << text;
  EXPECT_EQ(text.find("Could not read the help book"), std::string::npos) << text;
}

// The program of the build tree, started from a folder of its own, finds
// the resources the build placed beside it: the report templates, the help
// book and the sample projects, which its first start lists.
TEST_F(ProgramRun, TheBuiltProgramFindsItsResourcesFromAnotherWorkingFolder) {
  std::filesystem::create_directories(folder / "elsewhere");
  const auto result = runProgram(TVX_TARVENA_EXECUTABLE, {}, folder / "elsewhere");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string text = logText();
  const std::filesystem::path built = std::filesystem::path(TVX_TARVENA_EXECUTABLE).parent_path();
  const std::filesystem::path resources = (built / ".." / "resources").lexically_normal();
  EXPECT_NE(text.find("Resources directory:    " + resources.string()), std::string::npos) << text;
  std::size_t templates = 0;
  for (const auto& entry : std::filesystem::directory_iterator(resources / "reports")) {
    templates += entry.path().extension() == ".tpl" ? 1 : 0;
  }
  EXPECT_GE(templates, 5u);
  EXPECT_NE(text.find("Help Controller initialized with " + (resources / "help" / "manual.htb").string()),
            std::string::npos);
  // The first start lists the samples, and nothing of it is an error: no
  // crash report is written.
  for (const char* sample : {"Office Fit-Out.tqd", "House Build.tqd"}) {
    EXPECT_NE(text.find("Adding sample project '" + (resources / "samples" / sample).string() + "'"),
              std::string::npos)
        << sample;
  }
  EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
  std::size_t reports = 0;
  if (std::filesystem::is_directory(dataFolder() / "crash-reports")) {
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder() / "crash-reports")) {
      reports += entry.path().extension() == ".json" ? 1 : 0;
    }
  }
  EXPECT_EQ(reports, 0u);
  // Nothing of the run lands in the working folder.
  EXPECT_TRUE(std::filesystem::is_empty(folder / "elsewhere"));
}

// SIGTERM ends a run like the window's close, once what was changed is in an
// auto-save copy: an unchanged project leaves no copy, an imported one (a
// new project, never saved) leaves one.
TEST_F(ProgramRun, TerminationClosesTheProgramAndKeepsUnsavedChanges) {
  tvx::Project project;
  make_bridge_project(project);
  ASSERT_TRUE(tvx::save_project_file(folder / "bridge.tqd", project));
  auto* layout = dynamic_cast<tvx::GanttLayout*>(project.layouts().front().get());
  ASSERT_NE(layout, nullptr);
  {
    std::ofstream out(folder / "bridge.mpx", std::ios::binary);
    ASSERT_TRUE(tvx::export_mpx(project, *layout, out));
  }
  struct Case {
    const char* file;
    bool copyKept;
  };
  for (const Case c : {Case{"bridge.tqd", false}, Case{"bridge.mpx", true}}) {
    std::filesystem::remove_all(folder / "data");
    // Started for good (not ended after its first paint). It starts with
    // SIGTERM ignored, so the requests sent before its handler is in place
    // are lost rather than killing it; they are sent until it has ended.
    // The shell ignores it before forking: set in the child, a request
    // sent right after the fork would kill the child first.
    const std::string script =
        "trap '' TERM; (exec \"$1\" \"$2\") & child=$!\n"
        "i=0; while kill -0 $child 2>/dev/null && [ \"$(cut -d' ' -f3 /proc/$child/stat)\" != Z ] && [ $i -lt 200 ]; do\n"
        "  kill -TERM $child 2>/dev/null; sleep 0.25; i=$((i+1)); done\n"
        "wait $child";
    const tvx::testing::ChildEnvironment environment = runsForGood();
    const auto result = tvx::testing::run_child(
        {"/bin/sh", "-c", script, "sh", executable().string(), (folder / c.file).string()},
        environment, 60);
    ASSERT_EQ(result.exit_code, 0) << c.file << "\n" << result.output;
    const std::string text = logText();
    expect_in_order(text, {"Initialization finished", "Request to end the program received", "Process exiting"});
    bool copy = false;
    if (std::filesystem::exists(dataFolder() / "autosaves")) {
      for (const auto& entry : std::filesystem::directory_iterator(dataFolder() / "autosaves")) {
        copy = copy || entry.path().filename().string().starts_with("bridge.autosave");
      }
    }
    EXPECT_EQ(copy, c.copyKept) << c.file;
  }
}

// Requests to end sent every 10 ms from the start. A file that does not open
// shows a message box in the main loop's idle time; a request during it must
// not destroy the windows under it: the program waits for the box (here it
// is killed after a second of requests) or, had the request come first,
// ends cleanly.
TEST_F(ProgramRun, TerminationDuringStartUpEndsCleanlyOrWaitsForTheOpenDialog) {
  tvx::Project project;
  make_bridge_project(project);
  ASSERT_TRUE(tvx::save_project_file(folder / "bridge.tqd", project));
  std::filesystem::create_directories(folder / "a folder");
  struct Case {
    const char* file;
    int requests;
    std::vector<int> exitCodes;
  };
  for (const Case& c : {Case{"bridge.tqd", 2000, {0}}, Case{"a folder", 100, {0, 128 + SIGKILL}}}) {
    std::filesystem::remove_all(folder / "data");
    const std::string script =
        "trap '' TERM; (exec \"$1\" \"$2\") & child=$!\n"
        "running() { kill -0 $child 2>/dev/null && [ \"$(cut -d' ' -f3 /proc/$child/stat)\" != Z ]; }\n"
        "i=0; while running && [ $i -lt $3 ]; do kill -TERM $child 2>/dev/null; sleep 0.01; i=$((i+1)); done\n"
        "if running; then kill -KILL $child; fi\n"
        "wait $child";
    const tvx::testing::ChildEnvironment environment = runsForGood();
    const auto result = tvx::testing::run_child({"/bin/sh", "-c", script, "sh", executable().string(),
                                                 (folder / c.file).string(), std::to_string(c.requests)},
                                                environment, 60);
    EXPECT_NE(std::find(c.exitCodes.begin(), c.exitCodes.end(), result.exit_code), c.exitCodes.end())
        << c.file << ": exit code " << result.exit_code << "\n" << result.output;
    if (result.exit_code == 0) {
      expect_in_order(logText(), {"Request to end the program received", "Process exiting"});
    }
  }
}

// A file no document template takes gets the program's own message.
TEST_F(ProgramRun, CommandLineFileOfNoKnownFormatGetsTheProgramsMessage) {
  std::filesystem::create_directories(folder / "a folder");
  std::ofstream(folder / "notes.txt") << "not a project";
  for (const char* file : {"a folder", "notes.txt"}) {
    std::filesystem::remove_all(folder / "data");
    const auto result = run({(folder / file).string()});
    ASSERT_EQ(result.exit_code, 0) << file << "\n" << result.output;
    const std::string text = logText();
    expect_in_order(text, {"Command line argument found: ", "Open Error: File could not be opened.",
                           "showing the main frame", "Process exiting"});
    EXPECT_EQ(text.find("couldn't be determined"), std::string::npos) << file;
  }
}

TEST_F(ProgramRun, FailedCommandLineOpenShowsTheMainFrame) {
  std::ofstream(folder / "broken.tqd") << "not a project";
  const auto result = run({(folder / "broken.tqd").string()});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string text = logText();
  expect_in_order(text, {"Command line argument found: ", "showing the main frame", "Main frame painted",
                         "Process exiting"});
}

} // namespace
