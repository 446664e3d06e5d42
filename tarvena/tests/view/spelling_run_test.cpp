/*
 * Runs the spelling check over a list of activities with a real Hunspell engine and a scripted
 * dialog in place of the user. The fixture writes a seven-word dictionary to a temporary folder,
 * add() collects the activities, and run() wires two callbacks that record which activities were
 * checked and which changes were submitted. Answers must be queued in the dialog before run(),
 * because it takes one for each word presented.
 */
#include "tvx/app/view/spelling_run.hpp"

#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>

namespace {

using tvx::spelling::SpellingAction;

// Answers from a script; each answer a replacement or a close.
class ScriptedSpellingDialog final : public tvx::app::SpellingRunInterface {
public:
  struct Answer {
    SpellingAction action;
    std::string replacement;
  };
  SpellingAction presentMisspelledWord(std::string_view word, std::string& replacement) override {
    shown.emplace_back(word);
    // With the script used up the word is ignored, so the run can still finish.
    if (answers.empty()) {
      return SpellingAction::Ignore;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    // The close is remembered as well as returned, since closedByUser() reports it separately.
    if (answer.action == SpellingAction::Close) {
      closed = true;
    }
    replacement = answer.replacement;
    return answer.action;
  }
  bool closedByUser() const override { return closed; }

  std::deque<Answer> answers;
  std::vector<std::string> shown;
  bool closed = false;
};

class SpellingRun : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(folder / "dictionaries");
    std::ofstream(folder / "dictionaries" / "en_US.aff", std::ios::binary) << "SET UTF-8\nTRY esianrtolcdugmphbyfvkw\n";
    // The first line is the word count, so adding a word means raising the 7 too. The bytes are
    // UTF-8, matching the SET line above.
    std::ofstream(folder / "dictionaries" / "en_US.dic", std::ios::binary)
        << "7\npour\nthe\nslab\ncure\nwalls\nplan\ncaf\xc3\xa9\n";
    tvx::spelling::SpellingOptions options;
    options.dictionary_path = folder / "dictionaries";
    options.personal_dictionary = folder / "personal_dictionary.dic";
    engine = tvx::spelling::make_hunspell_engine(options);
    ASSERT_NE(engine, nullptr);
    storepoint = project.createStorepoint("Planned", true);
  }
  tvx::Activity* add(const std::string& id, const std::string& description) {
    tvx::Activity activity(id, storepoint);
    activity.setDescription(description);
    tvx::Activity* created = storepoint->createActivity(std::move(activity));
    activities.push_back(created);
    return created;
  }
  bool run() {
    tvx::app::SpellingRunSteps steps;
    steps.checking = [this](tvx::Activity& activity) { checked.push_back(activity.getId()); };
    // Only the ID and the changed description are recorded; this callback writes nothing back to
    // the stored activity.
    steps.submit = [this](const tvx::Activity& stored, const tvx::Activity& changed) {
      submitted.emplace_back(stored.getId(), changed.getDescription());
    };
    return tvx::app::run_spelling_check(activities, *engine, dialog, steps);
  }

  tvx::testing::TemporaryFolder folder;
  std::unique_ptr<tvx::spelling::SpellingEngine> engine;
  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  std::vector<tvx::Activity*> activities;
  ScriptedSpellingDialog dialog;
  std::vector<std::string> checked;
  std::vector<std::pair<std::string, std::string>> submitted;
};

TEST_F(SpellingRun, OneEditPerCorrectedDescriptionAndNoneForCleanOrNonAsciiText) {
  add("A10", "pour the slab");
  add("A20", "cure the wals");
  add("A30", "caf\xc3\xa9 plan");
  // One answer is enough: "wals" is the only word presented, so the words of A10 and A30, "café"
  // included, raise no question.
  dialog.answers.push_back({SpellingAction::Replace, "walls"});
  EXPECT_TRUE(run());
  EXPECT_EQ(checked, (std::vector<std::string>{"A10", "A20", "A30"}));
  EXPECT_EQ(dialog.shown, std::vector<std::string>{"wals"});
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(submitted[0], std::make_pair(std::string("A20"), std::string("cure the walls")));
}

TEST_F(SpellingRun, ClosingMidRunKeepsEarlierCorrectionsAndDropsTheCurrentOne) {
  add("A10", "pour the slabb");
  add("A20", "cure the wals and the slabb");
  add("A30", "plann");
  // The first answer corrects A10, the second mends "wals" in A20, and Close arrives while A20 is
  // still in progress.
  dialog.answers.push_back({SpellingAction::Replace, "slab"});
  dialog.answers.push_back({SpellingAction::Replace, "walls"});
  dialog.answers.push_back({SpellingAction::Close, ""});
  EXPECT_FALSE(run());
  // The replacement already given for A20 is lost, because a description is submitted as a whole
  // and not word by word.
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(submitted[0].first, "A10");
  // A20 was announced before the close; A30 was never reached.
  EXPECT_EQ(checked, (std::vector<std::string>{"A10", "A20"}));
}

} // namespace
