/*
 * Checks the separate steps of a program start: finding sample projects, creating folders, reading
 * the auto-save interval, listing system information and building the command of the local convert
 * server. Files are made in temporary folders, log records are captured, and settings are pushed
 * at the Runtime level, where a later push replaces an earlier one. Two tests run the real
 * executable as a child process to see how it ends without a usable display.
 */
#include "tvx/app/run_tarvena.hpp"
#include "tvx/app/startup_steps.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/child_process.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// Besides the two expected files the folder holds one of each kind to be left out: another
// extension, the extension in upper case, and a project file in a subfolder, which is not
// searched.
TEST(SampleProjects, OnlyProjectFilesOfTheFolder) {
  tvx::testing::TemporaryFolder folder;
  std::ofstream(folder / "a.tqd") << "x";
  std::ofstream(folder / "b.tqd") << "x";
  std::ofstream(folder / "notes.txt") << "x";
  std::ofstream(folder / "c.TQD") << "x";
  std::filesystem::create_directory(folder / "sub");
  std::ofstream(folder / "sub" / "d.tqd") << "x";
  auto files = tvx::app::sample_project_files(folder.path());
  // A directory iterator gives its entries in no particular order.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::filesystem::path>{folder / "a.tqd", folder / "b.tqd"}));
}

// A missing folder is a warning (an error would send a crash report from
// the first start); a folder that cannot be read for another reason stays
// an error.
TEST(SampleProjects, UnreadableFolderLogsTwoRecords) {
  tvx::testing::TemporaryFolder folder;
  std::ofstream(folder / "file") << "x";
  struct Case {
    std::filesystem::path path;
    tvx::LogLevel level;
  };
  // The first path does not exist, which is the warning. The second leads through a regular file,
  // so it fails for a different reason and is the error.
  for (const Case& entry : {Case{folder / "samples", tvx::LogLevel::warning},
                            Case{folder / "file" / "samples", tvx::LogLevel::error}}) {
    SCOPED_TRACE(entry.path.string());
    tvx::testing::LogCapture capture;
    EXPECT_TRUE(tvx::app::sample_project_files(entry.path).empty());
    const auto records = capture.records();
    // Stops here if a record is missing, since both are read by index below.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].text.starts_with("Could not create directory iterator for samples folder '"));
    EXPECT_EQ(records[0].level, tvx::LogLevel::info);
    EXPECT_TRUE(records[1].text.starts_with("Could not create directory iterator for samples folder: "));
    EXPECT_EQ(records[1].level, entry.level);
    // Errors name where they were logged.
    EXPECT_EQ(records[1].file.empty(), entry.level != tvx::LogLevel::error);
  }
}

TEST(StartupSteps, ExistingUserDataFolderLogsNothing) {
  tvx::testing::TemporaryFolder folder;
  tvx::testing::LogCapture capture;
  // The first call creates both levels, the second finds them in place; neither may log.
  tvx::app::create_missing_directories(folder / "a" / "b");
  tvx::app::create_missing_directories(folder / "a" / "b");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "a" / "b"));
  EXPECT_TRUE(capture.records().empty());
}

TEST(StartupSteps, ApplicationDirectoryIsTheExecutablesFolder) {
  EXPECT_EQ(tvx::app::application_directory_of("/opt/tarvena/bin/tarvena"), "/opt/tarvena/bin");
  // The root has no parent folder, so it stays as it is.
  EXPECT_EQ(tvx::app::application_directory_of("/"), "/");
}

