#include "tvx/render/cairo/draw/covered_rectangles.hpp"

#include "tvx/render/cairo/draw/opaque_rectangle.hpp"
#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/cairo/draw/shape_paths.hpp"
#include "tvx/render/cairo/draw/snapping.hpp"

#include "tvx/core/utilities/hash_combine_double.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace tvx::render::cairo {

namespace {

// Device coordinates beyond this are left alone.
constexpr double cover_max_coordinate = 1e12;
// The distinct rows of bands kept; rectangles on others cover nothing.
constexpr std::size_t cover_max_bands = 64;

struct CoverBox {
  std::int64_t x0, y0, x1, y1;
};

// Whether the context draws opaque rectangles as boxes of whole pixels of
// an image whose pixels are the device units, clipped on whole pixels (a
// clip edge inside a pixel paints the covering rectangle there in part).
bool covering_state(cairo_t* context) {
  if (!draws_opaque_boxes(context)) {
    return false;
  }
  cairo_matrix_t m;
  cairo_get_matrix(context, &m);
  const std::optional<PixelTarget> target = pixel_target(context, m);
  return target && target->offsetX == std::round(target->offsetX) && target->offsetY == std::round(target->offsetY);
}

// Every pixel the rectangle can touch: its path grown by half the pen on
// each side (a fill alone reaches half way into the pixels around its
// edges, which are those of a pen of width 1).
std::optional<CoverBox> pixels_touched(const DeviceRect& d) {
  const double half = d.penWidth / 2;
  const double x0 = std::floor(d.x0 - half), y0 = std::floor(d.y0 - half);
  const double x1 = std::ceil(d.x1 + half), y1 = std::ceil(d.y1 + half);
  if (!(std::abs(x0) < cover_max_coordinate && std::abs(y0) < cover_max_coordinate && std::abs(x1) < cover_max_coordinate &&
        std::abs(y1) < cover_max_coordinate)) {
    return std::nullopt;
  }
  return CoverBox{static_cast<std::int64_t>(x0), static_cast<std::int64_t>(y0), static_cast<std::int64_t>(x1),
                  static_cast<std::int64_t>(y1)};
}

// The box of device pixels around the user rectangle (x0, y0) - (x1, y1)
// under the context's scaling and translating matrix, grown by `grow`
// pixels (shrunk when negative) on every side and rounded outwards.
std::optional<CoverBox> device_pixels(double x0, double y0, double x1, double y1, double grow, cairo_t* context) {
  cairo_user_to_device(context, &x0, &y0);
  cairo_user_to_device(context, &x1, &y1);
  return pixels_touched(DeviceRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), 2 * grow});
}

// The box of the points a symbol's path passes through, or of its circle,
// in user units: the extents of what it paints hold that box shrunk by a
// pixel (the snapping moves a point half a pixel at most).
struct SymbolCore {
  double x0, y0, x1, y1;
};

std::optional<SymbolCore> symbol_core(const DrawCommand& command) {
  if (const auto* polygon = std::get_if<DrawPolygon>(&command)) {
    if (polygon->points.size() < 3) {
      return std::nullopt;
    }
    SymbolCore core{polygon->points.front().x, polygon->points.front().y, polygon->points.front().x,
                    polygon->points.front().y};
    for (const point_di& p : polygon->points) {
      core = {std::min(core.x0, p.x), std::min(core.y0, p.y), std::max(core.x1, p.x), std::max(core.y1, p.y)};
    }
    return core;
  }
  if (const auto* circle = std::get_if<DrawCircle>(&command)) {
    return SymbolCore{circle->center.x - circle->radius, circle->center.y - circle->radius,
                      circle->center.x + circle->radius, circle->center.y + circle->radius};
  }
  if (const auto* arc = std::get_if<DrawArc>(&command)) {
    return SymbolCore{arc->center.x - arc->radius, arc->center.y - arc->radius, arc->center.x + arc->radius,
                      arc->center.y + arc->radius};
  }
  return std::nullopt;
}

