#include "tvx/render/cairo/draw/hatched_rectangle.hpp"

#include "tvx/render/cairo/draw/hatch_pattern.hpp"
#include "tvx/render/cairo/draw/opaque_rectangle.hpp"
#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/cairo/draw/snapping.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <variant>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TVX_HATCH_AVX2 1
#endif

namespace tvx::render::cairo {

namespace {

// Device coordinates beyond this are left to cairo (pixman's offsets are
// ints, its coordinates 16.16 fixed).
constexpr double max_device_coordinate = 1 << 22;
// How near a half pixel a corner must lie: well inside cairo's 1/256.
constexpr double half_pixel_margin = 1e-6;

// The value in half pixels, when it lies on one.
std::optional<std::int64_t> half_pixels(double value) {
  const double halves = std::round(value * 2);
  if (!(std::abs(value) < max_device_coordinate) || std::abs(value * 2 - halves) > 2 * half_pixel_margin) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(halves);
}

// x * a / 255 rounded as pixman does, for each byte of the word (two bytes
// at a time, in the lanes 0x00FF00FF and 0xFF00FF00).
std::uint32_t multiply_bytes(std::uint32_t x, std::uint32_t a) {
  std::uint32_t low = (x & 0x00FF00FFu) * a + 0x00800080u;
  low = ((low + ((low >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t high = ((x >> 8) & 0x00FF00FFu) * a + 0x00800080u;
  high = (high + ((high >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return low | high;
}

// Byte-wise sum, each byte saturated.
std::uint32_t add_bytes(std::uint32_t x, std::uint32_t y) {
  std::uint32_t low = (x & 0x00FF00FFu) + (y & 0x00FF00FFu);
  low = (low | (0x01000100u - ((low >> 8) & 0x00FF00FFu))) & 0x00FF00FFu;
  std::uint32_t high = ((x >> 8) & 0x00FF00FFu) + ((y >> 8) & 0x00FF00FFu);
  high = (high | (0x01000100u - ((high >> 8) & 0x00FF00FFu))) & 0x00FF00FFu;
  return low | (high << 8);
}

#if defined(TVX_HATCH_AVX2)
// Blends the eight sources over the pixels from x on, a whole row of the
// tile at a time while one fits before x1, as composite_run below does
// four at a time: the same rounding, on processors with AVX2. Returns the
// first pixel left.
__attribute__((target("avx2"))) std::int64_t blend_tile_rows_avx2(std::uint32_t* row, std::int64_t x,
                                                                   std::int64_t x1, const std::uint32_t* sources,
                                                                   std::uint32_t readMask, std::uint32_t writeMask) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i half = _mm256_set1_epi16(0x80);
  const __m256i by257 = _mm256_set1_epi16(0x101);
  const __m256i readBits = _mm256_set1_epi32(static_cast<int>(readMask));
  const __m256i writeBits = _mm256_set1_epi32(static_cast<int>(writeMask));
  const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sources));
  __m256i inverse = _mm256_xor_si256(_mm256_srli_epi32(source, 24), _mm256_set1_epi32(0xFF));
  inverse = _mm256_or_si256(inverse, _mm256_slli_epi32(inverse, 16));
  // The unpacking works within each half of the register: the pixels 0-1
  // and 4-5, then 2-3 and 6-7.
  const __m256i inverseLow = _mm256_unpacklo_epi32(inverse, inverse);
  const __m256i inverseHigh = _mm256_unpackhi_epi32(inverse, inverse);
  // (A lambda would not take the function's target.)
  for (; x + hatch_tile_size <= x1; x += hatch_tile_size) {
    auto* at = reinterpret_cast<__m256i*>(row + x);
    const __m256i below = _mm256_or_si256(_mm256_loadu_si256(at), readBits);
    const __m256i low = _mm256_mulhi_epu16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(below, zero), inverseLow), half), by257);
    const __m256i high = _mm256_mulhi_epu16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(below, zero), inverseHigh), half), by257);
    const __m256i result = _mm256_adds_epu8(_mm256_packus_epi16(low, high), source);
    _mm256_storeu_si256(at, _mm256_and_si256(result, writeBits));
  }
  return x;
}

