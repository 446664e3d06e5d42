// Saving to a path: the file is replaced in one step, the previous version is
// kept as the backup, and a save that fails part-way leaves the old file as
// it was.

#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/project/project.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tvx {
namespace {

namespace fs = std::filesystem;

// Runs save_project_file against real files in a temporary folder and checks the returned result,
// the bytes on disk and the names left in the folder. The failure tests mostly save a small
// project, remember its bytes and then make a further save fail: by cancelling, by a failing
// write, by a file-size limit or by content or permissions the save refuses. The bytes must then
// be unchanged. Reopening a file and reading its title tells which save it came from, and shows
// that it can still be loaded.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The title marks which save a file holds, and the number of activities sets its size: with 48 or
// more characters in each description, 5000 activities give at least 240,000 characters of text.
std::unique_ptr<Project> project_named(const std::string& title, int activities) {
  auto project = std::make_unique<Project>();
  project->setTitle(title);
  Storepoint* storepoint = project->createStorepoint("Planned", true);
  for (int i = 0; i < activities; ++i) {
    Activity activity("A" + std::to_string(i), storepoint);
    activity.setDescription("Activity number " + std::to_string(i) + " with a description long enough");
    storepoint->createActivity(std::move(activity));
  }
  return project;
}

// Only the saved file and its backup are in the folder: no temporary file
// is left behind.
std::vector<std::string> folder_entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives entries in no particular order, so they are sorted before being
  // compared with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

struct SaveFixture : ::testing::Test {
  testing::TemporaryFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  fs::path target = folder / "plan.tqd";
};

TEST_F(SaveFixture, NewFileThenReplacedWithTheOldKeptAsBackup) {
  for (const bool compressed : {true, false}) {
    SCOPED_TRACE(compressed);
    ProjectSaveOptions options;
    options.compressed = compressed;
    ASSERT_TRUE(save_project_file(target, *project_named("First", 3), options));
    const std::string first = file_bytes(target);
    const ProjectSaveResult second = save_project_file(target, *project_named("Second", 3), options);
    ASSERT_TRUE(second) << second.message;
    EXPECT_EQ(second.backup, folder / "plan.backup.tqd");
    // The backup has to be the earlier file byte for byte, not just a project with the same title.
    EXPECT_EQ(file_bytes(second.backup), first);
    EXPECT_EQ(load_tarvena_project_from_path(target, {})->title(), "Second");
    EXPECT_EQ(load_tarvena_project_from_path(second.backup, {})->title(), "First");
    // A third save replaces the backup: one previous version, never more.
    ASSERT_TRUE(save_project_file(target, *project_named("Third", 3), options));
    EXPECT_EQ(load_tarvena_project_from_path(second.backup, {})->title(), "Second");
    EXPECT_EQ(folder_entries(folder.path()), (std::vector<std::string>{"plan.backup.tqd", "plan.tqd"}));
    // Both files go, so that the pass for the other form also starts with a save that finds no
    // earlier file.
    fs::remove(target);
    fs::remove(second.backup);
  }
}

TEST_F(SaveFixture, CancelledSaveLeavesTheOldFileIntact) {
  ASSERT_TRUE(save_project_file(target, *project_named("Old", 3)));
  const std::string old_bytes = file_bytes(target);
  // A refusal at "Save Complete" must leave the old file too, so a save cannot have replaced it
  // for good before that report is answered.
  for (const std::string_view step : {"Saving Storepoints", "Saving Layouts", "Save Complete"}) {
    SCOPED_TRACE(step);
    ProjectSaveOptions options;
    // Returning false at the chosen text cancels the save, and other texts let it go on. If a text
    // were no longer reported, the save would succeed and the check below would fail.
    options.progress = [step](double, std::string_view text) { return text != step; };
    const ProjectSaveResult result = save_project_file(target, *project_named("New", 3), options);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, std::errc::operation_canceled);
    EXPECT_EQ(file_bytes(target), old_bytes);
    // The first save had no earlier file to back up, and a cancelled one must not create a backup.
    EXPECT_EQ(folder_entries(folder.path()), (std::vector<std::string>{"plan.tqd"}));
  }
}

TEST_F(SaveFixture, BackupNameKeepsTheExtensionLast) {
  // The word goes in before the last extension, or at the end when there is none. In "my.plan.tqd"
  // just the last dot counts, so "my.plan" stays whole.
  EXPECT_EQ(project_file_backup_path("/a/plan.tqd"), fs::path("/a/plan.backup.tqd"));
  EXPECT_EQ(project_file_backup_path("/a/plan"), fs::path("/a/plan.backup"));
  EXPECT_EQ(project_file_backup_path("/a/my.plan.tqd"), fs::path("/a/my.plan.backup.tqd"));
}

