#include "tvx/render/cairo/draw/axis_dashes.hpp"

#include "tvx/render/cairo/draw/painted_runs.hpp"
#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tvx::render::cairo {

namespace {

// How far from a pixel centre an edge must lie, beyond this, for cairo's
// sampling without antialiasing to be beyond doubt: its coordinates are
// 24.8 fixed point and its rounding rules differ between its strokers only
// at the centre itself (yet an edge just this far off has been seen on
// either side of it).
constexpr double centre_margin = 1.0 / 64;
// How near a whole pixel an edge must lie to count as on it.
constexpr double whole_margin = 1e-7;
// cairo moves on to the next dash once less than half a fixed-point step
// of the current one remains (user units, as its dash lengths).
constexpr double dash_epsilon = 1.0 / 512;
// Device coordinates beyond this are left to cairo (the pixel arithmetic
// stays in int, and a path cut to the clip never reaches it).
constexpr double max_coordinate = 1 << 24;
// The shortest dash period, in device pixels, painted here.
constexpr double min_device_period = 1.0;

// The pixels [first, last) an edge pair covers along one axis, when certain.
struct PixelSpan {
  int first, last;
};

// floor() of a coordinate well inside the int range, without the library
// call it costs on the baseline instruction set: the walk rounds every dash
// edge.
int floor_of(double v) {
  const int truncated = static_cast<int>(v);
  return truncated - (static_cast<double>(truncated) > v ? 1 : 0);
}

// Rounds edges along one axis of the target, where the clip spans the
// pixels [lo, hi): an edge more than a pixel outside them may round either
// way, the clip drops what lies there.
class EdgeRounding {
public:
  EdgeRounding(bool antialiased, int lo, int hi) : antialiased_(antialiased), lo_(lo), hi_(hi) {}

  // The first pixel whose centre lies past the edge; nothing when the edge
  // is too near a centre (or, antialiased, off whole pixels) to be sure
  // inside the clip.
  std::optional<int> pixel(double edge) const {
    const std::optional<int> sure = surePixel(edge);
    if (!sure && (edge < lo_ - 1 || edge > hi_ + 1)) {
      return floor_of(edge);
    }
    return sure;
  }

  // The pixels between two edges; `anywhere` asks for edges sure wherever
  // they lie (pixels that repeat along a line into the clip).
  std::optional<PixelSpan> span(double a, double b, bool anywhere = false) const {
    const double low = std::min(a, b);
    const double high = std::max(a, b);
    const std::optional<int> first = anywhere ? surePixel(low) : pixel(low);
    const std::optional<int> last = anywhere ? surePixel(high) : pixel(high);
    if (!first || !last) {
      return std::nullopt;
    }
    return PixelSpan{*first, *last};
  }

private:
  std::optional<int> surePixel(double edge) const {
    if (antialiased_) {
      const int whole = floor_of(edge + 0.5);
      if (std::abs(edge - whole) > whole_margin) {
        return std::nullopt;
      }
      return whole;
    }
    const int below = floor_of(edge);
    const double past = edge - below;
    if (std::abs(past - 0.5) < centre_margin) {
      return std::nullopt;
    }
    return past > 0.5 ? below + 1 : below;
  }

  bool antialiased_;
  int lo_, hi_;
};

// The dash pattern at the start of every sub-path, in user units, as cairo
// steps through it.
struct DashState {
  std::span<const double> lengths;
  std::size_t index = 0;
  bool on = true;
  double remain = 0;

  // A solid line (no lengths) has no state to walk.
  static DashState start(std::span<const double> lengths, double offset) {
    DashState state;
    state.lengths = lengths;
    if (lengths.empty()) {
      return state;
    }
    std::size_t i = 0;
    bool on = true;
    while (offset > 0.0 && offset >= state.lengths[i]) {
      offset -= state.lengths[i];
      on = !on;
      i = i + 1 == state.lengths.size() ? 0 : i + 1;
    }
    state.index = i;
    state.on = on;
    state.remain = state.lengths[i] - offset;
    return state;
  }

