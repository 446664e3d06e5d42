#pragma once

#include "tvx/core/format/font.hpp"
#include "tvx/core/values/color.hpp"
#include "tvx/render/display_list/native_font.hpp"

#include <string_view>

namespace tvx::render {

struct FontExtents {
  double ascent = 0.0;
  double descent = 0.0;
  double height = 0.0;
  double maxXAdvance = 0.0;
  double maxYAdvance = 0.0;
};

struct TextExtents {
  double xBearing = 0.0;
  double yBearing = 0.0;
  double width = 0.0;
  double height = 0.0;
  double xAdvance = 0.0;
  double yAdvance = 0.0;
};

// The window system's six stock fonts. The defaults stand until the
// platform set-up reads the system's own (8 points, normal, no underline).
struct SystemFonts {
  Font oemFixed{"Courier New", 8, FontFamily::Modern, FontWeight::Normal, FontStyle::Normal, false};
  Font ansiFixed{"Courier New", 8, FontFamily::Modern, FontWeight::Normal, FontStyle::Normal, false};
  Font ansiVar{"Arial", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  Font system{"Tahoma", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  Font deviceDefault{"Tahoma", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  // The default user-interface font.
  Font defaultGui{"Tahoma", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
};

// The platform object a pack owns: text measurement and native fonts, plus
// the window system's highlight colours and stock fonts.
// Scene code measures text only through it.
class PlatformSpecifics {
public:
  virtual ~PlatformSpecifics() = default;
  virtual FontExtents fontExtents(const NativeFont& font) = 0;
  virtual TextExtents textExtents(std::string_view text, const NativeFont& font) = 0;
  // Never fails: a font that cannot be made gives a stock font.
  virtual NativeFont toNativeFont(const Font& font) = 0;

  Color highlightColor{0.0f, 0.47f, 0.84f, 1.0f};
  Color highlightTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  // The face "<default gui>" stands for systemFonts.defaultGui.
  SystemFonts systemFonts;
};

} // namespace tvx::render
