#include "tvx/render/cairo/draw/symbol_stamps.hpp"

#include "tvx/render/cairo/draw/shape_paths.hpp"
#include "tvx/render/cairo/draw/snapping.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include "tvx/core/utilities/hash_combine_double.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <variant>

namespace tvx::render::cairo {

namespace {

// A look is stamped from this sighting in a pass on.
constexpr int min_sightings = 3;
// Stamps kept a pass, and the largest side of one in pixels.
constexpr std::size_t max_stamps = 256;
constexpr std::int64_t max_stamp_side = 128;
// How far from the target's corner a stamp may lie: its drawing reaches
// from there.
constexpr std::int64_t max_stamp_reach = 1 << 13;
// Clear pixels kept around the reach of a stamp's path: a stamp whose
// coverage reaches them is not used.
constexpr std::int64_t stamp_margin = 2;
// cairo's unit of device coordinates.
constexpr double fixed_one = 256.0;
// Fixed coordinates beyond this are left to cairo (its own are 24.8).
constexpr double max_fixed = static_cast<double>(std::int64_t{1} << 30);

std::int64_t floor_div(std::int64_t value, std::int64_t by) {
  const std::int64_t q = value / by;
  return q * by > value ? q - 1 : q;
}

std::int64_t ceil_div(std::int64_t value, std::int64_t by) { return -floor_div(-value, by); }

// cairo's blend of an opaque colour's pixel over the pixel below through a
// coverage (its spans of opaque colours): each byte as
// source × coverage + below × (255 - coverage), each product divided by 255
// with its own rounding, the sum saturated.
std::uint32_t multiply_pairs(std::uint32_t pairs, std::uint32_t by) {
  const std::uint32_t t = (pairs & 0x00FF00FFu) * by + 0x007F007Fu;
  return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

std::uint32_t add_pairs(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a + b;
  t |= 0x01000100u - ((t >> 8) & 0x00FF00FFu);
  return t & 0x00FF00FFu;
}

inline std::uint32_t blend(std::uint32_t source, std::uint32_t coverage, std::uint32_t below) {
  const std::uint32_t inverse = 0xFFu - coverage;
  const std::uint32_t low = add_pairs(multiply_pairs(source, coverage), multiply_pairs(below, inverse));
  const std::uint32_t high = add_pairs(multiply_pairs(source >> 8, coverage), multiply_pairs(below >> 8, inverse));
  return low | (high << 8);
}

bool opaque_solid(const Brush& brush) {
  const auto* solid = std::get_if<SolidBrush>(&brush);
  return solid != nullptr && solid->color.alpha >= 1.0f;
}

double add_symbol_path(const DrawPolygon& symbol, cairo_t* context) { return add_polygon_path(symbol, context); }
double add_symbol_path(const DrawCircle& symbol, cairo_t* context) { return add_circle_path(symbol, context); }
double add_symbol_path(const DrawArc& symbol, cairo_t* context) { return add_arc_path(symbol, context); }

// What a look's sightings are counted by: the shape, the style and the
// row, not the column (it costs no question of cairo).
struct LookHash {
  std::uint64_t key;

  void fold(double value) { key = hash_combine_double(key, value); }
  void fold(const Color& c) {
    fold(c.red);
    fold(c.green);
    fold(c.blue);
    fold(c.alpha);
  }
  void style(const std::optional<Pen>& pen, const std::optional<Brush>& fill) {
    if (pen) {
      fold(pen->color);
      fold(pen->width);
    } else {
      fold(-1.0);
    }
    if (fill) {
      fold(std::get<SolidBrush>(*fill).color);
    } else {
      fold(-1.0);
    }
  }
};

std::uint64_t look_key(const DrawPolygon& s) {
  LookHash h{1};
  for (const point_di& p : s.points) {
    h.fold(p.x - s.points.front().x);
    h.fold(p.y);
  }
  h.style(s.pen, s.fill);
  return h.key;
}

std::uint64_t look_key(const DrawCircle& s) {
  LookHash h{2};
  h.fold(s.radius);
  h.fold(s.center.y);
  h.fold(s.center.x - std::floor(s.center.x));
  h.style(s.pen, s.fill);
  return h.key;
}

std::uint64_t look_key(const DrawArc& s) {
  LookHash h{3};
  h.fold(s.radius);
  h.fold(s.center.y);
  h.fold(s.center.x - std::floor(s.center.x));
  h.fold(s.startAngle);
  h.fold(s.endAngle);
  h.fold(s.direction);
  h.fold(s.closed);
  h.style(s.pen, s.fill);
  return h.key;
}

// The box of a symbol's points, or of its circle, in user units.
struct UserBounds {
  double x0, y0, x1, y1;
};

UserBounds user_bounds(const DrawPolygon& s) {
  UserBounds b{s.points.front().x, s.points.front().y, s.points.front().x, s.points.front().y};
  for (const point_di& p : s.points) {
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  }
  return b;
}

UserBounds user_bounds(const DrawCircle& s) {
  return {s.center.x - s.radius, s.center.y - s.radius, s.center.x + s.radius, s.center.y + s.radius};
}

UserBounds user_bounds(const DrawArc& s) {
  return {s.center.x - s.radius, s.center.y - s.radius, s.center.x + s.radius, s.center.y + s.radius};
}

// Whether the symbol may lie inside the clip's rectangle with every pixel
// a stamp's box of it holds: its box through the matrix, grown by more than
// the snapping, the pen's reach, the antialiasing and the clear margin add.
// Asked before cairo is, so the symbols of rows far outside the view cost
// next to nothing.
template <typename Symbol>
bool may_lie_inside(const Symbol& symbol, const cairo_matrix_t& m, const PixelBox& clip, cairo_t* context) {
  const UserBounds b = user_bounds(symbol);
  const double xa = m.xx * b.x0 + m.x0, xb = m.xx * b.x1 + m.x0;
  const double ya = m.yy * b.y0 + m.y0, yb = m.yy * b.y1 + m.y0;
  const double halfPen = symbol.pen ? snap_line_width(symbol.pen->width, context).device / 2 : 0.0;
  const double grow = std::ceil(halfPen * std::max(1.0, cairo_get_miter_limit(context))) + 2 +
                      static_cast<double>(stamp_margin);
  return std::min(xa, xb) - grow >= clip.x0 && std::max(xa, xb) + grow <= clip.x1 &&
         std::min(ya, yb) - grow >= clip.y0 && std::max(ya, yb) + grow <= clip.y1;
}

// The path the context holds, as cairo holds it: each element's type, then
// its points in device units of 1/256 pixel. False where a point is not on
// that grid as far as can be told, or too far out.
bool read_fixed_path(cairo_t* context, std::vector<std::int64_t>& out) {
  out.clear();
  const PathHandle path(cairo_copy_path(context));
  if (path->status != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t& header = path->data[i];
    out.push_back(static_cast<std::int64_t>(header.header.type));
    for (int k = 1; k < header.header.length; ++k) {
      double x = path->data[i + k].point.x;
      double y = path->data[i + k].point.y;
      cairo_user_to_device(context, &x, &y);
      const double fx = x * fixed_one, fy = y * fixed_one;
      const double rx = std::nearbyint(fx), ry = std::nearbyint(fy);
      if (!(std::abs(fx - rx) < 1.0 / 64 && std::abs(fy - ry) < 1.0 / 64 && std::abs(rx) < max_fixed &&
            std::abs(ry) < max_fixed)) {
        return false;
      }
      out.push_back(static_cast<std::int64_t>(rx));
      out.push_back(static_cast<std::int64_t>(ry));
    }
  }
  return out.size() >= 3;
}

// The path made of the symbol as the executor makes it, without touching
// the context's path or state; and the pen's width in user units.
template <typename Symbol>
bool symbol_fixed_path(const Symbol& symbol, cairo_t* context, std::vector<std::int64_t>& out, double& userWidth) {
  cairo_save(context);
  cairo_new_path(context);
  userWidth = add_symbol_path(symbol, context);
  const bool read = read_fixed_path(context, out);
  cairo_new_path(context);
  cairo_restore(context);
  return read;
}

// Calls the visitor with each point (x, y) of a path read_fixed_path gave.
template <typename Visit> void for_each_point(std::vector<std::int64_t>& path, Visit&& visit) {
  for (std::size_t i = 0; i < path.size();) {
    const auto type = static_cast<cairo_path_data_type_t>(path[i++]);
    const std::size_t points = type == CAIRO_PATH_MOVE_TO || type == CAIRO_PATH_LINE_TO ? 1
                               : type == CAIRO_PATH_CURVE_TO                            ? 3
                                                                                        : 0;
    for (std::size_t k = 0; k < points && i + 1 < path.size(); ++k, i += 2) {
      visit(path[i], path[i + 1]);
    }
  }
}

} // namespace

// What besides its path a stamp's coverage and colours depend on.
struct StampLook {
  cairo_format_t format = CAIRO_FORMAT_INVALID;
  // Component by component, exactly; none without a fill or a stroke.
  std::optional<Color> fill, pen;
  double userWidth = 0;
  double xx = 0, yy = 0;
  cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
  cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
  cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING;
  double miterLimit = 0;
  double tolerance = 0;

