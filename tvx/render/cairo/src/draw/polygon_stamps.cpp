#include "tvx/render/cairo/draw/polygon_stamps.hpp"

#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/cairo/draw/shape_paths.hpp"
#include "tvx/render/cairo/draw/snapping.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <variant>

namespace tvx::render::cairo {

namespace {

// Device coordinates beyond this are left to cairo (its coordinates are
// 24.8 fixed).
constexpr double stamp_max_coordinate = 1 << 22;
// How near a half pixel a snapped point must lie: well inside cairo's 1/256.
constexpr double stamp_half_pixel_margin = 1e-6;
// Shapes kept a paint, and the largest side of a stamp in pixels.
constexpr std::size_t max_stamps = 128;
constexpr std::int64_t max_stamp_side = 256;
// How far from the target's corner a stamp may lie: its image reaches
// from there.
constexpr std::int64_t max_stamp_reach = 1 << 13;
// Clear pixels kept around the reach of a stamp's path: a stamp whose
// coverage reaches them is not used.
constexpr std::int64_t stamp_margin = 2;

std::optional<std::int64_t> stamp_half_pixels(double value) {
  const double halves = std::round(value * 2);
  if (!(std::abs(value) < stamp_max_coordinate) || std::abs(value * 2 - halves) > 2 * stamp_half_pixel_margin) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(halves);
}

std::int64_t stamp_floor_halves(std::int64_t halves) { return halves >= 0 ? halves / 2 : -((1 - halves) / 2); }

// cairo's blend of an opaque colour's pixel over the pixel below through a
// coverage (its spans of opaque colours): each byte as
// source × coverage + below × (255 - coverage), each product divided by 255
// with its own rounding, the sum saturated.
std::uint32_t stamp_multiply_pairs(std::uint32_t pairs, std::uint32_t by) {
  const std::uint32_t t = (pairs & 0x00FF00FFu) * by + 0x007F007Fu;
  return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

std::uint32_t stamp_add_pairs(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a + b;
  t |= 0x01000100u - ((t >> 8) & 0x00FF00FFu);
  return t & 0x00FF00FFu;
}

inline std::uint32_t stamp_blend(std::uint32_t source, std::uint32_t coverage, std::uint32_t below) {
  const std::uint32_t inverse = 0xFFu - coverage;
  const std::uint32_t low = stamp_add_pairs(stamp_multiply_pairs(source, coverage), stamp_multiply_pairs(below, inverse));
  const std::uint32_t high = stamp_add_pairs(stamp_multiply_pairs(source >> 8, coverage), stamp_multiply_pairs(below >> 8, inverse));
  return low | (high << 8);
}

// Component by component, exactly: Color's own equality allows a little,
// which could take the pixel of a neighbouring colour.
bool same_color(const std::optional<Color>& a, const std::optional<Color>& b) {
  return a.has_value() == b.has_value() &&
         (!a || (a->red == b->red && a->green == b->green && a->blue == b->blue && a->alpha == b->alpha));
}

bool stamp_opaque_solid(const Brush& brush) {
  const auto* solid = std::get_if<SolidBrush>(&brush);
  return solid != nullptr && solid->color.alpha >= 1.0f;
}

} // namespace

// A shape, its style and the context's state it was drawn under, and the
// coverage cairo gave it: pixels [x0, x0 + width) × [y0, y0 + height) from
// the pixel of its first point.
struct PolygonStamps::Stamp {
  std::int64_t originY = 0;
  std::vector<std::int64_t> halves;
  cairo_format_t format = CAIRO_FORMAT_INVALID;
  std::optional<Color> fill;
  std::optional<Color> pen;
  double userWidth = 0;
  cairo_matrix_t matrix{};
  cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
  cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
  cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING;
  double miterLimit = 0;
  double tolerance = 0;

  bool made = false;
  bool usable = false;
  // The device columns the box must lie within for the stamp to hold.
  std::int64_t holdsFrom = std::numeric_limits<std::int64_t>::min();
  std::int64_t holdsTo = std::numeric_limits<std::int64_t>::max();
  std::int64_t x0 = 0, y0 = 0, width = 0, height = 0;
  // The pixels of the box the fill or the stroke covers at all, with
  // their coverage (none where the polygon has no fill or no pen).
  struct Painted {
    std::uint16_t x, y;
    std::uint8_t fill, stroke;
  };
  std::vector<Painted> painted;
  std::uint32_t fillPixel = 0, penPixel = 0;

