// A file written whole or not at all: the target changes only when every
// byte reached the disk, and no temporary file is left either way.

#include "tvx/convert/file_format/atomic_file.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tvx {
namespace {

namespace fs = std::filesystem;

std::string atomic_file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_atomic_fixture(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(AtomicFile, StreamedTextReplacesTheTargetWhole) {
  testing::TemporaryFolder folder;
  const fs::path target = folder / "out.txt";
  write_atomic_fixture(target, "old");
  // Larger than the stream's buffer, in small and large pieces.
  const std::string large(200 * 1024, 'x');
  ASSERT_TRUE(write_file_atomically(target, [&](std::ostream& out) {
    out << "head\r\n" << large << 'y';
    out.write(large.data(), static_cast<std::streamsize>(large.size()));
    return true;
  }));
  EXPECT_EQ(atomic_file_bytes(target), "head\r\n" + large + "y" + large);
  EXPECT_EQ(testing::file_count(folder.path()), 1u);
}

TEST(AtomicFile, AFailedWriteKeepsTheTargetAndLeavesNoTemporaryFile) {
  struct Case {
    const char* name;
    std::function<bool(std::ostream&)> write;
  };
  const Case cases[] = {
      {"writer answers false", [](std::ostream& out) { return !(out << "partial"); }},
      {"writer throws", [](std::ostream& out) -> bool {
         out << "partial";
         throw std::runtime_error("broken model");
       }},
      {"stream failed", [](std::ostream& out) {
         out << "partial";
         out.setstate(std::ios::failbit);
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryFolder folder;
    const fs::path target = folder / "out.txt";
    write_atomic_fixture(target, "old");
    testing::LogCapture log;
    std::error_code error;
    EXPECT_FALSE(write_file_atomically(target, c.write, &error));
    EXPECT_TRUE(error);
    EXPECT_EQ(atomic_file_bytes(target), "old");
    EXPECT_EQ(testing::file_count(folder.path()), 1u);
    EXPECT_FALSE(log.texts(LogLevel::error).empty());
  }
}

TEST(AtomicFile, AFolderThatCannotHoldTheFileFailsAtOnce) {
  testing::TemporaryFolder folder;
  testing::LogCapture log;
  bool called = false;
  EXPECT_FALSE(write_file_atomically(folder / "missing" / "out.txt", [&](std::ostream&) { return called = true; }));
  EXPECT_FALSE(called);
}

TEST(AtomicFile, TheTargetAppearsOnlyOnReplaceAndOnlyOnce) {
  testing::TemporaryFolder folder;
  std::error_code error;
  AtomicFile file = AtomicFile::create(folder / "out.txt", error);
  ASSERT_FALSE(error);
  file.stream() << "text";
  ASSERT_FALSE(file.finish());
  EXPECT_FALSE(fs::exists(folder / "out.txt"));
  EXPECT_TRUE(file.write("late")); // nothing more once finished
  ASSERT_FALSE(file.replaceTarget());
  EXPECT_TRUE(file.replaceTarget());
  file.abandon(); // removes nothing once replaced
  EXPECT_EQ(atomic_file_bytes(folder / "out.txt"), "text");
}

TEST(AtomicFile, AMovedFileKeepsItsStream) {
  testing::TemporaryFolder folder;
  std::error_code error;
  AtomicFile first = AtomicFile::create(folder / "out.txt", error);
  ASSERT_FALSE(error);
  std::ostream& out = first.stream();
  AtomicFile moved = std::move(first);
  out << "after the move";
  ASSERT_FALSE(moved.finish());
  ASSERT_FALSE(moved.replaceTarget());
  EXPECT_EQ(atomic_file_bytes(folder / "out.txt"), "after the move");
  EXPECT_EQ(moved.bytesWritten(), 14u);
}

} // namespace
} // namespace tvx
