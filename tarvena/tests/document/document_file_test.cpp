/*
 * Opens, copies, saves and closes real project files in a temporary folder and checks who holds
 * what afterwards. Two guards are at work: the file plan.tqd.lock beside the project, and an flock
 * on an open file. Forked children play other programs or an unprivileged user; the holder and
 * lock writer report through a pipe once ready, so the parent does not look too early.
 * DocumentFile asks its questions through DocumentPrompts, which RecordedPrompts answers and logs
 * in order, so a test can compare the whole conversation. The fixture saves a project titled Plan
 * before each test.
 */
#include "tvx/app/document_file.hpp"

#include "tvx/app/platform/lock_file.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <fstream>
#include <random>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;
namespace messages = document_messages;

// The activities are A0, A1 and so on; a large count makes a save take longer, which the kill test
// needs.
std::unique_ptr<Project> document_test_project(const std::string& title, int activities = 2) {
  auto project = std::make_unique<Project>();
  project->setTitle(title);
  Storepoint* storepoint = project->createStorepoint("Planned", true);
  for (int i = 0; i < activities; ++i) {
    storepoint->createActivity(Activity("A" + std::to_string(i), storepoint));
  }
  return project;
}

// The prompts answered from the test, each shown message recorded.
struct RecordedPrompts {
  LockAnswer lock_answer = LockAnswer::Cancel;
  bool confirm_answer = true;
  std::vector<std::string> shown; // "caption: text"
  std::string lock_owner;
  std::string lock_date;

  // The callbacks capture this, so the object must outlive the returned prompts and stay where it
  // is. Tests reset it by assigning a new value, which keeps the address.
  DocumentPrompts prompts() {
    DocumentPrompts p;
    p.lock = [this](const std::string& owner, const std::string& date) {
      lock_owner = owner;
      lock_date = date;
      shown.push_back("lock dialog");
      return lock_answer;
    };
    p.message = [this](std::string_view caption, std::string_view text) {
      shown.push_back(std::string(caption) + ": " + std::string(text));
    };
    p.confirm = [this](std::string_view caption, std::string_view) {
      shown.push_back("ask " + std::string(caption));
      return confirm_answer;
    };
    return p;
  }
};

std::string shown_text(std::string_view caption, std::string_view text) {
  return std::string(caption) + ": " + std::string(text);
}

// A second program holding the file open for writing (its flock), until the object goes.
class ForkedFileHolder {
public:
  explicit ForkedFileHolder(const fs::path& path) {
    int ready[2];
    if (pipe(ready) != 0) {
      return;
    }
    child_ = fork();
    if (child_ == 0) {
      // The file is opened without being created, so a missing path ends in '0', as an existing
      // file locked by somebody else does. LOCK_NB makes the second case fail at once instead of
      // waiting for the lock.
      const int fd = ::open(path.c_str(), O_RDWR);
      const char byte = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
      (void)!write(ready[1], &byte, 1);
      // The child must stay alive, since its flock ends with its last descriptor. It never returns
      // into the test code, which the parent alone runs on.
      pause();
      _exit(0);
    }
    char byte = 0;
    // The read blocks until the child has tried the lock, so held() is settled when the
    // constructor returns.
    held_ = read(ready[0], &byte, 1) == 1 && byte == '1';
    close(ready[0]);
    close(ready[1]);
  }
  ~ForkedFileHolder() {
    // With no child the id is -1, and kill(-1, ...) would signal every process the user may
    // signal. Waiting for the child ensures that its flock is gone when the destructor returns.
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }
  bool held() const { return held_; }

private:
  pid_t child_ = -1;
  bool held_ = false;
};

struct DocumentFileFixture : ::testing::Test {
  tvx::testing::TemporaryFolder folder;
  fs::path path = folder / "plan.tqd";
  fs::path lock = folder / "plan.tqd.lock";
  RecordedPrompts answers;

  void SetUp() override { ASSERT_TRUE(save_project_file(path, *document_test_project("Plan"))); }
};

// One row of the opening table: the state of the disk, the answer to the lock dialog, and then
// what must hold while the document is open and which prompts came up, in order.
struct OpenCase {
  const char* name;
  bool foreign_lock;   // a lock file of a holder that is gone
  bool held_elsewhere; // another program has the file open for writing
  bool file_read_only;
  LockAnswer answer;
  bool opens;
  bool read_only;
  bool own_lock;
  std::vector<std::string> shown;
};

