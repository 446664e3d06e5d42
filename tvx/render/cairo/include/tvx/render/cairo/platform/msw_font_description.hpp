#pragma once

// The stored form of a font description written on Windows, version 1:
// "1;" then the point size, height, width, escapement, orientation, weight,
// italic, underline, strike-out, character set, output precision, clip
// precision, quality and pitch-and-family, each a decimal integer ended by
// ";", and then the face name: every remaining character.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::render::cairo {

struct MswFontDescription {
  std::int32_t pointSize = 0;
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  std::string faceName;

  friend bool operator==(const MswFontDescription&, const MswFontDescription&) = default;
};

struct MswFontDescriptionParse {
  std::optional<MswFontDescription> description;
  std::string error; // why the text did not parse; empty on success
};

MswFontDescriptionParse parse_msw_font_description(std::string_view text);

} // namespace tvx::render::cairo
