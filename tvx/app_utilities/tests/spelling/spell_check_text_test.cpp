/*
 * Tests the spelling engine with a tiny Hunspell dictionary written to a temporary folder and a
 * scripted user interface in place of a person. A test calls writeDictionary first, which also
 * fills the options, then engine() to load it. checkText walks a text and asks the interface about
 * unknown words, and its answers decide the returned text. Personal words are checked both through
 * the engine and in the file on disk.
 */
#include "tvx/app_utilities/spelling/spelling_engine.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>

namespace {

using tvx::spelling::SpellingAction;

// A dictionary of a few words, written per test (ISO 8859-1 when asked).
class TinyDictionary : public ::testing::Test {
protected:
  // Must run before engine(), because it sets the paths the engine loads from as well as writing
  // the files.
  void writeDictionary(bool latin1) {
    std::filesystem::create_directories(folder / "dictionaries");
    std::ofstream(folder / "dictionaries" / "en_US.aff", std::ios::binary)
        << (latin1 ? "SET ISO8859-1\nTRY esiaénrtolcdugmphbyfvkw\n" : "SET UTF-8\nTRY esianrtolcdugmphbyfvkw\n");
    // The first line is the word count Hunspell expects: seven plain words and the accented one
    // make 8. The accented letter is one byte in ISO 8859-1 and two in UTF-8, and has to match the
    // SET line of the .aff file.
    std::ofstream(folder / "dictionaries" / "en_US.dic", std::ios::binary)
        << "8\nthe\ncat\nsat\non\nmat\nreceive\nplan\n"
        << (latin1 ? std::string("caf\xe9\n") : std::string("caf\xc3\xa9\n"));
    options.dictionary_path = folder / "dictionaries";
    options.personal_dictionary = folder / "personal_dictionary.dic";
  }
  // Builds a new engine on each call, so a second one knows just what the first left on disk.
  std::unique_ptr<tvx::spelling::SpellingEngine> engine() { return tvx::spelling::make_hunspell_engine(options); }
  // Gives the raw bytes, so escapes and line ends can be compared exactly.
  std::string personalFile() const {
    std::ifstream file(options.personal_dictionary, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  tvx::testing::TemporaryFolder folder;
  tvx::spelling::SpellingOptions options;
};

// Answers from a script, recording each word shown.
class ScriptedInterface final : public tvx::spelling::SpellingUserInterface {
public:
  struct Answer {
    SpellingAction action;
    std::string replacement;
  };
  std::deque<Answer> answers;
  std::vector<std::string> shown;

  SpellingAction presentMisspelledWord(std::string_view word, std::string& replacement) override {
    // Stored as a copy, since the view need not outlive the call.
    shown.emplace_back(word);
    // An unexpected question fails the test, and Close ends the check; taking the front of an
    // empty deque would be undefined.
    if (answers.empty()) {
      ADD_FAILURE() << "no answer for " << word;
      return SpellingAction::Close;
    }
    Answer answer = answers.front();
    answers.pop_front();
    replacement = answer.replacement;
    return answer.action;
  }
};

TEST_F(TinyDictionary, ActionsOfTheUserInterface) {
  writeDictionary(false);
  auto spelling = engine();
  ASSERT_NE(spelling, nullptr);
  ScriptedInterface ui;
  ui.answers = {{SpellingAction::Replace, "the"},        // teh -> the, once
                {SpellingAction::ReplaceAlways, "cat"},  // kat -> cat for the run
                {SpellingAction::None, ""},              // teh stays
                {SpellingAction::IgnoreAlways, ""},      // zorp stays for the run
                {SpellingAction::Ignore, ""}};           // recieve stays once
  // Starts as true so that the false expected below proves checkText wrote it.
  bool closed = true;
  EXPECT_EQ(spelling->checkText("teh kat sat on teh mat, zorp kat zorp recieve", ui, &closed),
            "the cat sat on teh mat, zorp cat zorp recieve");
  EXPECT_FALSE(closed);
  // "teh" is asked twice because Replace and None settle one occurrence. The second "kat" and
  // "zorp" go unasked, thanks to ReplaceAlways and IgnoreAlways.
  EXPECT_EQ(ui.shown, (std::vector<std::string>{"teh", "kat", "teh", "zorp", "recieve"}));
  // The run's answers carry over to the next text.
  ui.shown.clear();
  ui.answers = {{SpellingAction::Close, ""}};
  // "kat" is changed from the remembered answer before "blorf" brings up the question that closes.
  // The change stays in the result, and "teh" after it is neither asked nor altered.
  EXPECT_EQ(spelling->checkText("kat zorp blorf teh 12abc it's", ui, &closed), "cat zorp blorf teh 12abc it's");
  EXPECT_TRUE(closed) << "Close stops the rest of the text";
  EXPECT_EQ(ui.shown, std::vector<std::string>{"blorf"});
  // Forgets the remembered answers, so both words are asked about again.
  spelling->clearRunChoices();
  ui.shown.clear();
  ui.answers = {{SpellingAction::Ignore, ""}, {SpellingAction::Ignore, ""}};
  spelling->checkText("kat zorp", ui);
  EXPECT_EQ(ui.shown, (std::vector<std::string>{"kat", "zorp"}));
}

TEST_F(TinyDictionary, WordsOfAText) {
  // An apostrophe inside a word belongs to it while quotes around one do not. A word with digits
  // is left out, the two-byte letter does not split its word, and the hyphen does.
  const std::string text = "Don't 'quote' A100 caf\xc3\xa9-plan";
  std::vector<std::string> words;
  // Start and length count bytes, so they fit substr even after multi-byte letters.
  for (const auto& [start, length] : tvx::spelling::split_words(text)) {
    words.push_back(text.substr(start, length));
  }
  EXPECT_EQ(words, (std::vector<std::string>{"Don't", "quote", "caf\xc3\xa9", "plan"}));
}

TEST_F(TinyDictionary, PersonalDictionaryRoundTrip) {
  writeDictionary(false);
  {
    auto spelling = engine();
    ASSERT_NE(spelling, nullptr);
    EXPECT_FALSE(spelling->isCorrect("Zorbulak"));
    EXPECT_TRUE(spelling->addToPersonalDictionary("Zorbulak"));
    // A slash starts the affix flags in a Hunspell word list, so this word has to be escaped on
    // disk, as the file check below shows.
    EXPECT_TRUE(spelling->addToPersonalDictionary("and/or"));
    // The literal is split because "be" are hex digits and would be read as part of the escape
    // before them.
    EXPECT_TRUE(spelling->addToPersonalDictionary("\xc3\xbc" "ber"));
    EXPECT_TRUE(spelling->isCorrect("Zorbulak"));
    // Refused are the empty word, white space including the no-break space, control characters and
    // invalid UTF-8.
    for (const char* refused : {"", "two words", "line\nbreak", "tab\tbed", "bell\x07", "no\xc2\xa0space", "\xff"}) {
      EXPECT_FALSE(spelling->addToPersonalDictionary(refused)) << refused;
    }
    EXPECT_EQ(spelling->personalDictionaryWords(),
              (std::vector<std::string>{"Zorbulak", "and/or", "\xc3\xbc" "ber"}));
    EXPECT_EQ(personalFile(), "Zorbulak\nand\\/or\n\xc3\xbc" "ber\n");
    EXPECT_FALSE(spelling->removeFromPersonalDictionary("never added"));
    EXPECT_TRUE(spelling->removeFromPersonalDictionary("Zorbulak"));
    // Removal takes effect in the running engine, not just after the next load.
    EXPECT_FALSE(spelling->isCorrect("Zorbulak"));
    EXPECT_FALSE(std::filesystem::exists(folder / "personal_dictionary.dic.tmp"));
  }
  // Loads from the file alone, showing that the removal was saved, the order kept and the slash
  // unescaped.
  auto again = engine();
  EXPECT_EQ(again->personalDictionaryWords(), (std::vector<std::string>{"and/or", "\xc3\xbc" "ber"}));
  EXPECT_TRUE(again->isCorrect("and/or"));
}

TEST_F(TinyDictionary, DamagedPersonalLinesAreSkippedWithAWarning) {
  writeDictionary(false);
  // Four lines: the first loses its carriage return and loads, the blank one and the invalid UTF-8
  // are skipped with a warning each, and the last still loads.
  std::ofstream(options.personal_dictionary, std::ios::binary) << "good\r\n\n\xff\xfe\nalso\n";
  // Set up before the engine is built, so that warnings given while loading are caught.
  tvx::testing::LogCapture log;
  auto spelling = engine();
  EXPECT_EQ(spelling->personalDictionaryWords(), (std::vector<std::string>{"good", "also"}));
  EXPECT_EQ(log.texts(tvx::LogLevel::warning).size(), 2u);
}

TEST_F(TinyDictionary, DictionaryEncodingIsConverted) {
  writeDictionary(true);
  auto spelling = engine();
  ASSERT_NE(spelling, nullptr);
  // Callers pass UTF-8 whatever the dictionary uses, so the two bytes here must match the single
  // byte stored in the file.
  EXPECT_TRUE(spelling->isCorrect("caf\xc3\xa9"));
  EXPECT_FALSE(spelling->isCorrect("cafe"));
  const auto suggestions = spelling->suggestions("cafe");
  ASSERT_FALSE(suggestions.empty());
  // Suggestions are converted back to UTF-8 on their way out.
  EXPECT_EQ(suggestions.front(), "caf\xc3\xa9");
  // A character without a code in ISO 8859-1 makes the word count as misspelled; it cannot be
  // looked up.
  EXPECT_FALSE(spelling->isCorrect("\xe6\x97\xa5")) << "not in the dictionary's encoding";
  EXPECT_TRUE(spelling->addToPersonalDictionary("na\xc3\xafve"));
  EXPECT_TRUE(spelling->isCorrect("na\xc3\xafve"));
  EXPECT_FALSE(spelling->addToPersonalDictionary("\xe6\x97\xa5")) << "cannot be held by the dictionary";
}

} // namespace
