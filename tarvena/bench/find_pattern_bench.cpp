// Find over the descriptions of 100,000 rows: a search that matches no row
// (the whole list read), and replacing in every description that matches.

#include "tvx/app/view/find_pattern.hpp"

#include "tvx/core/activity/activity.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <deque>
#include <vector>

namespace {

// Times searching and replacing over 100,000 generated descriptions kept in one static set of
// rows. The deque owns the activities and the vector holds the pointers that the search walks, so
// the two have to stay together. A deque is needed because emplace_back leaves its existing
// elements in place, while a growing vector would move them and break the pointers. Replaced text
// is thrown away, so the descriptions stay the same from one iteration to the next.
struct FindBenchRows {
  std::deque<tvx::Activity> activities;
  std::vector<const tvx::Activity*> rows;
};

const FindBenchRows& find_bench_rows() {
  // The result is elided or moved out of the lambda, and neither relocates the deque's elements. A
  // copy would leave rows pointing into the destroyed original.
  static const FindBenchRows shared = [] {
    FindBenchRows made;
    for (int i = 0; i < 100'000; ++i) {
      tvx::Activity& activity = made.activities.emplace_back(fmt::format("A{}", 1000 + i), nullptr);
      activity.setDescription(fmt::format("Install pump station section {} M\xc3\xbcller", i));
      made.rows.push_back(&activity);
    }
    return made;
  }();
  return shared;
}

void BM_FindNoMatchOverAllRows(benchmark::State& state) {
  const FindBenchRows& rows = find_bench_rows();
  // The benchmark argument, 0 or 1, sets the pattern's second parameter.
  const tvx::app::FindPattern pattern(L"gravel", state.range(0) != 0, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::app::find_next_row(rows.rows, 0, pattern));
  }
}
BENCHMARK(BM_FindNoMatchOverAllRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReplaceInEveryMatchingRow(benchmark::State& state) {
  const FindBenchRows& rows = find_bench_rows();
  const tvx::app::FindPattern pattern(L"m\u00fcller", false, false);
  for (auto _ : state) {
    std::size_t replaced = 0;
    // Ends only when find_next_row returns nothing, so it relies on the search not wrapping round.
    // A match in row 0 resumes at row 1, and one in row 99,999 resumes at 100,000, one past the
    // last row.
    for (std::size_t start = 0;;) {
      const std::optional<tvx::app::RowMatch> found = tvx::app::find_next_row(rows.rows, start, pattern);
      if (!found) {
        break;
      }
      benchmark::DoNotOptimize(
          pattern.replaceAll(tvx::app::find_description_text(*rows.rows[found->row]), L"Meier"));
      ++replaced;
      start = found->row + 1;
    }
    benchmark::DoNotOptimize(replaced);
  }
}
BENCHMARK(BM_ReplaceInEveryMatchingRow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