// Pixels the stroke of a polygon surely reaches, in device units: the tips
// of its mitred corners, a hair inside, where the mitre limit keeps them
// (cairo bevels the sharper ones). Most end symbols are as high as their
// bar, and their sharp corners reach past its pixels: those need not be
// asked of cairo.
std::optional<CoverBox> mitre_tips(const DrawPolygon& polygon, cairo_t* context) {
  if (!polygon.pen || polygon.points.size() < 3 || cairo_get_line_join(context) != CAIRO_LINE_JOIN_MITER) {
    return std::nullopt;
  }
  const SnappedWidth width = snap_line_width(polygon.pen->width, context);
  std::vector<point_di> points;
  for (const point_di& p : polygon.points) {
    const point_di snapped = snap_point_in_device(p, width.device, context);
    if (points.empty() || snapped.x != points.back().x || snapped.y != points.back().y) {
      points.push_back(snapped);
    }
  }
  while (points.size() > 1 && points.front().x == points.back().x && points.front().y == points.back().y) {
    points.pop_back();
  }
  const double half = width.device / 2;
  const double limit = cairo_get_miter_limit(context);
  std::optional<CoverBox> box;
  const std::size_t n = points.size();
  for (std::size_t i = 0; n >= 3 && i < n; ++i) {
    const point_di& at = points[i];
    const point_di& before = points[(i + n - 1) % n];
    const point_di& after = points[(i + 1) % n];
    const double ax = before.x - at.x, ay = before.y - at.y;
    const double bx = after.x - at.x, by = after.y - at.y;
    const double al = std::hypot(ax, ay), bl = std::hypot(bx, by);
    const double ux = ax / al + bx / bl, uy = ay / al + by / bl;
    const double ul = std::hypot(ux, uy);
    const double cosine = (ax * bx + ay * by) / (al * bl);
    const double sineOfHalf = std::sqrt(std::max(0.0, (1 - cosine) / 2));
    if (!(ul > 1e-9) || !(sineOfHalf > 1e-9) || 1 / sineOfHalf > limit) {
      continue;
    }
    // The tip lies away from both edges, on the bisector.
    const double reach = half / sineOfHalf - 1.0 / 64;
    const double x = at.x - ux / ul * reach, y = at.y - uy / ul * reach;
    if (!(std::abs(x) < cover_max_coordinate && std::abs(y) < cover_max_coordinate)) {
      return std::nullopt;
    }
    const auto px = static_cast<std::int64_t>(std::floor(x)), py = static_cast<std::int64_t>(std::floor(y));
    box = box ? CoverBox{std::min(box->x0, px), std::min(box->y0, py), std::max(box->x1, px + 1), std::max(box->y1, py + 1)}
              : CoverBox{px, py, px + 1, py + 1};
  }
  return box;
}

// Every pixel an end symbol (a polygon, circle or arc) can touch: the
// extents cairo works out for the fill and the stroke of its path as the
// executor makes it, which hold all it paints, rounded out to whole pixels.
std::optional<CoverBox> symbol_pixels(const DrawCommand& command, cairo_t* context) {
  const std::optional<Pen>* pen = nullptr;
  const std::optional<Brush>* fill = nullptr;
  cairo_save(context);
  cairo_new_path(context);
  double width = 1.0;
  if (const auto* polygon = std::get_if<DrawPolygon>(&command)) {
    width = add_polygon_path(*polygon, context);
    pen = &polygon->pen;
    fill = &polygon->fill;
  } else if (const auto* circle = std::get_if<DrawCircle>(&command)) {
    width = add_circle_path(*circle, context);
    pen = &circle->pen;
    fill = &circle->fill;
  } else if (const auto* arc = std::get_if<DrawArc>(&command)) {
    width = add_arc_path(*arc, context);
    pen = &arc->pen;
    fill = &arc->fill;
  }
  std::optional<CoverBox> box;
  const auto take = [&box, context](double x0, double y0, double x1, double y1) {
    if (!(x1 > x0 || y1 > y0)) {
      return;
    }
    const std::optional<CoverBox> part = device_pixels(x0, y0, x1, y1, 0.0, context);
    if (!part) {
      return;
    }
    box = box ? CoverBox{std::min(box->x0, part->x0), std::min(box->y0, part->y0), std::max(box->x1, part->x1),
                         std::max(box->y1, part->y1)}
              : part;
  };
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Under a pen the fill needs no extents of its own: it lies within its
  // path, which the stroke (a whole device pixel wide at least) covers.
  if (fill != nullptr && *fill && (pen == nullptr || !*pen)) {
    cairo_fill_extents(context, &x0, &y0, &x1, &y1);
    take(x0, y0, x1, y1);
  }
  if (pen != nullptr && *pen) {
    cairo_set_line_width(context, width);
    cairo_stroke_extents(context, &x0, &y0, &x1, &y1);
    take(x0, y0, x1, y1);
  }
  // The path is not part of the saved state: it would stay for the next
  // command.
  cairo_new_path(context);
  cairo_restore(context);
  return box;
}

