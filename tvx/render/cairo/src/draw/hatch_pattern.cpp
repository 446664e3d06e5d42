/*
 * Paints small two-colour hatch tiles and hands them out as repeating cairo patterns.
 * hatch_pattern looks in a process-wide cache keyed by brush and device scale; on a miss it
 * creates a tile surface, has paint_hatch_tile fill it, wraps it in a pattern and stores the pair.
 * Three diagonal styles are stroked as lines through cairo, while the others are copied bit by bit
 * into the tile's memory. The cache owns the patterns, so callers borrow them.
 */
#include "tvx/render/cairo/draw/hatch_pattern.hpp"

#include "tvx/render/cairo/utilities/cairo_handles.hpp"
#include "tvx/render/cairo/utilities/lru_cache.hpp"
#include "tvx/render/cairo/utilities/pixel_word.hpp"
#include "tvx/render/display_list/display_list_hash.hpp"
#include "tvx/render/hashing/render_hash.hpp"

#include <cmath>
#include <cstring>

namespace tvx::render::cairo {

namespace {

// Indexed by the brush's style number, so the order of the rows is part of the contract. Each byte
// is one pixel row from the top, its high bit the leftmost pixel; a set bit takes the foreground.
constexpr std::array<HatchBits, hatch_style_count> hatch_rows{{
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // Horizontal
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // Vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // Forward Diagonal (drawn as lines)
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // Backward Diagonal (drawn as lines)
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // Cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // Diagonal Cross (drawn as lines)
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}, // 5 Percent
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, // 10 Percent
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, // 20 Percent
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}, // 25 Percent
    {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11}, // 30 Percent
    {0xAA, 0x55, 0xAA, 0x51, 0xAA, 0x55, 0xAA, 0x15}, // 40 Percent
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, // 50 Percent
    {0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB, 0x55}, // 60 Percent
    {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}, // 70 Percent
    {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF}, // 75 Percent
    {0xEF, 0xFF, 0xFE, 0xFF, 0xEF, 0xFF, 0xFE, 0xFF}, // 80 Percent
    {0xFF, 0xFF, 0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0x7F}, // 90 Percent
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}, // Light Downward Diagonal
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}, // Light Upward Diagonal
    {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99}, // Dark Downward Diagonal
    {0x99, 0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC}, // Dark Upward Diagonal
    {0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83}, // Wide Downward Diagonal
    {0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1}, // Wide Upward Diagonal
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}, // Light Vertical
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, // Light Horizontal
    {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}, // Narrow Vertical
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}, // Narrow Horizontal
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}, // Dark Vertical
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, // Dark Horizontal
    {0x00, 0x00, 0x88, 0x44, 0x22, 0x11, 0x00, 0x00}, // Dashed Downward Diagonal
    {0x00, 0x00, 0x11, 0x22, 0x44, 0x88, 0x00, 0x00}, // Dashed Upward Diagonal
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00}, // Dashed Horizontal
    {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08}, // Dashed Vertical
    {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04}, // Small Confetti
    {0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D}, // Large Confetti
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18}, // Zig Zag
    {0x00, 0x18, 0x25, 0xC0, 0x00, 0x18, 0x25, 0xC0}, // Wave
    {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81}, // Diagonal Brick
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}, // Horizontal Brick
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51}, // Weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0}, // Plaid
    {0x00, 0x10, 0x08, 0x10, 0x00, 0x80, 0x01, 0x80}, // Divot
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00}, // Dotted Grid
    {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00}, // Dotted Diamond
    {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01}, // Shingle
    {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99}, // Trellis
    {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF0, 0xF0}, // Sphere
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // Small Grid
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99}, // Small Checker Board
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, // Large Checker Board
    {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01}, // Outlined Diamond
    {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00}, // Solid Diamond
}};

// These three must stay equal to the positions of their rows in hatch_rows: paint_hatch_tile
// compares the style with them to choose stroking over bits, and hatch_bits falls back to the
// second.
constexpr std::int32_t forward_diagonal = 2;
constexpr std::int32_t backward_diagonal = 3;
constexpr std::int32_t diagonal_cross = 5;

struct Segment {
  double x0, y0, x1, y1;
};

