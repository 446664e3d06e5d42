#include "tvx/render/cairo/draw/axis_dashes.hpp"

#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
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
// The shortest dash period, in device pixels, painted here.
constexpr double min_device_period = 1.0;

struct PixelBox {
  int x0, y0, x1, y1;
};

// The pixels [first, last) an edge pair covers along one axis, when certain.
struct PixelSpan {
  int first, last;
};

class EdgeRounding {
public:
  explicit EdgeRounding(bool antialiased) : antialiased_(antialiased) {}

  // The first pixel whose centre lies past the edge; nothing when the edge
  // is too near a centre (or, antialiased, off whole pixels) to be sure.
  std::optional<int> pixel(double edge) const {
    const double whole = std::round(edge);
    if (antialiased_) {
      if (std::abs(edge - whole) > whole_margin) {
        return std::nullopt;
      }
      return static_cast<int>(whole);
    }
    const double below = std::floor(edge);
    if (std::abs(edge - below - 0.5) < centre_margin) {
      return std::nullopt;
    }
    return static_cast<int>(std::floor(edge + 0.5));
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
  std::vector<double> lengths;
  std::size_t index = 0;
  bool on = true;
  double remain = 0;

  static DashState start(std::vector<double> lengths, double offset) {
    DashState state;
    state.lengths = std::move(lengths);
    std::size_t i = 0;
    bool on = true;
    while (offset > 0.0 && offset >= state.lengths[i]) {
      offset -= state.lengths[i];
      on = !on;
      i = (i + 1) % state.lengths.size();
    }
    state.index = i;
    state.on = on;
    state.remain = state.lengths[i] - offset;
    return state;
  }

  void step(double length) {
    remain -= length;
    if (remain < dash_epsilon) {
      index = (index + 1) % lengths.size();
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
  cairo_surface_t* target = nullptr;
  double offsetX = 0, offsetY = 0; // device space to the target's pixels
  cairo_matrix_t matrix{};
  double halfWidth = 0; // user units
  std::vector<double> dashes;
  double dashOffset = 0;
  bool antialiased = false;
  double red = 0, green = 0, blue = 0;
  std::vector<PixelBox> clip;
};

bool is_solid_opaque(cairo_pattern_t* source, Painter& painter) {
  double alpha = 0;
  if (cairo_pattern_get_type(source) != CAIRO_PATTERN_TYPE_SOLID ||
      cairo_pattern_get_rgba(source, &painter.red, &painter.green, &painter.blue, &alpha) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  return alpha >= 1.0;
}

bool has_plain_target(cairo_t* context, Painter& painter) {
  cairo_surface_t* target = cairo_get_group_target(context);
  if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
    return false;
  }
  const cairo_format_t format = cairo_image_surface_get_format(target);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
    return false;
  }
  double scaleX = 0, scaleY = 0;
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  if (scaleX != 1.0 || scaleY != 1.0) {
    return false;
  }
  cairo_surface_get_device_offset(target, &painter.offsetX, &painter.offsetY);
  painter.target = target;
  return true;
}

// The clip as rectangles of whole target pixels; nothing when it is not one.
bool has_pixel_clip(cairo_t* context, Painter& painter) {
  const RectangleListHandle list(cairo_copy_clip_rectangle_list(context));
  if (list->status != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  const int width = cairo_image_surface_get_width(painter.target);
  const int height = cairo_image_surface_get_height(painter.target);
  const cairo_matrix_t& m = painter.matrix;
  for (int i = 0; i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    const double xa = m.xx * r.x + m.x0 + painter.offsetX;
    const double xb = m.xx * (r.x + r.width) + m.x0 + painter.offsetX;
    const double ya = m.yy * r.y + m.y0 + painter.offsetY;
    const double yb = m.yy * (r.y + r.height) + m.y0 + painter.offsetY;
    const std::optional<PixelSpan> xs = EdgeRounding(true).span(xa, xb);
    const std::optional<PixelSpan> ys = EdgeRounding(true).span(ya, yb);
    if (!xs || !ys) {
      return false;
    }
    const PixelBox box{std::max(xs->first, 0), std::max(ys->first, 0), std::min(xs->last, width),
                       std::min(ys->last, height)};
    if (box.x0 < box.x1 && box.y0 < box.y1) {
      painter.clip.push_back(box);
    }
  }
  return true;
}

// Gathers the context's stroke state; nothing when the stroke is not one
// this painter reproduces.
std::optional<Painter> painter_for(cairo_t* context) {
  if (cairo_status(context) != CAIRO_STATUS_SUCCESS || cairo_get_line_cap(context) != CAIRO_LINE_CAP_BUTT ||
      cairo_get_operator(context) != CAIRO_OPERATOR_OVER) {
    return std::nullopt;
  }
  const int count = cairo_get_dash_count(context);
  if (count <= 0) {
    return std::nullopt;
  }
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
  const double period = std::accumulate(painter.dashes.begin(), painter.dashes.end(), 0.0);
  if (period * std::min(std::abs(m.xx), std::abs(m.yy)) < min_device_period) {
    return std::nullopt;
  }
  painter.halfWidth = cairo_get_line_width(context) / 2;
  painter.antialiased = cairo_get_antialias(context) != CAIRO_ANTIALIAS_NONE;
  if (!is_solid_opaque(cairo_get_source(context), painter) || !has_plain_target(context, painter) ||
      !has_pixel_clip(context, painter)) {
    return std::nullopt;
  }
  return painter;
}

// The dash boxes of the segment from a to b (device space, one of x or y
// equal) in target pixels, appended to `boxes`; false, with `boxes` as it
// was, when any edge is in doubt.
bool dash_boxes(const Painter& painter, DevicePoint a, DevicePoint b, std::vector<PixelBox>& boxes) {
  const bool horizontal = a.y == b.y;
  const double scale = std::abs(horizontal ? painter.matrix.xx : painter.matrix.yy);
  const double across = std::abs(horizontal ? painter.matrix.yy : painter.matrix.xx);
  const double from = horizontal ? a.x + painter.offsetX : a.y + painter.offsetY;
  const double to = horizontal ? b.x + painter.offsetX : b.y + painter.offsetY;
  const double centre = horizontal ? a.y + painter.offsetY : a.x + painter.offsetX;
  const EdgeRounding rounding(painter.antialiased);
  const std::optional<PixelSpan> side =
      rounding.span(centre - painter.halfWidth * across, centre + painter.halfWidth * across);
  if (!side) {
    return false;
  }
  const std::size_t kept = boxes.size();
  const double direction = to > from ? 1.0 : -1.0;
  const double length = std::abs(to - from) / scale; // user units
  DashState dash = DashState::start(painter.dashes, painter.dashOffset);
  double done = 0;
  while (done < length) {
    const double step = std::min(dash.remain, length - done);
    if (dash.on) {
      const std::optional<PixelSpan> along =
          rounding.span(from + direction * done * scale, from + direction * (done + step) * scale);
      if (!along) {
        boxes.resize(kept);
        return false;
      }
      if (along->first < along->last && side->first < side->last) {
        boxes.push_back(horizontal ? PixelBox{along->first, side->first, along->last, side->last}
                                   : PixelBox{side->first, along->first, side->last, along->last});
      }
    }
    done += step;
    dash.step(step);
  }
  return true;
}

// The stored value of the source colour in the target's format, as cairo
// writes it for an opaque colour: asked of cairo once a colour.
std::uint32_t stored_pixel(const Painter& painter) {
  struct Stored {
    double red = -1, green = -1, blue = -1;
    cairo_format_t format = CAIRO_FORMAT_INVALID;
    std::uint32_t pixel = 0;
  };
  thread_local Stored last;
  const cairo_format_t format = cairo_image_surface_get_format(painter.target);
  if (last.red == painter.red && last.green == painter.green && last.blue == painter.blue && last.format == format) {
    return last.pixel;
  }
  const SurfaceHandle probe(cairo_image_surface_create(format, 1, 1));
  const ContextHandle cr(cairo_create(probe.get()));
  cairo_set_source_rgb(cr.get(), painter.red, painter.green, painter.blue);
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
  cairo_rectangle(cr.get(), 0, 0, 1, 1);
  cairo_fill(cr.get());
  cairo_surface_flush(probe.get());
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, cairo_image_surface_get_data(probe.get()), sizeof pixel);
  last = {painter.red, painter.green, painter.blue, format, pixel};
  return pixel;
}

void store(const Painter& painter, const std::vector<PixelBox>& boxes) {
  const std::uint32_t pixel = stored_pixel(painter);
  cairo_surface_flush(painter.target);
  unsigned char* data = cairo_image_surface_get_data(painter.target);
  const int stride = cairo_image_surface_get_stride(painter.target);
  for (const PixelBox& box : boxes) {
    for (const PixelBox& clip : painter.clip) {
      const int x0 = std::max(box.x0, clip.x0);
      const int x1 = std::min(box.x1, clip.x1);
      for (int y = std::max(box.y0, clip.y0); y < std::min(box.y1, clip.y1); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::fill(row + std::max(x0, 0), row + std::max(x1, x0), pixel);
      }
    }
  }
  cairo_surface_mark_dirty(painter.target);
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
  // cairo's pixels of a path depend on all its edges together (crossing
  // edges can paint a pixel neither would alone), so the path is painted
  // here whole or not at all.
  std::vector<PixelBox> boxes;
  int painted = 0;
  const cairo_path_t& p = *path;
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
      return 0;
    }
    const DevicePoint a = to_device(painter->matrix, p.data[first + 1]);
    const DevicePoint b = to_device(painter->matrix, p.data[second + 1]);
    const bool alongAxis = (a.x == b.x) != (a.y == b.y);
    if (!alongAxis || !dash_boxes(*painter, a, b, boxes)) {
      return 0;
    }
    ++painted;
  }
  if (painted == 0) {
    return 0;
  }
  store(*painter, boxes);
  cairo_new_path(context);
  return painted;
}

} // namespace tvx::render::cairo
