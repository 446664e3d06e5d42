/*
 * Builds, compares and hashes fonts, and converts them to and from a text of "key: value;" items.
 * font_attribute_text writes the items with names from the enum tables. font_from_attribute_text
 * steps through them with next_font_item, collects the fields over a set of defaults and builds
 * the Font last. Faces and native descriptions are interned in two pools that live until the
 * program ends. A name or enum value that is not found falls back to a default, so neither
 * direction fails as a whole.
 */
#include "tvx/core/format/font.hpp"

#include "tvx/core/time/date_time_hash.hpp"
#include "tvx/core/utilities/ascii_chars.hpp"
#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/text_pool.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

namespace tvx {

namespace {

// The pools of faces and native descriptions.
TextPool& face_pool() {
  // Never deleted, so a font in static storage can still use its face while the program shuts
  // down.
  static auto* pool = new TextPool;
  return *pool;
}

TextPool& description_pool() {
  static auto* pool = new TextPool;
  return *pool;
}

template <class Enum, std::size_t N>
std::optional<Enum> find_name(const std::array<std::string_view, N>& names, std::string_view name) {
  return enum_table_find<Enum>(names, [name](std::string_view row) { return row == name; });
}

// One "key: value;" item of the attribute form.
struct FontItem {
  std::string_view key;
  std::string_view value;
};

// Finds the leftmost complete item at or after `position` with the meaning
// of the pattern  \s*(.+?)\s*:\s*("[^"]*"|.+?)\s*;  (lazy parts, a quoted
// value tried first), in one pass: the key runs to the first colon after its
// first character, the value to the first semicolon after its first
// character. Moves `position` past the item.
std::optional<FontItem> next_font_item(std::string_view text, std::size_t& position) {
  const std::size_t size = text.size();
  auto skip_space = [&](std::size_t i) {
    while (i < size && is_ascii_space(text[i])) {
      ++i;
    }
    return i;
  };
  // The start of the run of white space that ends just before `end`, but
  // not before `floor`.
  auto trim_back = [&](std::size_t end, std::size_t floor) {
    while (end > floor && is_ascii_space(text[end - 1])) {
      --end;
    }
    return end;
  };

  const std::size_t keyStart = skip_space(position);
  if (keyStart >= size) {
    return std::nullopt;
  }
  // The search starts one past keyStart, so a key has at least one character, even if that is
  // itself a colon: ":: x;" gives the key ":" and the value "x".
  const std::size_t colon = text.find(':', keyStart + 1);
  if (colon == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view key = text.substr(keyStart, trim_back(colon, keyStart + 1) - keyStart);
  const std::size_t valueStart = skip_space(colon + 1);

  // Quotes let a value hold semicolons: "a;b" in quotes gives a;b without them. If the closing
  // quote is missing, or something other than white space stands between it and the semicolon, the
  // unquoted rule below applies and the quotes stay in the value.
  if (valueStart < size && text[valueStart] == '"') {
    const std::size_t close = text.find('"', valueStart + 1);
    if (close != std::string_view::npos) {
      const std::size_t semicolon = skip_space(close + 1);
      if (semicolon < size && text[semicolon] == ';') {
        position = semicolon + 1;
        return FontItem{key, text.substr(valueStart + 1, close - valueStart - 1)};
      }
    }
  }
  // The first character belongs to the value whatever it is, so "key:;b;" gives the value ";b".
  const std::size_t semicolon = valueStart < size ? text.find(';', valueStart + 1) : std::string_view::npos;
  if (semicolon == std::string_view::npos) {
    // The value may still be one white-space character given back by the
    // space before it, when a semicolon follows directly.
    if (valueStart > colon + 1 && valueStart < size && text[valueStart] == ';') {
      // For "a: ;" at the end of the text the value is the single space before the semicolon.
      position = valueStart + 1;
      return FontItem{key, text.substr(valueStart - 1, 1)};
    }
    return std::nullopt;
  }
  // The floor keeps the value's first character out of the trimming, so the value is never empty
  // here.
  const std::size_t valueEnd = trim_back(semicolon, valueStart + 1);
  position = semicolon + 1;
  return FontItem{key, text.substr(valueStart, valueEnd - valueStart)};
}

} // namespace

Font::Font() = default;

Font::Font(std::string_view face, std::int32_t points, FontFamily family, FontWeight weight, FontStyle style,
           bool underline)
    : face_(face_pool().intern(face)), points_(points), family_(family), weight_(weight), style_(style),
      underline_(underline) {}

// Rounds to the nearest whole point, halves away from zero: 9 points scaled by 1.5 is 13.5 and
// becomes 14. The native descriptions were set for the unscaled font, so the result goes without
// them.
Font Font::scaled(double factor) const {
  Font font(*this);
  font.points_ = static_cast<std::int32_t>(std::lround(factor * points_));
  font.mswDescription_.reset();
  font.macDescription_.reset();
  return font;
}

void Font::setMswDescription(std::string_view description) {
  mswDescription_ = intern_font_description(description);
}

void Font::setMacDescription(std::string_view description) {
  macDescription_ = intern_font_description(description);
}

// Native descriptions are left out, so fonts that differ only in those are equal.
bool operator==(const Font& a, const Font& b) {
  return a.points_ == b.points_ && a.family_ == b.family_ && a.style_ == b.style_ && a.weight_ == b.weight_ &&
         a.underline_ == b.underline_ && a.face_ == b.face_;
}

// Covers the same six fields as operator==, so equal fonts hash alike. Adding a field here that is
// not compared there would break that.
std::uint64_t hash_font(const Font& font) {
  std::uint64_t seed = 0;
  seed = hash_combine_64(seed, fnv1a_64_bytes(font.face()));
  seed = hash_combine_64(seed, fnv1a_64(static_cast<std::uint32_t>(font.points()), 4));
  seed = hash_combine_64(seed, fnv1a_64(static_cast<std::uint32_t>(font.family()), 4));
  seed = hash_combine_64(seed, fnv1a_64(static_cast<std::uint8_t>(font.weight()), 1));
  seed = hash_combine_64(seed, fnv1a_64(static_cast<std::uint32_t>(font.style()), 4));
  seed = hash_combine_64(seed, fnv1a_64(font.underline() ? 1U : 0U, 1));
  return seed;
}

std::string_view font_family_name(FontFamily family) {
  const std::string_view* name = enum_table_row(font_family_names, family);
  // Used when the table has no row for the value, so the attribute text still gets a name.
  return name ? *name : font_family_names[1];
}

std::string_view font_style_name(FontStyle style) {
  const std::string_view* name = enum_table_row(font_style_names, style);
  return name ? *name : font_style_names[0];
}

std::string_view font_weight_name(FontWeight weight) {
  const std::string_view* name = enum_table_row(font_weight_names, weight);
  return name ? *name : font_weight_names[3];
}

// The match is exact, case included. The fallback is also the family font_from_attribute_text
// starts from.
FontFamily font_family_from_name(std::string_view name) {
  return find_name<FontFamily>(font_family_names, name).value_or(FontFamily::Swiss);
}

FontStyle font_style_from_name(std::string_view name) {
  return find_name<FontStyle>(font_style_names, name).value_or(FontStyle::Normal);
}

// Tells only two names apart and does not consult the table; "Bold" with a capital gives Normal.
FontWeight font_weight_from_name(std::string_view name) {
  if (name == "light") {
    return FontWeight::Light;
  }
  if (name == "bold") {
    return FontWeight::Bold;
  }
  return FontWeight::Normal;
}

std::string_view intern_font_description(std::string_view description) {
  return description_pool().intern(description);
}

std::string font_attribute_text(const Font& font) {
  std::string text = fmt::format("face: {}; points: {}; family: {}; style: {}; weight: {}; underline: {};",
                                 font.face(), font.points(), font_family_name(font.family()),
                                 font_style_name(font.style()), font_weight_name(font.weight()),
                                 font.underline() ? "true" : "false");
  // Written in quotes because a description may contain semicolons, which would otherwise end the
  // item early on reading.
  if (font.mswDescription()) {
    fmt::format_to(std::back_inserter(text), " msw_description: \"{}\";", *font.mswDescription());
  }
  if (font.macDescription()) {
    fmt::format_to(std::back_inserter(text), " mac_description: \"{}\";", *font.macDescription());
  }
  return text;
}

// A missing key keeps its default and a repeated key takes its last value. The collected views
// point into text until the Font interns them, so text need only live through the call.
Font font_from_attribute_text(std::string_view text) {
  std::string_view face;
  std::int32_t points = 8;
  FontFamily family = FontFamily::Swiss;
  FontWeight weight = FontWeight::Normal;
  FontStyle style = FontStyle::Normal;
  bool underline = false;
  std::optional<std::string_view> msw;
  std::optional<std::string_view> mac;

  std::size_t position = 0;
  // Each item moves position past its semicolon, so the loop ends. It stops at the first
  // incomplete item, and what is left of the text is ignored without a warning.
  while (const std::optional<FontItem> item = next_font_item(text, position)) {
    const std::string_view value = item->value;
    if (item->key == "face") {
      face = value;
    } else if (item->key == "points") {
      const LeadingPointSize number = leading_point_size(value);
      if (number.value) {
        points = *number.value;
      } else {
        TVX_LOG_WARN("Could not convert font points string '{}' to integer", value);
        // Set again because an earlier item may have changed it: "points: 12; points: x;" ends at
        // 8.
        points = 8;
      }
    } else if (item->key == "family") {
      family = font_family_from_name(value);
    } else if (item->key == "style") {
      style = font_style_from_name(value);
    } else if (item->key == "weight") {
      weight = font_weight_from_name(value);
    } else if (item->key == "underline") {
      // Anything but the exact word "false" turns underlining on, "False" included.
      underline = value != "false";
    } else if (item->key == "msw_description") {
      msw = value;
    } else if (item->key == "mac_description") {
      mac = value;
    } else {
      TVX_LOG_WARN("Unknown font field '{}' while deserializing font attribute: {}", item->key, text);
    }
  }
  // Checked after the loop so that it overrides a family item wherever that stands in the text.
  if (face == "ArialMT") {
    family = FontFamily::Swiss;
  }
  Font font(face, points, family, weight, style, underline);
  if (msw) {
    font.setMswDescription(*msw);
  }
  if (mac) {
    font.setMacDescription(*mac);
  }
  return font;
}

// Reads the number at the start and ignores what follows: "10pt" gives 10 and "12.5" gives 12. A
// minus sign is accepted, but leading white space or a plus sign is not. A number too large for 32
// bits, such as 3000000000, gives no value and sets the second member, which tells it apart from
// text without a number.
LeadingPointSize leading_point_size(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    return {std::nullopt, true};
  }
  if (error != std::errc{}) {
    return {};
  }
  (void)end;
  return {value, false};
}

} // namespace tvx
