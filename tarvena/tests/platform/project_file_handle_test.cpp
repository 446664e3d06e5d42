#include "tvx/app/platform/project_file_handle.hpp"

#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace tvx::app::platform {
namespace {

namespace fs = std::filesystem;

std::string read_through_project_handle(const fs::path& path) {
  ProjectFileOpen outcome = ProjectFileOpen::Failed;
  const ProjectFileHandle handle = ProjectFileHandle::openForReading(path, outcome);
  EXPECT_EQ(outcome, ProjectFileOpen::Opened) << path;
  std::string contents = "left from before";
  EXPECT_TRUE(handle.readAll(contents)) << path;
  return contents;
}

// Sizes around the reader's own pieces and one past the huge-page size, of
// every byte value (NUL included).
TEST(ProjectFileHandle, ReadAllGivesEveryByteOfFilesOfAnySize) {
  const tvx::testing::TemporaryFolder folder;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                 std::size_t{65537}, (std::size_t{5} << 20) + 3}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
      bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    }
    const fs::path path = folder / ("file-" + std::to_string(size));
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    const std::string read = read_through_project_handle(path);
    EXPECT_EQ(read.size(), size);
    EXPECT_TRUE(read == bytes) << "size " << size;
  }
}

// A file holding more than its measured size, as one that grows while it is
// read: the system's own files measure 0 bytes and are read to their end.
TEST(ProjectFileHandle, ReadAllReadsPastTheMeasuredSizeToTheEnd) {
  std::ifstream stream("/proc/self/cmdline", std::ios::binary);
  if (!stream) {
    GTEST_SKIP() << "no /proc on this system";
  }
  const std::string expected((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(read_through_project_handle("/proc/self/cmdline"), expected);
}

} // namespace
} // namespace tvx::app::platform
