/*
 * Turns colours with float components into text and back, and compares, blends and hashes them. To
 * read a text, a ColorScanner moves from left to right over "rgb(...)" or "rgba(...)", and each
 * whole number from 0 to 255 is divided by 255. Writing multiplies by 255 and rounds, so channel
 * values read from a text come out unchanged. The hexadecimal form holds each component within 0
 * to 1 first, while the decimal form does not.
 */
#include "tvx/core/values/color.hpp"

#include "tvx/core/utilities/ascii_chars.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace tvx {

namespace {

constexpr float equality_tolerance = 1e-5f;
constexpr std::int32_t largest_channel = 255;

// Scans the pieces of the colour texts one after the other.
class ColorScanner {
public:
  explicit ColorScanner(std::string_view text) : text_(text) {}

  // Moves on only when the word matches, so after "rgba(" fails the same scanner can still try
  // "rgb(" from the start.
  bool literal(std::string_view word) {
    if (!text_.substr(position_).starts_with(word)) {
      return false;
    }
    position_ += word.size();
    return true;
  }

  // One or more digits, read as a channel value 0 to 255 (leading zeros
  // allowed). A number beyond 255 cannot be a channel and fails.
  std::optional<std::int32_t> channel() {
    const std::size_t start = position_;
    std::int32_t value = 0;
    bool too_large = false;
    while (position_ < text_.size() && is_ascii_digit(text_[position_])) {
      // Adding stops once the value passes 255, so it never exceeds 2559 and a long run of digits
      // cannot overflow. The remaining digits are still consumed.
      if (!too_large) {
        value = value * 10 + (text_[position_] - '0');
        too_large = value > largest_channel;
      }
      ++position_;
    }
    if (position_ == start || too_large) {
      return std::nullopt;
    }
    return value;
  }

  void skipSpace() {
    while (position_ < text_.size() && is_ascii_space(text_[position_])) {
      ++position_;
    }
  }

  // The separator between two channels: a comma right after the digits,
  // then any white space.
  bool separator() {
    if (!literal(",")) {
      return false;
    }
    skipSpace();
    return true;
  }

  bool atEnd() const { return position_ == text_.size(); }

private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// Reads `count` channels separated by commas, then ")" and the end.
bool read_channels(ColorScanner& scanner, std::array<std::int32_t, 4>& channels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 && !scanner.separator()) {
      return false;
    }
    const std::optional<std::int32_t> value = scanner.channel();
    if (!value) {
      return false;
    }
    channels[i] = *value;
  }
  // The end must follow the bracket at once: "rgb(1, 2, 3) " with a trailing space is refused.
  return scanner.literal(")") && scanner.atEnd();
}

// A component times 255, rounded half away from zero, as a whole number held
// within the 32-bit range; NaN gives 0.
std::int32_t scaled_component(float component) {
  const float scaled = std::round(component * 255.0f);
  if (std::isnan(scaled)) {
    return 0;
  }
  // Both limits are tested as floats before the cast, which is undefined for values out of range.
  // The largest 32-bit integer becomes 2147483648.0f, one too many, hence >= and not >.
  if (scaled <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (scaled >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(scaled);
}

std::uint64_t fnv1a(float component) {
  // Negative zero compares equal to zero but has another sign bit; storing plain zero gives both
  // the same bytes and so the same hash.
  if (component == 0.0f) {
    component = 0.0f;
  }
  const auto bits = std::bit_cast<std::array<unsigned char, sizeof(float)>>(component);
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const unsigned char byte : bits) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

} // namespace

// The difference must be below the tolerance in all four components, so a NaN component makes a
// colour unequal even to itself. Equality does not carry over: a may equal b and b equal c while a
// and c differ.
bool operator==(const Color& a, const Color& b) {
  return std::fabs(a.red - b.red) < equality_tolerance &&
         std::fabs(a.green - b.green) < equality_tolerance &&
         std::fabs(a.blue - b.blue) < equality_tolerance &&
         std::fabs(a.alpha - b.alpha) < equality_tolerance;
}

std::optional<Color> color_from_str(std::string_view text) {
  // Alpha starts at 255, so the "rgb(" form, which fills only the first three, gives an opaque
  // colour.
  std::array<std::int32_t, 4> channels{0, 0, 0, largest_channel};
  ColorScanner scanner(text);
  if (scanner.literal("rgba(")) {
    if (!read_channels(scanner, channels, 4)) {
      return std::nullopt;
    }
  } else if (scanner.literal("rgb(")) {
    if (!read_channels(scanner, channels, 3)) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  const auto component = [](std::int32_t channel) {
    return static_cast<float>(channel) / 255.0f;
  };
  return Color{component(channels[0]), component(channels[1]), component(channels[2]),
               component(channels[3])};
}

std::string color_to_str(const Color& color) {
  // Only an alpha of exactly 1 gives the short form: 0.999 is written as "rgba(..., 255)".
  // Components beyond 1 are kept, so 2.0 is written as 510.
  if (color.alpha == 1.0f) {
    return fmt::format("rgb({}, {}, {})", scaled_component(color.red),
                       scaled_component(color.green), scaled_component(color.blue));
  }
  return fmt::format("rgba({}, {}, {}, {})", scaled_component(color.red),
                     scaled_component(color.green), scaled_component(color.blue),
                     scaled_component(color.alpha));
}

std::string color_to_hex(const Color& color) {
  const std::uint8_t red = color_channel_to_byte(color.red);
  const std::uint8_t green = color_channel_to_byte(color.green);
  const std::uint8_t blue = color_channel_to_byte(color.blue);
  // Unlike the decimal form, this takes an alpha within 0.0001 of 1 as opaque and writes six
  // digits. Otherwise alpha follows as the last two.
  if (std::fabs(color.alpha - 1.0f) <= 1e-4f) {
    return fmt::format("{:02x}{:02x}{:02x}", red, green, blue);
  }
  return fmt::format("{:02x}{:02x}{:02x}{:02x}", red, green, blue,
                     color_channel_to_byte(color.alpha));
}

std::uint8_t color_channel_to_byte(float component) {
  // std::clamp would pass NaN through to the integer cast, where the result is undefined. For
  // ordinary values, 0.5 becomes 127.5 and rounds to 128.
  if (std::isnan(component)) {
    return 0;
  }
  return static_cast<std::uint8_t>(std::round(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

float lerp(float a, float b, double t) {
  // For finite values, t = 0 gives exactly a and t = 1 exactly b. A t outside that range is not
  // held back and extrapolates.
  return static_cast<float>((1.0 - t) * static_cast<double>(a) + t * static_cast<double>(b));
}

Color lerp(const Color& a, const Color& b, double t) {
  return Color{lerp(a.red, b.red, t), lerp(a.green, b.green, t), lerp(a.blue, b.blue, t),
               lerp(a.alpha, b.alpha, t)};
}

Color with_alpha(const Color& color, float alpha) {
  Color result = color;
  result.alpha = alpha;
  return result;
}

std::uint64_t hash_color(const Color& color) {
  std::uint64_t seed = 0;
  for (const float component : {color.red, color.green, color.blue, color.alpha}) {
    // The shifted seed makes the result depend on the order of the components, so swapping red and
    // blue normally changes the hash.
    seed ^= fnv1a(component) + 0x9e3779b9ULL + (seed << 6) + (seed >> 2);
  }
  return seed;
}

} // namespace tvx
