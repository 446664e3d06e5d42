#include "tvx/render/cairo/text/text_halo.hpp"

#include "tvx/render/cairo/draw/disc_dilation.hpp"
#include "tvx/render/cairo/draw/stroke_and_fill.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tvx::render::cairo {

namespace {

void stroke_outlines(cairo_t* context, point_di origin, const char* text, const Pen& outline) {
  cairo_move_to(context, origin.x, origin.y);
  cairo_text_path(context, text);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  stroke_with_pen(outline, outline.width, context);
}

// The glyphs as the context would show them, in an A8 image of the target's
// pixels in `area`: the same scaled font, so its glyph cache serves, and a
// shift by whole pixels, so each glyph lands on the same pixels.
SurfaceHandle glyph_coverage(cairo_t* context, point_di origin, const char* text, const HaloArea& area) {
  SurfaceHandle coverage(cairo_image_surface_create(CAIRO_FORMAT_A8, area.width, area.height));
  const ContextHandle coverageContext(cairo_create(coverage.get()));
  cairo_t* cr = coverageContext.get();
  cairo_matrix_t matrix;
  cairo_get_matrix(context, &matrix);
  matrix.x0 -= area.x;
  matrix.y0 -= area.y;
  cairo_set_matrix(cr, &matrix);
  cairo_set_scaled_font(cr, cairo_get_scaled_font(context));
  cairo_move_to(cr, origin.x, origin.y);
  cairo_show_text(cr, text);
  return coverage;
}

// The grown coverage is painted at the target's pixels, which works only
// when device pixels are the target's own, or shifted by whole pixels: a
// window's paint surface begins where the region being painted begins.
bool plain_device_space(cairo_t* context) {
  cairo_surface_t* target = cairo_get_target(context);
  double scaleX = 0.0;
  double scaleY = 0.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  return scaleX == 1.0 && scaleY == 1.0 && offsetX == std::round(offsetX) && offsetY == std::round(offsetY);
}

// The device scale when the halo can grow from the glyphs' coverage; else
// nothing, the glyph outlines stroked instead.
std::optional<double> coverage_scale_or_stroke(cairo_t* context, point_di origin, const char* text,
                                               const Pen& outline) {
  double sx = 1.0;
  double sy = 1.0;
  cairo_user_to_device_distance(context, &sx, &sy);
  if (!halo_from_glyph_coverage(outline, sx, sy) || !plain_device_space(context)) {
    stroke_outlines(context, origin, text, outline);
    return std::nullopt;
  }
  return sx;
}

} // namespace

bool halo_from_glyph_coverage(const Pen& outline, double sx, double sy) {
  return outline.style == 0 && outline.antialias == 0 && sx == sy && sx > 0.0;
}

void paint_text_halo(cairo_t* context, point_di origin, const std::string& text, const Pen& outline, int width,
                     int height) {
  paint_text_halo_in(context, origin, text.c_str(), outline, HaloArea{0, 0, width, height});
}

void paint_text_halo_in(cairo_t* context, point_di origin, const char* text, const Pen& outline,
                        const HaloArea& area) {
  const std::optional<double> scale = coverage_scale_or_stroke(context, origin, text, outline);
  if (!scale) {
    return;
  }
  const double sx = *scale;
  if (area.width <= 0 || area.height <= 0) {
    return;
  }
  const SurfaceHandle coverage = glyph_coverage(context, origin, text, area);
  const SurfaceHandle halo = dilate_by_disc(coverage.get(), outline.width * sx / 2);
  cairo_save(context);
  cairo_identity_matrix(context);
  cairo_set_source_rgba(context, outline.color.red, outline.color.green, outline.color.blue, outline.color.alpha);
  cairo_mask_surface(context, halo.get(), area.x, area.y);
  cairo_restore(context);
}

void paint_text_halo_on_target(cairo_t* context, point_di origin, const char* text, const Pen& outline) {
  const std::optional<double> scale = coverage_scale_or_stroke(context, origin, text, outline);
  if (!scale) {
    return;
  }
  const double sx = *scale;
  cairo_text_extents_t ink{};
  cairo_text_extents(context, text, &ink);
  // The ink's device box, grown by the disc's reach and a margin for
  // antialiased ink beyond the extents.
  double x0 = origin.x + ink.x_bearing;
  double y0 = origin.y + ink.y_bearing;
  double x1 = x0 + ink.width;
  double y1 = y0 + ink.height;
  cairo_user_to_device(context, &x0, &y0);
  cairo_user_to_device(context, &x1, &y1);
  const double reach = outline.width * sx / 2 + 3.0;
  double left = std::floor(std::min(x0, x1) - reach);
  double top = std::floor(std::min(y0, y1) - reach);
  double right = std::ceil(std::max(x0, x1) + reach);
  double bottom = std::ceil(std::max(y0, y1) + reach);
  // Only ink within the reach of the clip can show; the rest is left out.
  cairo_save(context);
  cairo_identity_matrix(context);
  double cx0 = 0.0;
  double cy0 = 0.0;
  double cx1 = 0.0;
  double cy1 = 0.0;
  cairo_clip_extents(context, &cx0, &cy0, &cx1, &cy1);
  cairo_restore(context);
  left = std::max(left, std::floor(cx0 - reach));
  top = std::max(top, std::floor(cy0 - reach));
  right = std::min(right, std::ceil(cx1 + reach));
  bottom = std::min(bottom, std::ceil(cy1 + reach));
  if (right <= left || bottom <= top) {
    return;
  }
  paint_text_halo_in(context, origin, text, outline,
                     HaloArea{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                              static_cast<int>(bottom - top)});
}

} // namespace tvx::render::cairo
