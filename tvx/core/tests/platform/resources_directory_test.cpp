#include "tvx/core/platform/resources_directory.hpp"

#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

namespace fs = std::filesystem;

// The executable's folder is <root>/bin (installed) or <root>/tarvena (the
// build tree); each case says which resource folders exist beside it.
TEST(ResourcesDirectory, InstalledShareFolderFirstThenTheBuildTreesResources) {
  struct Case {
    bool installed;
    bool build_tree;
    const char* expected;
  };
  const Case cases[] = {
      {true, false, "share/tarvena"},
      {false, true, "resources"},
      {true, true, "share/tarvena"},
      // Neither: where an installation keeps them.
      {false, false, "share/tarvena"},
  };
  for (const Case& test : cases) {
    testing::TemporaryFolder folder;
    const fs::path executable_folder = folder / "bin";
    fs::create_directories(executable_folder);
    if (test.installed) {
      fs::create_directories(folder / "share" / "tarvena");
    }
    if (test.build_tree) {
      fs::create_directories(folder / "resources");
    }
    EXPECT_EQ(resources_directory(executable_folder), folder / test.expected)
        << test.installed << test.build_tree;
  }
}

TEST(ResourcesDirectory, NoExecutableFolderIsNoFolderOfTheWorkingDirectory) {
  EXPECT_EQ(resources_directory(fs::path{}), fs::path{});
}

TEST(ResourcesDirectory, TheRunningProgramsFolderIsTheOneOfItsExecutable) {
  const fs::path executable = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(resources_directory(), resources_directory(executable.parent_path()));
}

} // namespace
} // namespace tvx