TEST_F(DocumentFileFixture, OpeningTable) {
  const std::string lock_dialog = "lock dialog";
  // The document has its own lock only in the two rows where it opens writable and no foreign lock
  // is left. Opening anyway past an idle lock gives a writable document without one, because the
  // other's lock file stays. A file that is held or not writable still opens, read-only.
  const OpenCase cases[] = {
      {"plain open", false, false, false, LockAnswer::Cancel, true, false, true, {}},
      {"lock dialog cancelled", true, false, false, LockAnswer::Cancel, false, false, false, {lock_dialog}},
      {"open read-only", true, false, false, LockAnswer::OpenReadOnly, true, true, false, {lock_dialog}},
      {"open read-only while held: no message", true, true, false, LockAnswer::OpenReadOnly, true, true, false,
       {lock_dialog}},
      {"open anyway while held", true, true, false, LockAnswer::OpenAnyway, true, true, false,
       {lock_dialog, shown_text(messages::read_only_caption, messages::open_elsewhere)}},
      {"open anyway, the old lock stays", true, false, false, LockAnswer::OpenAnyway, true, false, false,
       {lock_dialog}},
      {"stale lock removed", true, false, false, LockAnswer::RemoveLock, true, false, true, {lock_dialog}},
      {"lock removed, file still held", true, true, false, LockAnswer::RemoveLock, true, true, false,
       {lock_dialog, shown_text(messages::read_only_caption, messages::lock_removed_but_open)}},
      {"held without a lock file", false, true, false, LockAnswer::Cancel, true, true, false,
       {shown_text(messages::read_only_caption, messages::open_elsewhere)}},
      {"read-only file", false, false, true, LockAnswer::Cancel, true, true, false,
       {shown_text(messages::read_only_caption, messages::cannot_write)}},
  };
  const std::string saved = tvx::testing::read_file_text(path);
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    answers = RecordedPrompts{};
    answers.lock_answer = c.answer;
    if (c.foreign_lock) {
      // The lock names another computer and no process holds it. The temporary stream closes at
      // the end of the statement, so the text is written out before the document opens.
      std::ofstream(lock) << "owner: someone\ncomputer_name: far\nopened_on: 20231005T141503\n";
    }
    fs::permissions(path, c.file_read_only ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write);
    if (c.file_read_only && access(path.c_str(), W_OK) == 0) {
      continue; // the superuser writes read-only files
    }
    // Both arms are temporaries, so the holder is built in place and never copied; a copy would
    // have the same child killed by two destructors. The second arm names a file that does not
    // exist, so its child holds nothing.
    ForkedFileHolder holder = c.held_elsewhere ? ForkedFileHolder(path) : ForkedFileHolder(folder / "unused");
    if (c.held_elsewhere) {
      ASSERT_TRUE(holder.held());
    }
    {
      // The inner scope ends the document before the lock file is looked for below, since its
      // destructor has to release the lock.
      DocumentFile file;
      std::unique_ptr<Project> project = file.open(path, answers.prompts());
      EXPECT_EQ(project != nullptr, c.opens);
      EXPECT_EQ(answers.shown, c.shown);
      if (project) {
        EXPECT_EQ(project->title(), "Plan");
      }
      EXPECT_EQ(file.readOnly(), c.read_only);
      EXPECT_EQ(file.holdsLock(), c.own_lock);
      // A read-only document counts as holding its file too, even when another program has the
      // flock.
      EXPECT_EQ(file.holdsFile(), c.opens);
      if (c.foreign_lock && c.answer == LockAnswer::OpenReadOnly) {
        EXPECT_EQ(answers.lock_owner, "someone@far");
        EXPECT_EQ(answers.lock_date, "2023-Oct-05 14:15:03");
      }
      if (c.own_lock) {
        EXPECT_NE(tvx::testing::read_file_text(lock).find("opened_on: "), std::string::npos);
      }
    }
    // Closing releases only the document's own lock.
    EXPECT_EQ(fs::exists(lock), c.foreign_lock && c.answer != LockAnswer::RemoveLock);
    fs::remove(lock);
    EXPECT_EQ(tvx::testing::read_file_text(path), saved);
  }
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DocumentFileFixture, TheToolkitCatchesUpOnceAfterTheLockQuestionBeforeTheFileIsOpened) {
  struct YieldCase {
    const char* name;
    bool foreign_lock;
    LockAnswer answer;
    std::vector<std::string> shown;
  };
  const YieldCase cases[] = {
      {"no lock file", false, LockAnswer::Cancel, {"yield"}},
      {"lock dialog answered", true, LockAnswer::OpenReadOnly, {"lock dialog", "yield"}},
      {"lock dialog cancelled", true, LockAnswer::Cancel, {"lock dialog"}},
  };
  for (const YieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    answers = RecordedPrompts{};
    answers.lock_answer = c.answer;
    if (c.foreign_lock) {
      std::ofstream(lock) << "owner: someone\ncomputer_name: far\nopened_on: 20231005T141503\n";
    }
    DocumentPrompts prompts = answers.prompts();
    // Starts as true, so a yield that never comes fails the row without a lock file.
    bool file_locked_at_yield = true;
    prompts.yield = [&] {
      // Written into the same list as the prompts, so the order of dialog and yield is compared as
      // well. A cancelled dialog ends the open before any yield.
      answers.shown.emplace_back("yield");
      // The document's own lock follows the file's opening.
      file_locked_at_yield = c.foreign_lock || fs::exists(lock);
    };
    DocumentFile file;
    file.open(path, prompts);
    EXPECT_EQ(answers.shown, c.shown);
    if (!c.foreign_lock) {
      EXPECT_FALSE(file_locked_at_yield);
    }
    file.close();
    fs::remove(lock);
  }
}

