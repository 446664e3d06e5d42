/*
 * Finds out whether a cairo context draws straight onto a 32-bit image through a clip of
 * whole-pixel rectangles, and if so lets callers write opaque pixels into that image themselves.
 * The target lookup yields the surface, its offset and the clip in device pixels; the pixel value
 * comes from cairo, and the store cuts the boxes to that clip. An empty optional means the caller
 * must leave the drawing to cairo. The stretch object remembers answers between calls.
 */
#include "tvx/render/cairo/draw/pixel_target.hpp"

#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace tvx::render::cairo {

namespace {

// How near a whole pixel a clip edge must lie to count as on it.
constexpr double whole_pixel_margin = 1e-7;
// Clip edges beyond this are left to cairo.
constexpr double max_clip_coordinate = 1 << 24;

// The negated comparison also turns away NaN, and the bound keeps the cast to int in range. An
// edge of 12.00000005 gives 12; 12.4 gives nothing.
std::optional<int> whole_pixel(double edge) {
  const double whole = std::floor(edge + 0.5);
  if (!(std::abs(edge) < max_clip_coordinate) || std::abs(edge - whole) > whole_pixel_margin) {
    return std::nullopt;
  }
  return static_cast<int>(whole);
}

} // namespace

// Reads only the scale and translation of m, so the caller must rule out rotation and shear, and m
// must be the context's current matrix, since cairo reports the clip in user space.
std::optional<PixelTarget> pixel_target(cairo_t* context, const cairo_matrix_t& m) {
  cairo_surface_t* surface = cairo_get_group_target(context);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
    return std::nullopt;
  }
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
    return std::nullopt;
  }
  // The boxes below are computed with the device offset alone, so a scaled surface would put them
  // in the wrong place.
  double scaleX = 0, scaleY = 0;
  cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
  if (scaleX != 1.0 || scaleY != 1.0) {
    return std::nullopt;
  }
  PixelTarget target;
  target.surface = surface;
  cairo_surface_get_device_offset(surface, &target.offsetX, &target.offsetY);
  const RectangleListHandle list(cairo_copy_clip_rectangle_list(context));
  if (list->status != CAIRO_STATUS_SUCCESS) {
    return std::nullopt;
  }
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  for (int i = 0; i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    const std::optional<int> xa = whole_pixel(m.xx * r.x + m.x0 + target.offsetX);
    const std::optional<int> xb = whole_pixel(m.xx * (r.x + r.width) + m.x0 + target.offsetX);
    const std::optional<int> ya = whole_pixel(m.yy * r.y + m.y0 + target.offsetY);
    const std::optional<int> yb = whole_pixel(m.yy * (r.y + r.height) + m.y0 + target.offsetY);
    if (!xa || !xb || !ya || !yb) {
      return std::nullopt;
    }
    // A negative scale swaps the edges, hence the min and max: with yy = -1, y0 = 100 and no
    // offset, a rectangle from y 10 to 30 gives 90 and 70, stored as 70 to 90. Clamping to the
    // image lets store_pixels write without bounds checks.
    const PixelBox box{std::max(std::min(*xa, *xb), 0), std::max(std::min(*ya, *yb), 0),
                       std::min(std::max(*xa, *xb), width), std::min(std::max(*ya, *yb), height)};
    // With everything clipped away the target is still valid but has no boxes, and nothing gets
    // stored.
    if (box.x0 < box.x1 && box.y0 < box.y1) {
      target.clip.push_back(box);
    }
  }
  return target;
}

// Compares exactly, without the margin whole_pixel allows. An empty rectangle list counts as
// whole.
bool clip_on_whole_device_pixels(cairo_t* cr) {
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  if (matrix.xy != 0.0 || matrix.yx != 0.0) {
    return false;
  }
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  bool whole = list->status == CAIRO_STATUS_SUCCESS;
  for (int i = 0; whole && i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    double x0 = r.x;
    double y0 = r.y;
    double x1 = r.x + r.width;
    double y1 = r.y + r.height;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    whole = x0 == std::round(x0) && y0 == std::round(y0) && x1 == std::round(x1) && y1 == std::round(y1);
  }
  cairo_rectangle_list_destroy(list);
  return whole;
}

