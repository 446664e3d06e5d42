#include "tvx/render/cairo/draw/path_trimming.hpp"

#include "tvx/render/cairo/draw/curve_flattening.hpp"
#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

namespace tvx::render::cairo {

namespace {

using Point = UserPoint;

struct Box {
  double x0, y0, x1, y1;

  bool contains(const Box& other) const {
    return other.x0 >= x0 && other.y0 >= y0 && other.x1 <= x1 && other.y1 <= y1;
  }
  bool misses(const Box& other) const { return other.x1 < x0 || other.x0 > x1 || other.y1 < y0 || other.y0 > y1; }
};

// How far from the path a stroke can change a pixel: square caps reach half
// the width times √2, miter joins half the width times the miter limit, and
// antialiasing a device pixel beyond the geometry (two allowed).
double stroke_reach(cairo_t* cr) {
  const double half = cairo_get_line_width(cr) / 2;
  double reach = half * std::numbers::sqrt2;
  if (cairo_get_line_join(cr) == CAIRO_LINE_JOIN_MITER) {
    reach = std::max(reach, half * cairo_get_miter_limit(cr));
  }
  double dx = 2;
  double dy = 2;
  cairo_device_to_user_distance(cr, &dx, &dy);
  return reach + std::hypot(dx, dy);
}

// The clip's extents in user space grown by the reach.
Box reachable_box(cairo_t* cr) {
  Box box{};
  cairo_clip_extents(cr, &box.x0, &box.y0, &box.x1, &box.y1);
  const double reach = stroke_reach(cr);
  return {box.x0 - reach, box.y0 - reach, box.x1 + reach, box.y1 + reach};
}

// The length after which the dash pattern repeats; 0 when not dashed. An odd
// count of lengths alternates on and off over two rounds.
double dash_period(cairo_t* cr) {
  const int count = cairo_get_dash_count(cr);
  if (count <= 0) {
    return 0;
  }
  std::vector<double> lengths(static_cast<std::size_t>(count));
  double offset = 0;
  cairo_get_dash(cr, lengths.data(), &offset);
  double period = 0;
  for (const double length : lengths) {
    period += length;
  }
  return count % 2 == 1 ? 2 * period : period;
}

// The part [t0, t1] of the segment a + t·d, 0 ≤ t ≤ 1, inside the box
// (Liang–Barsky); nothing when it misses.
struct Span {
  double t0, t1;
};

std::optional<Span> clip_segment(Point a, Point d, const Box& box) {
  Span span{0, 1};
  // Keeps the part where p·t ≤ q.
  const auto keep = [&span](double p, double q) {
    if (p == 0) {
      return q >= 0;
    }
    const double r = q / p;
    if (p < 0) {
      if (r > span.t1) {
        return false;
      }
      span.t0 = std::max(span.t0, r);
    } else {
      if (r < span.t0) {
        return false;
      }
      span.t1 = std::min(span.t1, r);
    }
    return true;
  };
  if (keep(-d.x, a.x - box.x0) && keep(d.x, box.x1 - a.x) && keep(-d.y, a.y - box.y0) && keep(d.y, box.y1 - a.y)) {
    return span;
  }
  return std::nullopt;
}

// One sub-path of the copied path: its elements [first, last).
struct SubPath {
  int first = 0;
  int last = 0;
  bool closed = false;
  bool curved = false;
  // Whether every curve's control points lie wholly outside the box: the
  // curve, its stroke and its joins then paint nothing inside the clip.
  bool curvesMiss = true;
  std::vector<Point> points;
  Box extents{0, 0, 0, 0};
};

// Splits the path into the first entries of `subPaths`, whose entries and
// points keep their room from one path to the next (a chart strokes
// thousands of lines a frame); returns how many.
std::size_t split_sub_paths(const cairo_path_t& path, const Box& box, std::vector<SubPath>& subPaths) {
  std::size_t count = 0;
  for (int i = 0; i < path.num_data; i += path.data[i].header.length) {
    const cairo_path_data_t& element = path.data[i];
    if (element.header.type == CAIRO_PATH_MOVE_TO || count == 0) {
      if (count == subPaths.size()) {
        subPaths.emplace_back();
      }
      SubPath& next = subPaths[count++];
      std::vector<Point> room = std::move(next.points);
      room.clear();
      next = SubPath{};
      next.points = std::move(room);
      next.first = i;
    }
    SubPath& current = subPaths[count - 1];
    current.last = i + element.header.length;
    if (element.header.type == CAIRO_PATH_CLOSE_PATH) {
      current.closed = true;
      continue;
    }
    if (element.header.type == CAIRO_PATH_CURVE_TO) {
      current.curved = true;
      if (current.points.empty()) {
        current.curvesMiss = false;
      } else {
        Box hull{current.points.back().x, current.points.back().y, current.points.back().x, current.points.back().y};
        for (int k = 1; k < element.header.length; ++k) {
          const Point p{path.data[i + k].point.x, path.data[i + k].point.y};
          hull = {std::min(hull.x0, p.x), std::min(hull.y0, p.y), std::max(hull.x1, p.x), std::max(hull.y1, p.y)};
        }
        current.curvesMiss = current.curvesMiss && box.misses(hull);
      }
    }
    for (int k = 1; k < element.header.length; ++k) {
      const Point p{path.data[i + k].point.x, path.data[i + k].point.y};
      if (current.points.empty()) {
        current.extents = {p.x, p.y, p.x, p.y};
      } else {
        current.extents = {std::min(current.extents.x0, p.x), std::min(current.extents.y0, p.y),
                           std::max(current.extents.x1, p.x), std::max(current.extents.y1, p.y)};
      }
      // Curve control points count for the extents only.
      if (k == element.header.length - 1) {
        current.points.push_back(p);
      }
    }
  }
  return count;
}

void replay(cairo_t* cr, const cairo_path_t& path, const SubPath& subPath) {
  for (int i = subPath.first; i < subPath.last; i += path.data[i].header.length) {
    const cairo_path_data_t* p = &path.data[i];
    switch (p->header.type) {
    case CAIRO_PATH_MOVE_TO:
      cairo_move_to(cr, p[1].point.x, p[1].point.y);
      break;
    case CAIRO_PATH_LINE_TO:
      cairo_line_to(cr, p[1].point.x, p[1].point.y);
      break;
    case CAIRO_PATH_CURVE_TO:
      cairo_curve_to(cr, p[1].point.x, p[1].point.y, p[2].point.x, p[2].point.y, p[3].point.x, p[3].point.y);
      break;
    case CAIRO_PATH_CLOSE_PATH:
      cairo_close_path(cr);
      break;
    }
  }
}

// The points of an open sub-path with its curves flattened, as
// cairo_copy_path_flat gives them, into `points`; false where a curve lies
// beyond cairo's grid.
bool flatten(CurveFlattening& flattening, const cairo_path_t& path, const SubPath& subPath,
             std::vector<Point>& points) {
  points.clear();
  for (int i = subPath.first; i < subPath.last; i += path.data[i].header.length) {
    const cairo_path_data_t* p = &path.data[i];
    if (p->header.type == CAIRO_PATH_MOVE_TO || p->header.type == CAIRO_PATH_LINE_TO) {
      points.push_back({p[1].point.x, p[1].point.y});
    } else if (p->header.type == CAIRO_PATH_CURVE_TO &&
               (points.empty() || !flattening.flatten(points.back(), p + 1, points))) {
      return false;
    }
  }
  return true;
}

// Emits the parts of an open polyline inside the box. A part that starts
// with a cut begins a new sub-path, and a dashed one begins at the last whole
// dash period before the cut (on the segment's line, outside the box), where
// the original's dash phase equals the phase every sub-path starts with.
bool emit_trimmed(cairo_t* cr, const std::vector<Point>& points, const Box& box, double period) {
  bool emitted = false;
  bool drawing = false;
  double distance = 0; // along the sub-path to the segment's start
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Point a = points[i];
    const Point d{points[i + 1].x - a.x, points[i + 1].y - a.y};
    const double length = std::hypot(d.x, d.y);
    const std::optional<Span> span = clip_segment(a, d, box);
    if (!span || (length == 0 && !drawing)) {
      drawing = false;
      distance += length;
      continue;
    }
    if (!drawing) {
      double start = span->t0;
      if (period > 0) {
        const double entry = distance + span->t0 * length;
        start -= (entry - std::floor(entry / period) * period) / length;
      }
      cairo_move_to(cr, a.x + start * d.x, a.y + start * d.y);
      drawing = true;
      emitted = true;
    }
    if (span->t1 < 1) {
      cairo_line_to(cr, a.x + span->t1 * d.x, a.y + span->t1 * d.y);
      drawing = false;
    } else {
      cairo_line_to(cr, points[i + 1].x, points[i + 1].y);
    }
    distance += length;
  }
  return emitted;
}

} // namespace

