// A file written whole or not at all: the target changes only when every
// byte reached the disk, and no temporary file is left either way.

#include "tvx/convert/file_format/atomic_file.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tvx {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR and LF as stored, so comparisons see the exact bytes. A path that can't be
// opened gives an empty string, the same as an empty file.
std::string atomic_file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller goes on.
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
    // The pieces are 6, 204,800 and 1 bytes, then 204,800 more through write(): 409,607 in all.
    // The CR LF must come back unchanged.
    out << "head\r\n" << large << 'y';
    out.write(large.data(), static_cast<std::streamsize>(large.size()));
    return true;
  }));
  EXPECT_EQ(atomic_file_bytes(target), "head\r\n" + large + "y" + large);
  // One file is the target alone; a temporary file left beside it would make two.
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
    // Each case gets a folder of its own, so the count of files below can't include what an
    // earlier case left.
    testing::TemporaryFolder folder;
    const fs::path target = folder / "out.txt";
    write_atomic_fixture(target, "old");
    testing::LogCapture log;
    std::error_code error;
    // The case that throws must also end in a plain false: an exception leaving this call would
    // fail the test.
    EXPECT_FALSE(write_file_atomically(target, c.write, &error));
    // The error must be set even though none of the three writers met a system error.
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
  // The assignment both records the call and answers true, so a false result can't come from the
  // writer. The folder "missing" is never made, and the failure must show before the writer runs.
  EXPECT_FALSE(write_file_atomically(folder / "missing" / "out.txt", [&](std::ostream&) { return called = true; }));
  EXPECT_FALSE(called);
}

TEST(AtomicFile, TheTargetAppearsOnlyOnReplaceAndOnlyOnce) {
  testing::TemporaryFolder folder;
  std::error_code error;
  AtomicFile file = AtomicFile::create(folder / "out.txt", error);
  ASSERT_FALSE(error);
  file.stream() << "text";
  // finish(), write() and replaceTarget() return an error that tests false on success, the reverse
  // of write_file_atomically(). The order is create, stream, finish, replace; finishing alone
  // doesn't yet make the target appear.
  ASSERT_FALSE(file.finish());
  EXPECT_FALSE(fs::exists(folder / "out.txt"));
  EXPECT_TRUE(file.write("late")); // nothing more once finished
  ASSERT_FALSE(file.replaceTarget());
  // The first call used up the temporary file, so a second one must answer an error and leave the
  // target as it is.
  EXPECT_TRUE(file.replaceTarget());
  file.abandon(); // removes nothing once replaced
  // Exactly "text" shows that the refused "late" added nothing and that abandon() spared the
  // target.
  EXPECT_EQ(atomic_file_bytes(folder / "out.txt"), "text");
}

TEST(AtomicFile, AMovedFileKeepsItsStream) {
  testing::TemporaryFolder folder;
  std::error_code error;
  AtomicFile first = AtomicFile::create(folder / "out.txt", error);
  ASSERT_FALSE(error);
  // The reference is taken before the move and written through after it, so moving an AtomicFile
  // must not change the address of its stream.
  std::ostream& out = first.stream();
  AtomicFile moved = std::move(first);
  out << "after the move";
  ASSERT_FALSE(moved.finish());
  ASSERT_FALSE(moved.replaceTarget());
  EXPECT_EQ(atomic_file_bytes(folder / "out.txt"), "after the move");
  // "after the move" has 5 + 1 + 3 + 1 + 4 = 14 characters, counted although they were written
  // through the old reference.
  EXPECT_EQ(moved.bytesWritten(), 14u);
}

