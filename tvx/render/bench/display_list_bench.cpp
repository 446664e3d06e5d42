#include "tvx/render/display_list/display_list_hash.hpp"
#include "tvx/render/display_list/render_pack.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace tvx::render {
namespace {

// One frame of a busy chart: per visible row a cell background, a text and a
// bar with an outline, some on the layer above; then the frame's hash.
void fill_frame(RenderPack& pack, int rows) {
  pack.clear();
  const Pen outline{{0.2f, 0.2f, 0.2f, 1.0f}, 1.0, 0, 0};
  for (int row = 0; row < rows; ++row) {
    const double y = row * 20.0;
    pack.push(DrawRectangle{{0, y, 300, 20}, std::nullopt, SolidBrush{{1, 1, 1, 1}}});
    pack.push(DrawTextBox{{5, y, 290, 20}, 1, 0, std::string_view("Activity name"), NativeFont{1, 10.5},
                          Color{0, 0, 0, 1}, std::nullopt, false});
    pack.push(DrawRoundedRectangle{{400.0 + row % 50, y + 4, 120, 12}, 2, outline, SolidBrush{{0.3f, 0.5f, 0.9f, 1}}});
    if (row % 10 == 0) {
      pack.pushOnTop(DrawLine{{0, y}, {1000, y}, outline});
    }
  }
  pack.endRoot();
}

void BM_BuildFrame(benchmark::State& state) {
  RenderPack pack;
  for (auto _ : state) {
    fill_frame(pack, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(pack.rootList().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildFrame)->Arg(60)->Arg(1000);

void BM_HashFrame(benchmark::State& state) {
  RenderPack pack;
  fill_frame(pack, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(hash_display_list(pack.rootList()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HashFrame)->Arg(60)->Arg(1000);

} // namespace
} // namespace tvx::render