bool trim_path_to_clip(cairo_t* context, bool* cut, StretchPixelTarget* stretch) {
  if (cut != nullptr) {
    *cut = false;
  }
  const Box box = reachable_box(context);
  Box extents{};
  cairo_path_extents(context, &extents.x0, &extents.y0, &extents.x1, &extents.y1);
  if (box.contains(extents)) {
    return true;
  }
  const PathHandle path(cairo_copy_path(context));
  if (path->status != CAIRO_STATUS_SUCCESS) {
    return true;
  }
  const double period = dash_period(context);
  thread_local std::vector<SubPath> subPathRoom;
  // Split before the span takes the room's address: the split may move it.
  const std::size_t subPathCount = split_sub_paths(*path, box, subPathRoom);
  const std::span<const SubPath> subPaths(subPathRoom.data(), subPathCount);
  // cairo dashes a curve along its flattening (at the context's tolerance),
  // so a dashed curved sub-path is cut along the same flattening, found here
  // as cairo finds it, or asked of cairo where only it knows; a solid curve
  // is stroked as a curve and kept, unless it lies outside the box.
  std::optional<CurveFlattening> flattening;
  PathHandle flat;
  thread_local std::vector<SubPath> flatSubPathRoom;
  std::span<const SubPath> flatSubPaths;
  const bool cutsCurves = period > 0 && std::any_of(subPaths.begin(), subPaths.end(), [&box](const SubPath& s) {
                            return s.curved && !s.closed && !box.misses(s.extents) && !box.contains(s.extents);
                          });
  if (cutsCurves) {
    flattening = CurveFlattening::of(context);
  }
  if (cutsCurves && !flattening) {
    flat.reset(cairo_copy_path_flat(context));
    if (flat->status == CAIRO_STATUS_SUCCESS) {
      const std::size_t flatSubPathCount = split_sub_paths(*flat, box, flatSubPathRoom);
      flatSubPaths = std::span<const SubPath>(flatSubPathRoom.data(), flatSubPathCount);
    }
  }
  const bool flatMatches = flatSubPaths.size() == subPaths.size();
  thread_local std::vector<Point> flatPoints;
  // Left without curves, a path takes cairo's rectilinear stroker, whose
  // antialiased coverage can differ by a level from its polygons'; sampling
  // pixel centres under a clip of whole pixels, both give the same pixels,
  // but not where a clip edge cuts pixels.
  const bool sampled = cairo_get_antialias(context) == CAIRO_ANTIALIAS_NONE;
  // Whether cairo's rectilinear stroker, which rounds a stroke's boxes to
  // whole pixels without antialiasing, cuts them to whole pixels as its
  // polygon stroker does: a clip edge inside a pixel would leave that pixel
  // partly painted.
  auto wholeClip = [context, stretch, known = std::optional<bool>()]() mutable {
    if (!known) {
      known = stretch != nullptr ? stretch->clipOnWholeDevicePixels(context) : clip_on_whole_device_pixels(context);
    }
    return *known;
  };
  cairo_new_path(context);
  if (cut != nullptr) {
    *cut = true;
  }
  bool kept = false;
  for (std::size_t i = 0; i < subPaths.size(); ++i) {
    const SubPath& subPath = subPaths[i];
    if (box.misses(subPath.extents)) {
      continue;
    }
    if (subPath.closed || box.contains(subPath.extents)) {
      replay(context, *path, subPath);
      kept = true;
    } else if (!subPath.curved || (period == 0 && subPath.curvesMiss && sampled && wholeClip())) {
      // A solid stroke's curves outside the box are cut with the rest: as
      // chords they still lie outside it (inside their control points).
      kept = emit_trimmed(context, subPath.points, box, period) || kept;
    } else if (period > 0 && flattening && (!sampled || wholeClip()) && flatten(*flattening, *path, subPath, flatPoints)) {
      kept = emit_trimmed(context, flatPoints, box, period) || kept;
    } else if (period > 0 && flatMatches && !flatSubPaths[i].closed && (!sampled || wholeClip())) {
      kept = emit_trimmed(context, flatSubPaths[i].points, box, period) || kept;
    } else {
      replay(context, *path, subPath);
      kept = true;
    }
  }
  return kept;
}

} // namespace tvx::render::cairo