  bool operator==(const StampLook& o) const {
    return format == o.format && same_color(fill, o.fill) && same_color(pen, o.pen) && userWidth == o.userWidth &&
           xx == o.xx && yy == o.yy && join == o.join && cap == o.cap && rule == o.rule &&
           miterLimit == o.miterLimit && tolerance == o.tolerance;
  }

private:
  // Color's own equality allows a little, which could take the pixel of a
  // neighbouring colour.
  static bool same_color(const std::optional<Color>& a, const std::optional<Color>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->red == b->red && a->green == b->green && a->blue == b->blue && a->alpha == b->alpha));
  }
};

namespace {

std::uint64_t stamp_key(const std::vector<std::int64_t>& path, const StampLook& look) {
  std::uint64_t key = 0x9E3779B97F4A7C15ULL;
  for (const std::int64_t value : path) {
    key = (key ^ static_cast<std::uint64_t>(value)) * 0x100000001B3ULL;
  }
  key = hash_combine_double(key, look.userWidth);
  for (const std::optional<Color>& c : {look.fill, look.pen}) {
    key = hash_combine_double(key, c ? c->red + 2 * c->green + 4 * c->blue : -1.0);
  }
  return key;
}

} // namespace

// A path from the pixel of its first point (its x there, its y where it is),
// its look, and the coverage cairo gave it: pixels [x0, x0 + width) ×
// [y0, y0 + height) from that pixel.
struct SymbolStamps::Stamp {
  std::vector<std::int64_t> path;
  StampLook look;