TEST_F(SaveFixture, WriteErrorPartWayLeavesTheOldFileIntact) {
  ASSERT_TRUE(save_project_file(target, *project_named("Old", 3)));
  const std::string old_bytes = file_bytes(target);
  const auto big = project_named("New", 5000); // several chunks of output
  for (const bool compressed : {false, true}) {
    for (const std::size_t failing_write : {0u, 1u, 2u}) {
      SCOPED_TRACE(::testing::Message() << "compressed " << compressed << ", failing write " << failing_write);
      std::size_t writes = 0;
      std::size_t half = 0;
      ProjectSaveOptions options;
      options.compressed = compressed;
      options.writeFilter = [&](std::string_view bytes, const ProjectFileWriteStep& write) {
        // Writes are counted from zero and the counter moves on at each call, so exactly one write
        // fails and later ones would pass through.
        if (writes++ == failing_write) {
          // Half reached the disk before the failure, as the failed write
          // reports.
          half = write(bytes.substr(0, bytes.size() / 2)).error ? 0 : bytes.size() / 2;
          return ProjectFileWriteResult(std::make_error_code(std::errc::no_space_on_device), half);
        }
        return write(bytes);
      };
      const testing::LogCapture log;
      const ProjectSaveResult result = save_project_file(target, *big, options);
      if (writes <= failing_write) {
        continue; // the file was shorter than this many writes
      }
      EXPECT_EQ(result.error, std::errc::no_space_on_device);
      ASSERT_GT(half, 0u);
      // The log line has to carry the system's text for the error, its number and the bytes
      // written before it. The number is taken from std::errc, so the test holds no errno value of
      // its own.
      EXPECT_TRUE(log.contains(LogLevel::error,
                               "Write failed. Error: No space left on device(" +
                                   std::to_string(static_cast<int>(std::errc::no_space_on_device)) +
                                   "), Bytes written: " + std::to_string(half)));
      EXPECT_NE(result.message.find("No space left on device"), std::string::npos) << result.message;
      EXPECT_EQ(file_bytes(target), old_bytes);
      EXPECT_EQ(folder_entries(folder.path()), (std::vector<std::string>{"plan.tqd"}));
    }
  }
  EXPECT_EQ(load_tarvena_project_from_path(target, {})->title(), "Old");
}

TEST_F(SaveFixture, FullDiskLeavesTheOldFileIntact) {
  ASSERT_TRUE(save_project_file(target, *project_named("Old", 3)));
  const std::string old_bytes = file_bytes(target);
  // The descriptions alone come to at least 960,000 characters, far above the 65,536-byte limit
  // set in the child.
  const auto big = project_named("New", 20000);
  // The file-size limit holds in a child process only; writes beyond it fail
  // with EFBIG instead of a signal.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    ProjectSaveOptions options;
    // The descriptions are nearly alike and would compress well, so the plain form is used to be
    // sure of crossing the limit.
    options.compressed = false;
    const ProjectSaveResult result = save_project_file(target, *big, options);
    // The child is a copy of the whole test process. Leaving by _exit keeps it from running the
    // fixture's teardown and the remaining tests, and its exit status is how the verdict reaches
    // the parent.
    _exit(result.error == std::errc::file_too_large ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status has a meaning only after a normal exit, so a child killed by a signal is ruled
  // out first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save in the child did not fail with EFBIG";
  EXPECT_EQ(file_bytes(target), old_bytes);
  EXPECT_EQ(folder_entries(folder.path()), (std::vector<std::string>{"plan.tqd"}));
  EXPECT_EQ(load_tarvena_project_from_path(target, {})->title(), "Old");
}

TEST_F(SaveFixture, CostAccountsTooDeepToReopenAreRefused) {
  // 90 comes first because its save has to succeed: it leaves the file that the refused save with
  // 100 must not touch.
  for (const int levels : {90, 100}) {
    auto project = project_named("Deep", 1);
    CostAccount root("Level 0");
    // The chain grows from the inside out: the account so far becomes the child of a new parent,
    // which then takes its place as root. With 90 levels this gives 91 nested accounts, "Level 1"
    // outermost and "Level 0" innermost.
    for (int level = levels; level > 0; --level) {
      CostAccount parent("Level " + std::to_string(level));
      parent.addChild(std::move(root));
      root = std::move(parent);
    }
    project->storepoints().front()->setCostAccounts(std::move(root));
    const ProjectSaveResult result = save_project_file(target, *project);
    if (levels == 90) {
      ASSERT_TRUE(result) << result.message;
      EXPECT_EQ(load_tarvena_project_from_path(target, {})->title(), "Deep");
    } else {
      EXPECT_FALSE(result);
      EXPECT_NE(result.message.find("nested too deeply"), std::string::npos) << result.message;
      EXPECT_EQ(load_tarvena_project_from_path(target, {})->title(), "Deep"); // the 90-level save stays
    }
  }
  EXPECT_EQ(folder_entries(folder.path()), (std::vector<std::string>{"plan.tqd"}));
}

TEST_F(SaveFixture, MissingFolderIsReportedAndCreatesNothing) {
  const ProjectSaveResult result = save_project_file(folder / "absent" / "plan.tqd", *project_named("X", 1));
  EXPECT_FALSE(result);
  // The save does not create the parent folder. It reports the error, and its message must name
  // the path that could not be used.
  EXPECT_EQ(result.error, std::errc::no_such_file_or_directory);
  EXPECT_NE(result.message.find("absent"), std::string::npos);
  EXPECT_TRUE(folder_entries(folder.path()).empty());
}

// A text the file cannot carry never reaches a file that then fails to open:
// the model refuses a NUL where the saved texts are set, and a NUL that came
// in elsewhere fails the save. Every other control character reopens as is.
TEST_F(SaveFixture, TextsReopenOrAreRefusedBeforeTheSave) {
  std::string controls;
  // Codes 1 to 31, and then 0x7f, make 32 characters, tab and both line-end characters among them.
  // NUL is left out, as it is tested on its own.
  for (char c = 1; c < 32; ++c) {
    controls += c;
  }
  controls += "\x7f";
  auto project = project_named(controls, 1);
  Storepoint& storepoint = *project->storepoints().front();
  Activity& activity = *storepoint.activities().front();
  // Each text gets its own first letter, and the title has none, so a reader that swapped two
  // fields would be caught.
  ASSERT_TRUE(activity.setDescription("d" + controls));
  ASSERT_TRUE(activity.setNotes("n" + controls));
  ASSERT_TRUE(storepoint.setName("s" + controls));
  ASSERT_TRUE(project->setDescription("p" + controls));
  {
    const testing::LogCapture log;
    // The length has to be given: built from the literal alone, the string would stop at the NUL
    // and be just "a".
    const std::string nul("a\0b", 3);
    EXPECT_FALSE(activity.setDescription(nul));
    EXPECT_FALSE(activity.setNotes(nul));
    EXPECT_FALSE(storepoint.setName(nul));
    EXPECT_FALSE(project->setTitle(nul));
    EXPECT_FALSE(project->setDescription(nul));
    EXPECT_TRUE(log.contains(LogLevel::error, "The activity description holds a NUL character, which a project file "
                                             "cannot hold; the text is not changed"));
  }
  // Saved after the refused calls, so the comparisons below also show that those calls left the
  // earlier texts in place.
  ASSERT_TRUE(save_project_file(target, *project));
  const auto reopened = load_tarvena_project_from_path(target, {});
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->title(), controls);
  EXPECT_EQ(reopened->description(), "p" + controls);
  const Storepoint& again = *reopened->storepoints().front();
  EXPECT_EQ(again.getName(), "s" + controls);
  EXPECT_EQ(again.activities().front()->getDescription(), "d" + controls);
  EXPECT_EQ(again.activities().front()->getNotes(), "n" + controls);

  const std::string before = file_bytes(target);
  // The activity code takes a name with a NUL in it, here six characters with the NUL fifth, so
  // this one gets as far as the save and has to be stopped there.
  ASSERT_TRUE(storepoint.addActivityCode(ActivityCode(std::string("Area\0X", 6), generate_uuid())));
  const testing::LogCapture log;
  const ProjectSaveResult refused = save_project_file(target, *project);
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.message.find("NUL character"), std::string::npos) << refused.message;
  EXPECT_EQ(file_bytes(target), before);
}