double pen_width_of(const std::optional<Pen>& pen) { return pen ? pen->width : -1.0; }

// Whether the two symbols make the same path under the same pen width, fill
// or not: what their pixels' extents depend on (colours do not). A rolled-up
// heading line draws the same symbol for every activity of its group that
// starts or finishes on a date.
bool same_extents(const DrawCommand& a, const DrawCommand& b) {
  if (a.index() != b.index()) {
    return false;
  }
  if (const auto* p = std::get_if<DrawPolygon>(&a)) {
    const auto& q = std::get<DrawPolygon>(b);
    return p->points == q.points && pen_width_of(p->pen) == pen_width_of(q.pen) && p->fill.has_value() == q.fill.has_value();
  }
  if (const auto* c = std::get_if<DrawCircle>(&a)) {
    const auto& d = std::get<DrawCircle>(b);
    return c->center == d.center && c->radius == d.radius && pen_width_of(c->pen) == pen_width_of(d.pen) &&
           c->fill.has_value() == d.fill.has_value();
  }
  if (const auto* c = std::get_if<DrawArc>(&a)) {
    const auto& d = std::get<DrawArc>(b);
    return c->center == d.center && c->radius == d.radius && c->startAngle == d.startAngle &&
           c->endAngle == d.endAngle && c->direction == d.direction && c->closed == d.closed &&
           pen_width_of(c->pen) == pen_width_of(d.pen) && c->fill.has_value() == d.fill.has_value();
  }
  return false;
}

// A hash of what same_extents compares.
std::uint64_t extents_key(const DrawCommand& command) {
  std::uint64_t key = command.index();
  const auto fold = [&key](double value) { key = hash_combine_double(key, value); };
  const auto foldLook = [&fold](const std::optional<Pen>& pen, const std::optional<Brush>& fill) {
    fold(pen_width_of(pen));
    fold(fill ? 1.0 : 0.0);
  };
  if (const auto* p = std::get_if<DrawPolygon>(&command)) {
    for (const point_di& point : p->points) {
      fold(point.x);
      fold(point.y);
    }
    foldLook(p->pen, p->fill);
  } else if (const auto* c = std::get_if<DrawCircle>(&command)) {
    fold(c->center.x);
    fold(c->center.y);
    fold(c->radius);
    foldLook(c->pen, c->fill);
  } else if (const auto* a = std::get_if<DrawArc>(&command)) {
    fold(a->center.x);
    fold(a->center.y);
    fold(a->radius);
    fold(a->startAngle);
    fold(a->endAngle);
    fold(a->direction);
    fold(a->closed);
    foldLook(a->pen, a->fill);
  }
  return key;
}

// The extents cairo gave for symbols of one find, by the index of the
// symbol first asked; a later symbol of the same path takes them. Few
// distinct symbols stand on a heading line, hundreds of copies of each
// among the bars.
class SymbolExtents {
public:
  std::optional<CoverBox> of(std::span<const DrawCommand> commands, std::size_t index, cairo_t* context) {
    const std::uint64_t key = extents_key(commands[index]);
    const auto [first, last] = known_.equal_range(key);
    for (auto at = first; at != last; ++at) {
      if (same_extents(commands[at->second.index], commands[index])) {
        return at->second.box;
      }
    }
    const std::optional<CoverBox> box = symbol_pixels(commands[index], context);
    if (known_.size() < max_known) {
      known_.emplace(key, Known{index, box});
    }
    return box;
  }

private:
  struct Known {
    std::size_t index;
    std::optional<CoverBox> box;
  };
  static constexpr std::size_t max_known = 4096;
  std::unordered_multimap<std::uint64_t, Known> known_;
};

