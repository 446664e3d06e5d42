#pragma once

// The 32-bit pixel words of cairo's image formats, native-endian.

#include <cstdint>

namespace tvx::render::cairo {

// An RGB24 pixel: the top byte is unused and left 0.
constexpr std::uint32_t opaque_pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | std::uint32_t{blue};
}

// A channel premultiplied by alpha, rounded to nearest.
constexpr std::uint32_t premultiplied(std::uint8_t channel, std::uint8_t alpha) {
  return (std::uint32_t{channel} * alpha + 127) / 255;
}

// An ARGB32 pixel: colour channels premultiplied by alpha.
constexpr std::uint32_t premultiplied_pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                            std::uint8_t alpha) {
  return (std::uint32_t{alpha} << 24) | (premultiplied(red, alpha) << 16) | (premultiplied(green, alpha) << 8) |
         premultiplied(blue, alpha);
}

} // namespace tvx::render::cairo
