#pragma once

// How the readers compare keyword texts, and how the layout readers read
// numbers out of attribute texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// Same length, same bytes.
bool is_keyword(std::string_view text, std::string_view keyword);
// Same length, ASCII letters compared without regard to case.
bool is_keyword_ignoring_case(std::string_view text, std::string_view keyword);

// What an older bar draws over non-working time.
enum class LegacyNonWorkBehavior : std::int32_t {
  Ignored = 0,
  Neck = 1,
  Lighten = 2,
  Darken = 3,
};

// One of "ignored", "neck", "lighten", "darken" in any case, after leading
// blanks and with nothing after it; throws attribute_conversion_error for
// any other text.
LegacyNonWorkBehavior legacy_non_work_behavior_from_text(std::string_view text);

// The lightness in "background_color { minimum_lightness: 0.85 }"; none,
// with the reason in `error`, for text of another form.
std::optional<float> minimum_lightness_from_row_formatting(std::string_view text, std::string& error);

} // namespace tvx
