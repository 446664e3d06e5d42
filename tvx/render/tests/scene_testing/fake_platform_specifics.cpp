/*
 * Supplies text metrics by arithmetic alone, ignoring the font, so layouts come out the same on
 * any machine.
 */
#include "scene_testing/fake_platform_specifics.hpp"

#include "tvx/render/hashing/render_hash.hpp"

namespace tvx::render::testing {

FontExtents FakePlatformSpecifics::fontExtents(const NativeFont&) {
  return {ascent, descent, height, advance, 0.0};
}

TextExtents FakePlatformSpecifics::textExtents(std::string_view text, const NativeFont&) {
  // Counts bytes, not characters: a three-byte UTF-8 ellipsis is 18 wide.
  const double width = advance * static_cast<double>(text.size());
  return {0.0, -ascent, width, height, width, 0.0};
}

NativeFont FakePlatformSpecifics::toNativeFont(const Font& font) {
  std::uint64_t handle = fnv1a_text(font.face());
  handle = hash_combine(handle, fnv1a_i32(font.points()));
  handle = hash_combine(handle, fnv1a_u8(static_cast<std::uint8_t>(font.weight())));
  // Dividing by 72.0 keeps fractions: 10 points give about 13.33, 12 give 16.
  return {handle, font.points() / 72.0 * 96.0};
}

std::unique_ptr<PlatformSpecifics> make_fake_platform() { return std::make_unique<FakePlatformSpecifics>(); }

} // namespace tvx::render::testing
