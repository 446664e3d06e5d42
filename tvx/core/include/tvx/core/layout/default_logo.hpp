#pragma once

#include "tvx/core/utilities/shared_bytes.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace tvx {

// The bytes of the built-in footer logo: a PNG of 784 by 408 pixels, 8-bit
// RGBA, not interlaced, 93,050 bytes. Made once, on first use.
const std::vector<std::uint8_t>& default_logo_image();
// The same bytes, shared by every holder instead of copied.
SharedBytes default_logo_bytes();

// The logo's picture as PNG scanlines: per row a filter byte (none), then
// each pixel's red, green, blue and alpha.
std::vector<std::uint8_t> default_logo_scanlines();
// Those scanlines compressed by zlib at its best level, kept as constant
// bytes: the logo's image data.
std::span<const std::uint8_t> default_logo_deflated();
// The logo's file made around `deflated`, its image data.
std::vector<std::uint8_t> default_logo_file(std::span<const std::uint8_t> deflated);

} // namespace tvx
