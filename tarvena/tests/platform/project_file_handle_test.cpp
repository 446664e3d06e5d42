#include "tvx/app/platform/project_file_handle.hpp"

#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace tvx::app::platform {
namespace {

namespace fs = std::filesystem;

// Bytes of every value (NUL included) in a pattern that does not repeat
// within a read's piece.
std::string patterned_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  }
  return bytes;
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Read into bytes that already hold another file's, which must not show.
std::string read_through_project_handle(const fs::path& path) {
  ProjectFileOpen outcome = ProjectFileOpen::Failed;
  const ProjectFileHandle handle = ProjectFileHandle::openForReading(path, outcome);
  EXPECT_EQ(outcome, ProjectFileOpen::Opened) << path;
  UnzeroedBytes contents;
  contents.reserve(16);
  std::memcpy(contents.room(), "left from before", 16);
  contents.added(16);
  EXPECT_TRUE(handle.readAll(contents)) << path;
  return std::string(contents.view());
}

// Sizes around the reader's own pieces and one past the huge-page size, of
// every byte value (NUL included).
TEST(ProjectFileHandle, ReadAllGivesEveryByteOfFilesOfAnySize) {
  const tvx::testing::TemporaryFolder folder;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                 std::size_t{65537}, (std::size_t{5} << 20) + 3}) {
    const std::string bytes = patterned_bytes(size);
    const fs::path path = folder / ("file-" + std::to_string(size));
    write_file(path, bytes);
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

// A file measured at one size and read at another: one that grew since is
// read to its end (past the first room, and past several of the reader's
// pieces beyond it), one that shrank gives the bytes it still holds.
TEST(ProjectFileHandle, ReadToEndGivesTheFileAsItIsWhenRead) {
  struct Case {
    const char* what;
    std::size_t size;
    std::size_t measured;
  };
  const Case cases[] = {
      {"empty", 0, 0},
      {"emptied", 0, 4096},
      {"grown from empty", 100'000, 0},
      {"grown by a byte", 70'001, 70'000},
      {"grown past several pieces", 300'000, 70'000},
      {"shrunk", 70'000, 200'000},
      {"as measured", 65'536, 65'536},
  };
  const tvx::testing::TemporaryFolder folder;
  for (const Case& c : cases) {
    const std::string bytes = patterned_bytes(c.size);
    const fs::path path = folder / c.what;
    write_file(path, bytes);
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0) << c.what;
    UnzeroedBytes contents;
    EXPECT_TRUE(read_to_end(descriptor, c.measured, contents)) << c.what;
    ::close(descriptor);
    EXPECT_EQ(contents.size(), c.size) << c.what;
    EXPECT_TRUE(contents.view() == bytes) << c.what;
  }
}

// A descriptor that cannot be read (a folder's) is a read error, with no
// bytes left from the room made for it.
TEST(ProjectFileHandle, ReadToEndFailsOnADescriptorThatCannotBeRead) {
  const tvx::testing::TemporaryFolder folder;
  const int descriptor = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  UnzeroedBytes contents;
  EXPECT_FALSE(read_to_end(descriptor, 4096, contents));
  ::close(descriptor);
  EXPECT_TRUE(contents.empty());
}

} // namespace
} // namespace tvx::app::platform