bool blends_with_avx2() {
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported;
}
#endif

// The tile's row of eight premultiplied pixels, scaled by the coverage,
// over the pixels [x0, x1) of the image row; the pixel x0 takes the tile's
// pixel `phase`. The row repeats every eight pixels: when each of them is
// clear or opaque, a clear one leaves its pixels as they are and an opaque
// one is stored into every eighth pixel; otherwise every pixel is blended,
// eight or four at a time where the processor allows, with the same
// rounding.
void composite_run(std::uint32_t* row, std::int64_t x0, std::int64_t x1, const std::uint32_t* tileRow,
                   std::int64_t phase, std::uint32_t coverage, bool rgb) {
  std::uint32_t sources[hatch_tile_size];
  bool blends = false;
  for (std::int64_t p = 0; p < hatch_tile_size; ++p) {
    std::uint32_t source = tileRow[(phase + p) % hatch_tile_size];
    if (coverage != 0xFFu) {
      source = multiply_bytes(source, coverage);
    }
    sources[p] = source;
    blends = blends || (source != 0 && (source >> 24) != 0xFFu);
  }
  // RGB24 reads as opaque and keeps its unused byte clear.
  const std::uint32_t readMask = rgb ? 0xFF000000u : 0u;
  const std::uint32_t writeMask = rgb ? 0x00FFFFFFu : 0xFFFFFFFFu;
  if (!blends) {
    for (std::int64_t p = 0; p < hatch_tile_size && x0 + p < x1; ++p) {
      if (sources[p] != 0) {
        const std::uint32_t stored = sources[p] & writeMask;
        for (std::int64_t x = x0 + p; x < x1; x += hatch_tile_size) {
          row[x] = stored;
        }
      }
    }
    return;
  }
  std::int64_t x = x0;
#if defined(TVX_HATCH_AVX2)
  // The pixels left after the wide blend (fewer than eight) go below.
  if (x1 - x0 >= 2 * hatch_tile_size && blends_with_avx2()) {
    x = blend_tile_rows_avx2(row, x, x1, sources, readMask, writeMask);
  }
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(0x80);
  const __m128i readBits = _mm_set1_epi32(static_cast<int>(readMask));
  const __m128i writeBits = _mm_set1_epi32(static_cast<int>(writeMask));
  // The two halves of the eight sources, and each source's inverse alpha
  // spread over its four channels, for the pixels 0-1 and 2-3 of a half.
  __m128i source[2], inverseLow[2], inverseHigh[2];
  for (int h = 0; h < 2; ++h) {
    source[h] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sources + 4 * h));
    __m128i inverse = _mm_xor_si128(_mm_srli_epi32(source[h], 24), _mm_set1_epi32(0xFF));
    inverse = _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16));
    inverseLow[h] = _mm_unpacklo_epi32(inverse, inverse);
    inverseHigh[h] = _mm_unpackhi_epi32(inverse, inverse);
  }
  // (t + (t >> 8)) >> 8 of t = x * a + 0x80 is the high half of t * 257.
  const __m128i by257 = _mm_set1_epi16(0x101);
  const auto multiply = [&](__m128i channels, __m128i by) {
    return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(channels, by), half), by257);
  };
  for (; x + hatch_tile_size <= x1; x += hatch_tile_size) {
    for (int h = 0; h < 2; ++h) {
      auto* at = reinterpret_cast<__m128i*>(row + x + 4 * h);
      const __m128i below = _mm_or_si128(_mm_loadu_si128(at), readBits);
      const __m128i low = multiply(_mm_unpacklo_epi8(below, zero), inverseLow[h]);
      const __m128i high = multiply(_mm_unpackhi_epi8(below, zero), inverseHigh[h]);
      const __m128i result = _mm_adds_epu8(_mm_packus_epi16(low, high), source[h]);
      _mm_storeu_si128(at, _mm_and_si128(result, writeBits));
    }
  }
