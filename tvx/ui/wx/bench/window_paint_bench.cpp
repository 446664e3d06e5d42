// Painting a full-screen window through the buffered paint, and the cache
// hits of icons and fonts. Runs on the private display (make bench).
#include "bench_toolkit.hpp"
#include "gantt_bench_schedule.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/gantt/gantt_diagram.hpp"
#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"
#include "tvx/render/interaction/frame_loop.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"
#include "tvx/ui/wx/conversions.hpp"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>

// Allocations made through operator new, counted while a paint runs.
namespace {
// The replaced operator new serves the whole process, so allocations by libraries and other
// threads count too. run_paints reads the counter before and after a paint and keeps the
// difference.
std::atomic<std::int64_t> bench_allocations{0};
}
// The replacements pair malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // Relaxed order is enough because only the number matters and no other data is published through
  // it. Nothing in this function may allocate with new, or it would call itself.
  bench_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for failure and thrown as bad_alloc; asking
  // for one byte avoids that.
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form is replaced along with the plain one, as the compiler may pick either for memory
// that came from malloc above.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace tvx::ui::wx {
namespace {

using bench::bench_frame;

struct WindowBenchSchedule : render::bench::GanttBenchSchedule {
  explicit WindowBenchSchedule(std::int64_t count)
      : GanttBenchSchedule(count, render::bench::GanttBenchSpread::Consecutive, true) {
    // The model has to be built before the lines, which are derived from it.
    model.build(root, platform, project, layout);
    lines.build(model, layout);
  }
  render::cairo::CairoPlatformSpecifics platform;
  render::GanttModel model;
  render::GanttRelationshipLines lines;
};

// The Gantt scene of the middle rows, built once: the paint cycle alone is
// measured.
void build_gantt_scene(const WindowBenchSchedule& schedule, render::RenderPack& pack) {
  const render::GanttModel& model = schedule.model;
  // visibleRows holds indices into rows, so the middle entry is resolved there before its upper
  // edge is taken. The list must not be empty.
  const std::size_t middle = model.visibleRows[model.visibleRows.size() / 2];
  const double top = render::span_begin(model.rows[middle]);
  const render::Pane grid{"gantt_columns", {0, 40, 600, 1040}, {0, top}};
  const render::TimeScale scale{DateTime(boost::gregorian::date(2024, 1, 1)), 10};
  // The panes sit side by side and fill the window: 600 + 1320 = 1920 across, 40 + 1040 = 1080
  // down. Both use the same top, which keeps grid rows level with diagram rows.
  const render::Pane diagram{"gantt_diagram", {600, 40, 1320, 1040}, {10.0 * 150, top}};
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  const std::function<bool(const ColumnDataTag&)> isFocusedColumn = [](const ColumnDataTag&) { return false; };
  const std::optional<std::string> editorText;
  render::UIActions actions;
  render::build_frame(pack, [&](render::RenderPack& p) {
    render::gantt_columns(actions, model, schedule.levels, schedule.layout.columns(), schedule.project,
                          schedule.layout, isSelected, nullptr, isFocusedColumn, editorText, grid, p);
    benchmark::DoNotOptimize(render::gantt_diagram(model, schedule.lines, schedule.levels, schedule.project,
                                                   schedule.layout, isSelected, scale, diagram, p));
  });
}

// Paints of the full-screen frame: begin, what the frame draws between, end;
// the allocations of the last paint are reported.
template <typename Between> void run_paints(benchmark::State& state, BufferedCairoPaint& paint, Between between) {
  wxFrame& frame = bench_frame();
  std::int64_t allocations = 0;
  for (auto _ : state) {
    // The DC is created before the counter is read, so its allocations stay out of the count
    // although its time is measured.
    wxClientDC dc(&frame);
    const std::int64_t before = bench_allocations.load();
    paint.begin(dc);
    between();
    paint.end();
    // Overwritten on each pass, so memory that only an early paint allocates drops out of the
    // result once the loop runs on.
    allocations = bench_allocations.load() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
}

// begin, clear, draw, end of a 1920 × 1080 window showing the Gantt chart
// of the generated project.
void BM_WindowPaintCycle(benchmark::State& state) {
  bench_frame();
  WindowBenchSchedule schedule(state.range(0));
  render::RenderPack pack;
  pack.platform = std::make_unique<render::cairo::CairoPlatformSpecifics>();
  build_gantt_scene(schedule, pack);
  BufferedCairoPaint paint;
  run_paints(state, paint, [&] {
    // Clearing comes first because one paint object serves all iterations and its buffer may still
    // hold the previous picture.
    paint.clear();
    benchmark::DoNotOptimize(render::cairo::draw(paint.surface(), pack, paint.deviceScale(), 1.0, 1, nullptr));
  });
  state.counters["buffer_width"] = paint.backBufferWidth();
}
BENCHMARK(BM_WindowPaintCycle)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The bridge alone: begin and end, the copy of a full-screen buffer.
void BM_WindowBeginEnd(benchmark::State& state) {
  BufferedCairoPaint paint;
  // Nothing is drawn in between, so the gap to BM_WindowPaintCycle is roughly the cost of clear
  // and draw.
  run_paints(state, paint, [] {});
}
BENCHMARK(BM_WindowBeginEnd)->Unit(benchmark::kMicrosecond);

// Each iteration makes two lookups, a plain icon and a template with colour substitutions, and the
// reported time covers both. Taking the address of the returned bundle avoids timing a copy.
void BM_IconCacheHit(benchmark::State& state) {
  bench_frame();
  BitmapManager::registerEmbeddedFiles();
  benchmark::DoNotOptimize(&BitmapManager::getSvgBitmapBundle("icon-calendar-30.svg", wxSize(21, 21)));
  const SvgSubstitutions colours{{"CODE_HEX_COLOR", "e6e6e6"}, {"CODE_OUTLINE_HEX_COLOR", "b3b3b3"}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(&BitmapManager::getSvgBitmapBundle("icon-calendar-30.svg", wxSize(21, 21)));
    benchmark::DoNotOptimize(
        &BitmapManager::getSvgTemplateBitmapBundle("activity-code-32.template-svg", wxSize(21, 21), colours));
  }
}
BENCHMARK(BM_IconCacheHit)->Unit(benchmark::kNanosecond);

void BM_ToWxFontCacheHit(benchmark::State& state) {
  bench_frame();
  Font described("Arial", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false);
  described.setMswDescription("1;9;-12;0;0;0;400;0;0;0;0;3;2;1;34;DejaVu Sans");
  const Font plain("DejaVu Sans", 9, FontFamily::Swiss, FontWeight::Bold, FontStyle::Normal, false);
  benchmark::DoNotOptimize(&to_wxFont(described));
  // Argument 0 times the font that carries a description string, argument 1 the plain bold one.
  const bool described_only = state.range(0) == 0;
  for (auto _ : state) {
    // Both operands are lvalues, so the conditional refers to one of the fonts and copies neither.
    benchmark::DoNotOptimize(&to_wxFont(described_only ? described : plain));
  }
}
BENCHMARK(BM_ToWxFontCacheHit)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace tvx::ui::wx
