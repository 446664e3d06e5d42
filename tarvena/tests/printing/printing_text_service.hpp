#pragma once

// Fixed text metrics for the printing tests: every byte advances 5 units,
// lines are 12 high; a font's handle is its point size.

#include "tvx/render/platform/platform_specifics.hpp"

namespace tvx::app::testing {

class PrintingTextService final : public render::PlatformSpecifics {
public:
  static constexpr double advance = 5.0;
  static constexpr double lineHeight = 12.0;

  render::FontExtents fontExtents(const render::NativeFont&) override {
    return render::FontExtents{9.0, 3.0, lineHeight, advance, 0.0};
  }
  render::TextExtents textExtents(std::string_view text, const render::NativeFont&) override {
    const double width = advance * static_cast<double>(text.size());
    return render::TextExtents{0.0, -9.0, width, lineHeight, width, 0.0};
  }
  render::NativeFont toNativeFont(const Font& font) override {
    render::NativeFont native;
    native.handle = static_cast<std::uint64_t>(font.points());
    return native;
  }
};

} // namespace tvx::app::testing