// The replaced file keeps what it was: its permission bits, its owner and
// group, and a symbolic link that leads to it.
TEST(AtomicFile, TheReplacedFileKeepsItsModeOwnerAndLinks) {
  testing::TemporaryFolder folder;
  const fs::path real = folder / "real" / "plan.tqd";
  fs::create_directories(real.parent_path());
  write_atomic_fixture(real, "old");
  // 0640 is neither the 0644 common for new files nor the 0600 common for temporary ones, so a
  // mode that wasn't carried over shows.
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  // A group the process is not in only the superuser may give away.
  const gid_t group = ::geteuid() == 0 ? 12345 : ::getegid();
  // An owner of -1 tells chown to leave the owner alone and set only the group.
  ASSERT_EQ(::chown(real.c_str(), static_cast<uid_t>(-1), group), 0);
  const fs::path link = folder / "link.tqd";
  // A relative link is resolved from the folder that holds it, not from the working directory, so
  // following it by hand must do the same.
  fs::create_symlink("real/plan.tqd", link);
  const fs::path second = folder / "second.tqd";
  fs::create_symlink(link, second); // a link to a link
  // Each pass writes the path it went through as the content, so the bytes in the real file prove
  // that this pass replaced it, not an earlier one. The mode and group must survive all three
  // replacements in a row.
  for (const fs::path& through : {real, link, second}) {
    SCOPED_TRACE(through.string());
    ASSERT_TRUE(write_file_atomically(through, [&](std::ostream& out) { return bool(out << through.string()); }));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(second));
    EXPECT_EQ(atomic_file_bytes(real), through.string());
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_uid, ::geteuid());
  }
  // The three entries are the folder "real" and the two links; the one entry below is plan.tqd.
  // Together they show that no temporary file stays beside the links or beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
  EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()), 1);
  // A link to a file not there yet makes the file and stays a link.
  const fs::path dangling = folder / "new.tqd";
  fs::create_symlink("real/new.tqd", dangling);
  ASSERT_TRUE(write_file_atomically(dangling, [](std::ostream& out) { return bool(out << "new"); }));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(atomic_file_bytes(real.parent_path() / "new.tqd"), "new");
}

TEST(AtomicFile, AReadOnlyFileIsRefusedAndKept) {
  testing::TemporaryFolder folder;
  const fs::path target = folder / "plan.tqd";
  write_atomic_fixture(target, "old");
  // Renaming over a file needs write permission on the folder, not on the file, so the system
  // alone would let a read-only target be replaced. The refusal has to come from a look at the
  // target itself.
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  std::error_code error;
  const AtomicFile file = AtomicFile::create(target, error);
  EXPECT_EQ(error, std::errc::permission_denied);
  EXPECT_FALSE(file.isOpen());
  testing::LogCapture log;
  EXPECT_FALSE(write_file_atomically(target, [](std::ostream& out) { return bool(out << "new"); }));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not write '" + target.string() +
                                                "': the file is read-only (Permission denied)."));
  EXPECT_EQ(atomic_file_bytes(target), "old");
  // The single entry is the target: a refused save leaves no temporary file either.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// What killed saves left beside the file goes with the next save: only the
// regular files of the temporary name pattern of that same file.
TEST(AtomicFile, LeftoversOfInterruptedSavesOfTheSameFileAreRemoved) {
  testing::TemporaryFolder folder;
  const fs::path target = folder / "plan.tqd";
  // The pattern is a dot, the target's name, a dot, sixteen lower-case hexadecimal digits and
  // ".tmp".
  const std::vector<std::string> leftovers{".plan.tqd.0123456789abcdef.tmp", ".plan.tqd.ffffffffffffffff.tmp"};
  const std::vector<std::string> kept{
      ".plan.tqd.0123456789abcde.tmp",   // 15 digits
      ".plan.tqd.0123456789ABCDEF.tmp",  // not as the save names them
      ".other.tqd.0123456789abcdef.tmp", // another file's
      "plan.tqd.0123456789abcdef.tmp",   ".plan.tqd.0123456789abcdef.tmp.x", "plan.tqd"};
  for (const auto& name : leftovers) {
    write_atomic_fixture(folder / name, "partial");
  }
  for (const auto& name : kept) {
    write_atomic_fixture(folder / name, "keep");
  }
  // The names of this folder and the link below fit the pattern in full, so only their file type
  // can spare them.
  fs::create_directory(folder / ".plan.tqd.aaaaaaaaaaaaaaaa.tmp");
  fs::create_symlink("plan.tqd", folder / ".plan.tqd.bbbbbbbbbbbbbbbb.tmp");
  testing::LogCapture log;
  ASSERT_TRUE(write_file_atomically(target, [](std::ostream& out) { return bool(out << "new"); }));
  for (const auto& name : leftovers) {
    EXPECT_FALSE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(log.contains(LogLevel::info, "Removed '" + (folder / name).string() + "', left behind by an "
                                                                                       "interrupted save"));
  }
  for (const auto& name : kept) {
    EXPECT_TRUE(fs::exists(folder / name)) << name;
  }
  EXPECT_TRUE(fs::is_directory(folder / ".plan.tqd.aaaaaaaaaaaaaaaa.tmp"));
  // is_symlink looks at the link itself, while exists would follow it to plan.tqd.
  EXPECT_TRUE(fs::is_symlink(folder / ".plan.tqd.bbbbbbbbbbbbbbbb.tmp"));
  // Opening a file does the same through remove_atomic_file_leftovers.
  write_atomic_fixture(folder / leftovers[0], "partial");
  remove_atomic_file_leftovers(target);
  EXPECT_FALSE(fs::exists(folder / leftovers[0]));
}

} // namespace
} // namespace tvx
