#pragma once

// The program's one spelling engine: hunspell dictionaries (.aff and .dic)
// plus the user's personal dictionary, a UTF-8 file of one word a line.

#include <filesystem>
#include <memory>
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

class SpellingEngine {
public:
  virtual ~SpellingEngine() = default;
  virtual bool isCorrect(std::string_view word) const = 0;
  virtual std::vector<std::string> suggestions(std::string_view word) const = 0;
  // Accepts the word from now on and appends it to the personal dictionary.
  virtual void addToPersonalDictionary(std::string_view word) = 0;
};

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
