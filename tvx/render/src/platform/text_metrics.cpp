/*
 * Forwards font lookup and text measurement to the platform in the render pack. Without a platform
 * the functions return value-initialized results, so callers can measure without checking for one
 * first.
 */
#include "tvx/render/platform/text_metrics.hpp"

namespace tvx::render {

void resolve_default_font(NativeFont& font, RenderPack& pack) {
  // A font that already has a handle is left alone; without a platform the handle stays 0.
  if (font.handle == 0 && pack.platform) {
    font = pack.platform->toNativeFont(pack.platform->systemFonts.defaultGui);
  }
}

NativeFont native_font(const Font& font, RenderPack& pack) {
  return pack.platform ? pack.platform->toNativeFont(font) : NativeFont{};
}

NativeFont layout_native_font(const Font& font, RenderPack& pack) {
  constexpr std::string_view default_gui_face = "<default gui>";
  if (!pack.platform) {
    return NativeFont{};
  }
  // The placeholder face swaps in the whole default GUI font, so the other properties of the given
  // font are ignored.
  return pack.platform->toNativeFont(font.face() == default_gui_face ? pack.platform->systemFonts.defaultGui : font);
}

double text_width(std::string_view text, const NativeFont& font, RenderPack& pack) {
  return text_extents(text, font, pack).width;
}

TextExtents text_extents(std::string_view text, const NativeFont& font, RenderPack& pack) {
  return pack.platform ? pack.platform->textExtents(text, font) : TextExtents{};
}

FontExtents font_extents(const NativeFont& font, RenderPack& pack) {
  return pack.platform ? pack.platform->fontExtents(font) : FontExtents{};
}

} // namespace tvx::render
