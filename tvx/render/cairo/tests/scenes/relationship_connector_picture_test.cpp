#include "tvx/render/diagram/relationship_connector.hpp"

#include "testing/surface_testing.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/display_list/render_pack.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace tvx::render::cairo {
namespace {

// A line's ends: from its predecessor's bar end to its successor's.
struct Line {
  point_di from;
  std::int32_t fromStart;
  point_di to;
};

// Lines whose routes reach the view, arriving just beyond each of its edges
// and corners and far off, from far above, far below and beside it, either
// way out of the bar.
std::vector<Line> lines_around(const rect_di& view) {
  std::vector<Line> lines;
  const double left = view.x;
  const double right = view.x + view.width;
  const double top = view.y;
  const double bottom = view.y + view.height;
  const double middleX = view.x + view.width / 2;
  const double middleY = view.y + view.height / 2;
  // How far beyond the edge the line ends (negative: inside the view).
  const double beyond[] = {-3.0, 0.0, 2.0, 4.5, 6.0, 8.0, 10.0, 10.5, 11.0,
                           11.5, 12.5, 13.0, 13.5, 16.0, 20.0, 30.0, 400.0};
  for (const double d : beyond) {
    for (const std::int32_t side : {connector_from_finish, connector_from_start}) {
      // Down through the view, ending below it; up through it, ending above.
      lines.push_back({{middleX - 40, top - 3000}, side, {middleX, bottom + d}});
      lines.push_back({{middleX + 40, bottom + 3000}, side, {middleX, top - d}});
      // Down beside the view's sides, ending below a corner.
      lines.push_back({{middleX, top - 3000}, side, {left - d, bottom + d}});
      lines.push_back({{middleX, top - 3000}, side, {right + d, bottom + d}});
      // Along a row of the view, down or up out of it beyond a side.
      lines.push_back({{left - 300, middleY}, side, {right + d, bottom + 3000}});
      lines.push_back({{right + 300, middleY}, side, {left - d, top - 3000}});
      // Ending beside the view, in its height.
      lines.push_back({{left + 20, top - 3000}, side, {left - d, middleY}});
      lines.push_back({{right - 20, bottom + 3000}, side, {right + d, middleY}});
    }
  }
  return lines;
}

// The lines' commands as the pane gives them, drawn into a picture of the
// view at the device scale and zoom.
SurfaceHandle draw_lines(const std::vector<Line>& lines, const Pane& pane, const rect_di& view, bool dashed,
                         double deviceScale, double zoom, int& arrowheads) {
  RenderPack pack;
  pack.clear();
  pack.push(BeginTranslate{-view.x, -view.y, {}});
  for (const Line& line : lines) {
    point_di from = line.from;
    relationship_connector(from, 10, line.fromStart, line.to, 10, dashed, !dashed, pane, std::nullopt, pack);
  }
  pack.push(EndTranslate{});
  for (const DrawCommand& command : pack.rootList()) {
    arrowheads += std::holds_alternative<DrawPolygon>(command) ? 1 : 0;
  }
  const double scale = deviceScale * zoom;
  SurfaceHandle surface = testing::make_white_surface(static_cast<int>(std::lround(view.width * scale)),
                                                      static_cast<int>(std::lround(view.height * scale)));
  draw(surface.get(), pack, deviceScale, zoom, static_cast<int>(TextMode::direct), nullptr);
  return surface;
}

// What a pane leaves out of the lines reaching its view (their arrowheads
// beyond the view's reach) paints nothing there: the view's picture is the
// same, to the byte, as that of every line and arrowhead drawn whole and
// clipped to it, at device scales 1 and 2 and zooms down to a half,
// solid and dotted.
TEST(RelationshipConnectorPictureTest, WhatThePaneLeavesOutPaintsNothingInTheView) {
  const rect_di view{1000, 5000, 200, 150};
  const Pane pane{"gantt_diagram", {0, 0, view.width, view.height}, {view.x, view.y}};
  const Pane everywhere{"gantt_diagram", {0, 0, 1e7, 1e7}, {-5e6, -5e6}};
  const std::vector<Line> lines = lines_around(view);
  for (const double deviceScale : {1.0, 2.0}) {
    for (const double zoom : {0.5, 1.0, 2.0}) {
      for (const bool dashed : {false, true}) {
        int shown = 0;
        int whole = 0;
        const SurfaceHandle inPane = draw_lines(lines, pane, view, dashed, deviceScale, zoom, shown);
        const SurfaceHandle unlimited = draw_lines(lines, everywhere, view, dashed, deviceScale, zoom, whole);
        EXPECT_EQ(testing::compare_surfaces(inPane.get(), unlimited.get(), 0), "")
            << "device scale " << deviceScale << ", zoom " << zoom << (dashed ? ", dotted" : ", solid");
        // Some arrowheads are left out, and some just beyond the edges kept.
        EXPECT_GT(shown, 0);
        EXPECT_LT(shown, whole);
      }
    }
  }
}

} // namespace
} // namespace tvx::render::cairo