  bool usable = false;
  // The device columns the stamp's box must lie within for it to hold.
  std::int64_t holdsFrom = std::numeric_limits<std::int64_t>::min();
  std::int64_t holdsTo = std::numeric_limits<std::int64_t>::max();
  // The box every pixel the path can touch lies in, from the first pixel.
  std::int64_t boxX0 = 0, boxY0 = 0, boxWidth = 0, boxHeight = 0;
  // The pixels the coverage reaches, from the first pixel.
  std::int64_t x0 = 0, y0 = 0, width = 0, height = 0;
  std::vector<std::uint8_t> fillCoverage, strokeCoverage;
  // The colours' pixels in the target's format.
  std::uint32_t fillPixel = 0, penPixel = 0;
  // Each row's first pixel either coverage reaches and the one past its last.
  std::vector<std::pair<std::int32_t, std::int32_t>> rows;

  bool holdsAt(std::int64_t originX) const {
    return originX + boxX0 >= holdsFrom && originX + boxX0 + boxWidth <= holdsTo;
  }
};

namespace {

// The device pixel of the path's first point, and the path taken to it in
// x (its y stays: a stamp holds on its own row of pixels).
struct PathOrigin {
  std::int64_t x = 0, y = 0;
};

PathOrigin move_to_origin(std::vector<std::int64_t>& path) {
  PathOrigin origin;
  bool first = true;
  for_each_point(path, [&](std::int64_t& x, std::int64_t& y) {
    if (first) {
      origin = {floor_div(x, 256), floor_div(y, 256)};
      first = false;
    }
    x -= origin.x * 256;
  });
  return origin;
}

// The path where it lies, from the one move_to_origin gave.
std::vector<std::int64_t> placed_path(std::vector<std::int64_t> path, PathOrigin origin) {
  for_each_point(path, [&](std::int64_t& x, std::int64_t&) { x += origin.x * 256; });
  return path;
}

// cairo's coverage of the stamp's box: the symbol filled or stroked as the
// executor does it, alone in the same place under the same matrix and
// style on a clear alpha image (moved, a mitre's corner could round
// otherwise). The image reaches from the target's corner past the box; its
// pages outside the box are never touched.
template <typename Symbol>
bool take_coverage(const SymbolStamps::Stamp& stamp, const Symbol& symbol, const cairo_matrix_t& matrix,
                   bool stroke, std::int64_t left, std::int64_t top, const std::vector<std::int64_t>& placed,
                   std::vector<std::uint8_t>& coverage) {
  const SurfaceHandle scratch(cairo_image_surface_create(CAIRO_FORMAT_A8,
                                                         static_cast<int>(left + stamp.boxWidth + 16),
                                                         static_cast<int>(top + stamp.boxHeight + 16)));
  if (cairo_surface_status(scratch.get()) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  const ContextHandle cr(cairo_create(scratch.get()));
  cairo_set_matrix(cr.get(), &matrix);
  cairo_set_line_join(cr.get(), stamp.look.join);
  cairo_set_line_cap(cr.get(), stamp.look.cap);
  cairo_set_fill_rule(cr.get(), stamp.look.rule);
  cairo_set_miter_limit(cr.get(), stamp.look.miterLimit);
  cairo_set_tolerance(cr.get(), stamp.look.tolerance);
  cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
  add_symbol_path(symbol, cr.get());
  // The same path as in the target, to the 1/256 pixel.
  std::vector<std::int64_t> made;
  if (!read_fixed_path(cr.get(), made) || made != placed) {
    return false;
  }
  if (stroke) {
    cairo_set_line_width(cr.get(), stamp.look.userWidth);
    cairo_stroke(cr.get());
  } else {
    cairo_fill(cr.get());
  }
  cairo_surface_flush(scratch.get());
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  const unsigned char* data = cairo_image_surface_get_data(scratch.get());
  const int stride = cairo_image_surface_get_stride(scratch.get());
  const auto width = static_cast<std::size_t>(stamp.boxWidth);
  coverage.assign(width * static_cast<std::size_t>(stamp.boxHeight), 0);
  for (std::int64_t y = 0; y < stamp.boxHeight; ++y) {
    std::memcpy(coverage.data() + static_cast<std::size_t>(y) * width, data + (top + y) * stride + left, width);
  }
  // The margin must stay clear: else the box was short of the pixels.
  for (std::int64_t y = 0; y < stamp.boxHeight; ++y) {
    for (std::int64_t x = 0; x < stamp.boxWidth; ++x) {
      const bool inside = x >= stamp_margin && x < stamp.boxWidth - stamp_margin && y >= stamp_margin &&
                          y < stamp.boxHeight - stamp_margin;
      if (!inside && coverage[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] != 0) {
        return false;
      }
    }
  }
  return true;
}

// Keeps of the box's coverages only the pixels either reaches.
void crop(SymbolStamps::Stamp& stamp) {
  const auto width = static_cast<std::size_t>(stamp.boxWidth);
  std::int64_t x0 = stamp.boxWidth, y0 = stamp.boxHeight, x1 = 0, y1 = 0;
  for (std::int64_t y = 0; y < stamp.boxHeight; ++y) {
    for (std::int64_t x = 0; x < stamp.boxWidth; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
      if ((!stamp.fillCoverage.empty() && stamp.fillCoverage[at] != 0) ||
          (!stamp.strokeCoverage.empty() && stamp.strokeCoverage[at] != 0)) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
    }
  }
  if (x0 >= x1 || y0 >= y1) {
    x0 = y0 = x1 = y1 = 0;
  }
  const auto cut = [&](std::vector<std::uint8_t>& coverage) {
    if (coverage.empty()) {
      return;
    }
    std::vector<std::uint8_t> kept;
    kept.reserve(static_cast<std::size_t>((x1 - x0) * (y1 - y0)));
    for (std::int64_t y = y0; y < y1; ++y) {
      const auto* row = coverage.data() + static_cast<std::size_t>(y) * width;
      kept.insert(kept.end(), row + x0, row + x1);
    }
    coverage = std::move(kept);
  };
  cut(stamp.fillCoverage);
  cut(stamp.strokeCoverage);
  stamp.x0 = stamp.boxX0 + x0;
  stamp.y0 = stamp.boxY0 + y0;
  stamp.width = x1 - x0;
  stamp.height = y1 - y0;
  stamp.rows.clear();
  for (std::int64_t y = 0; y < stamp.height; ++y) {
    std::int32_t first = 0, last = 0;
    for (std::int32_t x = 0; x < stamp.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * stamp.width + x);
      if ((!stamp.fillCoverage.empty() && stamp.fillCoverage[at] != 0) ||
          (!stamp.strokeCoverage.empty() && stamp.strokeCoverage[at] != 0)) {
        first = last == 0 ? x : first;
        last = x + 1;
      }
    }
    stamp.rows.emplace_back(first, last);
  }
}

// The box of the path's points (a curve keeps within its control points)
// grown by as far as its stroke reaches: half the pen, times the mitre
// limit at a mitred corner, a pixel for the antialiasing and the clear
// margin.
void set_box(SymbolStamps::Stamp& stamp, double deviceHalfPen) {
  std::int64_t x0 = std::numeric_limits<std::int64_t>::max(), y0 = x0;
  std::int64_t x1 = std::numeric_limits<std::int64_t>::min(), y1 = x1;
  for_each_point(stamp.path, [&](std::int64_t& x, std::int64_t& y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  });
  const double reach =
      deviceHalfPen * (stamp.look.join == CAIRO_LINE_JOIN_MITER ? std::max(1.0, stamp.look.miterLimit) : 1.0);
  const auto grow = static_cast<std::int64_t>(std::ceil(reach)) + 1 + stamp_margin;
  const std::int64_t originY = floor_div(stamp.path[2], 256);
  stamp.boxX0 = floor_div(x0, 256) - grow;
  stamp.boxY0 = floor_div(y0, 256) - grow - originY;
  stamp.boxWidth = ceil_div(x1, 256) + grow - stamp.boxX0;
  stamp.boxHeight = ceil_div(y1, 256) + grow - originY - stamp.boxY0;
}

template <typename Symbol>
bool make_stamp(SymbolStamps::Stamp& stamp, const Symbol& symbol, const cairo_matrix_t& matrix,
                const std::vector<std::int64_t>& placed, PathOrigin origin, const PixelTarget& target) {
  if (stamp.look.fill) {
    stamp.fillPixel = stored_pixel(target, stamp.look.fill->red, stamp.look.fill->green, stamp.look.fill->blue);
  }
  if (stamp.look.pen) {
    stamp.penPixel = stored_pixel(target, stamp.look.pen->red, stamp.look.pen->green, stamp.look.pen->blue);
  }
  const std::int64_t left = origin.x + stamp.boxX0;
  const std::int64_t top = origin.y + stamp.boxY0;
  const std::int64_t right = left + stamp.boxWidth;
  if (stamp.boxWidth <= 0 || stamp.boxHeight <= 0 || stamp.boxWidth > max_stamp_side ||
      stamp.boxHeight > max_stamp_side || left < 1 || top < 0 || top > max_stamp_reach ||
      right > max_stamp_reach) {
    // Left to cairo where it is.
    stamp.holdsFrom = left;
    stamp.holdsTo = right;
    return false;
  }
  // A mitre's corner is the sum of an offset and the absolute x of a
  // point: rounded alike wherever that sum keeps its binary exponent, so
  // the stamp holds within the power-of-two span of columns its box lies in
  // (one that reaches past a power of two holds where it is only).
  const auto low = std::int64_t{1} << (std::bit_width(static_cast<std::uint64_t>(left)) - 1);
  stamp.holdsFrom = right <= 2 * low ? low : left;
  stamp.holdsTo = right <= 2 * low ? 2 * low : right;
  if (stamp.look.fill && !take_coverage(stamp, symbol, matrix, false, left, top, placed, stamp.fillCoverage)) {
    return false;
  }
  if (stamp.look.pen && !take_coverage(stamp, symbol, matrix, true, left, top, placed, stamp.strokeCoverage)) {
    return false;
  }
  crop(stamp);
  return true;
}

// Whether the stamp's box at the first pixel lies inside the clip's one
// rectangle: cairo's coverage of a symbol the clip cuts can differ from its
// coverage of the whole symbol in the pixels by the cut.
bool inside_clip(const SymbolStamps::Stamp& stamp, const PixelTarget& target, PathOrigin origin) {
  const PixelBox& clip = target.clip.front();
  const std::int64_t left = origin.x + stamp.boxX0, top = origin.y + stamp.boxY0;
  return left >= clip.x0 && top >= clip.y0 && left + stamp.boxWidth <= clip.x1 && top + stamp.boxHeight <= clip.y1;
}

// The stamp's fill, then its stroke, at the first pixel.
void composite(const SymbolStamps::Stamp& stamp, const PixelTarget& target, PathOrigin origin) {
  if (stamp.width <= 0 || stamp.height <= 0) {
    return;
  }
  cairo_surface_flush(target.surface);
  unsigned char* data = cairo_image_surface_get_data(target.surface);
  const int stride = cairo_image_surface_get_stride(target.surface);
  const std::int64_t left = origin.x + stamp.x0, top = origin.y + stamp.y0;
  const auto width = static_cast<std::size_t>(stamp.width);
  const std::uint8_t* fill = stamp.fillCoverage.empty() ? nullptr : stamp.fillCoverage.data();
  const std::uint8_t* pen = stamp.strokeCoverage.empty() ? nullptr : stamp.strokeCoverage.data();
  const std::uint32_t fillPixel = stamp.fillPixel, penPixel = stamp.penPixel;
  for (std::int64_t y = 0; y < stamp.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(top + y) * stride) + left;
    const std::size_t line = static_cast<std::size_t>(y) * width;
    const auto [first, last] = stamp.rows[static_cast<std::size_t>(y)];
    for (auto x = static_cast<std::size_t>(first); x < static_cast<std::size_t>(last); ++x) {
      const std::uint32_t under = pen != nullptr ? pen[line + x] : 0;
      if (under == 0xFFu) {
        // The stroke leaves nothing of the fill.
        row[x] = penPixel;
        continue;
      }
      std::uint32_t pixel = row[x];
      if (fill != nullptr) {
        const std::uint32_t c = fill[line + x];
        pixel = c == 0xFFu ? fillPixel : c == 0 ? pixel : blend(fillPixel, c, pixel);
      }
      row[x] = under == 0 ? pixel : blend(penPixel, under, pixel);
    }
  }
  cairo_surface_mark_dirty_rectangle(target.surface, static_cast<int>(left), static_cast<int>(top),
                                     static_cast<int>(stamp.width), static_cast<int>(stamp.height));
}

} // namespace

