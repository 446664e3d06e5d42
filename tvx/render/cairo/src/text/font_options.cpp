/*
 * Puts a font face, a size and one shared set of font options on a cairo context, so that text is
 * measured and drawn under the same settings.
 */
#include "tvx/render/cairo/text/font_options.hpp"

#include <memory>

namespace tvx::render::cairo {

namespace {

struct FontOptionsRelease {
  void operator()(cairo_font_options_t* options) const noexcept { cairo_font_options_destroy(options); }
};

std::unique_ptr<cairo_font_options_t, FontOptionsRelease> make_options() {
  std::unique_ptr<cairo_font_options_t, FontOptionsRelease> options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  return options;
}

} // namespace

const cairo_font_options_t* text_font_options() {
  // Built on the first call and owned here until the program ends; callers borrow the pointer and
  // must not destroy it.
  static const auto options = make_options();
  return options.get();
}

void set_text_font(cairo_t* context, cairo_font_face_t* face, double size) {
  cairo_set_font_face(context, face);
  cairo_set_font_size(context, size);
  cairo_set_font_options(context, text_font_options());
}

} // namespace tvx::render::cairo
