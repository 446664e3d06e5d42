/*
 * Follows a project's lock file through its whole life on a real file system: made beside the
 * project, held while its handle lives, removed on release, and recovered after its holder was
 * killed. Each test gets a fresh temporary folder and looks at the lock both through the library's
 * calls and by reading its bytes. Tests of the writing side take a handle from create_lock_file;
 * the parsing test writes the bytes by hand and reads them back with lock_file_data. The recovery
 * test needs a second process, and it sets a registry path that it must clear again at its end.
 */
#include "tvx/app/platform/lock_file.hpp"

#include "tvx/core/platform/user_account.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <stdexcept>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tvx::app::platform {
namespace {

namespace fs = std::filesystem;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

// Replaces the whole content, so one lock path can serve case after case. The stream closes on
// return, before the caller reads the file.
void write_lock_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The folder is declared first because both paths are built from it. No test writes the project
// itself; only its path matters.
struct LockFileFixture : ::testing::Test {
  tvx::testing::TemporaryFolder folder;
  fs::path project = folder / "A.tqd";
  fs::path lock = folder / "A.tqd.lock";
};

TEST_F(LockFileFixture, CreatedFileHoldsTheThreeLinesAndIsRemovedOnRelease) {
  // The quarter second must not show: 14:15:03.250 is expected in the file as 20231005T141503.
  tvx::testing::ScopedFixedClock clock(time_from_string("2023-10-05 14:15:03.250"));
  EXPECT_EQ(lock_file_path(project), lock);
  {
    LockHandle handle = create_lock_file(project);
    ASSERT_TRUE(handle.isValid());
    // An account or computer without a name is written as "unknown", so the expected text has to
    // make the same choice.
    const std::string user = account_user_name().empty() ? "unknown" : account_user_name();
    const std::string host = computer_name().empty() ? "unknown" : computer_name();
    EXPECT_EQ(tvx::testing::read_file_text(lock),
              "owner: " + user + "\ncomputer_name: " + host + "\nopened_on: 20231005T141503\n");
    EXPECT_TRUE(lock_file_held(lock));

    tvx::testing::LogCapture log;
    // The holder's own process is refused as well: a second creation gives an invalid handle, and
    // its end must not take the first one's lock away.
    LockHandle second = create_lock_file(project);
    EXPECT_FALSE(second.isValid());
    EXPECT_TRUE(log.contains(LogLevel::error, "File handle is not ok while creating lock file"));
    // A live holder's lock is not removed.
    EXPECT_FALSE(remove_stale_lock_file(project));
    EXPECT_TRUE(fs::exists(lock));
  }
  // The end of the scope destroyed the handle, which removes the file without a call to release.
  EXPECT_FALSE(fs::exists(lock));
  tvx::testing::LogCapture log;
  EXPECT_FALSE(lock_file_data(project));
  EXPECT_TRUE(log.contains(LogLevel::info, "No lock file found for '" + project.string() + "'"));
}

TEST_F(LockFileFixture, SymbolicLinkInPlaceOfTheLockIsNotFollowed) {
  // This target is never created, so the link dangles. A creation that followed the link would
  // make the file, and the last check would see it.
  const fs::path elsewhere = folder / "elsewhere.txt";
  fs::create_symlink(elsewhere, lock);
  EXPECT_FALSE(create_lock_file(project).isValid());
  EXPECT_FALSE(fs::exists(elsewhere));
}

TEST_F(LockFileFixture, ReleaseLeavesALockThatReplacedItsOwn) {
  LockHandle handle = create_lock_file(project);
  ASSERT_TRUE(handle.isValid());
  // From here the path names another file than the one the handle made, so a release that went by
  // the path alone would delete a stranger's lock.
  fs::remove(lock);
  write_lock_bytes(lock, "owner: other\n");
  handle.release();
  EXPECT_EQ(tvx::testing::read_file_text(lock), "owner: other\n");
}

TEST_F(LockFileFixture, OpenGoesOnWhileTheLinesAreFlushedAndTheFileClosesAfter) {
  // The flush hands out its descriptor through entered and then waits at the gate, which lets the
  // test act while the flush is under way.
  std::promise<int> entered;
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::atomic<bool> open_when_flushed{false};
  const LockFlush slow_flush = [&](int descriptor) {
    entered.set_value(descriptor);
    // The wait is bounded so that a create_lock_file that waited for its flush fails the test
    // instead of hanging it: the flush gives up after ten seconds and open_when_flushed stays
    // false.
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      return false;
    }
    // F_GETFD gives -1 for a closed descriptor, so this tells whether the file was still open when
    // the flush went on.
    open_when_flushed = ::fcntl(descriptor, F_GETFD) != -1;
    return true;
  };
  LockHandle handle = create_lock_file(project, slow_flush);
  ASSERT_TRUE(handle.isValid());
  // Made and written while its flush still waits.
  std::future<int> started = entered.get_future();
  ASSERT_EQ(started.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_GE(started.get(), 0);
  EXPECT_TRUE(tvx::testing::read_file_text(lock).starts_with("owner: "));
  EXPECT_TRUE(lock_file_held(lock));
  // Moved while the flush is pending: the new handle has to take over both the file and the
  // unfinished flush.
  LockHandle moved = std::move(handle);
  // The gate must open before the release. The checks below need a release that waits for the
  // flush, and that would otherwise sit out the ten seconds.
  gate.set_value();
  moved.release();
  EXPECT_TRUE(open_when_flushed);
  EXPECT_FALSE(fs::exists(lock));
}

// A flush that returns false and one that throws look the same to the caller: the lock is still
// valid and flushed() is false, with no exception passed on.
TEST_F(LockFileFixture, FlushedTellsHowTheFlushEnded) {
  struct FlushCase {
    const char* name;
    LockFlush flush;
    bool flushed;
  };
  const FlushCase cases[] = {
      {"to the disk", flush_to_disk, true},
      {"failed", [](int) { return false; }, false},
      {"threw", [](int) -> bool { throw std::runtime_error("no disk"); }, false},
  };
  for (const FlushCase& c : cases) {
    SCOPED_TRACE(c.name);
    LockHandle handle = create_lock_file(project, c.flush);
    ASSERT_TRUE(handle.isValid());
    EXPECT_EQ(handle.flushed(), c.flushed);
    // Asked again, the same answer.
    EXPECT_EQ(handle.flushed(), c.flushed);
    handle.release();
    EXPECT_FALSE(fs::exists(lock));
    // A released handle answers false even where the flush succeeded, as a default-made one does.
    EXPECT_FALSE(handle.flushed());
  }
  EXPECT_FALSE(LockHandle().flushed());
}

struct ParseCase {
  const char* name;
  std::string text;
  std::string owner;
  std::string computer;
  std::string opened_on; // empty: not-a-date-time
};

TEST_F(LockFileFixture, ReadsWhatItCanParse) {
  // "owner: " is 7 bytes and the line feed 1, so 4040 letters make a line of exactly 4048 bytes.
  const std::string full_chunk = "owner: " + std::string(4048 - 8, 'x') + "\n";
  // Every case must give a result, even the empty file; what cannot be parsed only leaves its
  // field empty. Month 13 loses the date but keeps the owner, and a line of 5008 bytes is dropped
  // whole while the line after it is still read.
  const ParseCase cases[] = {
      {"empty file", "", "", "", ""},
      {"CR LF line ends", "owner: a\r\ncomputer_name: b\r\nopened_on: 20231005T141503\r\n", "", "", ""},
      {"no blank after the colon", "owner:alice\n", "alice", "", ""},
      {"trailing blanks stay", "owner:   bob  \ncomputer_name: pc\n", "bob  ", "pc", ""},
      {"keys are exact", "Owner: x\nnote: y\ncomputer_name: pc\n", "", "pc", ""},
      {"last value wins, last line without LF", "owner: a\nowner: b\nopened_on: 20231005T141503", "b", "",
       "2023-10-05 14:15:03"},
      {"bad date", "owner: a\nopened_on: 20231345T141503\n", "a", "", ""},
      {"special value is no date", "opened_on: not-a-date-time\n", "", "", ""},
      {"exactly 4048 bytes", full_chunk, std::string(4048 - 8, 'x'), "", ""},
      {"overlong line skipped", "owner: " + std::string(5000, 'y') + "\ncomputer_name: pc\n", "", "pc", ""},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string_view(c.name) == "exactly 4048 bytes") {
      ASSERT_EQ(c.text.size(), 4048u);
    }
    write_lock_bytes(lock, c.text);
    const std::optional<LockFileData> data = lock_file_data(project);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->owner, c.owner);
    EXPECT_EQ(data->computer_name, c.computer);
    if (c.opened_on.empty()) {
      EXPECT_TRUE(data->opened_on.is_not_a_date_time());
    } else {
      EXPECT_EQ(data->opened_on, time_from_string(c.opened_on));
    }
  }
}

