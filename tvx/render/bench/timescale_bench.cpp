#include "bench_text_metrics.hpp"
#include "gantt_bench_schedule.hpp"

#include "tvx/render/timescale/timescale_tier.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace tvx::render {
namespace {

// One frame of a day tier counted from the project finish, 60 days wide,
// over a storepoint without a stored finish (never scheduled): the epoch
// comes from the storepoint's finish index, so the cost must not grow with
// the activity count.
void BM_OrdinalTierFromTheFinishFrame(benchmark::State& state) {
  bench::GanttBenchSchedule schedule(state.range(0), bench::GanttBenchSpread::Consecutive, false);
  schedule.storepoint->setFinishDate(DateTime(boost::posix_time::not_a_date_time));
  Tier tier;
  tier.scale = OrdinalScale{BaseUnit::Days, 1, 0};
  const TimeScale scale{DateTime(boost::gregorian::date(2024, 3, 1)), 20.0};
  RenderPack pack;
  pack.platform = std::make_unique<bench::FixedTextMetrics>();
  for (auto _ : state) {
    pack.clear();
    draw_timescale_tier(tier, scale, {0, 0, 1200, 20}, 0.0, schedule.layout, pack);
    pack.endRoot();
    benchmark::DoNotOptimize(pack.rootList().data());
  }
}
BENCHMARK(BM_OrdinalTierFromTheFinishFrame)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tvx::render
