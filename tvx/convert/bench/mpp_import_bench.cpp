// Conversion of a generated Microsoft Project file model into a project: N
// tasks of one to five days on a five-day calendar with a holiday, 1.5 N
// links (each task after the one before it, every other task also
// start-to-start after the one before that), the links in network order
// (predecessors have lower unique IDs) or reversed (higher ones).

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_import/project_file_import.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Seconds in a day; all dates in this model are counted in seconds.
constexpr std::int64_t mpp_bench_day = 86400;
// 2024-01-01 00:00, a Monday.
constexpr mpp::date mpp_bench_start = 1704067200;

mpp::project_file generated_mpp_model(std::int32_t tasks, bool reversed) {
  mpp::project_file file;
  mpp::set_header_defaults(file.defaults, file.currency, file.date_time);
  file.project.title = "Bench";
  file.project.start_date = mpp_bench_start + 8 * 3600;
  file.project.calendar_uid = 1;
  auto calendar = mpp::make_counted<mpp::calendar>();
  mpp::set_mpx_calendar_defaults(*calendar, 1);
  calendar->name = "Standard";
  auto holiday = mpp::make_counted<mpp::calendar_exception>();
  holiday->type = 1;
  holiday->period = 1;
  // Day 358 after 1 January 2024 is 24 December, a Tuesday, so the holiday takes away a weekday.
  // It ends a minute before midnight, at 23:59 of the same day.
  holiday->from_date = mpp_bench_start + 358 * mpp_bench_day;
  holiday->to_date = holiday->from_date + mpp_bench_day - 60;
  calendar->exceptions.push_back(holiday);
  file.calendars.emplace(calendar->name, calendar);

  for (std::int32_t n = 0; n < tasks; ++n) {
    auto task = mpp::make_counted<mpp::task>();
    // Unique IDs run from 1 to the number of tasks, one above n; the links below count in these
    // IDs.
    task->uid = n + 1;
    task->id = n + 1;
    task->name = "Task " + std::to_string(n + 1);
    const std::int64_t days = 1 + n % 5;
    // Work is counted at 8 hours a day: n = 2 gives 3 days, or 86400 seconds.
    task->duration = mpp::duration{false, days * 8 * 3600, false};
    task->remaining_duration = task->duration;
    // The tasks of a chain in network order start one after another.
    const std::int32_t place = reversed ? tasks - 1 - n : n;
    // Starts move on one day per place and wrap after 2000 days, which keeps the dates within
    // about five and a half years however many tasks there are.
    task->start = mpp_bench_start + (place % 2000) * mpp_bench_day + 8 * 3600;
    // From 08:00 to 17:00 on the last day, in plain calendar days: n = 2 in network order starts
    // on 3 January at 08:00 and finishes on 5 January at 17:00.
    task->finish = task->start + (days - 1) * mpp_bench_day + 9 * 3600;
    task->early_start = task->start;
    task->early_finish = task->finish;
    task->late_start = task->start;
    task->late_finish = task->finish;
    task->total_slack = mpp::duration{false, 4800, false};
    task->cost = 1000000;
    // Adds a predecessor to the task being built; other is a unique ID, not an index.
    const auto link = [&](std::int32_t other, std::int32_t type) {
      mpp::predecessor_link value;
      value.task_uid = other;
      value.type = type;
      task->predecessors.push_back(value);
    };
    if (reversed) {
      if (n + 2 <= tasks - 1) {
        link(n + 2, 1);
      }
      if (n % 2 == 0 && n + 3 <= tasks) {
        link(n + 3, 3);
      }
    } else {
      // The task before this one has unique ID n: n = 4 is task 5, linked to 4 with type 1 and to
      // 3 with type 3. The bounds keep the IDs from falling below 1.
      if (n >= 1) {
        link(n, 1);
      }
      if (n % 2 == 0 && n >= 2) {
        link(n - 1, 3);
      }
    }
    file.tasks.emplace(task->uid, task);
  }
  return file;
}

// The model is generated once and passed to every iteration, while each iteration gets a new
// project, as an import into a filled one would be different work.
void BM_MppImportProjectFile(benchmark::State& state) {
  // The variable only has to exist, whatever its value, for the info messages to appear; their
  // cost is then part of the timing.
  spdlog::set_level(std::getenv("TVX_BENCH_LOG") ? spdlog::level::info : spdlog::level::warn);
  const auto tasks = static_cast<std::int32_t>(state.range(0));
  const bool reversed = state.range(1) != 0;
  const mpp::project_file file = generated_mpp_model(tasks, reversed);
  std::size_t links = 0;
  std::size_t activities = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto project = std::make_unique<tvx::Project>();
    project->createStorepoint("Imported", false);
    project->addDefaultLayoutIfNecessary();
    state.ResumeTiming();
    tvx::importProjectFile(project.get(), file, tvx::MpxmlFormat::MsXml, tvx::FileProgress{});
    // Reading the counts and freeing the project stay out of the time. Timing must be resumed
    // before the iteration ends, because the library stops the running timer itself after the last
    // one.
    state.PauseTiming();
    activities = project->currentStorepoint()->activityCount();
    links = project->currentStorepoint()->getRelationships().size();
    project.reset();
    state.ResumeTiming();
  }
  spdlog::set_level(spdlog::level::info);
  state.counters["activities"] = static_cast<double>(activities);
  state.counters["relationships"] = static_cast<double>(links);
  // Makes the library report tasks per second, over all iterations.
  state.SetItemsProcessed(state.iterations() * tasks);
}

} // namespace

// The same number of tasks in both link orders, so the difference between the two times shows what
// the order costs.
BENCHMARK(BM_MppImportProjectFile)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->ArgNames({"tasks", "reversed"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
