#include "tvx/render/cairo/text/text_halo.hpp"

#include "testing/surface_testing.hpp"
#include "tvx/render/cairo/draw/stroke_and_fill.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/cairo/platform/native_fonts.hpp"
#include "tvx/render/cairo/text/font_options.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace tvx::render::cairo {
namespace {

using testing::black;
using testing::make_surface;
using testing::pixel_at;

constexpr int halo_picture_width = 200;
constexpr int halo_picture_height = 40;
constexpr point_di halo_origin{10, 25};

class TextHaloTest : public ::testing::Test {
protected:
  // A transparent picture at the device scale with the label font set.
  struct Picture {
    SurfaceHandle surface;
    ContextHandle context;
  };
  Picture picture(double scale) {
    const int width = static_cast<int>(halo_picture_width * scale);
    const int height = static_cast<int>(halo_picture_height * scale);
    Picture p{make_surface(width, height), nullptr};
    p.context.reset(cairo_create(p.surface.get()));
    cairo_scale(p.context.get(), scale, scale);
    set_text_font(p.context.get(), font_face_for(font.handle), font.size);
    cairo_move_to(p.context.get(), halo_origin.x, halo_origin.y);
    return p;
  }

  CairoPlatformSpecifics platform;
  NativeFont font =
      platform.toNativeFont(Font("DejaVu Sans", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false));
};

bool clear_around_pixel(cairo_surface_t* surface, int x, int y) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx;
      const int ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < width && ny < height && pixel_at(surface, nx, ny).alpha != 0) {
        return false;
      }
    }
  }
  return true;
}

// The glyph outlines where cairo shows the glyphs: each glyph image lands
// on whole device pixels.
void path_of_shown_glyphs(cairo_t* context, const char* text) {
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(context), halo_origin.x, halo_origin.y, text, -1, &glyphs,
                                   &count, nullptr, nullptr, nullptr);
  for (int i = 0; i < count; ++i) {
    cairo_user_to_device(context, &glyphs[i].x, &glyphs[i].y);
    glyphs[i].x = std::round(glyphs[i].x);
    glyphs[i].y = std::round(glyphs[i].y);
    cairo_device_to_user(context, &glyphs[i].x, &glyphs[i].y);
  }
  cairo_glyph_path(context, glyphs, count);
  cairo_glyph_free(glyphs);
}

// The halo grown from the glyph coverage against the round-joined stroke of
// the shown glyphs' outlines with the glyphs filled: the same in the ink and
// beyond the stroke's reach, near it on the antialiased edge.
TEST_F(TextHaloTest, GrownCoverageMatchesTheStrokedOutline) {
  struct Case {
    const char* text;
    double width;
    double scale;
  };
  const Case cases[] = {
      {"A", 3, 1},           {"Activity 12", 3, 1},   {"Design review and approval of drawings", 3, 1},
      {"gjpqy", 3, 1},       {"o@B", 3, 1},           {"o@B", 4, 1},
      {"Activity 12", 4, 1}, {"gjpqy", 3, 2},         {"o@B", 4, 2},
      {"W", 4, 2},           {"Design review", 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" width " << c.width << " scale " << c.scale);
    const Pen pen{black, c.width, 0, 0};
    ASSERT_TRUE(halo_from_glyph_coverage(pen, c.scale, c.scale));
    const Picture grown = picture(c.scale);
    paint_text_halo(grown.context.get(), halo_origin, c.text, pen, static_cast<int>(halo_picture_width * c.scale),
                    static_cast<int>(halo_picture_height * c.scale));
    const Picture stroked = picture(c.scale);
    path_of_shown_glyphs(stroked.context.get(), c.text);
    cairo_fill_preserve(stroked.context.get());
    cairo_set_line_cap(stroked.context.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(stroked.context.get(), CAIRO_LINE_JOIN_ROUND);
    stroke_with_pen(pen, c.width, stroked.context.get());
    const Picture glyphs = picture(c.scale);
    cairo_show_text(glyphs.context.get(), c.text);

    cairo_surface_t* g = grown.surface.get();
    cairo_surface_t* s = stroked.surface.get();
    int worst = 0;
    int painted = 0;
    int over = 0;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
      for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
        const int a = pixel_at(g, x, y).alpha;
        const int b = pixel_at(s, x, y).alpha;
        painted += b != 0;
        if (pixel_at(glyphs.surface.get(), x, y).alpha == 255) {
          ASSERT_EQ(a, 255) << "in the ink at " << x << "," << y;
        }
        if (clear_around_pixel(s, x, y)) {
          ASSERT_EQ(a, 0) << "beyond the stroke at " << x << "," << y;
        }
        worst = std::max(worst, std::abs(a - b));
        over += std::abs(a - b) > 64; // a quarter of full coverage
      }
    }
    EXPECT_GT(painted, 20);
    // Where two edges share a pixel (a narrow counter, the notch between
    // strokes) the grown coverage keeps the nearer edge's share only.
    EXPECT_LE(over, painted / 16);
    EXPECT_LE(worst, 192);
  }
}

