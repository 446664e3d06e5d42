/*
 * Measures how fast draw() executes command lists on cairo image surfaces. Each benchmark builds
 * its list once, before the timed loop, and replays it unchanged, so scene building is not
 * counted. The lists hold a full Gantt screen, dashed lines a million pixels long, and cornered
 * routes running far past the view; the long lines can also be stroked with plain cairo for
 * comparison. The Gantt screen's text commands only view strings kept beside them, so those
 * strings must stay in place while the list is drawn.
 */
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

constexpr int frame_width = 1920;
constexpr int frame_height = 1080;
constexpr int visible_rows = 60;
constexpr double row_height = 18.0;
constexpr int columns = 6;
constexpr double column_width = 110.0;

// One screen of Gantt content: per row a banded background, grid lines,
// six cell texts, a bar with an outline and a label, every fifth row a
// hatched bar, a milestone diamond and a relationship line; sections as the
// chart windows mark them.
struct GanttFrame {
  // Writes all strings first and the commands after, because the text commands hold views into
  // texts; a string added or changed later could leave them dangling. For the same reason a copied
  // frame would still view the strings of the original.
  explicit GanttFrame(const NativeFont& font) {
    const Pen grid{{0.8f, 0.8f, 0.8f, 1}, 1, 0, 0};
    const Pen outline{{0.1f, 0.1f, 0.3f, 1}, 1, 0, 0};
    const Pen relation{{0.2f, 0.2f, 0.2f, 1}, 1, 2, 0};
    const Color text{0, 0, 0, 1};
    texts.reserve(visible_rows * (columns + 1));
    for (int row = 0; row < visible_rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        texts.push_back(fmt::format("A{}-{} {}", 1000 + row, column, column == 1 ? "Pour foundation slab" : "12-Mar-27"));
      }
      // The bar label follows the row's six cells, so a row takes seven strings: row 2 has its
      // cells at 14 to 19 and its label at 20.
      texts.push_back(fmt::format("Crew {}", row % 7));
    }
    commands.push_back(BeginSection{"grid"});
    commands.push_back(BeginClip{{0, 0, columns * column_width, frame_height}, "cells"});
    for (int row = 0; row < visible_rows; ++row) {
      const double y = row * row_height;
      const float band = row % 2 == 0 ? 1.0f : 0.95f;
      commands.push_back(DrawRectangle{{0, y, columns * column_width, row_height}, std::nullopt,
                                       SolidBrush{{band, band, band, 1}}});
      for (int column = 0; column < columns; ++column) {
        commands.push_back(DrawCachedText{{column * column_width + 4, y + 13},
                                          std::string_view(texts[static_cast<std::size_t>(row * (columns + 1) + column)]),
                                          font, text});
      }
      commands.push_back(DrawSnappedPolyline{{LineSegment{{0, y + row_height}, {columns * column_width, y + row_height}}},
                                             grid});
    }
    commands.push_back(EndClip{});
    commands.push_back(EndSection{});
    commands.push_back(BeginSection{"bars"});
    commands.push_back(BeginTranslate{columns * column_width, 0, "diagram"});
    for (int row = 0; row < visible_rows; ++row) {
      const double y = row * row_height;
      // Spreads the bars without random numbers, so each run draws the same picture: row 25 gives
      // 925 % 900 = 25 and starts at 45. Starts stay below 920, which keeps bars and diamonds
      // inside the 1920 pixels after the shift by 660.
      const double start = 20.0 + (row * 37) % 900;
      const Brush fill = row % 5 == 0 ? Brush{HatchBrush{row % 53, {0.2f, 0.3f, 0.8f, 1}, {1, 1, 1, 1}}}
                                      : Brush{SolidBrush{{0.3f, 0.5f, 0.9f, 1}}};
      commands.push_back(DrawRoundedRectangle{{start, y + 4, 160, 10}, 2, outline, fill});
      commands.push_back(DrawCachedText{{start + 166, y + 13},
                                        std::string_view(texts[static_cast<std::size_t>(row * (columns + 1) + columns)]),
                                        font, text});
      if (row % 5 == 4) {
        commands.push_back(DrawPolygon{{{start + 200, y + 3}, {start + 206, y + 9}, {start + 200, y + 15}, {start + 194, y + 9}},
                                       outline, SolidBrush{{0, 0, 0, 1}}});
        // The line ends at y + 27, which is 9 into the next row and so halfway down its bar. For
        // the last row, 59, that is 1089, past the bottom of the surface.
        commands.push_back(DrawPolyline{{{start + 160, y + 9}, {start + 170, y + 9}, {start + 170, y + 27},
                                         {start + 180, y + 27}},
                                        relation});
      }
    }
    commands.push_back(EndTranslate{});
    commands.push_back(EndSection{});
  }

  std::vector<std::string> texts;
  CommandList commands;
};

