/*
 * Splits text into words, runs each through an engine's checks and the user's decisions, and
 * builds the corrected text. Word positions are byte offsets into the original text, so everything
 * between words is copied unchanged. The "always" choices live in the engine and carry over from
 * one checkText call to the next until clearRunChoices empties them. The test for personal
 * dictionary words is here too.
 */
#include "tvx/app_utilities/spelling/spelling_engine.hpp"

#include "tvx/core/utilities/string_conversion.hpp"

namespace tvx::spelling {
namespace {

bool is_word_byte(unsigned char c) {
  // Bytes from 0x80 up belong to multi-byte UTF-8 characters; counting them as word bytes keeps
  // accented words whole. Digits count so that "mp3" forms one run, which split_words then drops,
  // instead of leaving "mp" to be checked.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'' || c >= 0x80;
}

} // namespace

bool is_personal_dictionary_word(std::string_view word) {
  if (word.empty() || !is_valid_utf8(word)) {
    return false;
  }
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes include the newline, which would break a list stored as one word per line.
    if (byte < 0x20 || byte == 0x7f || c == ' ') {
      return false;
    }
  }
  // No-break and other Unicode spaces.
  for (const std::string_view space : {"\xc2\xa0", "\xc2\x85", "\xe2\x80\xa8", "\xe2\x80\xa9", "\xe3\x80\x80"}) {
    // A plain byte search is enough because the text is already known to be valid UTF-8, where a
    // match cannot begin inside another character.
    if (word.find(space) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

std::vector<std::pair<std::size_t, std::size_t>> split_words(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!is_word_byte(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < text.size() && is_word_byte(static_cast<unsigned char>(text[i]))) {
      ++i;
    }
    std::size_t end = i;
    // Apostrophes count only inside a word: "'don't'" becomes "don't", and a run of nothing but
    // apostrophes shrinks to empty and is dropped below.
    while (start < end && text[start] == '\'') {
      ++start;
    }
    while (end > start && text[end - 1] == '\'') {
      --end;
    }
    const std::string_view word = text.substr(start, end - start);
    if (!word.empty() && word.find_first_of("0123456789") == std::string_view::npos) {
      // Pairs are start and length in bytes. For "it's 'ok' mp3" the result is (0, 4) and (6, 2).
      words.emplace_back(start, end - start);
    }
  }
  return words;
}

std::string SpellingEngine::checkText(std::string_view text, SpellingUserInterface& ui, bool* closed) {
  std::string corrected;
  corrected.reserve(text.size());
  // Offset in text up to which everything has been dealt with; it follows the original text, not
  // corrected, whose length changes with replacements.
  std::size_t written = 0;
  bool stopped = false;
  for (const auto& [start, length] : split_words(text)) {
    corrected.append(text.substr(written, start - written));
    written = start + length;
    const std::string_view word = text.substr(start, length);
    // After Close the remaining words are copied as they are, without even the remembered
    // replacements; corrections made earlier stay.
    if (stopped) {
      corrected.append(word);
      continue;
    }
    // Looked up before the dictionary, so a remembered replacement also applies to a word that
    // would pass isCorrect.
    if (const auto always = replaceAlways_.find(word); always != replaceAlways_.end()) {
      corrected.append(always->second);
      continue;
    }
    if (ignoreAlways_.count(word) != 0 || isCorrect(word)) {
      corrected.append(word);
      continue;
    }
    std::string replacement;
    switch (ui.presentMisspelledWord(word, replacement)) {
    case SpellingAction::Replace:
      corrected.append(replacement);
      break;
    case SpellingAction::ReplaceAlways:
      replaceAlways_.emplace(std::string(word), replacement);
      corrected.append(replacement);
      break;
    case SpellingAction::IgnoreAlways:
      ignoreAlways_.emplace(word);
      corrected.append(word);
      break;
    case SpellingAction::Close:
      stopped = true;
      corrected.append(word);
      break;
    case SpellingAction::None:
    case SpellingAction::Ignore:
    default:
      corrected.append(word);
      break;
    }
  }
  // The tail after the last word, or the whole text when it has no words.
  corrected.append(text.substr(written));
  if (closed != nullptr) {
    *closed = stopped;
  }
  return corrected;
}

void SpellingEngine::clearRunChoices() {
  replaceAlways_.clear();
  ignoreAlways_.clear();
}

} // namespace tvx::spelling