// The diagonals reach beyond the tile so that repeated tiles join.
constexpr std::array<Segment, 3> forward_segments{{{0, -8, 16, 8}, {0, 0, 8, 8}, {-8, 0, 8, 16}}};
// The forward segments mirrored by x -> 8 - x. The middle one runs from corner to corner; the
// outer two merely touch the other two corners, where half their stroke width fills in what the
// neighbouring tiles' lines need.
constexpr std::array<Segment, 3> backward_segments{{{8, -8, -8, 8}, {8, 0, 0, 8}, {16, 0, 0, 16}}};

// Appends to the context's current path without stroking, so several sets can share one stroke.
// Each move starts a new subpath, which keeps the segments from being joined to each other.
void add_segments(const std::array<Segment, 3>& segments, cairo_t* context) {
  for (const Segment& s : segments) {
    cairo_move_to(context, s.x0, s.y0);
    cairo_line_to(context, s.x1, s.y1);
  }
}

// The tolerance lets an alpha such as 0.9995 count as opaque; hatch_pattern then picks a format
// without alpha and the small difference is dropped.
bool opaque(const Color& color) { return std::fabs(color.alpha - 1.0f) <= 0.001f; }

// ARGB32 holds premultiplied colour, so the channels must be scaled by alpha here; for another
// format alpha is ignored.
std::uint32_t pixel_word(const Color& color, cairo_format_t format) {
  const auto r = color_channel_to_byte(color.red);
  const auto g = color_channel_to_byte(color.green);
  const auto b = color_channel_to_byte(color.blue);
  return format == CAIRO_FORMAT_ARGB32 ? premultiplied_pixel(r, g, b, color_channel_to_byte(color.alpha))
                                       : opaque_pixel(r, g, b);
}

// The scale belongs to the key because it is baked into the pattern's matrix: one brush used at
// scales 1 and 2 needs two entries.
struct HatchKey {
  HatchBrush brush;
  double deviceScale = 1.0;

  friend bool operator==(const HatchKey&, const HatchKey&) = default;
};

struct HatchKeyHash {
  std::size_t operator()(const HatchKey& key) const noexcept {
    return static_cast<std::size_t>(hash_combine(hash_hatch_brush(key.brush), fnv1a_double(key.deviceScale)));
  }
};

// Destroyed pattern first, then the tile it reads.
struct HatchTile {
  SurfaceHandle surface;
  PatternHandle pattern;
};

constexpr std::size_t hatch_cache_high = 550;
constexpr std::size_t hatch_cache_low = 500;

// Built on the first call and shared by all contexts; lookup, size and clearing go through this
// one instance.
LruCache<HatchKey, HatchTile, HatchKeyHash>& hatch_cache() {
  static LruCache<HatchKey, HatchTile, HatchKeyHash> cache(hatch_cache_high, hatch_cache_low);
  return cache;
}

} // namespace

// The reference points into the constant table and stays valid. A style outside the table, such as
// -1, gets the backward diagonal's bits; paint_hatch_tile tests the brush's own number, so such a
// style is written from bits, not stroked.
const HatchBits& hatch_bits(std::int32_t style) {
  if (style < 0 || static_cast<std::size_t>(style) >= hatch_rows.size()) {
    style = backward_diagonal;
  }
  return hatch_rows[static_cast<std::size_t>(style)];
}

// Writes pixels directly, past the context's matrix, clip and operator. The target must be an
// image of four-byte pixels, at least hatch_tile_size in each direction.
void paint_hatch_bits(const HatchBits& rows, const Color& foreground, const Color& background, cairo_t* context) {
  cairo_surface_t* surface = cairo_get_target(context);
  // Pending drawing has to reach the memory before it is touched directly; the mark_dirty at the
  // end tells cairo that the pixels changed behind its back.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  // Cairo gives no data for a surface that isn't an image or is already finished; the target is
  // then left as it was.
  if (data == nullptr) {
    return;
  }
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  const std::uint32_t set = pixel_word(foreground, format);
  const std::uint32_t clear = pixel_word(background, format);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int r = 0; r < hatch_tile_size; ++r) {
    unsigned char* row = data + static_cast<std::ptrdiff_t>(r) * stride;
    for (int c = 0; c < hatch_tile_size; ++c) {
      // Column 0 reads bit 7. For the row 0x88, c = 0 shifts by 7 and gives 1, c = 1 shifts by 6
      // and gives 0, and c = 4 shifts by 3 and gives 1: columns 0 and 4 are set.
      const std::uint32_t word = ((rows[static_cast<std::size_t>(r)] >> (7 - c)) & 1) != 0 ? set : clear;
      std::memcpy(row + static_cast<std::ptrdiff_t>(c) * 4, &word, sizeof word);
    }
  }
  cairo_surface_mark_dirty(surface);
}