#endif
  for (; x < x1; ++x) {
    const std::uint32_t s = sources[(x - x0) % hatch_tile_size];
    row[x] = add_bytes(s, multiply_bytes(row[x] | readMask, (s >> 24) ^ 0xFFu)) & writeMask;
  }
}

// The covered part of the pixel [2 * pixel, 2 * pixel + 2) in half pixels,
// of the edges [from, to).
std::int64_t covered_halves(std::int64_t pixel, std::int64_t from, std::int64_t to) {
  return std::max<std::int64_t>(0, std::min(to, 2 * pixel + 2) - std::max(from, 2 * pixel));
}

// Cairo's coverage of a pixel whose covered width and height are each one
// or two halves.
std::uint32_t coverage_of(std::int64_t width, std::int64_t height) {
  const std::int64_t quarters = width * height;
  return quarters == 4 ? 0xFFu : quarters == 2 ? 0x80u : quarters == 1 ? 0x40u : 0u;
}

// Where the tile's origin falls in device pixels: the pattern's matrix after
// the context's inverse, worked out as cairo does before it draws, must be a
// translation; its offsets are rounded to pixels as pixman samples nearest.
struct TileOffset {
  std::int64_t x = 0, y = 0;
};

std::optional<TileOffset> tile_offset(cairo_pattern_t* pattern, cairo_t* context) {
  // The context's inverse, read back exactly: the origin and the unit
  // distances through it.
  cairo_matrix_t inverse;
  double x0 = 0, y0 = 0;
  cairo_device_to_user(context, &x0, &y0);
  double xx = 1, yx = 0;
  cairo_device_to_user_distance(context, &xx, &yx);
  double xy = 0, yy = 1;
  cairo_device_to_user_distance(context, &xy, &yy);
  cairo_matrix_init(&inverse, xx, yx, xy, yy, x0, y0);
  cairo_matrix_t tile;
  cairo_pattern_get_matrix(pattern, &tile);
  cairo_matrix_t device;
  cairo_matrix_multiply(&device, &inverse, &tile);
  if (device.xx != 1.0 || device.yy != 1.0 || device.xy != 0.0 || device.yx != 0.0 ||
      !(std::abs(device.x0) < max_device_coordinate) || !(std::abs(device.y0) < max_device_coordinate)) {
    return std::nullopt;
  }
  return TileOffset{static_cast<std::int64_t>(std::ceil(device.x0 - 0.5)),
                    static_cast<std::int64_t>(std::ceil(device.y0 - 0.5))};
}

std::int64_t floor_halves(std::int64_t halves) { return halves >= 0 ? halves / 2 : -((1 - halves) / 2); }

std::int64_t wrapped(std::int64_t value) {
  return ((value % hatch_tile_size) + hatch_tile_size) % hatch_tile_size;
}

} // namespace