  void step(double length) {
    remain -= length;
    if (remain < dash_epsilon) {
      index = index + 1 == lengths.size() ? 0 : index + 1;
      on = !on;
      remain = lengths[index];
    }
  }
};

// A point of the path in device space, on cairo's fixed-point grid.
struct DevicePoint {
  double x, y;
};

double on_fixed_grid(double v) { return std::nearbyint(v * 256.0) / 256.0; }

DevicePoint to_device(const cairo_matrix_t& m, const cairo_path_data_t& point) {
  const double x = point.point.x;
  const double y = point.point.y;
  return {on_fixed_grid(m.xx * x + m.xy * y + m.x0), on_fixed_grid(m.yx * x + m.yy * y + m.y0)};
}

// What the stroke paints with, when the pixels can be stored directly.
struct Painter {
  const PixelTarget* pixels = nullptr; // once the target is known
  cairo_matrix_t matrix{};
  double halfWidth = 0; // user units
  std::vector<double> dashes;
  // User units after which the pattern repeats: an odd count of lengths
  // alternates on and off over two rounds.
  double round = 0;
  double dashOffset = 0;
  bool antialiased = false;
  double red = 0, green = 0, blue = 0;
  // The stored value of the colour, once the target is known.
  std::uint32_t stored = 0;
  // The runs this stretch stored, when kept.
  const PaintedRuns* runs = nullptr;

  // The rounding of edges along x (or y) in the target's pixels.
  EdgeRounding rounding(bool alongX) const {
    const auto [lo, hi] = clipExtent(alongX);
    return EdgeRounding(antialiased, lo, hi);
  }

  // The clip's extent along x (or y).
  std::pair<int, int> clipExtent(bool alongX) const {
    int lo = std::numeric_limits<int>::max();
    int hi = std::numeric_limits<int>::min();
    for (const PixelBox& box : pixels->clip) {
      lo = std::min(lo, alongX ? box.x0 : box.y0);
      hi = std::max(hi, alongX ? box.x1 : box.y1);
    }
    return {lo, hi};
  }

