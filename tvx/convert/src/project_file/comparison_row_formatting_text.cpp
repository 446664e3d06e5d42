/*
 * Converts comparison row formatting to text and back: a bare word for a mode, or background_color
 * with a minimum lightness. Reading always gives a result, falling back to the background form
 * with lightness 0.9.
 */
#include "tvx/convert/project_file/comparison_row_formatting_text.hpp"

#include "tvx/convert/project_file/text_scan.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <array>

namespace tvx {
namespace {

constexpr std::string_view background_word = "background_color";
// Doubled braces are fmt's escape for literal ones, so 0.9 is written as background_color {
// minimum_lightness: 0.9 }. Reading scans with the same pattern, so a change here affects both
// directions.
constexpr std::string_view background_format = "background_color {{ minimum_lightness: {} }}";
constexpr float default_minimum_lightness = 0.9f;
// A word's index is the mode number, so 1 is written as tab; reordering the words changes what
// stored numbers mean.
constexpr std::array<std::string_view, 3> mode_words{"none", "tab", "foreground_color"};

} // namespace

std::string comparison_row_formatting_to_str(const ComparisonRowFormatting& formatting) {
  if (const auto* background = std::get_if<ComparisonBackground>(&formatting)) {
    return fmt::format(fmt::runtime(background_format), background->minimum_lightness);
  }
  const std::int32_t mode = std::get<std::int32_t>(formatting);
  // A mode outside 0 to 2 is written as none.
  return std::string(mode >= 0 && mode < static_cast<std::int32_t>(mode_words.size())
                         ? mode_words[static_cast<std::size_t>(mode)]
                         : mode_words[0]);
}

ComparisonRowFormatting comparison_row_formatting_from_str(std::optional<std::string_view> text) {
  ComparisonRowFormatting formatting = ComparisonBackground{default_minimum_lightness};
  if (!text) {
    return formatting;
  }
  for (std::size_t mode = 0; mode < mode_words.size(); ++mode) {
    if (*text == mode_words[mode]) {
      return static_cast<std::int32_t>(mode);
    }
  }
  if (text->starts_with(background_word)) {
    std::array<double, 1> lightness{};
    std::string error;
    if (scan_numbers(*text, background_format, lightness, error)) {
      return ComparisonBackground{static_cast<float>(lightness[0])};
    }
    TVX_LOG_ERROR("Could not parse minimum_lightness from row_formatting with background_color. Error: {}", error);
  }
  return formatting;
}

} // namespace tvx
