// The user-defined fields pane's refresh over 100,000 selected activities
// with eight fields: the rows in name order, the value every member shares
// and the row form of it. All members agree (no early stop), or the first
// two differ in every field.
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dialogs/user_defined_field_rules.hpp"
#include "tvx/ui/wx/dialogs/user_defined_value_entry.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

namespace {

constexpr std::size_t udf_bench_activities = 100'000;

struct UdfBenchProject {
  UdfBenchProject() {
    storepoint = project.createStorepoint("Planned", true);
    const tvx::UserDefinedType types[] = {
        tvx::UserDefinedType::Text,     tvx::UserDefinedType::Date,    tvx::UserDefinedType::Duration,
        tvx::UserDefinedType::Percent,  tvx::UserDefinedType::Currency, tvx::UserDefinedType::Boolean,
        tvx::UserDefinedType::Number,   tvx::UserDefinedType::Text,
    };
    for (std::size_t i = 0; i < std::size(types); ++i) {
      storepoint->addUserDefinedField(tvx::UserDefinedField(fmt::format("Field {}", i), types[i]));
    }
    const tvx::UserDefinedValue values[] = {
        std::string("North"), tvx::DateTime(boost::gregorian::date(2024, 3, 4)), tvx::BaseSpan{5, tvx::BaseUnit::Days},
        tvx::percent_t{0.125}, tvx::currency_t{1250}, true, 2.5, std::string("Zone"),
    };
    storepoint->reserveActivities(udf_bench_activities);
    selection.setStorepoint(storepoint);
    for (std::size_t i = 0; i < udf_bench_activities; ++i) {
      tvx::Activity* activity = storepoint->createActivity(tvx::Activity(fmt::format("A{}", i), storepoint));
      for (const auto& [uuid, field] : storepoint->userDefinedFields()) {
        activity->setUserDefinedValue(uuid, values[static_cast<std::size_t>(field.type())]);
      }
      activities.push_back(activity);
      selection.add(activity);
    }
  }
  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  std::vector<tvx::Activity*> activities;
  tvx::ActivitySelection selection;
};

UdfBenchProject& udf_bench_project() {
  static UdfBenchProject project;
  return project;
}

void refresh_rows(const UdfBenchProject& bench) {
  const auto fields = tvx::ui::wx::fields_by_name(bench.storepoint->userDefinedFields());
  const auto shared = tvx::ui::wx::shared_udf_values(bench.selection, fields);
  for (const auto& value : shared) {
    if (value) {
      benchmark::DoNotOptimize(tvx::ui::wx::udf_entry_of(*value));
    }
  }
}

void BM_UdfPaneRefreshAllAgree(benchmark::State& state) {
  UdfBenchProject& bench = udf_bench_project();
  for (auto _ : state) {
    refresh_rows(bench);
  }
  state.counters["selected"] = static_cast<double>(bench.selection.size());
}
BENCHMARK(BM_UdfPaneRefreshAllAgree)->Unit(benchmark::kMillisecond);

// Every field differs between the first member and some other one: the
// comparison stops early per field.
void BM_UdfPaneRefreshFirstDiffers(benchmark::State& state) {
  UdfBenchProject& bench = udf_bench_project();
  tvx::Activity* first = bench.selection.firstMember();
  const tvx::UserDefinedValueMap kept = first->userDefinedValues();
  for (const auto& entry : kept) {
    first->eraseUserDefinedValue(entry.first);
  }
  first->setUserDefinedValue(kept.begin()->first, std::string("Other"));
  for (auto _ : state) {
    refresh_rows(bench);
  }
  for (const auto& [uuid, value] : kept) {
    first->setUserDefinedValue(uuid, value);
  }
}
BENCHMARK(BM_UdfPaneRefreshFirstDiffers)->Unit(benchmark::kMillisecond);

// Reading every value of every activity once: the floor under the refresh
// (the values sit in nodes of their own, apart from the activities).
void BM_UdfValuesReadOnce(benchmark::State& state) {
  UdfBenchProject& bench = udf_bench_project();
  for (auto _ : state) {
    std::size_t kinds = 0;
    for (const auto& activity : bench.storepoint->activities()) {
      for (const auto& entry : activity->userDefinedValues()) {
        kinds += entry.second.index();
      }
    }
    benchmark::DoNotOptimize(kinds);
  }
}
BENCHMARK(BM_UdfValuesReadOnce)->Unit(benchmark::kMillisecond);

} // namespace
