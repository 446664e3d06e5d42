#pragma once

// Text measurement and native fonts on cairo with fontconfig: what scene
// code asks while it lays text out. Fonts come from the process-wide native
// font records; text extents from the shared, bounded extents cache.

#include "tvx/render/cairo/utilities/cairo_handles.hpp"
#include "tvx/render/platform/platform_specifics.hpp"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tvx::render::cairo {

class CairoPlatformSpecifics : public PlatformSpecifics {
public:
  CairoPlatformSpecifics();

  FontExtents fontExtents(const NativeFont& font) override;
  TextExtents textExtents(std::string_view text, const NativeFont& font) override;
  // Never fails: an unusable font gives "sans-serif" at 8.0.
  NativeFont toNativeFont(const FontDescription& font) override;
  // A font with a stored Windows description: face, weight and italic come
  // from the description, the size from the font's points. A description
  // that does not parse is logged and the font's own fields are used.
  NativeFont toNativeFont(const FontDescription& font, std::string_view mswDescription);

  // The measuring context lent by the window or printout before it builds a
  // scene; not owned. Without one, measuring uses a context of its own.
  cairo_t* context = nullptr;
  // The surface's DPI scale × 96; measurement does not read it.
  std::int32_t dpi = 96;

private:
  cairo_t* measuringContext();

  SurfaceHandle ownSurface_;
  ContextHandle ownContext_;
  std::unordered_map<std::string, std::uint64_t> descriptionFonts_;
};

// The size of a font in pixels at 96 dots per inch; the draw's scale does the
// rest.
double native_font_size(std::int32_t points);

} // namespace tvx::render::cairo