TEST_F(DocumentFileFixture, RemoveLockIsRefusedWhileItsHolderLives) {
  std::ofstream(lock) << "owner: someone\ncomputer_name: far\nopened_on: 20231005T141503\n";
  // Here the child holds the lock file itself and leaves the project free, so being read-only
  // comes from the living lock alone.
  ForkedFileHolder holder(lock);
  ASSERT_TRUE(holder.held());
  answers.lock_answer = LockAnswer::RemoveLock;
  DocumentFile file;
  ASSERT_TRUE(file.open(path, answers.prompts()));
  EXPECT_EQ(answers.shown, (std::vector<std::string>{"lock dialog", shown_text(messages::lock_removal_failed_caption,
                                                                                 messages::lock_removal_failed)}));
  EXPECT_TRUE(file.readOnly());
  EXPECT_FALSE(file.holdsLock());
  file.close();
  EXPECT_TRUE(fs::exists(lock));
}

// A lock of this computer written by another program through the lock
// writer: the program is killed (its lock file stays, its process is gone)
// or keeps running until the object goes.
class ForkedLockWriter {
public:
  ForkedLockWriter(const fs::path& project, bool killed) {
    int ready[2];
    if (pipe(ready) != 0) {
      return;
    }
    child_ = fork();
    if (child_ == 0) {
      // Made in the child, so the lock belongs to a process other than the one that opens the
      // document later.
      platform::LockHandle lock = platform::create_lock_file(project);
      const char byte = lock.isValid() ? '1' : '0';
      (void)!write(ready[1], &byte, 1);
      if (killed) {
        // SIGKILL runs no destructors, so the handle cannot remove its file. The byte is sent
        // first, or the parent would take the lock for unwritten.
        raise(SIGKILL);
      }
      pause();
      _exit(0);
    }
    char byte = 0;
    written_ = read(ready[0], &byte, 1) == 1 && byte == '1';
    close(ready[0]);
    close(ready[1]);
    if (killed) {
      // Until it is waited for, a killed child still keeps its process id. Setting the id to -1
      // afterwards keeps the destructor from signalling an id that may belong to another process
      // by then.
      waitpid(child_, nullptr, 0);
      child_ = -1;
    }
  }
  ~ForkedLockWriter() {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }
  bool written() const { return written_; }

private:
  pid_t child_ = -1;
  bool written_ = false;
};

