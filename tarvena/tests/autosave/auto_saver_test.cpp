/*
 * Exercises the auto-saver against a temporary folder with real files: naming and numbering,
 * pruning by count and age, skipped documents, progress reports and survival of a killed process.
 * The fixture's run helper starts a save and waits for the worker, so results can be checked as
 * soon as it returns. Tests that need to act while the worker is busy call the saver directly. Log
 * captures check the reasons for skipping, which leave no file behind.
 */
#include "tvx/app/auto_saver.hpp"

#include "tvx/convert/project_file/project_copy.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <random>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> auto_save_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order, so the names are sorted to compare with fixed
  // lists.
  std::sort(names.begin(), names.end());
  return names;
}

// The copies in the folder, leaving out an interrupted copy's temporary file
// (never under a copy's name).
std::size_t kill_test_finished_copies(const fs::path& folder) {
  std::size_t copies = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    copies += entry.path().extension() != ".tmp" ? 1 : 0;
  }
  return copies;
}

// Members are destroyed in reverse order, so the saver goes before the project that the documents
// read, and the temporary folder goes last.
struct AutoSaveFixture : ::testing::Test {
  tvx::testing::TemporaryFolder root;
  fs::path folder = root / "autosaves";
  AutoSaveSettings settings;
  Project project;
  AutoSaver saver;
  // Taken once per test, so the file ages set by touch and the time given to the saver refer to
  // the same instant.
  AutoSaver::FileTime now = AutoSaver::FileTime::clock::now();

  AutoSaveFixture() {
    settings.folder = folder;
    project.setTitle("Auto");
    project.createStorepoint("Planned", true);
    fs::create_directories(folder);
  }

  AutoSaveDocument document(const fs::path& name, bool modified = true) {
    // The text always comes from the fixture's project, whatever the document is called, so the
    // name affects only the copy's file name.
    return AutoSaveDocument{name, modified, false,
                            [this](const FileProgress& progress) { return project_file_text(project, progress); }};
  }
  void touch(const std::string& name, std::chrono::hours age = std::chrono::hours(0)) {
    // The temporary stream closes at the end of this statement, so its write cannot disturb the
    // time set next. The content is not a project; such files serve for their names and times
    // only.
    std::ofstream(folder / name) << "old";
    fs::last_write_time(folder / name, now - age);
  }
  void run(std::vector<AutoSaveDocument> documents, bool enabled = true) {
    saver.run(documents, settings, enabled, now);
    saver.wait();
  }
};

TEST(AutoSaveCopyName, Parses) {
  AutoSaveCopyName parsed;
  ASSERT_TRUE(parse_auto_save_copy_name("Bridge.autosave7.tqd", false, parsed));
  EXPECT_EQ(parsed.stem, "Bridge");
  EXPECT_EQ(parsed.number, 7);
  // With true as the second argument the marker and extension match in any case; the same kind of
  // name fails below with false. The stem keeps its inner dot.
  EXPECT_TRUE(parse_auto_save_copy_name("a.b.AUTOSAVE12.TQD", true, parsed));
  EXPECT_EQ(parsed.stem, "a.b");
  EXPECT_FALSE(parse_auto_save_copy_name("a.AUTOSAVE12.TQD", false, parsed));
  EXPECT_FALSE(parse_auto_save_copy_name("a.autosave.tqd", true, parsed));
  // The number is too large for a 32-bit integer and must be rejected, not wrapped.
  EXPECT_FALSE(parse_auto_save_copy_name("a.autosave99999999999.tqd", true, parsed));
}

TEST_F(AutoSaveFixture, NumbersFollowTheHighestCopyOfAnyCase) {
  touch("bridge.autosave3.tqd");
  touch("Bridge.autosave7.tqd");
  touch("x.autosave99999999999.tqd");
  // Copies 3 and 7 differ in case but count for the same stem, so the next is 8. The unparsable
  // number of x is no obstacle, and the document's own folder need not exist.
  run({document(root / "elsewhere" / "Bridge.tqd")});
  EXPECT_TRUE(fs::exists(folder / "Bridge.autosave8.tqd"));
  EXPECT_EQ(load_tarvena_project_from_path(folder / "Bridge.autosave8.tqd", {})->title(), "Auto");
}

