#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/cairo/text/text_image_cache.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

// A chart scrolled to dates not drawn before: 40 bar labels rendered into
// the text image cache for the first time, plain or with the white halo
// (pen width 3) the bar labels have.
void BM_RenderNewLabelImages(benchmark::State& state) {
  const bool halo = state.range(0) != 0;
  CairoPlatformSpecifics platform;
  const NativeFont font =
      platform.toNativeFont(Font("DejaVu Sans", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false));
  std::vector<std::string> labels;
  for (int i = 0; i < 40; ++i) {
    labels.push_back(fmt::format("A{} Install ductwork level {}", 1000 + i, i % 9));
  }
  const std::optional<Pen> outline = halo ? std::optional<Pen>(Pen{{1, 1, 1, 1}, 3, 0, 0}) : std::nullopt;
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 40));
  const ContextHandle context(cairo_create(surface.get()));
  for (auto _ : state) {
    clear_text_image_cache();
    for (const std::string& label : labels) {
      cached_text_draw(context.get(), {10, 20}, label, font, {0, 0, 0, 1}, outline);
    }
  }
  clear_text_image_cache();
}
BENCHMARK(BM_RenderNewLabelImages)->ArgName("halo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::render::cairo
