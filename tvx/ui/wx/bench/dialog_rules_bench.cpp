// The window-free work of the import and export dialogs at their largest
// inputs: the sample of a 1 GB first line, a folder of 10,000 entries, the
// link preset over 100,000 activities, the warnings of a 5,000-value code,
// and 100,000 progress reports at one position.
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dialogs/csv_import_rules.hpp"
#include "tvx/ui/wx/dialogs/p3_import_rules.hpp"
#include "tvx/ui/wx/dialogs/sdef_export_rules.hpp"
#include "tvx/ui/wx/dialogs/xer_export_rules.hpp"
#include "tvx/ui/wx/dialogs/xer_import_rules.hpp"

#include <benchmark/benchmark.h>
#include <boost/uuid/uuid_io.hpp>
#include <fmt/core.h>

#include <filesystem>
#include <fstream>

namespace {

// A folder of its own under the temporary folder, removed afterwards.
struct DialogBenchFolder {
  DialogBenchFolder() : path(std::filesystem::temp_directory_path() / ("tvx-dialog-bench-" + boost::uuids::to_string(tvx::generate_uuid()))) {
    std::filesystem::create_directories(path);
  }
  ~DialogBenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }
  std::filesystem::path path;
};

// A sparse file of 1 GB without a line feed.
void BM_CsvSampleOfAGigabyteLine(benchmark::State& state) {
  DialogBenchFolder folder;
  const std::filesystem::path path = folder / "huge.csv";
  std::ofstream(path) << "Activity ID,";
  std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::ui::wx::read_csv_sample(path, 0));
  }
}
BENCHMARK(BM_CsvSampleOfAGigabyteLine)->Unit(benchmark::kMillisecond);

// 10,000 entries, a tenth of them projects with their title files.
void BM_P3FolderOf10000Entries(benchmark::State& state) {
  DialogBenchFolder folder;
  for (int i = 0; i < 10'000; ++i) {
    const std::string name = i % 10 == 0 ? fmt::format("{:04}ACC.P3", i / 10) : fmt::format("other{}.dat", i);
    std::ofstream(folder / name) << "x";
    if (i % 10 == 0) {
      std::ofstream(folder / fmt::format("{:04}DIR.P3", i / 10)) << std::string(3300, ' ');
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::ui::wx::p3_folder_projects(folder.path));
  }
}
BENCHMARK(BM_P3FolderOf10000Entries)->Unit(benchmark::kMillisecond);

void BM_XerLinkPresetAt100000Activities(benchmark::State& state) {
  tvx::Project project;
  tvx::Storepoint* storepoint = project.createStorepoint("Current", false);
  for (int i = 0; i < 100'000; ++i) {
    storepoint->createActivity(tvx::Activity(fmt::format("A{}", i), storepoint));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::ui::wx::xer_link_durations_preset(*storepoint));
  }
}
BENCHMARK(BM_XerLinkPresetAt100000Activities)->Unit(benchmark::kMillisecond);

void BM_SdefWarningsOf5000Values(benchmark::State& state) {
  tvx::ActivityCode code("Crew", tvx::generate_uuid());
  for (int i = 0; i < 5'000; ++i) {
    code.addValue(tvx::ActivityCodeValue(fmt::format("{}", i), tvx::generate_uuid()));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::ui::wx::sdef_mapping_warnings(code, tvx::SdefCodeField::WorkersPerDay));
  }
}
BENCHMARK(BM_SdefWarningsOf5000Values)->Unit(benchmark::kMillisecond);

// The check that drops a report whose rounded position is unchanged.
void BM_XerProgressReportsAtOnePosition(benchmark::State& state) {
  for (auto _ : state) {
    int shown = 250;
    int changes = 0;
    for (int i = 0; i < 100'000; ++i) {
      const int position = tvx::ui::wx::xer_progress_position(0.2501 + (i % 4) * 1e-4);
      if (position != shown) {
        ++changes;
        shown = position;
      }
    }
    benchmark::DoNotOptimize(changes);
  }
}
BENCHMARK(BM_XerProgressReportsAtOnePosition)->Unit(benchmark::kMillisecond);

} // namespace
