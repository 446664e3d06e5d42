#pragma once

#include "tvx/core/utilities/shared_bytes.hpp"

#include <cstdint>
#include <vector>

namespace tvx {

// The bytes of the built-in footer logo: a PNG of 784 by 408 pixels, 8-bit
// RGBA, not interlaced, 93,050 bytes. Made once, on first use.
const std::vector<std::uint8_t>& default_logo_image();
// The same bytes, shared by every holder instead of copied.
SharedBytes default_logo_bytes();

} // namespace tvx