SymbolStamps::SymbolStamps() = default;
SymbolStamps::~SymbolStamps() = default;

bool SymbolStamps::draw(const DrawPolygon& symbol, cairo_t* context, StretchPixelTarget& target) {
  return symbol.points.size() >= 3 && drawSymbol(symbol, context, target);
}

bool SymbolStamps::draw(const DrawCircle& symbol, cairo_t* context, StretchPixelTarget& target) {
  return drawSymbol(symbol, context, target);
}

bool SymbolStamps::draw(const DrawArc& symbol, cairo_t* context, StretchPixelTarget& target) {
  return drawSymbol(symbol, context, target);
}

template <typename Symbol>
bool SymbolStamps::drawSymbol(const Symbol& symbol, cairo_t* context, StretchPixelTarget& stretchTarget) {
  if (symbol.fill && !opaque_solid(*symbol.fill)) {
    return false;
  }
  // A transparent pen strokes nothing (stroke_with_pen); any other must be
  // opaque, solid, and antialiased by default.
  const bool stroked = symbol.pen && symbol.pen->color.alpha > 0.0f;
  if (stroked && (symbol.pen->color.alpha < 1.0f || symbol.pen->style != 0 || symbol.pen->antialias != 0)) {
    return false;
  }
  if ((!stroked && !symbol.fill) || cairo_status(context) != CAIRO_STATUS_SUCCESS ||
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
  const std::optional<PixelTarget>& target = stretchTarget.get(context, m);
  if (!target || target->offsetX != 0.0 || target->offsetY != 0.0 || target->clip.size() != 1 ||
      !may_lie_inside(symbol, m, target->clip.front(), context)) {
    return false;
  }
  if (++sightings_[look_key(symbol)] < min_sightings) {
    return false;
  }
  double userWidth = 0;
  if (!symbol_fixed_path(symbol, context, path_, userWidth)) {
    return false;
  }
  const PathOrigin origin = move_to_origin(path_);
  StampLook look;
  look.format = cairo_image_surface_get_format(target->surface);
  if (symbol.fill) {
    look.fill = std::get<SolidBrush>(*symbol.fill).color;
  }
  if (stroked) {
    look.pen = symbol.pen->color;
    look.userWidth = userWidth;
  }
  look.xx = m.xx;
  look.yy = m.yy;
  look.join = cairo_get_line_join(context);
  look.cap = cairo_get_line_cap(context);
  look.rule = cairo_get_fill_rule(context);
  look.miterLimit = cairo_get_miter_limit(context);
  look.tolerance = cairo_get_tolerance(context);
  const std::uint64_t key = stamp_key(path_, look);
  Stamp* stamp = nullptr;
  const auto [first, last] = stamps_.equal_range(key);
  for (auto at = first; at != last; ++at) {
    Stamp& s = *at->second;
    if (s.path == path_ && s.look == look && s.holdsAt(origin.x)) {
      stamp = &s;
      break;
    }
  }
  if (stamp == nullptr) {
    if (stamps_.size() >= max_stamps) {
      return false;
    }
    auto made = std::make_unique<Stamp>();
    made->path = path_;
    made->look = look;
    set_box(*made, stroked ? userWidth * std::max(std::abs(m.xx), std::abs(m.yy)) / 2 : 0.0);
    // A symbol the clip cuts, or one wholly outside it (on the rows of a
    // long list above and below the view), makes no stamp: it would take
    // the room of the symbols in view.
    if (!inside_clip(*made, *target, origin)) {
      return false;
    }
    made->usable = make_stamp(*made, symbol, m, placed_path(path_, origin), origin, *target);
    stamp = stamps_.emplace(key, std::move(made))->second.get();
  }
  if (!stamp->usable || !inside_clip(*stamp, *target, origin)) {
    return false;
  }
  composite(*stamp, *target, origin);
  ++stamped_;
  return true;
}

} // namespace tvx::render::cairo