// The save keeps the file's nature: a link stays a link, a private file
// stays private, a read-only file is refused with the save's message, and
// what killed saves left beside it goes at the next save or open.
TEST_F(SaveFixture, SavesKeepLinksModesAndReadOnlyFiles) {
  const fs::path real = folder / "real.tqd";
  ASSERT_TRUE(save_project_file(real, *project_named("Old", 1)));
  ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
  // The link's target is relative and is resolved from the folder the link is in, so target now
  // leads to real.tqd.
  fs::create_symlink("real.tqd", target);
  ASSERT_TRUE(save_project_file(target, *project_named("New", 1)));
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(load_tarvena_project_from_path(real, {})->title(), "New");
  // A file put in place of another brings its own mode, so the 0600 of the old one has to be
  // carried over to it.
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
  // The backup is named after the file the link leads to, not after the link: real.backup.tqd,
  // with no plan.backup.tqd.
  EXPECT_EQ(folder_entries(folder.path()), (std::vector<std::string>{"plan.tqd", "real.backup.tqd", "real.tqd"}));

  const std::string leftover = ".real.tqd.00000000deadbeef.tmp";
  // The stream is a temporary that closes at the end of the statement, so the leftover is on disk
  // before the load. It bears the real file's name, yet opening through the link must remove it.
  std::ofstream(folder / leftover) << "partial";
  EXPECT_NE(load_tarvena_project_from_path(target, {}), nullptr);
  EXPECT_FALSE(fs::exists(folder / leftover));

  // Renaming over a file needs write permission on the folder, not on the file, so mode 0444 alone
  // would not stop a replacement: the save has to look at the mode itself. Its message names the
  // path the caller gave, which is the link.
  ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
  const testing::LogCapture log;
  const ProjectSaveResult refused = save_project_file(target, *project_named("Refused", 1));
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.error, std::errc::permission_denied);
  EXPECT_EQ(refused.message, "Could not save '" + target.string() + "': the file is read-only (Permission denied).");
  EXPECT_EQ(load_tarvena_project_from_path(real, {})->title(), "New");
}

} // namespace
} // namespace tvx