// Painted straight onto the target the halo takes the coverage of the
// pixels around the ink only: the same pixels as from the whole target's
// coverage, at fractional offsets, zooms and under clips cutting through it
// or lying away from it.
TEST_F(TextHaloTest, HaloOnTheTargetMatchesTheWholeTargetsCoverage) {
  struct Rect {
    double x, y, width, height;
  };
  struct Case {
    const char* text;
    double width;
    double scale;
    point_di shift;
    std::optional<Rect> clip;
    bool painted;
  };
  const Case cases[] = {
      {"Activity 12", 3, 1, {0, 0}, std::nullopt, true},
      {"gjpqy", 3, 1, {0.3, 0.7}, std::nullopt, true},
      {"Design review", 3, 1.37, {-0.45, 0.2}, std::nullopt, true},
      {"o@B W", 4, 2, {0.25, -0.6}, std::nullopt, true},
      {"Activity 12", 3, 1, {0, 0}, Rect{20, 0, 25, 40}, true},
      {"Design review", 3, 1.5, {0.1, 0.1}, Rect{0, 18, 200, 4}, true},
      {"Activity 12", 3, 1, {0, 0}, Rect{150, 0, 50, 40}, false},
      {"Activity 12", 3, 1, {-200, 0}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" width " << c.width << " scale " << c.scale
                                      << " shift " << c.shift.x << "," << c.shift.y);
    const Pen pen{black, c.width, 0, 0};
    const auto prepare = [&](const Picture& p) {
      cairo_t* cr = p.context.get();
      if (c.clip) {
        cairo_rectangle(cr, c.clip->x, c.clip->y, c.clip->width, c.clip->height);
        cairo_clip(cr);
      }
      cairo_translate(cr, c.shift.x, c.shift.y);
    };
    const Picture whole = picture(c.scale);
    prepare(whole);
    paint_text_halo(whole.context.get(), halo_origin, c.text, pen, cairo_image_surface_get_width(whole.surface.get()),
                    cairo_image_surface_get_height(whole.surface.get()));
    const Picture direct = picture(c.scale);
    prepare(direct);
    paint_text_halo_on_target(direct.context.get(), halo_origin, c.text, pen);
    EXPECT_EQ(testing::compare_surfaces(direct.surface.get(), whole.surface.get(), 0), "");
    EXPECT_EQ(testing::painted_pixels(direct.surface.get()) > 0, c.painted);
  }
}

// A window's paint surface begins where the region being painted begins:
// shifted by whole pixels the halo is still grown from the glyph coverage,
// the same pixels as on a surface of its own shifted as far; shifted by part
// of a pixel the outlines are stroked.
TEST_F(TextHaloTest, PaintSurfacesShiftedByWholePixelsKeepTheGrownHalo) {
  struct Case {
    double x, y;
  };
  const Case shifts[] = {{0, 0}, {-30, -7}, {12, 5}, {-0.5, 0}, {0, 2.25}};
  const Pen pen{black, 3, 0, 0};
  const char* text = "Design review";
  for (const Case& c : shifts) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.x << "," << c.y);
    const bool whole = c.x == std::round(c.x) && c.y == std::round(c.y);
    const Picture shifted = picture(1);
    cairo_surface_set_device_offset(shifted.surface.get(), c.x, c.y);
    paint_text_halo_on_target(shifted.context.get(), halo_origin, text, pen);
    const Picture expected = picture(1);
    cairo_t* cr = expected.context.get();
    if (whole) {
      cairo_translate(cr, c.x, c.y);
      paint_text_halo(cr, halo_origin, text, pen, halo_picture_width, halo_picture_height);
    } else {
      cairo_surface_set_device_offset(expected.surface.get(), c.x, c.y);
      cairo_move_to(cr, halo_origin.x, halo_origin.y);
      cairo_text_path(cr, text);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      stroke_with_pen(pen, pen.width, cr);
    }
    EXPECT_GT(testing::painted_pixels(shifted.surface.get()), 20);
    EXPECT_EQ(testing::compare_surfaces(shifted.surface.get(), expected.surface.get(), 0), "");
  }
}

// Dashed pens and other antialiasing keep the stroke along the outlines.
TEST_F(TextHaloTest, OtherPensStrokeTheOutlines) {
  const Pen pens[] = {{black, 3, 1, 0}, {black, 3, 0, 1}, {black, 4, 3, 4}};
  for (const Pen& pen : pens) {
    SCOPED_TRACE(::testing::Message() << "style " << pen.style << " antialias " << pen.antialias);
    EXPECT_FALSE(halo_from_glyph_coverage(pen, 1, 1));
    const Picture painted = picture(1);
    paint_text_halo(painted.context.get(), halo_origin, "o@B", pen, halo_picture_width, halo_picture_height);
    const Picture stroked = picture(1);
    cairo_text_path(stroked.context.get(), "o@B");
    cairo_set_line_cap(stroked.context.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(stroked.context.get(), CAIRO_LINE_JOIN_ROUND);
    stroke_with_pen(pen, pen.width, stroked.context.get());
    EXPECT_EQ(testing::compare_surfaces(painted.surface.get(), stroked.surface.get(), 0), "");
    const Picture onTarget = picture(1);
    paint_text_halo_on_target(onTarget.context.get(), halo_origin, "o@B", pen);
    EXPECT_EQ(testing::compare_surfaces(onTarget.surface.get(), stroked.surface.get(), 0), "");
  }
  EXPECT_FALSE(halo_from_glyph_coverage({black, 3, 0, 0}, 1, 2));
}

} // namespace
} // namespace tvx::render::cairo