  // Whether the run's pixels are all stored already; else it is added to
  // `made`, when given, to be recorded once stored.
  bool alreadyStored(const RunPixels& run, std::vector<RunPixels>* made) const {
    if (runs == nullptr) {
      return false;
    }
    const auto [lo, hi] = clipExtent(run.horizontal);
    if (runs->covers(run, lo, hi)) {
      return true;
    }
    if (made != nullptr) {
      made->push_back(run);
    }
    return false;
  }
};

bool is_solid_opaque(cairo_pattern_t* source, Painter& painter) {
  double alpha = 0;
  if (cairo_pattern_get_type(source) != CAIRO_PATTERN_TYPE_SOLID ||
      cairo_pattern_get_rgba(source, &painter.red, &painter.green, &painter.blue, &alpha) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  return alpha >= 1.0;
}

// The target through the matrix: the stretch's, when given, else asked of
// cairo into `asked`; null when its pixels cannot be stored directly.
const PixelTarget* target_pixels(cairo_t* context, const cairo_matrix_t& matrix, StretchPixelTarget* stretch,
                                 std::optional<PixelTarget>& asked) {
  if (stretch != nullptr) {
    const std::optional<PixelTarget>& target = stretch->get(context, matrix);
    return target ? &*target : nullptr;
  }
  asked = pixel_target(context, matrix);
  return asked ? &*asked : nullptr;
}

// Gathers the context's stroke state; nothing when the stroke is not one
// this painter reproduces.
std::optional<Painter> painter_for(cairo_t* context) {
  if (cairo_status(context) != CAIRO_STATUS_SUCCESS || cairo_get_line_cap(context) != CAIRO_LINE_CAP_BUTT ||
      cairo_get_operator(context) != CAIRO_OPERATOR_OVER) {
    return std::nullopt;
  }
  // No dash lengths: a solid line, one dash from end to end.
  const int count = std::max(cairo_get_dash_count(context), 0);
  Painter painter;
  painter.dashes.resize(static_cast<std::size_t>(count));
  cairo_get_dash(context, painter.dashes.data(), &painter.dashOffset);
  if (std::any_of(painter.dashes.begin(), painter.dashes.end(), [](double d) { return !(d > 0); })) {
    return std::nullopt;
  }
  cairo_get_matrix(context, &painter.matrix);
  const cairo_matrix_t& m = painter.matrix;
  if (m.xy != 0 || m.yx != 0 || m.xx == 0 || m.yy == 0) {
    return std::nullopt;
  }
  // cairo draws a pattern finer than its tolerance as a thinner solid line.
  const double lengths = std::accumulate(painter.dashes.begin(), painter.dashes.end(), 0.0);
  painter.round = count % 2 == 1 ? 2 * lengths : lengths;
  if (count > 0 && lengths * std::min(std::abs(m.xx), std::abs(m.yy)) < min_device_period) {
    return std::nullopt;
  }
  painter.halfWidth = cairo_get_line_width(context) / 2;
  painter.antialiased = cairo_get_antialias(context) != CAIRO_ANTIALIAS_NONE;
  if (!is_solid_opaque(cairo_get_source(context), painter)) {
    return std::nullopt;
  }
  return painter;
}

// The path's segments in device space when every sub-path is one segment
// along an axis; nothing otherwise.
std::optional<std::vector<std::pair<DevicePoint, DevicePoint>>> axis_segments(const cairo_path_t& p,
                                                                             const cairo_matrix_t& matrix) {
  std::vector<std::pair<DevicePoint, DevicePoint>> segments;
  for (int i = 0; i < p.num_data;) {
    const int first = i;
    i += p.data[i].header.length;
    while (i < p.num_data && p.data[i].header.type != CAIRO_PATH_MOVE_TO) {
      i += p.data[i].header.length;
    }
    if (i == first + p.data[first].header.length) {
      continue; // a move alone strokes nothing
    }
    const int second = first + p.data[first].header.length;
    const bool oneSegment = p.data[first].header.type == CAIRO_PATH_MOVE_TO &&
                            p.data[second].header.type == CAIRO_PATH_LINE_TO &&
                            second + p.data[second].header.length == i;
    if (!oneSegment) {
      return std::nullopt;
    }
    const DevicePoint a = to_device(matrix, p.data[first + 1]);
    const DevicePoint b = to_device(matrix, p.data[second + 1]);
    if ((a.x == b.x) == (a.y == b.y)) {
      return std::nullopt;
    }
    segments.emplace_back(a, b);
  }
  return segments;
}

// The dash boxes of the segment from a to b (device space, one of x or y
// equal), the pattern at a in the start state, in target pixels, appended
// to `boxes`; false, with `boxes` as it was, when any edge is in doubt.
// Only the first round of the pattern is walked when it spans whole device
// pixels: every later round repeats its pixels that many pixels on (its
// edges lie as far from the centres), up to the segment's end. A run left
// out as stored already adds a box spanning it to `dropped`, when given.
bool dash_boxes(const Painter& painter, DevicePoint a, DevicePoint b, const DashState& start,
                std::vector<PixelBox>& boxes, std::vector<RunPixels>* made = nullptr,
                std::vector<PixelBox>* dropped = nullptr) {
  const bool horizontal = a.y == b.y;
  const double scale = std::abs(horizontal ? painter.matrix.xx : painter.matrix.yy);
  const double across = std::abs(horizontal ? painter.matrix.yy : painter.matrix.xx);
  const double from = horizontal ? a.x + painter.pixels->offsetX : a.y + painter.pixels->offsetY;
  const double to = horizontal ? b.x + painter.pixels->offsetX : b.y + painter.pixels->offsetY;
  const double centre = horizontal ? a.y + painter.pixels->offsetY : a.x + painter.pixels->offsetX;
  if (std::max({std::abs(from), std::abs(to), std::abs(centre)}) > max_coordinate) {
    return false;
  }
  const EdgeRounding rounding = painter.rounding(horizontal);
  const std::optional<PixelSpan> side =
      painter.rounding(!horizontal).span(centre - painter.halfWidth * across, centre + painter.halfWidth * across);
  const std::optional<int> end = rounding.pixel(to);
  if (!side || !end || side->first >= side->last) {
    return !!side && !!end;
  }
  const auto skip = [&](const RunPixels& run) {
    if (!painter.alreadyStored(run, made)) {
      return false;
    }
    if (dropped != nullptr) {
      dropped->push_back(horizontal ? PixelBox{run.first, side->first, run.last, side->last}
                                    : PixelBox{side->first, run.first, side->last, run.last});
    }
    return true;
  };
  if (painter.dashes.empty()) {
    const std::optional<PixelSpan> along = rounding.span(from, to);
    if (!along) {
      return false;
    }
    if (along->first < along->last &&
        !skip({horizontal, side->first, side->last, painter.stored, 1, 1, along->first, along->last})) {
      boxes.push_back(horizontal ? PixelBox{along->first, side->first, along->last, side->last}
                                 : PixelBox{side->first, along->first, side->last, along->last});
    }
    return true;
  }
  const double direction = to > from ? 1.0 : -1.0;
  const double length = std::abs(to - from) / scale; // user units
  const double roundPixels = painter.round * scale;
  const int wholeRound = floor_of(roundPixels + 0.5);
  const bool repeats = length > painter.round && wholeRound > 0 && std::abs(roundPixels - wholeRound) < whole_margin;
  const double walked = repeats ? painter.round : length;
  // The on dashes of the walk, in pixels along the segment.
  std::vector<PixelSpan> dashes;
  DashState dash = start;
  for (double done = 0; done < walked;) {
    const double step = std::min(dash.remain, walked - done);
    if (dash.on) {
      const std::optional<PixelSpan> along =
          rounding.span(from + direction * done * scale, from + direction * (done + step) * scale, repeats);
      if (!along) {
        return false;
      }
      dashes.push_back(*along);
    }
    done += step;
    dash.step(step);
  }
  if (repeats && wholeRound <= 64 && !dashes.empty()) {
    // The run's pixels: the round's from its first dash to the end.
    RunPixels run{horizontal, side->first, side->last, painter.stored, wholeRound, 0, 0, 0};
    int lo = std::numeric_limits<int>::max();
    int hi = std::numeric_limits<int>::min();
    for (const PixelSpan& d : dashes) {
      for (int p = d.first; p < d.last; ++p) {
        run.mask |= std::uint64_t{1} << (((p % wholeRound) + wholeRound) % wholeRound);
      }
      lo = std::min(lo, d.first);
      hi = std::max(hi, d.last);
    }
    run.first = direction > 0 ? lo : *end;
    run.last = direction > 0 ? *end : hi;
    if (skip(run)) {
      return true;
    }
  }
  const int lengthPixels = floor_of(std::abs(to - from)) + 1;
  const int shiftBy = direction > 0 ? wholeRound : -wholeRound;
  for (int shift = 0, travelled = 0; travelled <= lengthPixels; shift += shiftBy, travelled += wholeRound) {
    for (const PixelSpan& d : dashes) {
      // The segment's end cuts the dash it falls in.
      const int first = direction > 0 ? d.first + shift : std::max(d.first + shift, *end);
      const int last = direction > 0 ? std::min(d.last + shift, *end) : d.last + shift;
      if (first < last) {
        boxes.push_back(horizontal ? PixelBox{first, side->first, last, side->last}
                                   : PixelBox{side->first, first, side->last, last});
      }
    }
    if (!repeats) {
      break;
    }
  }
  return true;
}

// How near cairo's switch to the next dash the walk here may come before
// its rounding and cairo's could decide the switch apart.
constexpr double switch_doubt = 1e-6;
// The least off dash, in device pixels, a sub-path is cut in.
constexpr double min_device_gap = 0.25;

bool along_axis(DevicePoint a, DevicePoint b) { return (a.x == b.x) != (a.y == b.y); }

// Whether a row from a to b of a path with corners stays within the
// image's sides: cairo limits such a path's polygon to the image by moving
// the edges beyond its left and right sides onto them, and its pixels at
// those sides then depend on dashes wholly beyond them.
bool within_sides(const Painter& painter, DevicePoint a, DevicePoint b) {
  if (a.y != b.y) {
    return true;
  }
  const double width = cairo_image_surface_get_width(painter.pixels->surface);
  return std::min(a.x, b.x) + painter.pixels->offsetX >= 0 && std::max(a.x, b.x) + painter.pixels->offsetX <= width;
}

// Walks the pattern along a straight length as cairo's dasher does, dash by
// dash; false when a switch to the next dash is in doubt.
bool walk_dashes(DashState& dash, double length) {
  for (double rest = length; rest > 0;) {
    const double step = std::min(dash.remain, rest);
    rest -= step;
    if (std::abs(dash.remain - step - dash_epsilon) < switch_doubt) {
      return false;
    }
    dash.step(step);
  }
  return true;
}

struct UserSpacePoint {
  double x, y;
};

// One sub-path of the path: its elements [first, last) and, when it has
// only lines, its points in user and device space.
struct PathPiece {
  int first = 0;
  int last = 0;
  bool straight = true;
  std::vector<UserSpacePoint> user;
  std::vector<DevicePoint> device;
};

std::vector<PathPiece> path_pieces(const cairo_path_t& p, const cairo_matrix_t& matrix) {
  std::vector<PathPiece> pieces;
  for (int i = 0; i < p.num_data; i += p.data[i].header.length) {
    const cairo_path_data_t& element = p.data[i];
    if (element.header.type == CAIRO_PATH_MOVE_TO || pieces.empty()) {
      pieces.emplace_back();
      pieces.back().first = i;
    }
    PathPiece& current = pieces.back();
    current.last = i + element.header.length;
    if (element.header.type == CAIRO_PATH_MOVE_TO || element.header.type == CAIRO_PATH_LINE_TO) {
      current.user.push_back({p.data[i + 1].point.x, p.data[i + 1].point.y});
      current.device.push_back(to_device(matrix, p.data[i + 1]));
    } else {
      current.straight = false;
    }
  }
  return pieces;
}

UserSpacePoint to_user(const cairo_matrix_t& m, DevicePoint p) { return {(p.x - m.x0) / m.xx, (p.y - m.y0) / m.yy}; }

// The point the distance (device pixels) from a towards b, on b's axis.
DevicePoint point_along(DevicePoint a, DevicePoint b, double distance) {
  if (a.y == b.y) {
    return {a.x + (b.x > a.x ? distance : -distance), a.y};
  }
  return {a.x, a.y + (b.y > a.y ? distance : -distance)};
}

double device_length(DevicePoint a, DevicePoint b) { return std::abs(b.x - a.x) + std::abs(b.y - a.y); }

double scale_along(const Painter& painter, DevicePoint a, DevicePoint b) {
  return std::abs(a.y == b.y ? painter.matrix.xx : painter.matrix.yy);
}

// How far past its points, in device pixels, a stroke of the sub-path
// reaches when no join turns by more than a right angle (a miter then
// reaches half the width times √2 at most); nothing for sharper turns.
std::optional<double> gentle_reach(const Painter& painter, const PathPiece& subPath) {
  const std::vector<DevicePoint>& d = subPath.device;
  for (std::size_t i = 2; i < d.size(); ++i) {
    const double dot = (d[i - 1].x - d[i - 2].x) * (d[i].x - d[i - 1].x) + (d[i - 1].y - d[i - 2].y) * (d[i].y - d[i - 1].y);
    if (dot < 0) {
      return std::nullopt;
    }
  }
  return painter.halfWidth * std::numbers::sqrt2 * std::max(std::abs(painter.matrix.xx), std::abs(painter.matrix.yy));
}

// The furthest of the points along the axis of a to b, towards b.
double furthest_along(DevicePoint a, DevicePoint b, std::span<const DevicePoint> points) {
  double furthest = -std::numeric_limits<double>::infinity();
  for (const DevicePoint& p : points) {
    furthest = std::max(furthest, a.y == b.y ? (b.x > a.x ? p.x : -p.x) : (b.y > a.y ? p.y : -p.y));
  }
  return furthest;
}

// A sub-path's first run along an axis, up to the last whole round of the
// pattern ending a pixel or more before its first corner: its dashes into
// `boxes`, and where cairo's stroke of the rest begins (there the pattern
// starts afresh, as at every sub-path's start). Only for a pattern without
// offset whose rounds are whole fixed-point steps, so that the rest's
// dashes fall where the whole sub-path's do.
std::optional<DevicePoint> peel_first_run(const Painter& painter, const PathPiece& subPath,
                                          std::vector<PixelBox>& boxes, std::vector<PixelBox>& dropped) {
  const DevicePoint a = subPath.device[0];
  const DevicePoint b = subPath.device[1];
  if (!along_axis(a, b) || !within_sides(painter, a, b)) {
    return std::nullopt;
  }
  const double scale = scale_along(painter, a, b);
  const double round = painter.round * scale;
  if (std::abs(round * 256 - std::nearbyint(round * 256)) > 1e-9) {
    return std::nullopt;
  }
  const double rounds = std::floor((device_length(a, b) - 1) / round);
  if (rounds < 1) {
    return std::nullopt;
  }
  // The round ends in an off dash: the painted part ends with the last on
  // one, and must end before anything of the rest's stroke begins (cairo's
  // pixels where parts of one path overlap are not those of the parts
  // alone).
  const double cut = rounds * round;
  const double paintedTo = cut - painter.dashes.back() * scale;
  const std::optional<double> reach = gentle_reach(painter, subPath);
  const std::span<const DevicePoint> rest(subPath.device.data() + 1, subPath.device.size() - 1);
  if (!reach || -furthest_along(b, a, rest) - *reach < furthest_along(a, b, std::span(&a, 1)) + paintedTo) {
    return std::nullopt;
  }
  if (!dash_boxes(painter, a, point_along(a, b, paintedTo), DashState::start(painter.dashes, painter.dashOffset),
                  boxes, nullptr, &dropped)) {
    return std::nullopt;
  }
  return point_along(a, b, cut);
}

// A sub-path's last run along an axis from its first off dash wholly on
// it: the dashes after that gap into `boxes`, and the point in the gap
// where cairo's stroke of the rest ends. The pattern's state at the run is
// walked here as cairo walks it, and the edges of the dashes cairo keeps
// on the run must lie clear of the pixel centres: the rest's shorter run
// rounds them afresh.
std::optional<DevicePoint> peel_last_run(const Painter& painter, const PathPiece& subPath,
                                         std::vector<PixelBox>& boxes, std::vector<PixelBox>& dropped) {
  const std::size_t n = subPath.device.size() - 1;
  const DevicePoint a = subPath.device[n - 1];
  const DevicePoint b = subPath.device[n];
  if (!along_axis(a, b) || !within_sides(painter, a, b)) {
    return std::nullopt;
  }
  DashState dash = DashState::start(painter.dashes, painter.dashOffset);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const DevicePoint p = subPath.device[i];
    const DevicePoint q = subPath.device[i + 1];
    if (!walk_dashes(dash, std::hypot((q.x - p.x) / painter.matrix.xx, (q.y - p.y) / painter.matrix.yy))) {
      return std::nullopt;
    }
  }
  const double scale = scale_along(painter, a, b);
  const double length = device_length(a, b) / scale;
  const EdgeRounding rounding = painter.rounding(a.y == b.y);
  const auto certain = [&](double done) {
    const DevicePoint p = point_along(a, b, done * scale);
    return rounding.pixel(a.y == b.y ? p.x + painter.pixels->offsetX : p.y + painter.pixels->offsetY).has_value();
  };
  for (double done = 0; done < length;) {
    if (!dash.on && done + dash.remain < length && dash.remain * scale >= min_device_gap) {
      const DevicePoint gapEnd = point_along(a, b, (done + dash.remain) * scale);
      const DevicePoint cut = point_along(a, b, on_fixed_grid((done + dash.remain / 2) * scale));
      // The painted part begins after all of the rest's stroke, which ends
      // with the dash before the gap (or before the run).
      const std::optional<double> reach = gentle_reach(painter, subPath);
      const std::span<const DevicePoint> rest(subPath.device.data(), n);
      const double restEnds = std::max(furthest_along(a, b, rest), furthest_along(a, b, std::span(&a, 1)) + done * scale);
      if (!reach || restEnds + *reach > furthest_along(a, b, std::span(&gapEnd, 1))) {
        return std::nullopt;
      }
      DashState after = dash;
      after.step(dash.remain);
      if (!dash_boxes(painter, gapEnd, b, after, boxes, nullptr, &dropped)) {
        return std::nullopt;
      }
      return cut;
    }
    const double step = std::min(dash.remain, length - done);
    if (dash.on && ((done > 0 && !certain(done)) || !certain(done + step))) {
      return std::nullopt;
    }
    if (std::abs(dash.remain - step - dash_epsilon) < switch_doubt) {
      return std::nullopt;
    }
    done += step;
    dash.step(step);
  }
  return std::nullopt;
}

// Without antialiasing, cairo's stroke paints the pixels whose centres its
// dashes' polygons cover, all wound one way: the union of what each part of
// the path paints alone, wherever no pixel centre lies on a part's edge.
// So the straight dashed runs at the ends of sub-paths with corners (a
// relationship line's runs into and out of the view) are painted here and
// cairo strokes the rest, its corners. Returns the sub-paths painted from.
int paint_axis_runs(cairo_t* context, Painter& painter, const cairo_path_t& path, PaintedRuns* runs,
                    StretchPixelTarget* stretch) {
  std::vector<PathPiece> pieces = path_pieces(path, painter.matrix);
  const auto peelable = [](const PathPiece& s) { return s.straight && s.device.size() >= 2; };
  if (std::none_of(pieces.begin(), pieces.end(), peelable)) {
    return 0;
  }
  // cairo strokes a path of lines along the axes alone with a stroker of
  // its own, whose joins where a dash ends on a corner are not those the
  // walk here follows: such paths stay cairo's.
  const auto rectilinear = [](const PathPiece& s) {
    return s.straight && std::adjacent_find(s.device.begin(), s.device.end(), [](DevicePoint a, DevicePoint b) {
                           return a.x != b.x && a.y != b.y;
                         }) == s.device.end();
  };
  if (std::all_of(pieces.begin(), pieces.end(), rectilinear)) {
    return 0;
  }
  std::optional<PixelTarget> asked;
  painter.pixels = target_pixels(context, painter.matrix, stretch, asked);
  if (painter.pixels == nullptr) {
    return 0;
  }
  painter.stored = stored_pixel(*painter.pixels, painter.red, painter.green, painter.blue);
  // The boxes painted of each sub-path, those spanning its runs left out as
  // stored already, and the rest of it cairo strokes when it was cut (an
  // empty rest: painted whole).
  std::vector<std::vector<PixelBox>> painted(pieces.size());
  std::vector<std::vector<PixelBox>> dropped(pieces.size());
  std::vector<std::optional<std::vector<UserSpacePoint>>> rests(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    PathPiece& s = pieces[i];
    if (!peelable(s)) {
      continue;
    }
    if (s.device.size() == 2) {
      if (along_axis(s.device[0], s.device[1]) &&
          dash_boxes(painter, s.device[0], s.device[1], DashState::start(painter.dashes, painter.dashOffset),
                     painted[i], nullptr, &dropped[i])) {
        rests[i].emplace();
      }
      continue;
    }
    const std::optional<DevicePoint> last = peel_last_run(painter, s, painted[i], dropped[i]);
    const std::optional<DevicePoint> first = peel_first_run(painter, s, painted[i], dropped[i]);
    if (!first && !last) {
      continue;
    }
    std::vector<UserSpacePoint> rest = s.user;
    if (first) {
      rest.front() = to_user(painter.matrix, *first);
    }
    if (last) {
      rest.back() = to_user(painter.matrix, *last);
    }
    rests[i] = std::move(rest);
  }
  // Nor may a part cut out of cairo's path meet another sub-path's stroke,
  // whether painted here or stored already.
  if (pieces.size() > 1) {
    const double reach =
        painter.halfWidth * std::max(std::abs(painter.matrix.xx), std::abs(painter.matrix.yy)) *
            std::max(std::numbers::sqrt2, cairo_get_line_join(context) == CAIRO_LINE_JOIN_MITER
                                              ? cairo_get_miter_limit(context)
                                              : 1.0) +
        1;
    std::vector<PixelBox> extents;
    for (const PathPiece& s : pieces) {
      double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
      for (int k = s.first; k < s.last; k += path.data[k].header.length) {
        for (int p = 1; p < path.data[k].header.length; ++p) {
          const DevicePoint d = to_device(painter.matrix, path.data[k + p]);
          x0 = std::min(x0, d.x), y0 = std::min(y0, d.y), x1 = std::max(x1, d.x), y1 = std::max(y1, d.y);
        }
      }
      const auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -max_coordinate, max_coordinate)); };
      extents.push_back({pixel(std::floor(x0 - reach + painter.pixels->offsetX)),
                         pixel(std::floor(y0 - reach + painter.pixels->offsetY)),
                         pixel(std::ceil(x1 + reach + painter.pixels->offsetX)),
                         pixel(std::ceil(y1 + reach + painter.pixels->offsetY))});
    }
    const auto meet = [](const PixelBox& a, const PixelBox& b) {
      return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      for (std::size_t j = 0; rests[i] && j < pieces.size(); ++j) {
        const auto meetsOther = [&](const PixelBox& box) { return meet(box, extents[j]); };
        if (j != i && (std::any_of(painted[i].begin(), painted[i].end(), meetsOther) ||
                       std::any_of(dropped[i].begin(), dropped[i].end(), meetsOther))) {
          rests[i].reset();
        }
      }
    }
  }
  std::vector<PixelBox> boxes;
  int peeled = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (rests[i]) {
      boxes.insert(boxes.end(), painted[i].begin(), painted[i].end());
      ++peeled;
    }
  }
  if (peeled == 0) {
    return 0;
  }
  store_pixels(*painter.pixels, painter.stored, boxes);
  if (runs != nullptr) {
    runs->forgetUnder(boxes, painter.stored);
  }
  cairo_new_path(context);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!rests[i]) {
      cairo_path_t part{CAIRO_STATUS_SUCCESS, path.data + pieces[i].first, pieces[i].last - pieces[i].first};
      cairo_append_path(context, &part);
      continue;
    }
    const std::vector<UserSpacePoint>& rest = *rests[i];
    for (std::size_t k = 0; k < rest.size(); ++k) {
      if (k == 0) {
        cairo_move_to(context, rest[k].x, rest[k].y);
      } else {
        cairo_line_to(context, rest[k].x, rest[k].y);
      }
    }
  }
  return peeled;
}

} // namespace

