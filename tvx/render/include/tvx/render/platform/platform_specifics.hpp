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

// The platform object a pack owns: text measurement and native fonts, plus
// the window system's highlight colours and default user-interface font.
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
  // The face "<default gui>" stands for the window system's default
  // user-interface font.
  Font defaultFont{"Tahoma", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
};

} // namespace tvx::render
