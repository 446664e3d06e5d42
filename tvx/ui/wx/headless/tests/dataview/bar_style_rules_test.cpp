/*
 * Checks how a bar style is previewed in a table cell: the size the preview asks for, where the
 * two end points go, and the pixels that result. The first two are plain calculations compared
 * with tables of cases. The last builds a render pack, draws it on an in-memory Cairo surface and
 * samples single pixels.
 */
#include "tvx/ui/wx/dataview/bar_style_rules.hpp"

#include "data_view_recorder.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"
#include "tvx/render/display_list/draw_command.hpp"
#include "tvx/render/display_list/render_pack.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

Bar bar_preview_bar(std::int32_t height, bool start, bool finish) {
  Bar bar;
  bar.height = height;
  bar.brush = SolidBrush{Color{1.0f, 0.0f, 0.0f, 1.0f}};
  auto point = [] {
    // The result is dereferenced unchecked, so the expression text has to be one that compiles.
    BarPoint end(*activity_expression_if_valid(compile_activity_expression("[Early Start]")));
    end.endpoint_style = EndpointStyle::Square;
    return end;
  };
  if (start) {
    bar.start = point();
  }
  if (finish) {
    bar.finish = point();
  }
  return bar;
}

TEST(BarPreviewTest, SizesAtScaleAndNeverNarrowerThanTheColumn) {
  struct Case {
    std::optional<std::int32_t> height;
    double s;
    int column;
    int width;
    int high;
  };
  // Sizes grow with the scale and round up: 75 × 1.5 = 112.5 is expected as 113, and 20 × 1.5 as
  // 30. A column wider than the result wins, as 120 does over 95.
  const Case cases[] = {
      {std::nullopt, 1.0, 0, 75, 20}, {std::nullopt, 1.0, 100, 100, 20}, {12, 1.0, 0, 95, 20},
      {12, 1.0, 120, 120, 20},        {30, 1.5, 0, 170, 57},             {std::nullopt, 1.5, 0, 113, 30},
  };
  for (const Case& test : cases) {
    const BarPreviewSize size = bar_preview_size(test.height, test.s, test.column);
    EXPECT_EQ(size.width, test.width) << test.s;
    EXPECT_EQ(size.height, test.high) << test.s;
  }
}

TEST(BarPreviewTest, EndPointsSitABarHeightFromEachEdgeUntilTheyMeet) {
  struct Case {
    bool start;
    bool finish;
    double width;
    std::optional<double> startX;
    std::optional<double> finishX;
  };
  // The figures follow from a left edge of 4 and a bar height of 10: width 100 gives 4 + 10 = 14
  // and 4 + 100 - 10 = 94. At width 15 the finish falls to 9 and pulls the start with it; at width
  // 8 it would be 2, so both stop at the left edge.
  const Case cases[] = {
      {true, true, 100, 14, 94},      {true, true, 20, 14, 14}, {true, true, 15, 9, 9},
      {true, true, 8, 4, 4},          {false, true, 100, std::nullopt, 94},
      {true, false, 100, 14, std::nullopt},
  };
  for (const Case& test : cases) {
    const BarPreviewEnds ends = bar_preview_ends(bar_preview_bar(10, test.start, test.finish), 4.0, test.width);
    EXPECT_EQ(ends.startX, test.startX) << test.width;
    EXPECT_EQ(ends.finishX, test.finishX) << test.width;
  }
}

TEST(BarPreviewTest, DrawsTheBodyInTheCellShiftedByTheDeviceOrigin) {
  render::RenderPack pack;
  const Bar bar = bar_preview_bar(10, true, true);
  build_bar_preview(pack, bar, {0, 0, 120, 20}, 1.0, {0, 0});
  render::cairo::SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 60));
  render::cairo::ContextHandle context(cairo_create(surface.get()));
  cairo_set_source_rgb(context.get(), 1, 1, 1);
  cairo_paint(context.get());
  render::cairo::draw(surface.get(), pack, 1.0, 1.0, 0, nullptr);
  // The red body between the two ends, centred in the cell.
  EXPECT_EQ(data_view_preview_pixel(surface.get(), 60, 10), 0xFF0000u);
  // A body 10 high centred in a 20 high cell covers about rows 5 to 15, so row 2 stays white.
  EXPECT_EQ(data_view_preview_pixel(surface.get(), 60, 2), 0xFFFFFFu);
  EXPECT_EQ(data_view_preview_pixel(surface.get(), 60, 40), 0xFFFFFFu);

  // The pack is reused, and the white pixel at row 10 below proves that rebuilding drops the
  // earlier commands. An origin of 30 moves the centre from row 10 to row 40.
  build_bar_preview(pack, bar, {0, 0, 120, 20}, 1.0, {0, 30});
  cairo_paint(context.get());
  render::cairo::draw(surface.get(), pack, 1.0, 1.0, 0, nullptr);
  EXPECT_EQ(data_view_preview_pixel(surface.get(), 60, 10), 0xFFFFFFu);
  EXPECT_EQ(data_view_preview_pixel(surface.get(), 60, 40), 0xFF0000u);
}

} // namespace
} // namespace tvx::ui::wx