TEST_F(LockFileFixture, StaleLockOfAKilledHolderIsRecovered) {
  const fs::path registry = folder / "locks.txt";
  set_lock_registry_path(registry);
  // The child writes one byte once it has tried to take the lock, so the parent does not look too
  // early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LockHandle handle = create_lock_file(project);
    const char byte = handle.isValid() ? '1' : '0';
    (void)!write(ready[1], &byte, 1);
    // Keeps the handle alive until the signal. The _exit after it would end the child without
    // running the parent's test code.
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, '1');
  close(ready[0]);
  close(ready[1]);
  // Held by the living child: neither removal nor recovery touches it.
  EXPECT_TRUE(lock_file_held(lock));
  EXPECT_FALSE(remove_stale_lock_file(project));
  // SIGKILL cannot be caught, so no destructor runs in the child and the lock file stays behind.
  kill(child, SIGKILL);
  int status = 0;
  // The child must be gone before the lock is looked at again, or it might still count as held.
  waitpid(child, &status, 0);
  ASSERT_TRUE(fs::exists(lock));
  EXPECT_FALSE(lock_file_held(lock));
  // The registry holds the lock's path, which is how the recovery finds it without being given a
  // project.
  EXPECT_NE(tvx::testing::read_file_text(registry).find(lock.string()), std::string::npos);
  recover_stale_lock_files();
  EXPECT_FALSE(fs::exists(lock));
  EXPECT_EQ(tvx::testing::read_file_text(registry), "");
  // The registry lies in this test's folder, which goes away with the fixture, so later locks must
  // not be recorded there.
  set_lock_registry_path({});
}

} // namespace
} // namespace tvx::app::platform
