#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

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
    const ContextHandle clear(cairo_create(surface.get()));
    cairo_set_source_rgb(clear.get(), 1, 1, 1);
    cairo_paint(clear.get());
    benchmark::DoNotOptimize(draw(surface.get(), frame.commands, 1.0, 1.0, textMode, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(frame.commands.size()));
}
BENCHMARK(BM_DrawGanttScreen)->ArgName("text_mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::render::cairo
