#pragma once

// Text measurement and native fonts on cairo with fontconfig: what scene
// code asks while it lays text out. Fonts come from the process-wide native
// font records; text extents from the shared, bounded extents cache.

#include "tvx/render/cairo/utilities/cairo_handles.hpp"
#include "tvx/render/platform/platform_specifics.hpp"

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace tvx::render::cairo {

class CairoPlatformSpecifics : public PlatformSpecifics {
public:
  CairoPlatformSpecifics();

  FontExtents fontExtents(const NativeFont& font) override;
  TextExtents textExtents(std::string_view text, const NativeFont& font) override;
  // The size is always the font's points at 96 dots per inch. A font with a
  // stored Windows description takes face, weight, italic and generic family
  // from it; a description that does not parse, or whose font cannot be
  // made, is logged and the font's own fields are used. Never fails: an
  // unusable font gives "sans-serif" at 8.0.
  NativeFont toNativeFont(const Font& font) override;

  // The measuring context lent by the window or printout before it builds a
  // scene; not owned. Without one, measuring uses a context of its own.
  cairo_t* context = nullptr;
  // The surface's DPI scale × 96; measurement does not read it.
  std::int32_t dpi = 96;

private:
  cairo_t* measuringContext();
  std::optional<std::uint64_t> describedFont(std::string_view description);
  NativeFont fieldsFont(const Font& font);

  SurfaceHandle ownSurface_;
  ContextHandle ownContext_;
  // Handles by the address of the interned description text: a font read or
  // copied again brings the same text. Only fonts that could be made.
  std::unordered_map<const char*, std::uint64_t> descriptionFonts_;
  // Handles by the font's own fields (the native descriptions take no part).
  std::unordered_map<Font, std::uint64_t, FontHash> fieldFonts_;
};

// The size of a font in pixels at 96 dots per inch; the draw's scale does the
// rest.
double native_font_size(std::int32_t points);

} // namespace tvx::render::cairo
