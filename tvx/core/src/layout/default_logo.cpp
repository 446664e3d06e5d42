/*
 * Produces the default logo as a PNG file in memory. The picture is computed pixel by pixel into
 * scanlines, and a separately supplied deflated form of such data is wrapped in PNG chunks and
 * padded to a fixed size. The finished file is built once, on first request, and shared from then
 * on.
 */
#include "tvx/core/layout/default_logo.hpp"

#include <zlib.h>

#include <memory>

#include <array>
#include <cstring>
#include <string_view>

namespace tvx {

namespace {

constexpr std::uint32_t width = 784;
constexpr std::uint32_t height = 408;
constexpr std::size_t file_size = 93'050;

// Writes the highest byte first, as PNG requires: 784 becomes 00 00 03 10.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// The length counts the data alone, while the checksum covers type and data but not the length.
// That is why typeStart is taken after the length has been written. The type must have four
// characters.
void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

struct Rgba {
  std::uint8_t r, g, b, a;
};

// Our own picture: four schedule bars of falling lengths, staggered like a
// small Gantt chart, with a milestone diamond, on a transparent ground.
Rgba pixel(std::uint32_t x, std::uint32_t y) {
  struct BarShape {
    std::uint32_t left, right, top, bottom;
    Rgba colour;
  };
  static constexpr std::array<BarShape, 4> bars{{
      {40, 520, 40, 110, {0x30, 0x3f, 0x9f, 0xff}},
      {160, 640, 130, 200, {0xe5, 0x39, 0x35, 0xff}},
      {280, 700, 220, 290, {0x38, 0x8e, 0x3c, 0xff}},
      {400, 620, 310, 380, {0xff, 0xb7, 0x4d, 0xff}},
  }};
  for (const BarShape& bar : bars) {
    // Left and top belong to the bar, right and bottom do not, so the first bar is 480 pixels wide
    // and 70 high.
    if (x >= bar.left && x < bar.right && y >= bar.top && y < bar.bottom) {
      return bar.colour;
    }
  }
  // Signed, because x lies left of the centre for most pixels and an unsigned difference would
  // wrap. The sum of both distances up to 35 makes a diamond from 685 to 755 across and 310 to 380
  // down.
  const int dx = static_cast<int>(x) - 720;
  const int dy = static_cast<int>(y) - 345;
  if ((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy) <= 35) {
    return {0x21, 0x21, 0x21, 0xff};
  }
  return {0, 0, 0, 0};
}

} // namespace

std::vector<std::uint8_t> default_logo_scanlines() {
  std::vector<std::uint8_t> raw;
  // One filter byte and 784 * 4 colour bytes make 3137 bytes a row, 1279896 in all.
  raw.reserve(static_cast<std::size_t>(height) * (1 + width * 4));
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(0); // no filter
    for (std::uint32_t x = 0; x < width; ++x) {
      const Rgba p = pixel(x, y);
      raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    }
  }
  return raw;
}

// The input must be the zlib stream of scanlines with exactly this width and height, as the header
// states them and nothing here compares the two.
std::vector<std::uint8_t> default_logo_file(std::span<const std::uint8_t> deflated) {
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  put_u32(header, width);
  put_u32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, no interlace
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", std::vector<std::uint8_t>(deflated.begin(), deflated.end()));
  // A private ancillary chunk of zeros brings the file to its fixed size.
  constexpr std::size_t chunk_overhead = 12;
  // Counts the padding chunk's own 12 bytes and the closing chunk in advance. With 10000 deflated
  // bytes, used is 10069 and the padding holds 82981 zeros, which gives 93050 in total.
  const std::size_t used = png.size() + chunk_overhead /* padding */ + chunk_overhead /* IEND */;
  if (used <= file_size) {
    put_chunk(png, "tvPd", std::vector<std::uint8_t>(file_size - used, 0));
  }
  put_chunk(png, "IEND", {});
  return png;
}

SharedBytes default_logo_bytes() {
  // Initialised on the first call only, and the language makes concurrent first calls wait for it.
  static const SharedBytes logo(
      std::make_shared<const std::vector<std::uint8_t>>(default_logo_file(default_logo_deflated())));
  return logo;
}

const std::vector<std::uint8_t>& default_logo_image() { return default_logo_bytes().bytes(); }

} // namespace tvx