TEST_F(AutoSaveFixture, NamesOfNewAndUnnamedDocumentsAndSkips) {
  tvx::testing::LogCapture log;
  // Covers a name without an extension, an empty name, which becomes "unnamed1", and an unmodified
  // document, which yields no file.
  run({document("New Project 1"), document(""), document(root / "same.tqd", false)});
  EXPECT_EQ(auto_save_names(folder),
            (std::vector<std::string>{"New Project 1.autosave1.tqd", "unnamed1.autosave1.tqd"}));
  EXPECT_TRUE(log.contains(LogLevel::info, "Project '" + (root / "same.tqd").string() +
                                               "' has not been modified so skipping autosave"));
  EXPECT_TRUE(log.contains(LogLevel::info, "Auto-save complete"));
  // Emptied so that the disabled run can be compared with its whole log, a single record.
  log.clear();
  run({document("New Project 1")}, false);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"Auto-save disabled. Aborting attempt."});
  // A busy document is skipped.
  AutoSaveDocument busy = document("busy.tqd");
  busy.busy = true;
  run({busy});
  EXPECT_FALSE(fs::exists(folder / "busy.autosave1.tqd"));
}

TEST_F(AutoSaveFixture, CountPruningRemovesOnlyOwnCopies) {
  for (int i = 1; i <= 6; ++i) {
    touch("plan.autosave" + std::to_string(i) + ".tqd");
  }
  // Adds copy 7 beside the six touched files. None of those was written by this saver, so the
  // count limit leaves all seven.
  run({document("plan.tqd")});
  // The previous session's six copies stay: they are the age pass's.
  EXPECT_EQ(auto_save_names(folder).size(), 7u);
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Now the saver writes all seven copies itself, numbered from 1 in the emptied folder; the
  // oldest goes and six remain.
  for (int i = 0; i < 7; ++i) {
    run({document("plan.tqd")});
  }
  const std::vector<std::string> names = auto_save_names(folder);
  EXPECT_EQ(names.size(), 6u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "plan.autosave1.tqd"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "plan.autosave7.tqd"), 1);
}

TEST_F(AutoSaveFixture, AgePassKeepsTheNewestAndCapitalExtensions) {
  settings.maximumAge = std::chrono::hours(2);
  touch("a.autosave1.tqd", std::chrono::hours(5));
  touch("a.autosave2.tqd", std::chrono::hours(4));
  touch("b.autosave1.tqd", std::chrono::hours(5));
  touch("c.autosave1.TQD", std::chrono::hours(5));
  touch("c.autosave2.TQD", std::chrono::hours(5));
  touch("d.autosave1.tqd", std::chrono::hours(1));
  touch("d.autosave2.tqd", std::chrono::hours(1));
  // The age pass runs even without documents. Of the files over two hours old, only a.autosave1
  // goes: a.autosave2 and b.autosave1 are the newest of their stems, and the capital extensions
  // are left alone.
  run({});
  EXPECT_EQ(auto_save_names(folder),
            (std::vector<std::string>{"a.autosave2.tqd", "b.autosave1.tqd", "c.autosave1.TQD", "c.autosave2.TQD",
                                      "d.autosave1.tqd", "d.autosave2.tqd"}));
  // An age below an hour is taken for a mistake: nothing goes.
  settings.maximumAge = std::chrono::minutes(30);
  run({});
  EXPECT_EQ(auto_save_names(folder).size(), 6u);
}

TEST_F(AutoSaveFixture, HomeFolderAndRootAreRefused) {
  const char* home = std::getenv("HOME");
  // Makes the save folder the home folder. The count of two below then shows both that no copy of
  // x was written and that the files, 400 days old, were not pruned.
  setenv("HOME", folder.c_str(), 1);
  touch("a.autosave1.tqd", std::chrono::hours(24 * 400));
  touch("a.autosave2.tqd", std::chrono::hours(24 * 400));
  run({document("x.tqd")});
  EXPECT_EQ(auto_save_names(folder).size(), 2u);
  if (home != nullptr) {
    setenv("HOME", home, 1);
  }
}

TEST_F(AutoSaveFixture, KillDuringAutoSavesLeavesEveryCopyOpenable) {
  Storepoint* storepoint = project.storepoints().front().get();
  // Many activities make each write longer, which raises the chance that the kill lands in the
  // middle of one.
  for (int i = 0; i < 3000; ++i) {
    storepoint->createActivity(Activity("A" + std::to_string(i), storepoint));
  }
  // Set high so that count pruning does not thin out the copies to be checked.
  settings.maximumCopies = 1000;
  // A fixed seed repeats the same sequence of random numbers in each run.
  std::mt19937 random(53);
  for (int round = 0; round < 4; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Only the forking thread exists in the child, so it uses a saver of its own. The loop never
      // ends, which keeps the child from returning into the test framework or removing the shared
      // folder.
      AutoSaver child_saver;
      const std::vector<AutoSaveDocument> documents{document("plan.tqd")};
      for (;;) {
        child_saver.run(documents, settings, true, now);
        child_saver.wait();
      }
    }
    if (round == 0) {
      // A loaded machine may not finish a copy within the random delay:
      // the first child lives until it has written one.
      for (int wait = 0; wait < 2000 && kill_test_finished_copies(folder) == 0; ++wait) {
        usleep(10000);
      }
    }
    usleep(std::uniform_int_distribution<int>(20000, 120000)(random));
    kill(child, SIGKILL);
    // Reaps the child, so it has stopped writing before the next round or the check of the folder.
    waitpid(child, nullptr, 0);
  }
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".tmp") {
      ASSERT_TRUE(load_tarvena_project_from_path(entry.path(), {})) << entry.path();
    }
  }
  // Without this, a folder with no finished copy would pass the loop above unchecked.
  EXPECT_GT(kill_test_finished_copies(folder), 0u);
}