void paint_hatch_tile(const HatchBrush& brush, cairo_t* context) {
  const std::int32_t style = brush.style;
  if (style != forward_diagonal && style != backward_diagonal && style != diagonal_cross) {
    paint_hatch_bits(hatch_bits(style), brush.foreground, brush.background, context);
    return;
  }
  const Color& back = brush.background;
  const Color& fore = brush.foreground;
  cairo_set_source_rgba(context, back.red, back.green, back.blue, back.alpha);
  // SOURCE replaces the pixels, so a translucent background lands with its own alpha; OVER is
  // restored afterwards so that the lines blend onto it.
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_paint(context);
  cairo_set_operator(context, CAIRO_OPERATOR_OVER);
  if (style == forward_diagonal) {
    add_segments(forward_segments, context);
  } else if (style == backward_diagonal) {
    add_segments(backward_segments, context);
  } else {
    // Both directions go into one path and one stroke, so a translucent foreground is applied once
    // where the lines cross, not twice.
    add_segments(backward_segments, context);
    add_segments(forward_segments, context);
  }
  cairo_set_source_rgba(context, fore.red, fore.green, fore.blue, fore.alpha);
  cairo_set_line_width(context, 1.0);
  cairo_stroke(context);
}

// The returned pattern is owned by its cache entry: the caller must not destroy it, and needs its
// own reference to keep it beyond the entry's life. The context matters on a miss alone, to create
// an image similar to its target; it is not part of the key.
cairo_pattern_t* hatch_pattern(const HatchBrush& brush, cairo_t* context, double deviceScale) {
  auto& cache = hatch_cache();
  const HatchKey key{brush, deviceScale};
  if (HatchTile* tile = cache.find(key)) {
    return tile->pattern.get();
  }
  // One translucent colour is enough to need alpha. The choice also steers
  // store_hatched_rectangle, which accepts ARGB32 tiles and returns false for RGB24 ones.
  const cairo_format_t format =
      opaque(brush.foreground) && opaque(brush.background) ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  SurfaceHandle surface(
      cairo_surface_create_similar_image(cairo_get_target(context), format, hatch_tile_size, hatch_tile_size));
  {
    // The block ends the tile's context before the surface becomes the source of a pattern.
    const ContextHandle tileContext(cairo_create(surface.get()));
    paint_hatch_tile(brush, tileContext.get());
  }
  PatternHandle pattern(cairo_pattern_create_for_surface(surface.get()));
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
  cairo_matrix_t matrix;
  // A pattern matrix maps user space to tile space, hence scaling up by deviceScale. At 2, a user
  // unit spans two tile pixels and the tile covers 4 units, which a context scaled by 2 turns back
  // into 8 device pixels.
  cairo_matrix_init_scale(&matrix, deviceScale, deviceScale);
  cairo_pattern_set_matrix(pattern.get(), &matrix);
  // Nearest sampling keeps tile pixels unmixed; a smoothing filter would blur the hatch wherever
  // samples fall between them.
  cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
  // The pointer is taken from the stored entry, since the local handles have been moved from.
  return cache.insert(key, HatchTile{std::move(surface), std::move(pattern)}).pattern.get();
}

std::size_t hatch_pattern_cache_size() { return hatch_cache().size(); }

// Patterns obtained earlier from hatch_pattern must not be used after this without a reference of
// their own.
void clear_hatch_pattern_cache() { hatch_cache().clear(); }

} // namespace tvx::render::cairo
