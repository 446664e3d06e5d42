/*
 * Turns font descriptions into native font handles with pixel sizes, and measures fonts and text
 * with them through cairo. A Windows font description is tried first, and the font's separate
 * fields serve when it is absent or unusable. Handles already found are remembered in two maps,
 * one per route, while the size is worked out anew for each request.
 */
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"

#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/cairo/platform/msw_font_description.hpp"
#include "tvx/render/cairo/platform/native_fonts.hpp"
#include "tvx/render/cairo/text/font_options.hpp"
#include "tvx/render/cairo/text/text_extents_cache.hpp"

#include <array>
#include <string_view>

namespace tvx::render::cairo {

namespace {

constexpr std::string_view default_gui_face = "<default gui>";
constexpr std::string_view stock_family = "sans-serif";
constexpr double stock_size = 8.0;

// The fontconfig generic family of each font family, in the order of
// FontFamily: roman, swiss, modern, script, decorative.
constexpr std::array<std::string_view, 5> generic_families{"serif", "sans-serif", "monospace", "cursive", "fantasy"};

// A family without a row gives an empty view, which the font request takes as no generic family.
std::string_view generic_family(FontFamily family) {
  const std::string_view* generic = enum_table_row(generic_families, family);
  return generic ? *generic : std::string_view();
}

// The family in the high four bits of a Windows pitch-and-family byte:
// 1 roman ... 5 decorative; 0 (don't care) and others name none.
std::string_view generic_family_of_pitch_and_family(std::uint8_t pitchAndFamily) {
  const int family = pitchAndFamily >> 4;
  return family >= 1 ? generic_family(static_cast<FontFamily>(family - 1)) : std::string_view();
}

// Weights thin ... extra heavy; anything else is normal.
int open_type_weight(FontWeight weight) {
  const auto k = static_cast<int>(weight);
  return k <= 9 ? 100 * (k + 1) : 400;
}

// The placeholder face names no real family, so the stock family replaces it before fontconfig is
// asked.
std::string_view family_of(const Font& font) {
  return font.face() == default_gui_face ? stock_family : font.face();
}

} // namespace

// Converts points, 72 to the inch, to pixels at 96 to the inch: 12 points become 16. Dividing by
// 72.0 keeps fractions, so 10 points give about 13.33.
double native_font_size(std::int32_t points) { return points / 72.0 * 96.0; }

// The context is created from the surface, so ownSurface_ has to be declared before ownContext_.
CairoPlatformSpecifics::CairoPlatformSpecifics()
    : ownSurface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), ownContext_(cairo_create(ownSurface_.get())) {}

// The one-pixel own context lets text be measured before a drawing context is set; measuring
// paints nothing, so its size does not matter.
cairo_t* CairoPlatformSpecifics::measuringContext() { return context != nullptr ? context : ownContext_.get(); }

FontExtents CairoPlatformSpecifics::fontExtents(const NativeFont& font) {
  cairo_t* cr = measuringContext();
  // The context may be the one being drawn on, so the save and restore keep the measuring font
  // from leaking into later drawing.
  cairo_save(cr);
  set_text_font(cr, font_face_for(font.handle), font.size);
  cairo_font_extents_t e{};
  cairo_font_extents(cr, &e);
  cairo_restore(cr);
  return {e.ascent, e.descent, e.height, e.max_x_advance, e.max_y_advance};
}

TextExtents CairoPlatformSpecifics::textExtents(std::string_view text, const NativeFont& font) {
  return cached_text_extents(text, font_face_for(font.handle), font.size, 1.0, measuringContext());
}

// The size comes from the font's points on either route; the point size and height inside the
// description are not used.
NativeFont CairoPlatformSpecifics::toNativeFont(const Font& font) {
  if (const std::optional<std::string_view>& description = font.mswDescription()) {
    if (const std::optional<std::uint64_t> handle = describedFont(*description)) {
      return {*handle, native_font_size(font.points())};
    }
  }
  return fieldsFont(font);
}

// Only successes are remembered, so a description that fails is tried and logged again at each
// request.
std::optional<std::uint64_t> CairoPlatformSpecifics::describedFont(std::string_view description) {
  if (const auto found = descriptionFonts_.find(description.data()); found != descriptionFonts_.end()) {
    return found->second;
  }
  const MswFontDescriptionParse parse = parse_msw_font_description(description);
  if (!parse.description) {
    TVX_LOG_ERROR("Could not parse native font description '{}'. Error: {}. Using fallback.", description,
                  parse.error);
    return std::nullopt;
  }
  const MswFontDescription& d = *parse.description;
  // Weight 0 is the description's "don't care".
  const std::uint64_t handle = intern_native_font({d.faceName, generic_family_of_pitch_and_family(d.pitchAndFamily),
                                                   d.weight > 0 ? d.weight : 400, d.italic != 0});
  if (handle == 0) {
    TVX_LOG_WARN("Could not create font from native font description '{}'. Using fallback.", description);
    return std::nullopt;
  }
  descriptionFonts_.emplace(description.data(), handle);
  return handle;
}

NativeFont CairoPlatformSpecifics::fieldsFont(const Font& font) {
  if (const auto found = fieldFonts_.find(font); found != fieldFonts_.end()) {
    return {found->second, native_font_size(font.points())};
  }
  // Slanted fonts are drawn upright, as on the platform the files come from.
  const std::uint64_t handle = intern_native_font({family_of(font), generic_family(font.family()),
                                                   open_type_weight(font.weight()), font.style() == FontStyle::Italic});
  if (handle == 0) {
    TVX_LOG_WARN("Could not create font: {} (family: {}) {}pt {} {}. Returning generic stock font.", font.face(),
                 font_family_name(font.family()), font.points(), font_weight_name(font.weight()),
                 font_style_name(font.style()));
    // The stock font has its own fixed size, whatever size was asked for. It is not stored under
    // the requested font, so a later request tries the real one again.
    return {intern_native_font({stock_family, {}, 400, false}), stock_size};
  }
  fieldFonts_.emplace(font, handle);
  return {handle, native_font_size(font.points())};
}

} // namespace tvx::render::cairo
