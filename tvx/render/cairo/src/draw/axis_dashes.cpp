#include "tvx/render/cairo/draw/axis_dashes.hpp"

#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tvx::render::cairo {

namespace {

// How far from a pixel centre an edge must lie for cairo's sampling without
// antialiasing to be beyond doubt: its coordinates are 24.8 fixed point and
// its rounding rules differ between its strokers only at the centre itself.
constexpr double centre_margin = 1.0 / 64;
// How near a whole pixel an edge must lie to count as on it.
constexpr double whole_margin = 1e-7;
// cairo moves on to the next dash once less than one fixed-point step of
// the current one remains.
constexpr double dash_epsilon = 1.0 / 256;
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

class EdgeRounding {
public:
  explicit EdgeRounding(bool antialiased) : antialiased_(antialiased) {}

  // The first pixel whose centre lies past the edge; nothing when the edge
  // is too near a centre (or, antialiased, off whole pixels) to be sure.
  std::optional<int> pixel(double edge) const {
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

  std::optional<PixelSpan> span(double a, double b) const {
    const std::optional<int> first = pixel(std::min(a, b));
    const std::optional<int> last = pixel(std::max(a, b));
    if (!first || !last) {
      return std::nullopt;
    }
    return PixelSpan{*first, *last};
  }

private:
  bool antialiased_;
};

// The dash pattern at the start of every sub-path, in user units, as cairo
// steps through it.
struct DashState {
  std::span<const double> lengths;
  std::size_t index = 0;
  bool on = true;
  double remain = 0;

  static DashState start(std::span<const double> lengths, double offset) {
    DashState state;
    state.lengths = lengths;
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
  PixelTarget pixels;
  cairo_matrix_t matrix{};
  double halfWidth = 0; // user units
  std::vector<double> dashes;
  // User units after which the pattern repeats: an odd count of lengths
  // alternates on and off over two rounds.
  double round = 0;
  double dashOffset = 0;
  bool antialiased = false;
  double red = 0, green = 0, blue = 0;
};

bool is_solid_opaque(cairo_pattern_t* source, Painter& painter) {
  double alpha = 0;
  if (cairo_pattern_get_type(source) != CAIRO_PATTERN_TYPE_SOLID ||
      cairo_pattern_get_rgba(source, &painter.red, &painter.green, &painter.blue, &alpha) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  return alpha >= 1.0;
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
// equal) in target pixels, appended to `boxes`; false, with `boxes` as it
// was, when any edge is in doubt. Only the first round of the pattern is
// walked when it spans whole device pixels: every later round repeats its
// pixels that many pixels on (its edges lie as far from the centres), up to
// the segment's end.
bool dash_boxes(const Painter& painter, DevicePoint a, DevicePoint b, std::vector<PixelBox>& boxes) {
  const bool horizontal = a.y == b.y;
  const double scale = std::abs(horizontal ? painter.matrix.xx : painter.matrix.yy);
  const double across = std::abs(horizontal ? painter.matrix.yy : painter.matrix.xx);
  const double from = horizontal ? a.x + painter.pixels.offsetX : a.y + painter.pixels.offsetY;
  const double to = horizontal ? b.x + painter.pixels.offsetX : b.y + painter.pixels.offsetY;
  const double centre = horizontal ? a.y + painter.pixels.offsetY : a.x + painter.pixels.offsetX;
  if (std::max({std::abs(from), std::abs(to), std::abs(centre)}) > max_coordinate) {
    return false;
  }
  const EdgeRounding rounding(painter.antialiased);
  const std::optional<PixelSpan> side =
      rounding.span(centre - painter.halfWidth * across, centre + painter.halfWidth * across);
  const std::optional<int> end = rounding.pixel(to);
  if (!side || !end || side->first >= side->last) {
    return !!side && !!end;
  }
  if (painter.dashes.empty()) {
    const std::optional<PixelSpan> along = rounding.span(from, to);
    if (!along) {
      return false;
    }
    if (along->first < along->last) {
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
  DashState dash = DashState::start(painter.dashes, painter.dashOffset);
  for (double done = 0; done < walked;) {
    const double step = std::min(dash.remain, walked - done);
    if (dash.on) {
      const std::optional<PixelSpan> along =
          rounding.span(from + direction * done * scale, from + direction * (done + step) * scale);
      if (!along) {
        return false;
      }
      dashes.push_back(*along);
    }
    done += step;
    dash.step(step);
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

} // namespace

int paint_axis_dashes(cairo_t* context) {
  std::optional<Painter> painter = painter_for(context);
  if (!painter) {
    return 0;
  }
  const PathHandle path(cairo_copy_path(context));
  if (path->status != CAIRO_STATUS_SUCCESS) {
    return 0;
  }
  // The path's shape is checked before the target: asking for the clip's
  // rectangles costs more than that, and a route with a corner in view is
  // left to cairo anyway.
  const std::optional<std::vector<std::pair<DevicePoint, DevicePoint>>> segments =
      axis_segments(*path, painter->matrix);
  if (!segments || segments->empty()) {
    return 0;
  }
  std::optional<PixelTarget> pixels = pixel_target(context, painter->matrix);
  if (!pixels) {
    return 0;
  }
  painter->pixels = std::move(*pixels);
  // cairo's pixels of a path depend on all its edges together (crossing
  // edges can paint a pixel neither would alone), so the path is painted
  // here whole or not at all.
  std::vector<PixelBox> boxes;
  for (const auto& [a, b] : *segments) {
    if (!dash_boxes(*painter, a, b, boxes)) {
      return 0;
    }
  }
  const int painted = static_cast<int>(segments->size());
  store_pixels(painter->pixels, stored_pixel(painter->pixels, painter->red, painter->green, painter->blue), boxes);
  cairo_new_path(context);
  return painted;
}

} // namespace tvx::render::cairo