int paint_axis_dashes(cairo_t* context, PaintedRuns* runs, StretchPixelTarget* stretch) {
  std::optional<Painter> painter = painter_for(context);
  if (!painter) {
    return 0;
  }
  painter->runs = runs;
  const PathHandle path(cairo_copy_path(context));
  if (path->status != CAIRO_STATUS_SUCCESS) {
    return 0;
  }
  // The path's shape is checked before the target: asking for the clip's
  // rectangles costs more than that, and a route with a corner in view is
  // left to cairo anyway.
  const std::optional<std::vector<std::pair<DevicePoint, DevicePoint>>> segments =
      axis_segments(*path, painter->matrix);
  if (!segments) {
    const bool cuttable = !painter->antialiased && !painter->dashes.empty() && painter->dashOffset == 0;
    return cuttable ? paint_axis_runs(context, *painter, *path, runs, stretch) : 0;
  }
  if (segments->empty()) {
    return 0;
  }
  std::optional<PixelTarget> asked;
  painter->pixels = target_pixels(context, painter->matrix, stretch, asked);
  if (painter->pixels == nullptr) {
    return 0;
  }
  painter->stored = stored_pixel(*painter->pixels, painter->red, painter->green, painter->blue);
  // cairo's pixels of a path depend on all its edges together (crossing
  // edges can paint a pixel neither would alone), so the path is painted
  // here whole or not at all.
  std::vector<PixelBox> boxes;
  const DashState start = DashState::start(painter->dashes, painter->dashOffset);
  std::vector<RunPixels> made;
  for (const auto& [a, b] : *segments) {
    if (!dash_boxes(*painter, a, b, start, boxes, runs != nullptr ? &made : nullptr)) {
      return 0;
    }
  }
  const int painted = static_cast<int>(segments->size());
  store_pixels(*painter->pixels, painter->stored, boxes);
  if (runs != nullptr) {
    runs->forgetUnder(boxes, painter->stored);
    for (const RunPixels& run : made) {
      runs->add(run);
    }
  }
  cairo_new_path(context);
  return painted;
}

} // namespace tvx::render::cairo
