/*
 * Implements the spelling engine on Hunspell, with a personal word list kept in a text file. Words
 * arrive as UTF-8, are converted to the dictionary's encoding for each Hunspell call, and
 * suggestions are converted back. The list is held in memory, in Hunspell and on disk, and the add
 * and remove steps are ordered so that a failed save leaves the three in agreement. One mutex
 * guards all of this. Language names are mapped to dictionary files, and the factory returns null
 * when those files are not there.
 */
#include "tvx/app_utilities/spelling/spelling_engine.hpp"

#include "tvx/core/utilities/log.hpp"

#include <hunspell.hxx>
#include <iconv.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

namespace tvx::spelling {
namespace {

constexpr std::string_view system_dictionary_folder = "/usr/share/hunspell";

struct LanguageDictionary {
  std::string_view language;
  std::string_view base_name;
};

constexpr LanguageDictionary language_dictionaries[] = {
    {"English (United States)", "en_US"},
    {"English (United Kingdom)", "en_GB"},
};

bool has_dictionary(const std::filesystem::path& folder, const std::string& base) {
  std::error_code error;
  // Both files are needed. The error_code overload makes a missing or unreadable folder count as
  // "no dictionary" instead of throwing.
  return std::filesystem::is_regular_file(folder / (base + ".aff"), error) &&
         std::filesystem::is_regular_file(folder / (base + ".dic"), error);
}

// Converts between UTF-8 and the dictionary's own encoding; empty when a
// text cannot be converted (a word the dictionary cannot hold).
class DictionaryEncoding {
public:
  explicit DictionaryEncoding(const std::string& name) {
    if (name.empty() || name == "UTF-8" || name == "utf-8" || name == "UTF8") {
      // Both converters stay at -1, which convert() takes to mean "pass the text through
      // unchanged".
      return;
    }
    // iconv_open takes the target encoding first, then the source.
    toDictionary_ = iconv_open(name.c_str(), "UTF-8");
    fromDictionary_ = iconv_open("UTF-8", name.c_str());
    if (toDictionary_ == reinterpret_cast<iconv_t>(-1) || fromDictionary_ == reinterpret_cast<iconv_t>(-1)) {
      TVX_LOG_WARN("The dictionary's encoding {} is not known; its words are read as UTF-8", name);
      // One direction may have opened; closing both keeps the two directions consistent, so words
      // and suggestions are either both converted or both passed through.
      close();
    }
  }
  ~DictionaryEncoding() { close(); }
  // A copy would close the same iconv descriptors a second time.
  DictionaryEncoding(const DictionaryEncoding&) = delete;
  DictionaryEncoding& operator=(const DictionaryEncoding&) = delete;