TEST_F(DocumentFileFixture, ALockLeftByAKilledRunOnThisComputerIsTakenOverWithoutAsking) {
  struct Case {
    const char* name;
    bool killed;
    std::vector<std::string> shown;
    bool opens;
    bool own_lock;
  };
  const Case cases[] = {
      {"its program was killed", true, {}, true, true},
      {"its program runs", false, {"lock dialog"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers = RecordedPrompts{};
    // With Cancel as the answer, a dialog in the first row would make the opening fail.
    answers.lock_answer = LockAnswer::Cancel;
    ForkedLockWriter writer(path, c.killed);
    ASSERT_TRUE(writer.written());
    ASSERT_TRUE(fs::exists(lock));
    const std::string left = tvx::testing::read_file_text(lock);
    {
      DocumentFile file;
      const std::unique_ptr<Project> project = file.open(path, answers.prompts());
      EXPECT_EQ(project != nullptr, c.opens);
      EXPECT_EQ(answers.shown, c.shown);
      EXPECT_EQ(file.holdsLock(), c.own_lock);
      EXPECT_FALSE(file.readOnly());
      // The running program's lock is left as it is.
      if (!c.own_lock) {
        EXPECT_EQ(tvx::testing::read_file_text(lock), left);
      }
    }
    // Closing releases the document's own lock; another one stays.
    EXPECT_EQ(fs::exists(lock), !c.own_lock);
    fs::remove(lock);
  }
}

TEST_F(DocumentFileFixture, LockWithABadDateShowsUnknown) {
  std::ofstream(lock) << "owner: a\ncomputer_name: b\nopened_on: yesterday\n";
  answers.lock_answer = LockAnswer::Cancel;
  DocumentFile file;
  EXPECT_FALSE(file.open(path, answers.prompts()));
  EXPECT_EQ(answers.lock_date, "unknown");
}

TEST_F(DocumentFileFixture, DamagedOrMissingFileLeavesNothingHeld) {
  std::ofstream(path, std::ios::trunc) << "TQD!!!!|VERSION=5.0|COMPRESSION=yes|!!!!DQT\nnot zlib at all";
  DocumentFile file;
  EXPECT_FALSE(file.open(path, answers.prompts()));
  ASSERT_EQ(answers.shown.size(), 1u);
  // The text after the caption is left open here; rfind from position 0 finds the prefix only at
  // the very start.
  EXPECT_EQ(answers.shown[0].rfind(std::string(messages::open_error_caption) + ": ", 0), 0u);
  EXPECT_FALSE(file.holdsFile());
  EXPECT_FALSE(file.holdsLock());
  EXPECT_FALSE(fs::exists(lock));

  answers = RecordedPrompts{};
  // The same object is used again, so a failed open must leave it ready for another.
  EXPECT_FALSE(file.open(folder / "absent.tqd", answers.prompts()));
  EXPECT_EQ(answers.shown, std::vector<std::string>{shown_text(messages::open_error_caption, messages::open_error)});
}

TEST_F(DocumentFileFixture, ACopyIsReadWithoutQuestionsLockOrHeldFile) {
  // Another user's lock and a file nobody may write: a copy asks about
  // neither and leaves both as they are.
  std::ofstream(lock) << "someone";
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string bytes = tvx::testing::read_file_text(path);
  DocumentFile file;
  const std::unique_ptr<Project> project = file.openCopy(path, answers.prompts());
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->title(), "Plan");
  EXPECT_TRUE(answers.shown.empty());
  EXPECT_FALSE(file.holdsFile());
  EXPECT_FALSE(file.holdsLock());
  EXPECT_FALSE(file.readOnly());
  EXPECT_EQ(tvx::testing::read_file_text(lock), "someone");
  // Saved elsewhere, the copy holds and locks its own file.
  const fs::path mine = folder / "mine.tqd";
  // The first path is the target and the second the one the document had so far, here a name that
  // does not exist.
  EXPECT_TRUE(file.save(mine, folder / "never-saved.tqd", *project, answers.prompts(), {}));
  EXPECT_TRUE(file.holdsFile());
  EXPECT_TRUE(file.holdsLock());
  EXPECT_EQ(tvx::testing::read_file_text(path), bytes);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

  answers = RecordedPrompts{};
  DocumentFile missing;
  EXPECT_EQ(missing.openCopy(folder / "absent.tqd", answers.prompts()), nullptr);
  EXPECT_EQ(answers.shown, std::vector<std::string>{shown_text(messages::open_error_caption, messages::open_error)});
  std::ofstream(path, std::ios::trunc) << "not a project";
  answers = RecordedPrompts{};
  EXPECT_EQ(missing.openCopy(path, answers.prompts()), nullptr);
  ASSERT_EQ(answers.shown.size(), 1u);
  EXPECT_EQ(answers.shown[0].rfind(std::string(messages::open_error_caption) + ": ", 0), 0u);
}

TEST_F(DocumentFileFixture, OpeningAndSavingUnmodifiedKeepsTheBytes) {
  const std::string saved = tvx::testing::read_file_text(path);
  DocumentFile file;
  std::unique_ptr<Project> project = file.open(path, answers.prompts());
  ASSERT_TRUE(project);
  EXPECT_TRUE(file.save(path, path, *project, answers.prompts(), {}));
  EXPECT_EQ(tvx::testing::read_file_text(path), saved);
  // Same path: the lock stays, the backup goes, the new file is held.
  EXPECT_TRUE(file.holdsLock());
  EXPECT_TRUE(fs::exists(lock));
  EXPECT_FALSE(fs::exists(project_file_backup_path(path)));
  EXPECT_TRUE(answers.shown.empty());
  // An flock belongs to the opened file and not to its name, so a file put in the old one's place
  // needs a lock of its own. The other process must fail to get it.
  ForkedFileHolder other(path);
  EXPECT_FALSE(other.held()) << "the saved file is not locked again";
}

TEST_F(DocumentFileFixture, SaveRefusalsAndFailuresKeepFileLockAndFlag) {
  DocumentFile file;
  std::unique_ptr<Project> project = file.open(path, answers.prompts());
  ASSERT_TRUE(project);
  const std::string saved = tvx::testing::read_file_text(path);

  // A writer that fails part-way.
  DocumentSaveOptions failing;
  // The filter answers in place of the write step, which it never calls, with the error of a full
  // disk.
  failing.writeFilter = [](std::string_view, const ProjectFileWriteStep&) {
    return ProjectFileWriteResult(std::make_error_code(std::errc::no_space_on_device));
  };
  EXPECT_FALSE(file.save(path, path, *project, answers.prompts(), failing));
  EXPECT_EQ(answers.shown.back(), shown_text(messages::save_error_caption, messages::save_error));
  EXPECT_TRUE(file.holdsLock());
  EXPECT_TRUE(file.holdsFile());
  EXPECT_EQ(tvx::testing::read_file_text(path), saved);

  // A version 4 file asks before it is overwritten; Cancel keeps it.
  project->setFileFormatVersion({4, 9});
  answers.confirm_answer = false;
  EXPECT_FALSE(file.save(path, path, *project, answers.prompts(), {}));
  EXPECT_EQ(answers.shown.back(), "ask " + std::string(messages::drop_version_4_caption));
  // ... but not under another name.
  answers.shown.clear();
  // The confirm answer is still false, so a version question here would make the save fail.
  EXPECT_TRUE(file.save(folder / "other.tqd", path, *project, answers.prompts(), {}));
  EXPECT_TRUE(answers.shown.empty());
  // The lock moved with the file.
  EXPECT_FALSE(fs::exists(lock));
  EXPECT_TRUE(fs::exists(folder / "other.tqd.lock"));

  // A file changed by another program since: asked first.
  project->setFileFormatVersion({5, 0});
  // Version 5.0 keeps the earlier question out of the way. The extra byte changes the file behind
  // the document's back, and the false answer then refuses the save.
  std::ofstream(folder / "other.tqd", std::ios::app) << " ";
  answers.shown.clear();
  EXPECT_FALSE(file.save(folder / "other.tqd", folder / "other.tqd", *project, answers.prompts(), {}));
  EXPECT_EQ(answers.shown, std::vector<std::string>{"ask " + std::string(messages::changed_on_disk_caption)});
  EXPECT_FALSE(file.save({}, path, *project, answers.prompts(), {}));
}

// The checks of an open document, made in the child of as_unprivileged_user.
using UnprivilegedChecks = std::function<std::string(DocumentFile&, Project&, RecordedPrompts&)>;

// Opens `path` in a child process as an unprivileged user (when the tests
// run as the superuser, who may write read-only files) and runs `body` on
// the open document; the text lists the checks that failed, empty when all
// held.
std::string as_unprivileged_user(const fs::path& path, const UnprivilegedChecks& body) {
  // A failed EXPECT in the child would be lost with that process, so results travel back as text
  // through the pipe.
  int report[2];
  if (pipe(report) != 0) {
    return "no pipe";
  }
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    std::string failures;
    // The group goes first: once the superuser's id is given up, the process may no longer change
    // its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      failures = "could not drop privileges";
    } else {
      // These live in this block only, so the document is closed before the report is sent.
      RecordedPrompts prompts;
      DocumentFile file;
      std::unique_ptr<Project> project = file.open(path, prompts.prompts());
      failures = project ? body(file, *project, prompts) : std::string("the project did not open");
    }
    (void)!write(report[1], failures.data(), failures.size());
    // Leaves at once, without running the rest of the test and the fixture's teardown a second
    // time in the child.
    _exit(0);
  }
  // If the parent kept its own write end open, the read loop would never see the end of the data.
  close(report[1]);
  std::string failures;
  char buffer[512];
  for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) {
    failures.append(buffer, static_cast<std::size_t>(got));
  }
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal may have reported nothing, which would otherwise look like success.
  if (!WIFEXITED(status)) {
    failures += "the child did not finish";
  }
  return failures;
}

