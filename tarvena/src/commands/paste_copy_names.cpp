/*
 * Builds a free name for a copied calendar or resource by putting a number behind the original
 * name and counting up until the caller's predicate no longer calls the candidate taken. Both
 * entry points first split off the name's trailing digits; they differ in the number they start
 * from and in how base and number are joined. They return nothing once the count has passed the
 * 32-bit range.
 */
#include "tvx/app/commands/paste_copy_names.hpp"

#include <charconv>
#include <limits>

namespace tvx::app {

namespace {

bool paste_name_is_digit(char c) { return c >= '0' && c <= '9'; }
bool paste_name_is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view paste_name_trimmed(std::string_view text) {
  while (!text.empty() && paste_name_is_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && paste_name_is_blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The base cut so that base and suffix fit the cap, at a UTF-8 character
// boundary.
std::string paste_name_join(std::string_view base, const std::string& suffix) {
  const std::size_t room = paste_copy_name_max_bytes > suffix.size() ? paste_copy_name_max_bytes - suffix.size() : 0;
  if (base.size() > room) {
    std::size_t cut = room;
    // base[cut] is the first byte to be dropped. If it is a continuation byte (10xxxxxx), the cut
    // falls inside a character and moves back to that character's lead byte.
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) {
      --cut;
    }
    base = base.substr(0, cut);
  }
  std::string name(base);
  name += suffix;
  return name;
}

std::optional<std::string> paste_free_name(std::string_view base, std::string_view separator, std::uint64_t number,
                                           const PasteNameTaken& taken) {
  // The counter is 64 bits wide so that it can step past the 32-bit maximum and end the loop; a
  // 32-bit one would wrap to 0.
  for (; number <= std::numeric_limits<std::uint32_t>::max(); ++number) {
    std::string candidate = paste_name_join(base, std::string(separator) + std::to_string(number));
    if (!taken(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

} // namespace

TrailingNumberSplit split_trailing_number(std::string_view name) {
  std::size_t start = name.size();
  while (start > 0 && paste_name_is_digit(name[start - 1])) {
    --start;
  }
  if (start == name.size()) {
    return {name, std::nullopt};
  }
  std::string_view digits = name.substr(start);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars leaves value unchanged on overflow, so without this an overlong number would count
  // as 0.
  if (error == std::errc::result_out_of_range) {
    value = std::numeric_limits<std::uint32_t>::max();
  }
  (void)end;
  return {name.substr(0, start), value};
}

std::optional<std::string> calendar_copy_name(std::string_view name, const PasteNameTaken& taken) {
  const TrailingNumberSplit split = split_trailing_number(name);
  // "Plan 7" gives "Plan 8" and "Plan" gives "Plan 1". Adding in 64 bits keeps a saturated number
  // from wrapping; the search then ends at once without a name.
  const std::uint64_t number = split.number ? std::uint64_t{*split.number} + 1 : 1;
  return paste_free_name(paste_name_trimmed(split.base), " ", number, taken);
}

std::optional<std::string> resource_copy_name(std::string_view name, const PasteNameTaken& taken) {
  const TrailingNumberSplit split = split_trailing_number(name);
  if (split.number) {
    // The search starts at the name's own number, so "Crane 2" stays as it is when free and
    // becomes "Crane 3" otherwise. The base keeps its blank, hence the empty separator.
    return paste_free_name(split.base, "", *split.number, taken);
  }
  const bool endsBlank = !name.empty() && name.back() == ' ';
  return paste_free_name(name, endsBlank ? "" : " ", 1, taken);
}

} // namespace tvx::app
