#pragma once

// What the command benchmarks share: a host that records nothing, and the
// network of 100,000 activities and 250,000 relationships connected end to
// end that they edit.

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/project/project.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <wx/cmdproc.h>

#include <cstddef>
#include <vector>

namespace tvx::bench {

inline constexpr std::size_t bench_command_activities = 100'000;

class BenchCommandHost : public tvx::app::CommandHost {
public:
  tvx::Project* project() override { return project_; }
  tvx::Layout* activeLayout() override { return layout_; }
  tvx::ActivitySelection* activeSelection() override { return selection_; }
  void deferUpdates() override {}
  void flushPendingUpdate() override {}
  void documentChanged(tvx::ui::wx::ViewUpdateFlags, std::string_view) override {}
  void tell(tvx::app::CommandNotice) override {}
  void enterUpdateModeMenus() override {}
  void leaveUpdateModeMenus() override {}
  void syncActivityCodes(bool) override {}
  void refitPanes() override {}
  void rebuildUserDefinedFields() override {}

  tvx::Project* project_ = nullptr;
  tvx::Layout* layout_ = nullptr;
  tvx::ActivitySelection* selection_ = nullptr;
};

// Activity i links finish to start to i+1 (a chain through all), to i+2
// and, for every second activity, to i+3: no loop.
inline void link_bench_network(tvx::Storepoint& storepoint, const std::vector<tvx::Activity*>& activities) {
  std::vector<tvx::Relationship> links;
  links.reserve(activities.size() * 5 / 2);
  for (std::size_t i = 0; i < activities.size(); ++i) {
    for (std::size_t step : {1u, 2u, 3u}) {
      if ((step == 3 && i % 2 != 0) || i + step >= activities.size()) {
        continue;
      }
      links.emplace_back(activities[i], activities[i + step], tvx::RelationshipType::FinishToStart,
                         tvx::BaseSpan{0, tvx::BaseUnit::Days}, false);
    }
  }
  storepoint.createRelationships(links);
}

// Activities A1000, A1010, ... (original durations of 1 to 7 days) linked
// as link_bench_network does: 250,000 links. Returns the activities.
inline std::vector<tvx::Activity*> build_bench_command_network(tvx::Storepoint& storepoint) {
  storepoint.reserveActivities(bench_command_activities);
  std::vector<tvx::Activity*> activities;
  activities.reserve(bench_command_activities);
  for (std::size_t i = 0; i < bench_command_activities; ++i) {
    tvx::Activity activity(fmt::format("A{}", 1000 + i * 10), &storepoint);
    activity.setOriginalDurationValue(tvx::BaseSpan{static_cast<std::int32_t>(1 + i % 7), tvx::BaseUnit::Days});
    activities.push_back(storepoint.createActivity(std::move(activity)));
  }
  link_bench_network(storepoint, activities);
  return activities;
}

// Times Do (argument 0) or Undo (1) of the command, the other step untimed.
inline void time_do_or_undo(benchmark::State& state, wxCommand& command) {
  const bool undo = state.range(0) == 1;
  for (auto _ : state) {
    if (undo) {
      state.PauseTiming();
      command.Do();
      state.ResumeTiming();
      benchmark::DoNotOptimize(command.Undo());
    } else {
      benchmark::DoNotOptimize(command.Do());
      state.PauseTiming();
      command.Undo();
      state.ResumeTiming();
    }
  }
  state.SetLabel(undo ? "Undo" : "Do");
}

} // namespace tvx::bench