bool store_hatched_rectangle(const DrawRectangle& r, cairo_t* context, double deviceScale,
                             StretchPixelTarget* stretch) {
  if (!r.fill || (r.pen && r.pen->color.alpha > 0.0f)) {
    return false;
  }
  const auto* hatch = std::get_if<HatchBrush>(&*r.fill);
  // The edges' coverage is that of cairo's default antialiasing.
  if (hatch == nullptr || !draws_opaque_boxes(context) || cairo_get_antialias(context) != CAIRO_ANTIALIAS_DEFAULT) {
    return false;
  }
  cairo_matrix_t m;
  cairo_get_matrix(context, &m);
  std::optional<PixelTarget> own;
  if (stretch == nullptr) {
    own = pixel_target(context, m);
  }
  const std::optional<PixelTarget>& target = stretch != nullptr ? stretch->get(context, m) : own;
  if (!target || target->offsetX != 0.0 || target->offsetY != 0.0) {
    return false;
  }
  // The path as the executor gives it: the snapped corner, then the sides
  // as distances, each turned into device units.
  const SnappedCorners k = snap_rect_for_pen(r.rect, r.pen ? r.pen->width : 0.0, context).corners;
  double cornerX = k.x0, cornerY = k.y0;
  cairo_user_to_device(context, &cornerX, &cornerY);
  double sideX = k.x1 - k.x0, sideY = k.y1 - k.y0;
  cairo_user_to_device_distance(context, &sideX, &sideY);
  const std::optional<std::int64_t> ax = half_pixels(cornerX), ay = half_pixels(cornerY);
  const std::optional<std::int64_t> aw = half_pixels(sideX), ah = half_pixels(sideY);
  if (!ax || !ay || !aw || !ah) {
    return false;
  }
  cairo_pattern_t* pattern = hatch_pattern(*hatch, context, deviceScale);
  cairo_surface_t* tile = nullptr;
  if (cairo_pattern_get_surface(pattern, &tile) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_format(tile) != CAIRO_FORMAT_ARGB32 ||
      cairo_image_surface_get_width(tile) != hatch_tile_size ||
      cairo_image_surface_get_height(tile) != hatch_tile_size) {
    return false;
  }
  // The executor moves the tile's origin to the corner before it fills.
  cairo_save(context);
  cairo_translate(context, k.x0, k.y0);
  const std::optional<TileOffset> offset = tile_offset(pattern, context);
  cairo_restore(context);
  if (!offset) {
    return false;
  }

  const std::int64_t left = std::min(*ax, *ax + *aw), right = std::max(*ax, *ax + *aw);
  const std::int64_t top = std::min(*ay, *ay + *ah), bottom = std::max(*ay, *ay + *ah);
  cairo_surface_flush(tile);
  const unsigned char* tileData = cairo_image_surface_get_data(tile);
  const int tileStride = cairo_image_surface_get_stride(tile);
  const bool rgb = cairo_image_surface_get_format(target->surface) == CAIRO_FORMAT_RGB24;
  cairo_surface_flush(target->surface);
  unsigned char* data = cairo_image_surface_get_data(target->surface);
  const int stride = cairo_image_surface_get_stride(target->surface);
  for (const PixelBox& clip : target->clip) {
    const std::int64_t x0 = std::max<std::int64_t>(floor_halves(left), clip.x0);
    const std::int64_t x1 = std::min<std::int64_t>(floor_halves(right + 1), clip.x1);
    const std::int64_t y0 = std::max<std::int64_t>(floor_halves(top), clip.y0);
    const std::int64_t y1 = std::min<std::int64_t>(floor_halves(bottom + 1), clip.y1);
    // The columns in three runs: the left edge's pixel, the inside, the
    // right edge's pixel (the edges' runs are empty on whole pixels).
    const std::int64_t inside0 = floor_halves(left + 1);
    const std::int64_t inside1 = std::max(inside0, floor_halves(right));
    const std::int64_t runs[4] = {floor_halves(left), inside0, inside1, std::max(inside1, floor_halves(right + 1))};
    for (std::int64_t y = y0; y < y1; ++y) {
      const std::int64_t rowHalves = covered_halves(y, top, bottom);
      if (rowHalves == 0) {
        continue;
      }
      std::uint32_t tileRow[hatch_tile_size];
      std::memcpy(tileRow, tileData + wrapped(y + offset->y) * tileStride, sizeof tileRow);
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int run = 0; run < 3; ++run) {
        const std::int64_t from = std::max(runs[run], x0);
        const std::int64_t to = std::min(runs[run + 1], x1);
        if (from >= to) {
          continue;
        }
        const std::uint32_t coverage = coverage_of(covered_halves(from, left, right), rowHalves);
        if (coverage != 0) {
          composite_run(row, from, to, tileRow, wrapped(from + offset->x), coverage, rgb);
        }
      }
    }
  }
  cairo_surface_mark_dirty(target->surface);
  return true;
}

} // namespace tvx::render::cairo
