#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

enum class FontFamily : std::int32_t {
  Roman = 0,
  Swiss = 1,
  Modern = 2,
  Script = 3,
  Decorative = 4,
};

enum class FontWeight : std::uint8_t {
  Thin = 0,
  ExtraLight = 1,
  Light = 2,
  Normal = 3,
  Medium = 4,
  SemiBold = 5,
  Bold = 6,
  ExtraBold = 7,
  Heavy = 8,
  ExtraHeavy = 9,
};

enum class FontStyle : std::int32_t {
  Normal = 0,
  Italic = 1,
  Slant = 2,
};

// The description of a text font that a layout draws with: face, size in
// points, family, weight, style and underlining, and optionally the native
// descriptions of the desktop platforms (opaque texts the model only keeps).
//
// The texts are views into process-wide pools that only grow, so a font is a
// small value that copies without allocating and its views stay valid until
// the program ends. The pools are locked; fonts may be made on any thread.
class Font {
public:
  // The font a reader starts from: no face, 8 points, swiss, normal weight
  // and style, not underlined.
  Font();
  // Interns the face; no native descriptions.
  Font(std::string_view face, std::int32_t points, FontFamily family, FontWeight weight, FontStyle style,
       bool underline);

  std::string_view face() const { return face_; }
  std::int32_t points() const { return points_; }
  FontFamily family() const { return family_; }
  FontWeight weight() const { return weight_; }
  FontStyle style() const { return style_; }
  bool underline() const { return underline_; }
  const std::optional<std::string_view>& mswDescription() const { return mswDescription_; }
  const std::optional<std::string_view>& macDescription() const { return macDescription_; }

  void setPoints(std::int32_t points) { points_ = points; }

  // A copy with the points multiplied by the factor and rounded to the
  // nearest whole number (halves away from zero), and without native
  // descriptions: a scaled font is always built from its own fields.
  Font scaled(double factor) const;
  // Each interns the description.
  void setMswDescription(std::string_view description);
  void setMacDescription(std::string_view description);

  // Same face text, points, family, weight, style and underlining; the
  // native descriptions take no part.
  friend bool operator==(const Font& a, const Font& b);

private:
  std::string_view face_;
  std::int32_t points_ = 8;
  FontFamily family_ = FontFamily::Swiss;
  FontWeight weight_ = FontWeight::Normal;
  FontStyle style_ = FontStyle::Normal;
  bool underline_ = false;
  std::optional<std::string_view> mswDescription_;
  std::optional<std::string_view> macDescription_;
};

// 64-bit FNV-1a of the bytes of each field (face, points, family, weight,
// style, underline), folded in that order with the golden-ratio combine.
// Consistent with equality.
std::uint64_t hash_font(const Font& font);

struct FontHash {
  std::size_t operator()(const Font& font) const noexcept { return hash_font(font); }
};

// The stored names: "swiss", "normal" and "normal" for a value outside the
// enumeration.
std::string_view font_family_name(FontFamily family);
std::string_view font_style_name(FontStyle style);
std::string_view font_weight_name(FontWeight weight);

// Exact comparison; unknown texts give swiss ("default" too), normal style.
FontFamily font_family_from_name(std::string_view name);
FontStyle font_style_from_name(std::string_view name);
// Only "normal", "light" and "bold" are recognised (the attribute form's
// reading): every other name, also those the writer produces, gives normal.
FontWeight font_weight_from_name(std::string_view name);

// A view of the pooled copy of the description (pooled when absent).
std::string_view intern_font_description(std::string_view description);

// The attribute form: "face: Segoe UI; points: 8; family: swiss; style:
// normal; weight: normal; underline: false;", then the native descriptions
// in double quotes when present.
std::string font_attribute_text(const Font& font);
// Reads the attribute form with a linear scanner: items "key: value;" with
// white space allowed around the parts, a value in double quotes may hold
// semicolons. Unknown keys and unreadable points are logged; reading never
// fails.
Font font_from_attribute_text(std::string_view text);

// The stored names of the enumerations, in their order.
inline constexpr std::array<std::string_view, 5> font_family_names{"roman", "swiss", "modern", "script", "decorative"};
inline constexpr std::array<std::string_view, 3> font_style_names{"normal", "italic", "slant"};
inline constexpr std::array<std::string_view, 10> font_weight_names{
    "thin", "extra_light", "light", "normal", "medium", "semi_bold", "bold", "extra_bold", "heavy", "extra_heavy"};

// The leading decimal integer of a point-size text: an optional minus sign
// and at least one digit; what follows is ignored.
struct LeadingPointSize {
  std::optional<std::int32_t> value;
  bool outOfRange = false;
};
LeadingPointSize leading_point_size(std::string_view text);

} // namespace tvx
