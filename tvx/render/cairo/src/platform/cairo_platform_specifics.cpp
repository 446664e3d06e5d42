#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"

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

// Weights 0 thin ... 9 extra heavy; anything else is normal.
int open_type_weight(std::uint8_t weight) { return weight <= 9 ? 100 * (weight + 1) : 400; }

std::string_view weight_text(std::uint8_t weight) {
  static constexpr std::array<std::string_view, 10> names{
      "thin", "extra_light", "light", "normal", "medium", "semi_bold", "bold", "extra_bold", "heavy", "extra_heavy"};
  return weight < names.size() ? names[weight] : "normal";
}

std::string_view style_text(std::int32_t style) {
  return style == 1 ? "italic" : (style == 2 ? "slant" : "normal");
}

std::string_view family_of(const FontDescription& font) {
  return font.faceName == default_gui_face ? stock_family : std::string_view(font.faceName);
}

} // namespace

double native_font_size(std::int32_t points) { return points / 72.0 * 96.0; }

CairoPlatformSpecifics::CairoPlatformSpecifics()
    : ownSurface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), ownContext_(cairo_create(ownSurface_.get())) {}

cairo_t* CairoPlatformSpecifics::measuringContext() { return context != nullptr ? context : ownContext_.get(); }

FontExtents CairoPlatformSpecifics::fontExtents(const NativeFont& font) {
  cairo_t* cr = measuringContext();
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

NativeFont CairoPlatformSpecifics::toNativeFont(const FontDescription& font) {
  const std::uint64_t handle =
      intern_native_font({family_of(font), open_type_weight(font.weight), font.style == 1});
  if (handle == 0) {
    TVX_LOG_WARN("Could not create font: {} {}pt {} {}. Returning generic stock font.", font.faceName,
                 font.pointSize, weight_text(font.weight), style_text(font.style));
    return {intern_native_font({stock_family, 400, false}), stock_size};
  }
  return {handle, native_font_size(font.pointSize)};
}

NativeFont CairoPlatformSpecifics::toNativeFont(const FontDescription& font, std::string_view mswDescription) {
  if (const auto found = descriptionFonts_.find(std::string(mswDescription)); found != descriptionFonts_.end()) {
    return {found->second, native_font_size(font.pointSize)};
  }
  const MswFontDescriptionParse parse = parse_msw_font_description(mswDescription);
  if (!parse.description) {
    TVX_LOG_ERROR("Could not parse native font description '{}'. Error: {}. Using fallback.", mswDescription,
                  parse.error);
    return toNativeFont(font);
  }
  const MswFontDescription& d = *parse.description;
  const std::uint64_t handle = intern_native_font({d.faceName, d.weight > 0 ? d.weight : 400, d.italic != 0});
  if (handle == 0) {
    TVX_LOG_WARN("Could not create font from native font description '{}'. Using fallback.", mswDescription);
    return toNativeFont(font);
  }
  descriptionFonts_.emplace(std::string(mswDescription), handle);
  return {handle, native_font_size(font.pointSize)};
}

} // namespace tvx::render::cairo