  bool holdsAt(std::int64_t originX) const {
    return !made || (originX + x0 >= holdsFrom && originX + x0 + width <= holdsTo);
  }

  bool sameMatrix(const cairo_matrix_t& m) const {
    // The translation moves the shape by whole pixels, which the halves
    // already hold.
    return matrix.xx == m.xx && matrix.yx == m.yx && matrix.xy == m.xy && matrix.yy == m.yy;
  }
};

namespace {

// A clear alpha image for taking a stamp's coverage in its place under the
// same matrix (moved, a mitre's corner could round otherwise), clipped to
// the box: the target's size up to the box, whose pages outside the box
// are never touched.
struct Scratch {
  SurfaceHandle surface;
  ContextHandle context;
};

std::optional<Scratch> scratch_for(const PolygonStamps::Stamp& stamp, std::int64_t left, std::int64_t top) {
  Scratch made;
  made.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(left + stamp.width),
                                                static_cast<int>(top + stamp.height)));
  if (cairo_surface_status(made.surface.get()) != CAIRO_STATUS_SUCCESS) {
    return std::nullopt;
  }
  made.context.reset(cairo_create(made.surface.get()));
  cairo_t* cr = made.context.get();
  cairo_rectangle(cr, static_cast<double>(left), static_cast<double>(top), static_cast<double>(stamp.width),
                  static_cast<double>(stamp.height));
  cairo_clip(cr);
  cairo_set_matrix(cr, &stamp.matrix);
  cairo_set_line_join(cr, stamp.join);
  cairo_set_line_cap(cr, stamp.cap);
  cairo_set_fill_rule(cr, stamp.rule);
  cairo_set_miter_limit(cr, stamp.miterLimit);
  cairo_set_tolerance(cr, stamp.tolerance);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  return made;
}

// cairo's coverage of the pixels of the stamp's box by the polygon filled
// or stroked as the executor does it, alone on the cleared scratch.
bool take_coverage(PolygonStamps::Stamp& stamp, const DrawPolygon& polygon, bool stroke, std::int64_t left,
                   std::int64_t top, Scratch& scratch, std::vector<std::uint8_t>& coverage) {
  cairo_t* cr = scratch.context.get();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  add_polygon_path(polygon, cr);
  if (stroke) {
    cairo_set_line_width(cr, stamp.userWidth);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_surface_flush(scratch.surface.get());
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  const unsigned char* data = cairo_image_surface_get_data(scratch.surface.get());
  const int stride = cairo_image_surface_get_stride(scratch.surface.get());
  const auto width = static_cast<std::size_t>(stamp.width);
  coverage.assign(width * static_cast<std::size_t>(stamp.height), 0);
  for (std::int64_t y = 0; y < stamp.height; ++y) {
    std::memcpy(coverage.data() + static_cast<std::size_t>(y) * width, data + (top + y) * stride + left, width);
  }
  // The margin must stay clear: else the reach was short of the pixels.
  for (std::int64_t y = 0; y < stamp.height; ++y) {
    for (std::int64_t x = 0; x < stamp.width; ++x) {
      const bool inside = x >= stamp_margin && x < stamp.width - stamp_margin && y >= stamp_margin &&
                          y < stamp.height - stamp_margin;
      if (!inside && coverage[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] != 0) {
        return false;
      }
    }
  }
  return true;
}

bool make_stamp(PolygonStamps::Stamp& stamp, const DrawPolygon& polygon, cairo_t* context, const PixelTarget& target,
                std::int64_t originX, std::int64_t originY) {
  const std::optional<PixelReach> reach = polygon_pixel_reach(polygon, context);
  if (!reach) {
    return false;
  }
  const std::int64_t left = reach->x0 - stamp_margin;
  const std::int64_t top = reach->y0 - stamp_margin;
  stamp.width = reach->x1 - reach->x0 + 2 * stamp_margin;
  stamp.height = reach->y1 - reach->y0 + 2 * stamp_margin;
  if (stamp.width <= 0 || stamp.height <= 0 || stamp.width > max_stamp_side || stamp.height > max_stamp_side ||
      top < 0 || top > max_stamp_reach || left + stamp.width > max_stamp_reach) {
    return false;
  }
  stamp.x0 = left - originX;
  stamp.y0 = top - originY;
  // A mitre's corner is the sum of an offset and the absolute x of a
  // point: rounded alike wherever that sum keeps its binary exponent, so
  // the stamp holds within the power-of-two span of columns its box lies in
  // (one that reaches past a power of two holds where it is only).
  const std::int64_t right = left + stamp.width;
  if (left < 1) {
    stamp.holdsTo = 1;
  } else {
    const auto low = std::int64_t{1} << (std::bit_width(static_cast<std::uint64_t>(left)) - 1);
    stamp.holdsFrom = right <= 2 * low ? low : left;
    stamp.holdsTo = right <= 2 * low ? 2 * low : right;
  }
  if (left < 1) {
    return false;
  }
  std::optional<Scratch> scratch = scratch_for(stamp, left, top);
  if (!scratch) {
    return false;
  }
  std::vector<std::uint8_t> fill, stroke;
  if (stamp.fill) {
    if (!take_coverage(stamp, polygon, false, left, top, *scratch, fill)) {
      return false;
    }
    stamp.fillPixel = stored_pixel(target, stamp.fill->red, stamp.fill->green, stamp.fill->blue);
  }
  if (stamp.pen) {
    if (!take_coverage(stamp, polygon, true, left, top, *scratch, stroke)) {
      return false;
    }
    stamp.penPixel = stored_pixel(target, stamp.pen->red, stamp.pen->green, stamp.pen->blue);
  }
  const auto width = static_cast<std::size_t>(stamp.width);
  for (std::size_t at = 0; at < width * static_cast<std::size_t>(stamp.height); ++at) {
    const std::uint8_t f = fill.empty() ? 0 : fill[at];
    const std::uint8_t c = stroke.empty() ? 0 : stroke[at];
    if (f != 0 || c != 0) {
      stamp.painted.push_back({static_cast<std::uint16_t>(at % width), static_cast<std::uint16_t>(at / width), f, c});
    }
  }
  return true;
}

// Whether the stamp's box at the pixel of the first point lies inside one
// rectangle of the clip: cairo's coverage of a polygon the clip cuts can
// differ from its coverage of the whole polygon in the pixels by the cut.
bool inside_clip(const PolygonStamps::Stamp& stamp, const PixelTarget& target, std::int64_t originX,
                 std::int64_t originY) {
  const std::int64_t left = originX + stamp.x0, top = originY + stamp.y0;
  return std::any_of(target.clip.begin(), target.clip.end(), [&](const PixelBox& clip) {
    return left >= clip.x0 && top >= clip.y0 && left + stamp.width <= clip.x1 && top + stamp.height <= clip.y1;
  });
}

// The stamp's fill, then its stroke, at the pixel of the first point (its
// box inside the clip).
void composite(const PolygonStamps::Stamp& stamp, const PixelTarget& target, std::int64_t originX,
               std::int64_t originY) {
  cairo_surface_flush(target.surface);
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(target.surface);
  unsigned char* corner = cairo_image_surface_get_data(target.surface) + (originY + stamp.y0) * stride +
                          (originX + stamp.x0) * 4;
  for (const PolygonStamps::Stamp::Painted& p : stamp.painted) {
    auto* at = reinterpret_cast<std::uint32_t*>(corner + p.y * stride + p.x * 4);
    std::uint32_t pixel = *at;
    if (p.fill != 0) {
      pixel = p.fill == 0xFFu ? stamp.fillPixel : stamp_blend(stamp.fillPixel, p.fill, pixel);
    }
    if (p.stroke != 0) {
      pixel = p.stroke == 0xFFu ? stamp.penPixel : stamp_blend(stamp.penPixel, p.stroke, pixel);
    }
    *at = pixel;
  }
  cairo_surface_mark_dirty(target.surface);
}

} // namespace

PolygonStamps::PolygonStamps() = default;
PolygonStamps::~PolygonStamps() = default;

bool PolygonStamps::draw(const DrawPolygon& polygon, cairo_t* context) {
  if (polygon.points.size() < 3 || (polygon.fill && !stamp_opaque_solid(*polygon.fill))) {
    return false;
  }
  // A transparent pen strokes nothing (stroke_with_pen); any other must be
  // opaque, solid, and antialiased by default.
  const bool stroked = polygon.pen && polygon.pen->color.alpha > 0.0f;
  if (stroked && (polygon.pen->color.alpha < 1.0f || polygon.pen->style != 0 || polygon.pen->antialias != 0)) {
    return false;
  }
  if ((!stroked && !polygon.fill) || cairo_status(context) != CAIRO_STATUS_SUCCESS ||
      cairo_get_operator(context) != CAIRO_OPERATOR_OVER || cairo_get_antialias(context) != CAIRO_ANTIALIAS_DEFAULT) {
    return false;
  }
  // Scaling and translating only: the pictures checked against cairo's
  // were drawn so.
  cairo_matrix_t m;
  cairo_get_matrix(context, &m);
  if (m.xy != 0.0 || m.yx != 0.0) {
    return false;
  }
  const std::optional<PixelTarget> target = pixel_target(context, m);
  if (!target || target->offsetX != 0.0 || target->offsetY != 0.0) {
    return false;
  }
  // The points as add_polygon_path gives them to cairo, in device half
  // pixels.
  const SnappedWidth width = snap_line_width(polygon.pen ? polygon.pen->width : 0.0, context);
  halves_.clear();
  for (const point_di& p : polygon.points) {
    point_di d = snap_point(p, width.device, context);
    cairo_user_to_device(context, &d.x, &d.y);
    const std::optional<std::int64_t> hx = stamp_half_pixels(d.x), hy = stamp_half_pixels(d.y);
    if (!hx || !hy) {
      return false;
    }
    halves_.push_back(*hx);
    halves_.push_back(*hy);
  }
  const std::int64_t originX = stamp_floor_halves(halves_[0]), originY = stamp_floor_halves(halves_[1]);
  for (std::size_t i = 0; i < halves_.size(); i += 2) {
    halves_[i] -= 2 * originX;
    halves_[i + 1] -= 2 * originY;
  }
  const cairo_format_t format = cairo_image_surface_get_format(target->surface);
  const std::optional<Color> fill =
      polygon.fill ? std::optional<Color>(std::get<SolidBrush>(*polygon.fill).color) : std::nullopt;
  const std::optional<Color> pen = stroked ? std::optional<Color>(polygon.pen->color) : std::nullopt;
  const double userWidth = stroked ? width.user : 0.0;
  const cairo_line_join_t join = cairo_get_line_join(context);
  const cairo_line_cap_t cap = cairo_get_line_cap(context);
  const cairo_fill_rule_t rule = cairo_get_fill_rule(context);
  const double miterLimit = cairo_get_miter_limit(context);
  const double tolerance = cairo_get_tolerance(context);
  // The latest shapes first: a line's symbols follow one another.
  Stamp* stamp = nullptr;
  for (auto it = stamps_.rbegin(); it != stamps_.rend(); ++it) {
    const std::unique_ptr<Stamp>& s = *it;
    if (s->originY == originY && s->holdsAt(originX) && s->halves == halves_ && s->format == format && same_color(s->fill, fill) && same_color(s->pen, pen) &&
        s->userWidth == userWidth && s->sameMatrix(m) && s->join == join && s->cap == cap && s->rule == rule &&
        s->miterLimit == miterLimit && s->tolerance == tolerance) {
      stamp = s.get();
      break;
    }
  }
  if (stamp == nullptr) {
    // A shape seen once is drawn by cairo: most never come again. When
    // the list is full, the oldest of those gives way.
    if (stamps_.size() >= max_stamps) {
      const auto once = std::find_if(stamps_.begin(), stamps_.end(), [](const std::unique_ptr<Stamp>& s) { return !s->made; });
      if (once != stamps_.end()) {
        stamps_.erase(once);
      }
    }
    if (stamps_.size() < max_stamps) {
      auto made = std::make_unique<Stamp>();
      made->originY = originY;
      made->halves = halves_;
      made->format = format;
      made->fill = fill;
      made->pen = pen;
      made->userWidth = userWidth;
      made->matrix = m;
      made->join = join;
      made->cap = cap;
      made->rule = rule;
      made->miterLimit = miterLimit;
      made->tolerance = tolerance;
      stamps_.push_back(std::move(made));
    }
    return false;
  }
  if (!stamp->made) {
    stamp->made = true;
    // Drawn here, under this matrix's translation.
    stamp->matrix = m;
    stamp->usable = make_stamp(*stamp, polygon, context, *target, originX, originY);
  }
  if (!stamp->usable || !inside_clip(*stamp, *target, originX, originY)) {
    return false;
  }
  composite(*stamp, *target, originX, originY);
  ++stamped_;
  return true;
}

} // namespace tvx::render::cairo