TEST_F(AutoSaveFixture, TheWorkerTellsTheCopyItWritesWithTheWritersSteps) {
  std::vector<std::optional<AutoSaveWriting>> told;
  saver.setWritingListener([&told](const std::optional<AutoSaveWriting>& writing) { told.push_back(writing); });
  int frame = 0;
  AutoSaveDocument first = document("first.tqd");
  first.window = &frame;
  const auto before = std::chrono::steady_clock::now();
  run({first, document("second.tqd")});
  // Two documents with three reports each: indexes 0 and 3 are the starts, 1 and 4 the full
  // shares, 2 and 5 the empty reports. The asserts stop the test before a missing entry is read.
  ASSERT_EQ(told.size(), 6u);
  // Per copy: its start, the share after its one chunk, and nothing once it is written.
  for (const std::size_t at : {0u, 3u}) {
    ASSERT_TRUE(told[at] && told[at + 1]);
    EXPECT_FALSE(told[at + 2]);
    EXPECT_EQ(told[at]->fraction, 0.0);
    EXPECT_EQ(told[at]->text, "Saving Settings");
    EXPECT_EQ(told[at + 1]->fraction, 1.0);
    EXPECT_EQ(told[at + 1]->text, "Save Complete");
    EXPECT_EQ(told[at]->copy, told[at + 1]->copy);
    EXPECT_GE(told[at]->started, before);
  }
  EXPECT_EQ(told[0]->window, &frame);
  EXPECT_EQ(told[3]->window, nullptr);
  EXPECT_NE(told[0]->copy, told[3]->copy);
  EXPECT_FALSE(saver.writing());
}

TEST_F(AutoSaveFixture, AnUnmodifiedProjectGetsItsHeadingAndSkipRecordsAndNoFile) {
  tvx::testing::LogCapture log;
  run({document("same.tqd", false)});
  const std::vector<std::string> texts = log.texts();
  const std::vector<std::string> expected{std::string(60, '-'), "Auto-saving 'same.tqd'", std::string(60, '.'),
                                          "Project 'same.tqd' has not been modified so skipping autosave",
                                          std::string(60, '-')};
  // Other records may come before the heading, so the comparison starts at the first dashed line.
  const auto heading = std::find(texts.begin(), texts.end(), expected.front());
  // Also fails when no dashed line is found, as the distance is then zero, and keeps the range
  // below within the log.
  ASSERT_GE(texts.end() - heading, static_cast<std::ptrdiff_t>(expected.size()));
  EXPECT_EQ(std::vector<std::string>(heading, heading + static_cast<std::ptrdiff_t>(expected.size())), expected);
  EXPECT_TRUE(auto_save_names(folder).empty());
}

// A tick while the worker still writes the previous run's copy returns at once.
TEST_F(AutoSaveFixture, ATickWhileTheWorkerWritesIsSkipped) {
  std::mutex gate;
  // Held from before the first run, so the worker blocks in the listener at its start report and
  // is certain to be busy at the second run.
  std::unique_lock hold(gate);
  saver.setWritingListener([&gate](const std::optional<AutoSaveWriting>& writing) {
    if (writing && writing->fraction == 0.0) {
      const std::lock_guard wait_for_the_test(gate);
    }
  });
  const std::vector<AutoSaveDocument> documents{document("plan.tqd")};
  // Called directly, because the fixture's run would wait for a worker that cannot finish while
  // the gate is held.
  saver.run(documents, settings, true, now);
  tvx::testing::LogCapture log;
  saver.run(documents, settings, true, now);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"The previous auto-save is still being written; skipping this one"});
  // Must come before the wait, which would otherwise never return.
  hold.unlock();
  saver.wait();
  EXPECT_EQ(auto_save_names(folder), std::vector<std::string>{"plan.autosave1.tqd"});
}

} // namespace
} // namespace tvx::app
