#include "tvx/render/cairo/text/text_halo.hpp"

#include "tvx/render/cairo/draw/disc_dilation.hpp"
#include "tvx/render/cairo/draw/stroke_and_fill.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"

namespace tvx::render::cairo {

namespace {

void stroke_outlines(cairo_t* context, point_di origin, const std::string& text, const Pen& outline) {
  cairo_move_to(context, origin.x, origin.y);
  cairo_text_path(context, text.c_str());
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  stroke_with_pen(outline, outline.width, context);
}

// The glyphs as the context would show them, in an A8 image of the target's
// pixels: the same scaled font, so its glyph cache serves.
SurfaceHandle glyph_coverage(cairo_t* context, point_di origin, const std::string& text, int width, int height) {
  SurfaceHandle coverage(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  const ContextHandle coverageContext(cairo_create(coverage.get()));
  cairo_t* cr = coverageContext.get();
  cairo_matrix_t matrix;
  cairo_get_matrix(context, &matrix);
  cairo_set_matrix(cr, &matrix);
  cairo_set_scaled_font(cr, cairo_get_scaled_font(context));
  cairo_move_to(cr, origin.x, origin.y);
  cairo_show_text(cr, text.c_str());
  return coverage;
}

// The grown coverage is painted at the target's pixels, which works only
// when device pixels are the target's own.
bool plain_device_space(cairo_t* context) {
  cairo_surface_t* target = cairo_get_target(context);
  double scaleX = 0.0;
  double scaleY = 0.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  return scaleX == 1.0 && scaleY == 1.0 && offsetX == 0.0 && offsetY == 0.0;
}

} // namespace

bool halo_from_glyph_coverage(const Pen& outline, double sx, double sy) {
  return outline.style == 0 && outline.antialias == 0 && sx == sy && sx > 0.0;
}

void paint_text_halo(cairo_t* context, point_di origin, const std::string& text, const Pen& outline, int width,
                     int height) {
  double sx = 1.0;
  double sy = 1.0;
  cairo_user_to_device_distance(context, &sx, &sy);
  if (!halo_from_glyph_coverage(outline, sx, sy) || !plain_device_space(context)) {
    stroke_outlines(context, origin, text, outline);
    return;
  }
  const SurfaceHandle coverage = glyph_coverage(context, origin, text, width, height);
  const SurfaceHandle halo = dilate_by_disc(coverage.get(), outline.width * sx / 2);
  cairo_save(context);
  cairo_identity_matrix(context);
  cairo_set_source_rgba(context, outline.color.red, outline.color.green, outline.color.blue, outline.color.alpha);
  cairo_mask_surface(context, halo.get(), 0, 0);
  cairo_restore(context);
}

} // namespace tvx::render::cairo
