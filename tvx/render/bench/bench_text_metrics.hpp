#pragma once

// Fixed text metrics for the render benchmarks: scenes measure text without
// a font back end, so the figures do not depend on the fonts installed.

#include "tvx/render/platform/platform_specifics.hpp"

#include <string_view>

namespace tvx::render::bench {

class FixedTextMetrics final : public PlatformSpecifics {
public:
  FontExtents fontExtents(const NativeFont&) override { return {10, 3, 13, 6, 13}; }
  TextExtents textExtents(std::string_view text, const NativeFont&) override {
    const double width = 6.0 * static_cast<double>(text.size());
    return {0, -10, width, 13, width, 0};
  }
  NativeFont toNativeFont(const Font& font) override { return NativeFont{1, font.points() / 72.0 * 96.0}; }
};

} // namespace tvx::render::bench
