/*
 * Shortens the texts of a choice's entries to a limit counted in characters, cutting out the
 * middle and keeping both ends. Entries are cut one by one; a second pass then compares the
 * results in pairs and gives different entries that came out alike their full text back.
 */
#include "tvx/ui/wx/widgets/choice_entry_texts.hpp"

#include <string_view>

namespace tvx::ui::wx {
namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6";

// UTF-8 bytes after a character's first have the form 10xxxxxx, so a cut at another byte never
// splits a character.
bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offset of each character's start, and the text's size last.
std::vector<std::size_t> character_starts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!continuation_byte(text[at])) starts.push_back(at);
  }
  starts.push_back(text.size());
  return starts;
}

std::string shortened(std::string_view entry, std::size_t limit) {
  const std::vector<std::size_t> starts = character_starts(entry);
  const std::size_t characters = starts.size() - 1;
  // Below 3 no character would be left for the head.
  if (characters <= limit || limit < 3) return std::string(entry);
  // The end tells entries with a shared start apart, so it keeps the
  // larger half.
  const std::size_t kept = limit - 1;
  // With a limit of 8 kept is 7, so 3 characters from the start, the ellipsis and 4 from the end
  // make 8.
  const std::size_t head = kept / 2;
  const std::size_t tail = kept - head;
  std::string text(entry.substr(0, starts[head]));
  text += ellipsis;
  text += entry.substr(starts[characters - tail]);
  return text;
}

} // namespace

std::vector<std::string> choice_entry_texts(const std::vector<std::string>& entries, std::size_t limit) {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  for (const std::string& entry : entries) {
    texts.push_back(shortened(entry, limit));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i] == texts[j] && entries[i] != entries[j]) {
        texts[i] = entries[i];
        texts[j] = entries[j];
      }
    }
  }
  return texts;
}

} // namespace tvx::ui::wx
