#include "gantt_bench_schedule.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

namespace tvx::render {
namespace {

// A model of `count` activity rows 20 pixels high, each with one bar of
// five days, and the relationships of the shared schedules. Interleaved,
// the rows' lines are spread over the chart out of the rows' order (as a
// grouping spreads them), so that most relationships climb or drop far and
// their lines come out of band order.
struct RelatedModel {
  explicit RelatedModel(std::int64_t count, bool interleaved = false) : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    Bar bar;
    bar.name = "Bar";
    layout.timescaling().setBars({bar});
    const std::string_view name = layout.timescaling().bars()[0].name;
    const DateTime start(boost::gregorian::date(2024, 3, 4));
    std::vector<Activity*> activities;
    activities.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
      Activity activity(fmt::format("A{}", i), storepoint);
      const DateTime first = start + boost::gregorian::days(i % 400);
      const DateTime next = first + boost::gregorian::days(5);
      activity.setCurrentDates(make_date_period(first, next));
      activity.setEarlyDates(make_date_period(first, next));
      Activity* created = storepoint->createActivity(std::move(activity));
      activities.push_back(created);
      GanttActivityRow row;
      row.activity = created;
      // 7,919 is prime: every line of the chart is taken once.
      row.top = 20.0 * static_cast<double>(interleaved ? (i * 7'919) % count : i);
      row.bottom = row.top + 20.0;
      const std::uint64_t id = diagram_activity_id(created->getUuid(), name);
      row.segments.push_back(GanttBarSegment{name, start_handle_id(id), first, finish_handle_id(id), next});
      row.segments.setLinkStart(0);
      row.segments.setLinkFinish(0);
      model.activityRows[created] = model.rows.size();
      model.rows.emplace_back(std::move(row));
    }
    bench::relate_bench_activities(*storepoint, activities);
    lines.build(model, layout);
  }

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  GanttModel model;
  GanttRelationshipLines lines;
};

void BM_RelationshipLinesBuild(benchmark::State& state) {
  RelatedModel related(state.range(0), state.range(1) != 0);
  for (auto _ : state) {
    GanttRelationshipLines lines;
    lines.build(related.model, related.layout);
    benchmark::DoNotOptimize(lines.lines().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(related.lines.lines().size()));
}
// Rows in order (the lines mostly come in band order), and interleaved.
BENCHMARK(BM_RelationshipLinesBuild)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// One frame of the lines of a 1,000-pixel view scrolled to the middle.
void BM_RelationshipLinesFrame(benchmark::State& state) {
  RelatedModel related(state.range(0));
  const TimeScale scale{DateTime(boost::gregorian::date(2024, 3, 1)), 10};
  const Pane pane{"gantt_diagram", {300, 60, 1500, 1000}, {0, 20.0 * static_cast<double>(state.range(0) / 2)}};
  RenderPack pack;
  for (auto _ : state) {
    pack.clear();
    UIActions actions = gantt_diagram_relationships(related.lines, related.layout, scale, pane, pack);
    pack.endRoot();
    benchmark::DoNotOptimize(actions.data());
    benchmark::DoNotOptimize(pack.rootList().data());
  }
}
BENCHMARK(BM_RelationshipLinesFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tvx::render
