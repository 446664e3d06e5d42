/*
 * Converts between a date separator's text and its position in a fixed list of five choices. The
 * first two list texts are captions, not separators, so both directions handle positions 0 and 1
 * apart. From position 2 on, the list text is the separator itself.
 */
#include "tvx/ui/wx/dialogs/format_date_rules.hpp"

#include <array>

namespace tvx::ui::wx {

namespace {

constexpr std::array<const char*, 5> format_date_separator_texts{"<None>", "<Space>", "-", ".", "/"};
constexpr int format_date_no_separator = 0;
constexpr int format_date_space_separator = 1;

} // namespace

std::span<const char* const> format_date_separator_items() { return format_date_separator_texts; }

std::optional<int> format_date_separator_index(std::string_view separator) {
  if (separator.empty()) {
    return format_date_no_separator;
  }
  if (separator == " ") {
    return format_date_space_separator;
  }
  // Starting at 2 keeps the caption "<None>" from being taken for a separator. A "." gives 3,
  // while a text outside the list, such as ",", falls through to nullopt.
  for (int i = format_date_space_separator + 1; i < static_cast<int>(format_date_separator_texts.size()); ++i) {
    if (separator == format_date_separator_texts[static_cast<std::size_t>(i)]) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> format_date_separator_of(int index) {
  if (index == format_date_no_separator) {
    return std::string();
  }
  if (index == format_date_space_separator) {
    return std::string(" ");
  }
  if (index > format_date_space_separator && index < static_cast<int>(format_date_separator_texts.size())) {
    return std::string(format_date_separator_texts[static_cast<std::size_t>(index)]);
  }
  return std::nullopt;
}

} // namespace tvx::ui::wx
