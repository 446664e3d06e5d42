/*
 * Small, stateless checks and conversions for layout attribute texts; an unknown word is reported
 * by exception, a failed number scan by an empty optional.
 */
#include "tvx/convert/project_file/layout_text_tests.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/text_scan.hpp"
#include "tvx/convert/text/ascii_case.hpp"

#include <array>
#include <cctype>

namespace tvx {

bool is_keyword(std::string_view text, std::string_view keyword) { return text == keyword; }

bool is_keyword_ignoring_case(std::string_view text, std::string_view keyword) {
  // Not through a locale's facet, looked up for each byte: the activities
  // reader asks this of every activity.
  return ascii_iequals(text, keyword);
}

// The position in words becomes the enum value, so their order must match LegacyNonWorkBehavior.
// For example "  Lighten" loses its leading spaces, matches index 2 and returns the enumerator
// with value 2. Trailing spaces are kept, so "neck " throws, as empty text does.
LegacyNonWorkBehavior legacy_non_work_behavior_from_text(std::string_view text) {
  static constexpr std::array<std::string_view, 4> words{"ignored", "neck", "lighten", "darken"};
  std::string_view word = text;
  // The cast is needed because std::isspace is undefined for negative char values.
  while (!word.empty() && std::isspace(static_cast<unsigned char>(word.front()))) {
    word.remove_prefix(1);
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (is_keyword_ignoring_case(word, words[i])) {
      return static_cast<LegacyNonWorkBehavior>(i);
    }
  }
  throw attribute_conversion_error("Bad non-work behaviour in project file: \"" + std::string(text) + "\"");
}

std::optional<float> minimum_lightness_from_row_formatting(std::string_view text, std::string& error) {
  std::array<double, 1> lightness{};
  if (!scan_numbers(text, "background_color {{ minimum_lightness: {} }}", lightness, error)) {
    return std::nullopt;
  }
  return static_cast<float>(lightness[0]);
}

} // namespace tvx
