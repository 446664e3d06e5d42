// The filter dialogs at scale: 100,000 activities, 200 filters and 20
// Gantt layouts with bars and active filters; a code of 5,000 values; a
// criteria tree of 1,000 nodes. The dialogs run on the private display
// (make bench); the working set, its commit and the payload need none.

#include "bench_toolkit.hpp"
#include "tvx/convert/clipboard/criteria_payload.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/ui/wx/dialogs/create_criteria_dlg.hpp"
#include "tvx/ui/wx/dialogs/filter_working_set.hpp"
#include "tvx/ui/wx/dialogs/filters_dlg.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <wx/choice.h>
#include <wx/odcombo.h>

namespace tvx::ui::wx {
namespace {

std::unique_ptr<Criteria> filter_bench_leaf(int i) {
  return std::make_unique<UnaryCriteria>(CriteriaDataTag(ActivityDataTag(static_cast<ActivityDataTarget>(i % 80))),
                                         UnaryCriteriaOperator::IsTrue);
}

struct FilterBenchProject {
  FilterBenchProject() {
    storepoint = project.createStorepoint("Current", true);
    for (int i = 0; i < 100'000; ++i) {
      storepoint->createActivity(Activity(fmt::format("A{}", i), storepoint));
    }
    for (int c = 0; c < 10; ++c) {
      ActivityCode code(fmt::format("Code {}", c), generate_uuid());
      for (int v = 0; v < (c == 0 ? 5'000 : 20); ++v) {
        code.addValue(ActivityCodeValue(fmt::format("Value {}", v), generate_uuid()));
      }
      storepoint->addActivityCode(code);
    }
    big = storepoint->activityCodes().front().uuid();
    for (int f = 0; f < 200; ++f) {
      auto filter = std::make_unique<Filter>(fmt::format("Filter {}", f));
      auto root = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
      root->addChild(filter_bench_leaf(f));
      root->addChild(filter_bench_leaf(f + 1));
      filter->setCriteria(std::move(root));
      project.addFilter(std::move(filter));
    }
    for (int l = 0; l < 20; ++l) {
      auto layout = std::make_unique<GanttLayout>(generate_uuid(), fmt::format("Layout {}", l));
      layout->setStorepoint(storepoint);
      for (int b = 0; b < 10; ++b) {
        Bar bar;
        bar.name = fmt::format("Bar {}", b);
        bar.filter = project.filters()[static_cast<std::size_t>((l * 10 + b) % 200)].get();
        layout->timescaling().addBar(bar);
      }
      for (int a = 0; a < 5; ++a) {
        layout->addActiveFilter(project.filters()[static_cast<std::size_t>((l * 7 + a) % 200)].get(),
                                FilterVisibility{});
      }
      project.addLayout(std::move(layout));
    }
  }
  Project project;
  Storepoint* storepoint = nullptr;
  boost::uuids::uuid big{};
};

FilterBenchProject& filter_bench_project() {
  static FilterBenchProject made;
  return made;
}

void BM_FiltersWorkingSetCommit(benchmark::State& state) {
  FilterBenchProject& fixture = filter_bench_project();
  for (auto _ : state) {
    state.PauseTiming();
    FilterWorkingSet set(fixture.project);
    set.applyFilter(fixture.project.layouts().front().get(), 3);
    state.ResumeTiming();
    commit_filter_working_set(fixture.project, set);
  }
}
BENCHMARK(BM_FiltersWorkingSetCommit)->Unit(benchmark::kMillisecond);

void BM_FiltersWorkingSetUsageTexts(benchmark::State& state) {
  FilterBenchProject& fixture = filter_bench_project();
  FilterWorkingSet set(fixture.project);
  for (auto _ : state) {
    benchmark::DoNotOptimize(set.usageTexts());
  }
}
BENCHMARK(BM_FiltersWorkingSetUsageTexts)->Unit(benchmark::kMillisecond);

void BM_CriteriaPayloadOf1000Nodes(benchmark::State& state) {
  auto root = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf);
  for (int g = 0; g < 50; ++g) {
    auto group = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
    for (int i = 0; i < 18; ++i) {
      group->addChild(i % 3 == 0 ? std::make_unique<NotCriteria>(filter_bench_leaf(i)) : filter_bench_leaf(i));
    }
    root->addChild(std::move(group));
  }
  for (auto _ : state) {
    const std::string payload = make_criteria_payload(*root, 1);
    benchmark::DoNotOptimize(read_criteria_payload(payload));
  }
}
BENCHMARK(BM_CriteriaPayloadOf1000Nodes)->Unit(benchmark::kMillisecond);

void BM_FiltersDialogOpen(benchmark::State& state) {
  wxFrame& frame = bench::bench_frame();
  FilterBenchProject& fixture = filter_bench_project();
  for (auto _ : state) {
    auto* dialog = new FiltersDlg(&fixture.project, fixture.project.layouts().front().get(), &frame);
    state.PauseTiming();
    dialog->Destroy();
    wxTheApp->ProcessIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FiltersDialogOpen)->Unit(benchmark::kMillisecond);

void BM_CriteriaEditorOpen(benchmark::State& state) {
  wxFrame& frame = bench::bench_frame();
  FilterBenchProject& fixture = filter_bench_project();
  auto* layout = fixture.project.layouts().front().get();
  for (auto _ : state) {
    auto* dialog = new CreateCriteriaDlg(&fixture.project, layout, &frame);
    state.PauseTiming();
    dialog->Destroy();
    wxTheApp->ProcessIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CriteriaEditorOpen)->Unit(benchmark::kMillisecond);

void BM_CriteriaClosedSetOf5000Values(benchmark::State& state) {
  wxFrame& frame = bench::bench_frame();
  FilterBenchProject& fixture = filter_bench_project();
  auto* dialog = new CreateCriteriaDlg(&fixture.project, fixture.project.layouts().front().get(), &frame);
  const ActivityDataTag tag(CodeAssignmentTag{fixture.big});
  for (auto _ : state) {
    dialog->updateClosedSet(0, tag);
  }
  state.counters["items"] = dialog->rows[0].choice->GetCount();
  dialog->Destroy();
}
BENCHMARK(BM_CriteriaClosedSetOf5000Values)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::ui::wx

