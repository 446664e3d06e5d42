#pragma once

// Text measurement as scene code asks for it, through the pack's platform
// object. Without a platform object every text measures 0.

#include "tvx/render/display_list/render_pack.hpp"

#include <string_view>

namespace tvx::render {

// Stores the native font of the platform's default font when the font has
// no handle yet, so the caller keeps the resolved font for later frames.
void resolve_default_font(NativeFont& font, RenderPack& pack);

// The native font of a font description.
NativeFont native_font(const Font& font, RenderPack& pack);

// The native font of a layout's font, whose face "<default gui>" stands for
// the platform's default user-interface font.
NativeFont layout_native_font(const Font& font, RenderPack& pack);

double text_width(std::string_view text, const NativeFont& font, RenderPack& pack);
TextExtents text_extents(std::string_view text, const NativeFont& font, RenderPack& pack);
FontExtents font_extents(const NativeFont& font, RenderPack& pack);

} // namespace tvx::render
