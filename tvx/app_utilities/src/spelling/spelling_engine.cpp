#include "tvx/app_utilities/spelling/spelling_engine.hpp"

#include <hunspell.hxx>

#include <fstream>
#include <mutex>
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
  return std::filesystem::is_regular_file(folder / (base + ".aff"), error) &&
         std::filesystem::is_regular_file(folder / (base + ".dic"), error);
}

class HunspellEngine final : public SpellingEngine {
public:
  HunspellEngine(const std::filesystem::path& aff, const std::filesystem::path& dic, std::filesystem::path personal)
      : hunspell_(aff.c_str(), dic.c_str()), personal_(std::move(personal)) {
    std::ifstream words(personal_);
    for (std::string word; std::getline(words, word);) {
      if (!word.empty() && word.back() == '\r') {
        word.pop_back();
      }
      if (!word.empty()) {
        hunspell_.add(word);
      }
    }
  }

  bool isCorrect(std::string_view word) const override {
    std::lock_guard lock(mutex_);
    return hunspell_.spell(std::string(word));
  }

  std::vector<std::string> suggestions(std::string_view word) const override {
    std::lock_guard lock(mutex_);
    return hunspell_.suggest(std::string(word));
  }

  void addToPersonalDictionary(std::string_view word) override {
    // One word a line: a line break inside would add two.
    if (word.empty() || word.find_first_of("\r\n") != std::string_view::npos) {
      return;
    }
    std::lock_guard lock(mutex_);
    hunspell_.add(std::string(word));
    if (!personal_.empty()) {
      std::ofstream(personal_, std::ios::app) << word << '\n';
    }
  }

private:
  mutable std::mutex mutex_;
  mutable Hunspell hunspell_;
  std::filesystem::path personal_;
};

} // namespace

std::string dictionary_base_name(std::string_view language) {
  for (const LanguageDictionary& entry : language_dictionaries) {
    if (entry.language == language) {
      return std::string(entry.base_name);
    }
  }
  return {};
}

std::filesystem::path dictionary_directory(const std::filesystem::path& resources_directory,
                                           std::string_view language) {
  const std::filesystem::path own = resources_directory / "dictionaries";
  const std::string base = dictionary_base_name(language);
  if (!resources_directory.empty() && !base.empty() && has_dictionary(own, base)) {
    return own;
  }
  return std::filesystem::path(system_dictionary_folder);
}

std::unique_ptr<SpellingEngine> make_hunspell_engine(const SpellingOptions& options) {
  const std::string base = dictionary_base_name(options.language);
  if (base.empty() || !has_dictionary(options.dictionary_path, base)) {
    return nullptr;
  }
  return std::make_unique<HunspellEngine>(options.dictionary_path / (base + ".aff"),
                                          options.dictionary_path / (base + ".dic"), options.personal_dictionary);
}

} // namespace tvx::spelling