  std::optional<std::string> toDictionary(std::string_view text) const { return convert(toDictionary_, text); }
  std::optional<std::string> fromDictionary(std::string_view text) const { return convert(fromDictionary_, text); }

private:
  static std::optional<std::string> convert(iconv_t converter, std::string_view text) {
    if (converter == reinterpret_cast<iconv_t>(-1)) {
      return std::string(text);
    }
    // Returns the converter to its initial state, since an earlier conversion may have stopped
    // halfway through a failure.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // iconv wants a pointer to non-const input, hence the copy.
    std::string input(text);
    // Room for growth during conversion: a 5-byte word gets 28 bytes. The unused rest is cut off
    // below.
    std::string output(text.size() * 4 + 8, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    // Fails for a character the target encoding lacks as well as for malformed input; no partial
    // result is returned.
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    output.resize(output.size() - outLeft);
    return output;
  }
  void close() {
    if (toDictionary_ != reinterpret_cast<iconv_t>(-1)) {
      iconv_close(toDictionary_);
    }
    if (fromDictionary_ != reinterpret_cast<iconv_t>(-1)) {
      iconv_close(fromDictionary_);
    }
    // Resetting to -1 lets the destructor call close() again after the constructor has already
    // done so.
    toDictionary_ = fromDictionary_ = reinterpret_cast<iconv_t>(-1);
  }

  iconv_t toDictionary_ = reinterpret_cast<iconv_t>(-1);
  iconv_t fromDictionary_ = reinterpret_cast<iconv_t>(-1);
};

// A line of the personal dictionary: "\\" and "\/" stand for "\" and "/"
// (hunspell reads "/" as the start of a word's flags).
std::string escape_personal_word(std::string_view word) {
  std::string line;
  for (const char c : word) {
    if (c == '\\' || c == '/') {
      line += '\\';
    }
    line += c;
  }
  return line;
}

// Reverses escape_personal_word: "AC\/DC" is read as "AC/DC". The character after a backslash is
// taken literally, and a lone backslash at the end of the line is kept.
std::string unescape_personal_word(std::string_view line) {
  std::string word;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      ++i;
    }
    word += line[i];
  }
  return word;
}

class HunspellEngine final : public SpellingEngine {
public:
  HunspellEngine(const std::filesystem::path& aff, const std::filesystem::path& dic, std::filesystem::path personal)
      : hunspell_(aff.c_str(), dic.c_str()), encoding_(hunspell_.get_dict_encoding()), personal_(std::move(personal)) {
    // Without a path the engine still accepts personal words, but they last only as long as the
    // object; save() then reports success without writing.
    if (personal_.empty()) {
      return;
    }
    std::ifstream lines(personal_, std::ios::binary);
    std::size_t number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      // Accepts files with Windows line endings; getline removes only the newline.
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      const std::string word = unescape_personal_word(line);
      if (!is_personal_dictionary_word(word)) {
        TVX_LOG_WARN("Skipping line {} of the personal dictionary: {}", number,
                     word.empty() ? "an empty line" : "not a word of valid UTF-8 without blanks");
        continue;
      }
      // Repeated words are kept once, and a word enters words_ only if Hunspell could take it.
      if (std::find(words_.begin(), words_.end(), word) == words_.end() && addToHunspell(word)) {
        words_.push_back(word);
      }
    }
  }

  bool isCorrect(std::string_view word) const override {
    // The lock is needed even for reading: const methods share the Hunspell object and the iconv
    // converters, whose state changes during a call. It is released on return, so the user
    // interface may call back into the engine while checkText waits for its answer.
    std::lock_guard lock(mutex_);
    const std::optional<std::string> converted = encoding_.toDictionary(word);
    // A word that the dictionary's encoding cannot hold counts as misspelled.
    return converted && hunspell_.spell(*converted);
  }

  std::vector<std::string> suggestions(std::string_view word) const override {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    const std::optional<std::string> converted = encoding_.toDictionary(word);
    if (!converted) {
      return result;
    }
    for (const std::string& suggestion : hunspell_.suggest(*converted)) {
      // A suggestion that cannot be turned into UTF-8 is left out; the others are still returned.
      if (std::optional<std::string> text = encoding_.fromDictionary(suggestion)) {
        result.push_back(std::move(*text));
      }
    }
    return result;
  }

  bool addToPersonalDictionary(std::string_view word) override {
    if (!is_personal_dictionary_word(word)) {
      return false;
    }
    std::lock_guard lock(mutex_);
    if (std::find(words_.begin(), words_.end(), word) != words_.end()) {
      // Already listed, so this is a success and the file is not rewritten.
      return true;
    }
    if (!addToHunspell(std::string(word))) {
      return false;
    }
    words_.emplace_back(word);
    // save() writes words_, so the word has to be in the list first. On failure both earlier steps
    // are undone, and pop_back removes exactly the word just appended.
    if (!save()) {
      words_.pop_back();
      removeFromHunspell(std::string(word));
      return false;
    }
    return true;
  }