TEST(StartupSteps, AutoSaveIntervalFromTheSettings) {
  struct Case {
    std::chrono::nanoseconds interval;
    std::int64_t milliseconds;
  };
  using namespace std::chrono_literals;
  // Reads the default, so it has to come before the first push.
  EXPECT_EQ(tvx::app::autosave_interval_milliseconds(), 600'000);
  // The setting is a duration of any unit and comes back in milliseconds: 90 min is 90 * 60 * 1000
  // = 5'400'000.
  for (const Case& c : {Case{10min, 600'000}, Case{90min, 5'400'000}, Case{30s, 30'000}}) {
    ASSERT_TRUE(tvx::push_config(tvx::config_keys::autosave_interval.key, tvx::ConfigDuration(c.interval),
                                 tvx::ConfigLevel::Runtime));
    EXPECT_EQ(tvx::app::autosave_interval_milliseconds(), c.milliseconds);
  }
}

TEST(StartupSteps, SystemInformationLinesUpAndRedactsNames) {
  const auto lines = tvx::app::system_information_lines({1, 2, 3, 4}, "/opt/t", "/opt/t/tarvena", "/home/u/d");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Tarvena version: 1.2.3.4");
  EXPECT_EQ(lines[1], "Username:        <redacted>");
  EXPECT_EQ(lines[2], "Computer Name:   <redacted>");
  // The values of the first three lines and of the three folder lines start in one column.
  EXPECT_EQ(lines[0].find("1.2"), lines[1].find('<'));
  EXPECT_EQ(lines[3].find("/opt"), lines[4].find("/opt"));
  EXPECT_EQ(lines[4].find("/opt"), lines[5].find("/home"));
  EXPECT_TRUE(lines[6].starts_with("System platform:      "));
  EXPECT_TRUE(lines[7].starts_with("Windows build number: "));
}

// With neither display variable set the program cannot open a window; it has to print its message
// and end with code 2.
TEST(ProgramWithoutDisplay, SaysSoAndExitsWithTwo) {
  const auto result = tvx::testing::run_child({TVX_TARVENA_EXECUTABLE}, {{}, {"DISPLAY", "WAYLAND_DISPLAY"}});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_NE(result.output.find(tvx::app::no_display_message), std::string::npos) << result.output;
}

TEST(ProgramWithoutDisplay, UnreachableDisplayExitsNonZero) {
  tvx::testing::TemporaryFolder home;
  // The home, data and config folders point into the temporary folder, so the child does not touch
  // the user's own settings.
  const auto result = tvx::testing::run_child(
      {TVX_TARVENA_EXECUTABLE},
      {{{"DISPLAY", ":9731"}, {"HOME", home.path().string()}, {"XDG_DATA_HOME", (home / "data").string()},
        {"XDG_CONFIG_HOME", (home / "config").string()}},
       {"WAYLAND_DISPLAY", "GDK_BACKEND"}});
  EXPECT_NE(result.exit_code, 0) << result.output;
  // A non-zero code alone could also come from a crash; signal 0 shows that the program ended by
  // itself.
  EXPECT_EQ(result.signal, 0) << result.output;
}

} // namespace

namespace {

// The command is a list of separate arguments, and an empty list means that no server can be
// started. Each step below changes one setting, so an empty result has a single cause.
TEST(LocalConvertServer, ArgumentVectorOnlyForAUsableExecutableAndPort) {
  tvx::testing::TemporaryFolder folder;
  const auto server = folder / "convertserver";
  std::ofstream(server) << "#!/bin/sh\n";
  // The file must be executable, not merely present, to count as a server.
  std::filesystem::permissions(server, std::filesystem::perms::owner_all);
  ASSERT_TRUE(tvx::push_config(tvx::config_keys::convert_server_local_executable.key, server.string(),
                               tvx::ConfigLevel::Runtime));
  ASSERT_TRUE(tvx::push_config(tvx::config_keys::convert_server_port.key, 8081, tvx::ConfigLevel::Runtime));
  EXPECT_EQ(tvx::app::local_convert_server_command(),
            (std::vector<std::string>{server.string(), "--port=8081", "--host=127.0.0.1"}));
  // Just below and just above the valid ports 1 to 65535, and a negative one.
  for (const int port : {0, 65536, -5}) {
    ASSERT_TRUE(tvx::push_config(tvx::config_keys::convert_server_port.key, port, tvx::ConfigLevel::Runtime));
    EXPECT_TRUE(tvx::app::local_convert_server_command().empty()) << port;
  }
  // Back to a valid port first, so that the empty results below come from the executable setting.
  ASSERT_TRUE(tvx::push_config(tvx::config_keys::convert_server_port.key, 80, tvx::ConfigLevel::Runtime));
  ASSERT_TRUE(tvx::push_config(tvx::config_keys::convert_server_local_executable.key, "; rm -rf ~",
                               tvx::ConfigLevel::Runtime));
  // The setting is taken as the path of a file, not as a shell command line; no such executable
  // exists, so there is no command.
  EXPECT_TRUE(tvx::app::local_convert_server_command().empty());
  ASSERT_TRUE(tvx::push_config(tvx::config_keys::convert_server_local_executable.key, "",
                               tvx::ConfigLevel::Runtime));
  EXPECT_TRUE(tvx::app::local_convert_server_command().empty());
}

} // namespace
