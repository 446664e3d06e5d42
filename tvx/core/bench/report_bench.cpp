// A report of the generated schedule expanded whole: the activity table
// sorted by early start and grouped by the code, then the code, checker and
// cost-account tables, at 10,000 and 100,000 activities.

#include "bench_schedule.hpp"

#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/report/report_template.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

// Expands the same template in each iteration; writing the template file and removing it stay
// outside the timed loop.
void report_expand_grouped(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  tvx::bench::Schedule& schedule = tvx::bench::schedule_of(count);
  tvx::CodeOptions* options = tvx::get_code_options(schedule.layout.get());
  options->synchronize();
  // This is a copy, so the shown flags reach the layout's options only through setOptions below.
  std::vector<tvx::CodeOption> shown = options->options();
  for (tvx::CodeOption& option : shown) {
    option.shown = true;
  }
  options->setOptions(shown);

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tvx-report-bench";
  // A folder left by an interrupted run is accepted here, and the stream below overwrites an old
  // bench.tpl.
  std::filesystem::create_directories(folder);
  // The temporary stream is closed at the end of this statement, so the template is written out
  // before ReportTemplate is given its folder and name.
  std::ofstream(folder / "bench.tpl")
      << "<html><body>{{project_title}} {{percent_complete}}\n"
         "{{A:x-activity-table=columns[id,description,early-start,early-finish,total-float,budgeted-cost],"
         "sort-by[early-start]}}\n{{C:x-activity-code-table=}}\n{{K:x-cpm-checker-table=}}\n"
         "{{M:x-cost-account-table=columns[budget,billed,est-total-variance]}}</body></html>";
  tvx::ReportTemplate report(folder, "bench.tpl", *schedule.project, *schedule.layout);
  report.setOrganizeByCodes(true);
  // Keeps the size of the last expansion for the counter, as html is destroyed after each pass.
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string html = report.expand();
    bytes = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  state.counters["html_bytes"] = static_cast<double>(bytes);
  std::filesystem::remove_all(folder);
}
BENCHMARK(report_expand_grouped)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
