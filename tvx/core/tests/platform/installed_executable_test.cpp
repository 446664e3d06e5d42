/*
 * Checks how the setting that names a helper program is turned into a path, using a temporary
 * installation folder with an executable, a plain file and a tool outside it. Accepted names give
 * a path without logging, an empty name quietly gives none, and the refused names in the loop each
 * give none with one warning. The last test looks at the real folder of the running test program.
 */
#include "tvx/core/platform/installed_executable.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace tvx {
namespace {

namespace fs = std::filesystem;

class InstalledExecutable : public ::testing::Test {
protected:
  InstalledExecutable() {
    fs::create_directories(install / "bin");
    fs::create_directories(folder / "elsewhere");
    make_file(install / "bin" / "convertserver", true);
    make_file(install / "readme.txt", false);
    make_file(folder / "elsewhere" / "tool", true);
  }

  static void make_file(const fs::path& path, bool executable) {
    // The stream is a temporary that closes at the end of this statement, so the file is written
    // before its permissions change.
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
  }

  // This must stay declared above install, whose initialiser uses it; both exist before the
  // constructor body creates the files.
  testing::TemporaryFolder folder;
  fs::path install = folder / "install";
};

TEST_F(InstalledExecutable, RelativeNamesResolveInsideTheInstallationFolder) {
  testing::LogCapture log;
  EXPECT_EQ(resolve_installed_executable("bin/convertserver", install), install / "bin" / "convertserver");
  EXPECT_EQ(resolve_installed_executable("./bin/../bin/convertserver", install), install / "bin" / "convertserver");
  // An absolute path may point outside the installation folder; only relative names are confined
  // to it.
  EXPECT_EQ(resolve_installed_executable((folder / "elsewhere" / "tool").string(), install),
            folder / "elsewhere" / "tool");
  EXPECT_TRUE(log.records().empty());
}

TEST_F(InstalledExecutable, AnEmptySettingMeansOffWithoutAWarning) {
  testing::LogCapture log;
  EXPECT_FALSE(resolve_installed_executable("", install));
  EXPECT_TRUE(log.records().empty());
}

TEST_F(InstalledExecutable, RefusesWhatIsOutsideMissingOrNotExecutable) {
  // "bin" exists but is a folder, and "convertserver" lies in bin, not directly in the
  // installation folder.
  for (const std::string named : {"../elsewhere/tool", "bin/../../elsewhere/tool", "..", ".", "bin/missing",
                                  "readme.txt", "bin", "convertserver"}) {
    // A new capture for each name keeps the count at one warning per refusal.
    testing::LogCapture log;
    EXPECT_FALSE(resolve_installed_executable(named, install)) << named;
    EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u) << named;
  }
  // Even a good relative name is refused when the installation folder is empty or itself relative.
  EXPECT_FALSE(resolve_installed_executable("bin/convertserver", fs::path{}));
  EXPECT_FALSE(resolve_installed_executable("bin/convertserver", fs::path("relative/install")));
}

TEST_F(InstalledExecutable, TheInstallationFolderHoldsTheRunningProgram) {
  // This local hides the fixture's temporary folder: the checks below concern the real
  // installation.
  const auto folder = installation_directory();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(folder.is_absolute());
  EXPECT_TRUE(fs::exists(folder / "tvx_core_tests"));
}

} // namespace
} // namespace tvx
