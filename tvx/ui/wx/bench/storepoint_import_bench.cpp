// Importing a storepoint of 100,000 activities from a project file into an
// open project of five storepoints: the file's load, and the loaded storepoint
// joining the open project (new uuid, parent link, creation-time walk):
// what the import adds to the load.
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dialogs/storepoint_import_plan.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <string>

namespace tvx::ui::wx {
namespace {

// Separates the cost of loading a project file from that of joining its storepoint to an open
// project. The file is written once into a string in memory, which both benchmarks read, so no
// disk access is timed. The join benchmark loads a new source and builds a new target per
// iteration while the clock is paused, because joining changes the target.
const std::string& storepoint_import_bench_file() {
  static const std::string bytes = [] {
    Project source;
    Storepoint* storepoint = source.createStorepoint("Imported", true);
    for (int i = 0; i < 100000; ++i) {
      storepoint->createActivity(Activity(fmt::format("A{}", i), storepoint));
    }
    std::string text;
    (void)write_project_file(source, false, [&text](std::string_view chunk) {
      // An empty error code means success and lets the writer go on to the next chunk.
      text.append(chunk);
      return std::error_code();
    });
    return text;
  }();
  return bytes;
}

void BM_LoadStorepointFile(benchmark::State& state) {
  const std::string& bytes = storepoint_import_bench_file();
  for (auto _ : state) {
    std::unique_ptr<Project> loaded = load_tarvena_project_from_data(bytes, {});
    benchmark::DoNotOptimize(loaded.get());
  }
}

void BM_JoinImportedStorepoint(benchmark::State& state) {
  const std::string& bytes = storepoint_import_bench_file();
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<Project>();
    for (int i = 0; i < 5; ++i) {
      // Gives the five storepoints distinct creation times, January 1 to 5, for the join to walk.
      target->createStorepoint(fmt::format("Update {}", i), true)
          ->setCreationTime(boost::posix_time::ptime(boost::gregorian::date(2024, 1, 1 + i)));
    }
    std::unique_ptr<Project> loaded = load_tarvena_project_from_data(bytes, {});
    // Plain pointers into the loaded project, which must therefore outlive the call below.
    const std::vector<const Storepoint*> chosen{loaded->storepoints().front().get()};
    state.ResumeTiming();
    benchmark::DoNotOptimize(add_imported_storepoints(*target, *loaded, chosen));
    state.PauseTiming();
    // Both projects are freed while the clock is paused; left to the end of the scope, their
    // teardown would count as joining.
    loaded.reset();
    target.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_LoadStorepointFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinImportedStorepoint)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace tvx::ui::wx