// The clip and the target surface are not part of the key, so an object may only be used while
// they stay unchanged. A failed lookup is remembered too.
const std::optional<PixelTarget>& StretchPixelTarget::get(cairo_t* context, const cairo_matrix_t& matrix) {
  if (!known_ || context_ != context || std::memcmp(&matrix_, &matrix, sizeof matrix) != 0) {
    target_ = pixel_target(context, matrix);
    context_ = context;
    matrix_ = matrix;
    known_ = true;
  }
  return target_;
}

// Keeps its own key, apart from the one in get, so calls to the two don't displace each other's
// answer.
bool StretchPixelTarget::clipOnWholeDevicePixels(cairo_t* context) {
  cairo_matrix_t matrix;
  cairo_get_matrix(context, &matrix);
  if (!wholeKnown_ || wholeContext_ != context || std::memcmp(&wholeMatrix_, &matrix, sizeof matrix) != 0) {
    whole_ = clip_on_whole_device_pixels(context);
    wholeContext_ = context;
    wholeMatrix_ = matrix;
    wholeKnown_ = true;
  }
  return whole_;
}

// Paints one pixel of the same format and reads it back, so the rounding is cairo's own. Opaque
// red on ARGB32 gives 0xFFFF0000.
std::uint32_t stored_pixel(const PixelTarget& target, double red, double green, double blue) {
  // Asked of cairo once a colour.
  struct Stored {
    double red = -1, green = -1, blue = -1;
    cairo_format_t format = CAIRO_FORMAT_INVALID;
    std::uint32_t pixel = 0;
  };
  thread_local Stored last;
  const cairo_format_t format = cairo_image_surface_get_format(target.surface);
  if (last.red == red && last.green == green && last.blue == blue && last.format == format) {
    return last.pixel;
  }
  const SurfaceHandle probe(cairo_image_surface_create(format, 1, 1));
  const ContextHandle cr(cairo_create(probe.get()));
  cairo_set_source_rgb(cr.get(), red, green, blue);
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
  cairo_rectangle(cr.get(), 0, 0, 1, 1);
  cairo_fill(cr.get());
  cairo_surface_flush(probe.get());
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, cairo_image_surface_get_data(probe.get()), sizeof pixel);
  last = {red, green, blue, format, pixel};
  return pixel;
}

// Overwrites without blending, so the pixel must be opaque; overlapping boxes do no harm.
void store_pixels(const PixelTarget& target, std::uint32_t pixel, std::span<const PixelBox> boxes) {
  cairo_surface_flush(target.surface);
  unsigned char* data = cairo_image_surface_get_data(target.surface);
  const int stride = cairo_image_surface_get_stride(target.surface);
  for (const PixelBox& box : boxes) {
    for (const PixelBox& clip : target.clip) {
      // The bounds are taken into locals first: the pixel stores could alias
      // the boxes' ints, and would make every bound reloaded a pixel.
      const int x0 = std::max(box.x0, clip.x0);
      // Upper bounds are exclusive: a box over columns 5 to 20 and a clip over 10 to 15 store
      // columns 10 to 14.
      const int x1 = std::min(box.x1, clip.x1);
      const int y0 = std::max(box.y0, clip.y0);
      const int y1 = std::min(box.y1, clip.y1);
      if (x0 >= x1 || y0 >= y1) {
        continue;
      }
      const std::size_t count = static_cast<std::size_t>(x1 - x0);
      for (int y = y0; y < y1; ++y) {
        // Mostly a few pixels: a plain loop.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride +
                                                     static_cast<std::ptrdiff_t>(x0) * 4);
        for (std::size_t x = 0; x < count; ++x) {
          row[x] = pixel;
        }
      }
    }
  }
  // Cairo must be told of pixels changed behind its back, just as the flush above had to finish
  // its pending drawing first.
  cairo_surface_mark_dirty(target.surface);
}

} // namespace tvx::render::cairo