  bool removeFromPersonalDictionary(std::string_view word) override {
    std::lock_guard lock(mutex_);
    const auto found = std::find(words_.begin(), words_.end(), word);
    if (found == words_.end()) {
      return false;
    }
    // The copy and the index are taken before erase(), which invalidates the iterator; both are
    // needed to put the word back in its old place.
    const std::string removed = *found;
    const auto position = found - words_.begin();
    words_.erase(found);
    if (!save()) {
      words_.insert(words_.begin() + position, removed);
      return false;
    }
    // Hunspell forgets the word only after the file is saved, so a failed save needs no undo
    // there.
    removeFromHunspell(removed);
    return true;
  }

  std::vector<std::string> personalDictionaryWords() const override {
    std::lock_guard lock(mutex_);
    return words_;
  }

private:
  // Called with mutex_ held, or from the constructor. The mutex is not recursive, so this and the
  // other private helpers must not lock it themselves.
  bool addToHunspell(const std::string& word) {
    const std::optional<std::string> converted = encoding_.toDictionary(word);
    if (!converted) {
      TVX_LOG_WARN("The word {} cannot be written in the dictionary's encoding", word);
      return false;
    }
    hunspell_.add(*converted);
    return true;
  }
  void removeFromHunspell(const std::string& word) {
    if (const std::optional<std::string> converted = encoding_.toDictionary(word)) {
      hunspell_.remove(*converted);
    }
  }

  // The whole list, through a temporary file renamed over the old one.
  bool save() const {
    if (personal_.empty()) {
      return true;
    }
    std::filesystem::path temporary = personal_;
    temporary += ".tmp";
    {
      std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
      for (const std::string& word : words_) {
        file << escape_personal_word(word) << '\n';
      }
      // Flushing first brings buffered write errors to light, so an incomplete file is not renamed
      // over the good one.
      file.flush();
      if (!file) {
        TVX_LOG_ERROR("Could not write the personal dictionary {}", temporary.string());
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
      }
    }
    std::error_code error;
    // The stream was closed at the end of the block above. The temporary file sits in the same
    // folder, so the rename replaces the old list in one step.
    std::filesystem::rename(temporary, personal_, error);
    if (error) {
      TVX_LOG_ERROR("Could not replace the personal dictionary {}: {}", personal_.string(), error.message());
      std::filesystem::remove(temporary, error);
      return false;
    }
    return true;
  }

  mutable std::mutex mutex_;
  // Must be declared before encoding_, which is initialised from this object's encoding name.
  // Mutable because const methods call it.
  mutable Hunspell hunspell_;
  DictionaryEncoding encoding_;
  std::filesystem::path personal_;
  std::vector<std::string> words_;
};

} // namespace

std::string dictionary_base_name(std::string_view language) {
  for (const LanguageDictionary& entry : language_dictionaries) {
    if (entry.language == language) {
      return std::string(entry.base_name);
    }
  }
  // Names must match the table exactly; callers treat the empty result as "no dictionary for this
  // language".
  return {};
}

std::filesystem::path dictionary_directory(const std::filesystem::path& resources_directory,
                                           std::string_view language) {
  const std::filesystem::path own = resources_directory / "dictionaries";
  const std::string base = dictionary_base_name(language);
  if (!resources_directory.empty() && !base.empty() && has_dictionary(own, base)) {
    return own;
  }
  // The fallback is not checked for files, and an unknown language ends up here too;
  // make_hunspell_engine does the final check.
  return std::filesystem::path(system_dictionary_folder);
}

std::unique_ptr<SpellingEngine> make_hunspell_engine(const SpellingOptions& options) {
  const std::string base = dictionary_base_name(options.language);
  // Checked before construction, so a caller sees a missing dictionary as null.
  if (base.empty() || !has_dictionary(options.dictionary_path, base)) {
    return nullptr;
  }
  return std::make_unique<HunspellEngine>(options.dictionary_path / (base + ".aff"),
                                          options.dictionary_path / (base + ".dic"), options.personal_dictionary);
}

} // namespace tvx::spelling
