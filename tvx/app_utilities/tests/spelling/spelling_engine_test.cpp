/*
 * Runs the Hunspell engine against real dictionary files on disk. The fixture finds the system
 * dictionary and gives each test its own temporary folder, so words added to a personal dictionary
 * never outlast the test. Tests then change the options before building an engine, because the
 * engine is made from the options as they stand at that call.
 */
#include "tvx/app_utilities/spelling/spelling_engine.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// The system's en_US dictionary, installed by scripts/setup.
class HunspellEngine : public ::testing::Test {
protected:
  void SetUp() override {
    options.dictionary_path = tvx::spelling::dictionary_directory({}, options.language);
    // Skipping inside SetUp also keeps the test body from running, so a machine without the
    // dictionary reports skips, not failures.
    if (!std::filesystem::exists(options.dictionary_path / "en_US.dic")) {
      GTEST_SKIP() << "no en_US dictionary in " << options.dictionary_path << " (scripts/setup installs it)";
    }
    options.personal_dictionary = folder / "personal_dictionary.dic";
  }
  tvx::testing::TemporaryFolder folder;
  tvx::spelling::SpellingOptions options;
};

TEST_F(HunspellEngine, ChecksWordsAndSuggests) {
  auto engine = tvx::spelling::make_hunspell_engine(options);
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(engine->isCorrect("schedule"));
  EXPECT_FALSE(engine->isCorrect("schedulle"));
  const auto suggestions = engine->suggestions("schedulle");
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "schedule"), suggestions.end());
}

TEST_F(HunspellEngine, PersonalDictionaryIsKeptBetweenEngines) {
  // The unnamed stream closes at the end of this statement, so the word is on disk before the
  // engine opens the file. The CRLF ending must not become part of the word.
  std::ofstream(options.personal_dictionary) << "Tarvena\r\n";
  {
    auto engine = tvx::spelling::make_hunspell_engine(options);
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->isCorrect("Tarvena"));
    EXPECT_FALSE(engine->isCorrect("Zorbulak"));
    engine->addToPersonalDictionary("Zorbulak");
    // A line break inside a word must not smuggle in a second entry: after a reload, Blorptext is
    // still unknown.
    engine->addToPersonalDictionary("Quxword\nBlorptext");
    EXPECT_TRUE(engine->isCorrect("Zorbulak"));
  }
  auto again = tvx::spelling::make_hunspell_engine(options);
  EXPECT_TRUE(again->isCorrect("Zorbulak"));
  EXPECT_FALSE(again->isCorrect("Blorptext"));
}

TEST_F(HunspellEngine, NoEngineWithoutADictionary) {
  options.language = "Klingon";
  EXPECT_EQ(tvx::spelling::make_hunspell_engine(options), nullptr);
  options.language = "English (United States)";
  // The language is valid again here, so the empty folder alone must cause the null result.
  options.dictionary_path = folder.path();
  EXPECT_EQ(tvx::spelling::make_hunspell_engine(options), nullptr);
}

TEST_F(HunspellEngine, OwnDictionariesComeFirst) {
  std::filesystem::create_directories(folder / "dictionaries");
  std::ofstream(folder / "dictionaries" / "en_US.aff") << "SET UTF-8\n";
  // The first line of a .dic file is its word count. With planning as the only entry, rejecting
  // schedule below shows that the system dictionary is not consulted as well.
  std::ofstream(folder / "dictionaries" / "en_US.dic") << "1\nplanning\n";
  EXPECT_EQ(tvx::spelling::dictionary_directory(folder.path(), options.language), folder / "dictionaries");
  options.dictionary_path = folder / "dictionaries";
  auto engine = tvx::spelling::make_hunspell_engine(options);
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(engine->isCorrect("planning"));
  EXPECT_FALSE(engine->isCorrect("schedule"));
}

} // namespace
