#pragma once

#include "tvx/render/platform/platform_specifics.hpp"

#include <memory>

namespace tvx::render::testing {

// Fixed metrics that make display lists deterministic: every byte advances
// 6 pixels, ascent 10, descent 3, height 13. A native font's handle is
// derived from the description's face, size and weight, its size is
// points / 72 * 96.
class FakePlatformSpecifics final : public PlatformSpecifics {
public:
  static constexpr double advance = 6.0;
  static constexpr double ascent = 10.0;
  static constexpr double descent = 3.0;
  static constexpr double height = 13.0;

  FontExtents fontExtents(const NativeFont& font) override;
  TextExtents textExtents(std::string_view text, const NativeFont& font) override;
  NativeFont toNativeFont(const Font& font) override;
};

std::unique_ptr<PlatformSpecifics> make_fake_platform();

} // namespace tvx::render::testing
