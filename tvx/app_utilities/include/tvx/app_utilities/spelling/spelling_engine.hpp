#pragma once

// The program's one spelling engine: hunspell dictionaries (.aff and .dic,
// in their own encoding) plus the user's personal dictionary, a UTF-8 file
// of one word a line. Words in and out are UTF-8. Checking a text hands
// each unknown word to a user interface, whose answer is a spelling action;
// the "always" answers are kept until the run is cleared.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::spelling {

struct SpellingOptions {
  // The folder holding the dictionaries.
  std::filesystem::path dictionary_path;
  // The language by its display name.
  std::string language = "English (United States)";
  // Words the user added; created when the first word is added.
  std::filesystem::path personal_dictionary;
};

// What the user decided for one misspelled word.
enum class SpellingAction : int {
  None = 0,          // this occurrence is left as it is
  Replace = 1,       // this occurrence becomes the replacement
  Ignore = 2,        // this occurrence is left as it is
  ReplaceAlways = 3, // every occurrence in the run becomes the replacement
  IgnoreAlways = 4,  // every occurrence in the run is left as it is
  Close = 5,         // checking of the current text stops
};

class SpellingUserInterface {
public:
  virtual ~SpellingUserInterface() = default;
  // Shows the word; the answer, and for the replacing ones the replacement.
  virtual SpellingAction presentMisspelledWord(std::string_view word, std::string& replacement) = 0;
};

class SpellingEngine {
public:
  virtual ~SpellingEngine() = default;
  virtual bool isCorrect(std::string_view word) const = 0;
  virtual std::vector<std::string> suggestions(std::string_view word) const = 0;
  // Accepts the word from now on and keeps it in the personal dictionary.
  // Refused (false) when empty or holding white space or control characters.
  virtual bool addToPersonalDictionary(std::string_view word) = 0;
  // False when the word is not in the personal dictionary.
  virtual bool removeFromPersonalDictionary(std::string_view word) = 0;
  // In the order they were added.
  virtual std::vector<std::string> personalDictionaryWords() const = 0;

  // The text with the user's corrections: each word the engine does not
  // accept and the run has no "always" answer for is presented. `closed`
  // is set when the user stopped the text.
  std::string checkText(std::string_view text, SpellingUserInterface& ui, bool* closed = nullptr);
  // Forgets the run's "always" answers.
  void clearRunChoices();

private:
  std::map<std::string, std::string, std::less<>> replaceAlways_;
  std::set<std::string, std::less<>> ignoreAlways_;
};

// Whether the personal dictionary takes the word: not empty, no white space
// or control characters, valid UTF-8.
bool is_personal_dictionary_word(std::string_view word);

// The UTF-8 words of a text as (byte offset, length): runs of letters,
// digits and apostrophes (any non-ASCII character counts as a letter),
// without leading or trailing apostrophes; runs holding a digit are left out.
std::vector<std::pair<std::size_t, std::size_t>> split_words(std::string_view text);

// The dictionary file name (without extension) of a language; empty for a
// language without one.
std::string dictionary_base_name(std::string_view language);

// The dictionaries folder: resources/"dictionaries" when it holds the
// language's dictionary, else the system's hunspell folder.
std::filesystem::path dictionary_directory(const std::filesystem::path& resources_directory,
                                           std::string_view language);

// The hunspell engine; null when the language has no dictionary or its
// files cannot be read.
std::unique_ptr<SpellingEngine> make_hunspell_engine(const SpellingOptions& options);

} // namespace tvx::spelling