void BM_DrawGanttScreen(benchmark::State& state) {
  CairoPlatformSpecifics platform;
  const NativeFont font =
      platform.toNativeFont(Font("DejaVu Sans", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false));
  const GanttFrame frame(font);
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame_width, frame_height));
  const int textMode = static_cast<int>(state.range(0));
  // Warm the font, text-image and hatch caches.
  draw(surface.get(), frame.commands, 1.0, 1.0, textMode, nullptr);
  for (auto _ : state) {
    // Clearing is part of the measured time. Without it each frame would be drawn over the pixels
    // of the one before.
    const ContextHandle clear(cairo_create(surface.get()));
    cairo_set_source_rgb(clear.get(), 1, 1, 1);
    cairo_paint(clear.get());
    benchmark::DoNotOptimize(draw(surface.get(), frame.commands, 1.0, 1.0, textMode, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(frame.commands.size()));
}
BENCHMARK(BM_DrawGanttScreen)->ArgName("text_mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

constexpr int long_line_count = 1000;
constexpr double long_line_length = 1e6;
constexpr int view_width = 1600;
constexpr int view_height = 900;

// Relationship lines from far above the view to far below it: long dashes
// crossing a 1600 × 900 view at angles between 30 and 150 degrees.
std::vector<LineSegment> long_lines() {
  std::vector<LineSegment> lines;
  for (int i = 0; i < long_line_count; ++i) {
    // Steps evenly from 30 degrees at i = 0 through 90 at i = 500 to just under 150, so no line
    // comes near the horizontal.
    const double angle = (30.0 + 120.0 * i / long_line_count) * std::numbers::pi / 180;
    // Each line passes through a point of the view, so none can be skipped whole. As 97 and 89
    // share no factor, the 1000 centres all differ; i = 100 gives x = 1600 * 3 / 97, about 49.
    const point_di centre{view_width * (i % 97) / 97.0, view_height * (i % 89) / 89.0};
    const point_di reach{long_line_length / 2 * std::cos(angle), long_line_length / 2 * std::sin(angle)};
    lines.push_back({{centre.x - reach.x, centre.y - reach.y}, {centre.x + reach.x, centre.y + reach.y}});
  }
  return lines;
}

// Argument 1 draws the lines through the executor (trimmed to the view),
// 0 strokes them whole with cairo alone, as the executor did before.
void BM_DrawLongDashedLines(benchmark::State& state) {
  const Pen relation{{0.2f, 0.2f, 0.2f, 1}, 1, 2, 0};
  const std::vector<LineSegment> lines = long_lines();
  CommandList commands;
  for (const LineSegment& line : lines) {
    commands.push_back(DrawLine{line.first, line.second, relation});
  }
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, view_width, view_height));
  const bool trimmed = state.range(0) == 1;
  for (auto _ : state) {
    if (trimmed) {
      benchmark::DoNotOptimize(draw(surface.get(), commands, 1.0, 1.0, static_cast<int>(TextMode::cached), nullptr));
      continue;
    }
    const ContextHandle cr(cairo_create(surface.get()));
    // This branch sets dash and width by hand and leaves the source at cairo's default black, so a
    // change to the relation pen does not reach it.
    const double dashes[] = {5, 1};
    cairo_set_dash(cr.get(), dashes, 2, 0);
    cairo_set_line_width(cr.get(), 1);
    for (const LineSegment& line : lines) {
      cairo_move_to(cr.get(), line.first.x, line.first.y);
      cairo_line_to(cr.get(), line.second.x, line.second.y);
      // Stroking also empties the path, so each line is stroked alone and not together with those
      // before it.
      cairo_stroke(cr.get());
    }
  }
  state.SetItemsProcessed(state.iterations() * long_line_count);
}
BENCHMARK(BM_DrawLongDashedLines)->ArgName("trimmed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);


constexpr int route_count = 2000;
constexpr double route_row_height = 18.0;

// Relationship routes of a sorted schedule seen in a 1600 × 900 diagram pane:
// out of a bar along its row, round a corner and down thousands of rows past
// the view, dotted and solid, as the Gantt diagram builds them. Every third
// one runs just beside the pane, inside the reach the diagram keeps lines
// by but outside the clip.
CommandList crossing_routes() {
  CommandList commands;
  commands.push_back(BeginClip{{0, 0, view_width, view_height}, "diagram"});
  for (int i = 0; i < route_count; ++i) {
    const double fromX = 10.0 + (i * 37) % (view_width - 40);
    const double toX = fromX + 16 + (i * 13) % 200;
    // Starts lie at least 1000 rows above the view and ends at y = 1089 or lower down, so every
    // route spans the full 900 pixels of height. The product with 104'729 below fits an int up to
    // i = 20505, which limits how far route_count can grow.
    const double fromY = -route_row_height * (1000 + (i * 7919) % 30'000) + 9;
    const double toY = route_row_height * (60 + (i * 104'729) % 30'000) + 9;
    // When i % 3 is 2, an even i puts the vertical run at -8 and an odd one at 1606: i = 2 goes
    // left, i = 5 right. As dashed also follows even i, these left runs are all dashed and the
    // right ones all solid.
    const double x = i % 3 == 2 ? (i % 2 == 0 ? -8.0 : view_width + 6.0) : toX;
    const double r = 8;
    const bool dashed = i % 2 == 0;
    // The arc starts at (x - r, fromY) and ends at (x, fromY + r), where the straight runs meet
    // it, so the corner has no gap. toY - 9 is a row's top edge, and the path stops 2.5 above it.
    std::vector<PathElement> path{PathMoveTo{{fromX, fromY}}, PathLineTo{{x - r, fromY}},
                                  PathArc{{x - r, fromY + r}, r, -std::numbers::pi / 2, 0},
                                  PathLineTo{{x, toY - 9 - 2.5}}};
    commands.push_back(DrawPath{std::move(path), Pen{{0.2f, 0.2f, 0.2f, 1}, 2, dashed ? 1 : 0, 1}, std::nullopt});
  }
  commands.push_back(EndClip{});
  return commands;
}

void BM_DrawRoutesAcrossView(benchmark::State& state) {
  const CommandList commands = crossing_routes();
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, view_width, view_height));
  for (auto _ : state) {
    benchmark::DoNotOptimize(draw(surface.get(), commands, 1.0, 1.0, static_cast<int>(TextMode::cached), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * route_count);
}
BENCHMARK(BM_DrawRoutesAcrossView)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::render::cairo