std::optional<PixelReach> symbol_reach(const DrawCommand& command, cairo_t* context) {
  if (const auto* polygon = std::get_if<DrawPolygon>(&command)) {
    return polygon_pixel_reach(*polygon, context);
  }
  if (const auto* circle = std::get_if<DrawCircle>(&command)) {
    return circle_pixel_reach(*circle, context);
  }
  if (const auto* arc = std::get_if<DrawArc>(&command)) {
    return arc_pixel_reach(*arc, context);
  }
  return std::nullopt;
}

} // namespace

CoveredRectangles::Band& CoveredRectangles::band(std::int64_t y0, std::int64_t y1) {
  for (Band& b : bands_) {
    if (b.y0 == y0 && b.y1 == y1) {
      return b;
    }
  }
  Band& made = bands_.emplace_back();
  made.y0 = y0;
  made.y1 = y1;
  return made;
}

bool CoveredRectangles::coveredBy(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const {
  for (const Band& b : bands_) {
    if (b.y0 > y0 || b.y1 < y1) {
      continue;
    }
    auto after = b.spans.upper_bound(x0);
    if (after != b.spans.begin() && std::prev(after)->second >= x1) {
      return true;
    }
  }
  return false;
}

void CoveredRectangles::find(std::span<const DrawCommand> commands, cairo_t* context) {
  covered_.assign(commands.size(), 0);
  bands_.clear();
  if (!covering_state(context)) {
    return;
  }
  SymbolExtents extents;
  // From the last command back: each rectangle meets the pixels painted
  // over after it.
  for (std::size_t i = commands.size(); i-- > 0;) {
    if (bands_.empty()) {
      // Nothing yet paints over: only a rectangle can start to.
    } else if (const std::optional<SymbolCore> core = symbol_core(commands[i])) {
      // A symbol only goes: its pixels are first weighed by the core, which
      // it surely touches, before cairo works out its extents.
      const std::optional<CoverBox> inner = device_pixels(core->x0, core->y0, core->x1, core->y1, -1.0, context);
      const auto* polygon = std::get_if<DrawPolygon>(&commands[i]);
      const std::optional<CoverBox> tips = polygon != nullptr ? mitre_tips(*polygon, context) : std::nullopt;
      if (inner && inner->x0 < inner->x1 && inner->y0 < inner->y1 &&
          coveredBy(inner->x0, inner->y0, inner->x1, inner->y1) &&
          (!tips || coveredBy(tips->x0, tips->y0, tips->x1, tips->y1))) {
        // A symbol's pixels lie within its reach: when that is painted
        // over, cairo need not stroke it to give its extents.
        const std::optional<PixelReach> reach = symbol_reach(commands[i], context);
        if (reach && coveredBy(reach->x0, reach->y0, reach->x1, reach->y1)) {
          covered_[i] = 1;
          continue;
        }
        const std::optional<CoverBox> box = extents.of(commands, i, context);
        if (box && coveredBy(box->x0, box->y0, box->x1, box->y1)) {
          covered_[i] = 1;
        }
      }
      continue;
    }
    const auto* r = std::get_if<DrawRectangle>(&commands[i]);
    if (r == nullptr || (!r->pen && !r->fill)) {
      continue;
    }
    const DeviceRect d = device_rect(*r, context);
    const std::optional<CoverBox> box = pixels_touched(d);
    if (!box) {
      continue;
    }
    if (coveredBy(box->x0, box->y0, box->x1, box->y1)) {
      covered_[i] = 1;
      continue;
    }
    if (!paints_over_box(*r, d) || (bands_.size() >= cover_max_bands && !std::any_of(bands_.begin(), bands_.end(), [&](const Band& b) {
                                  return b.y0 == box->y0 && b.y1 == box->y1;
                                }))) {
      continue;
    }
    // The span joins those it meets or touches.
    std::map<std::int64_t, std::int64_t>& spans = band(box->y0, box->y1).spans;
    std::int64_t x0 = box->x0;
    std::int64_t x1 = box->x1;
    auto at = spans.upper_bound(x0);
    if (at != spans.begin() && std::prev(at)->second >= x0) {
      --at;
      x0 = at->first;
      x1 = std::max(x1, at->second);
      at = spans.erase(at);
    }
    while (at != spans.end() && at->first <= x1) {
      x1 = std::max(x1, at->second);
      at = spans.erase(at);
    }
    spans.emplace_hint(at, x0, x1);
  }
}

} // namespace tvx::render::cairo