// Needs a std::string named failures in scope. A failed condition adds its own source text and the
// checks go on, so one run lists all that failed.
#define DOCUMENT_CHECK(condition)                                                                                      \
  if (!(condition)) {                                                                                                  \
    failures += #condition "; ";                                                                                     \
  }

TEST_F(DocumentFileFixture, ReadOnlyFileOpensReadOnlyAndSavesOnlyUnderANewName) {
  // The child may run as another user, who has to create the copy and its lock in this folder and
  // read the project.
  fs::permissions(folder.path(), fs::perms::all);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const fs::path copy = folder / "copy.tqd";
  const std::string failures = as_unprivileged_user(path, [&](DocumentFile& file, Project& project,
                                                             RecordedPrompts& prompts) {
    std::string failures;
    DOCUMENT_CHECK(file.readOnly());
    DOCUMENT_CHECK(!file.holdsLock());
    DOCUMENT_CHECK(prompts.shown ==
                   std::vector<std::string>{shown_text(messages::read_only_caption, messages::cannot_write)});
    prompts.shown.clear();
    DOCUMENT_CHECK(!file.save(path, path, project, prompts.prompts(), {}));
    DOCUMENT_CHECK(prompts.shown == std::vector<std::string>{shown_text(messages::read_only_project_caption,
                                                                        messages::read_only_project)});
    DOCUMENT_CHECK(file.save(copy, path, project, prompts.prompts(), {}));
    DOCUMENT_CHECK(!file.readOnly());
    DOCUMENT_CHECK(file.holdsLock());
    DOCUMENT_CHECK(fs::exists(folder / "copy.tqd.lock"));
    return failures;
  });
  EXPECT_EQ(failures, "");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DocumentFileFixture, SaveIntoAFolderWithoutWriteAccessSaysCouldNotSave) {
  fs::permissions(folder.path(), fs::perms::all);
  fs::permissions(path, fs::perms::all);
  const fs::path locked = folder / "locked";
  fs::create_directory(locked);
  // Nobody gets write access: neither the owner, who counts when the tests run as an ordinary
  // user, nor others, who count when the child has dropped the superuser's rights.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  const std::string failures = as_unprivileged_user(path, [&](DocumentFile& file, Project& project,
                                                             RecordedPrompts& prompts) {
    std::string failures;
    DOCUMENT_CHECK(!file.save(locked / "plan.tqd", path, project, prompts.prompts(), {}));
    DOCUMENT_CHECK(!prompts.shown.empty() &&
                   prompts.shown.back() == shown_text(messages::could_not_save_caption, messages::could_not_save));
    // The failed save must not cost the document the lock it has on the original.
    DOCUMENT_CHECK(file.holdsLock());
    DOCUMENT_CHECK(!fs::exists(locked / "plan.tqd"));
    return failures;
  });
  EXPECT_EQ(failures, "");
  // Gives the owner write access back, so the temporary folder can be cleared.
  fs::permissions(locked, fs::perms::owner_all);
}

#undef DOCUMENT_CHECK

TEST_F(DocumentFileFixture, KillDuringSavesNeverDamagesTheFile) {
  const auto big = document_test_project("Big", 3000);
  std::mt19937 random(53);
  for (int round = 0; round < 6; ++round) {
    const pid_t child = fork();
    // Stops the test before kill could be called with -1.
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        (void)save_project_file(path, *big);
      }
    }
    // Waits between 1 and 60 ms, so the kills land at different stages of a save.
    usleep(std::uniform_int_distribution<int>(1000, 60000)(random));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::unique_ptr<Project> project = load_tarvena_project_from_path(path, {});
    ASSERT_TRUE(project);
    // Whichever save was cut off, a whole project has to load: Plan while no save has finished,
    // Big from the first finished one on.
    EXPECT_TRUE(project->title() == "Plan" || project->title() == "Big");
  }
}

} // namespace
} // namespace tvx::app
