// A generated project of 100,000 activities and 150,000 relationships
// through the document's file: opening (lock, read, load), saving over the
// same file, the auto-save's text taken on the GUI thread and a whole
// auto-save run, the developer tool's decompression of the file to its
// text, and the program started with the project to its first
// paint (on the private display).

#include "tvx/app/auto_saver.hpp"
#include "tvx/app/document_file.hpp"
#include "tvx/app/main_project_file_tools.hpp"
#include "tvx/convert/project_file/project_copy.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/process_memory.hpp"

#include "program_run.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// Made once and shared by the benchmarks that need files. mkdtemp replaces the X's in the buffer
// it is given, so the pattern is a writable string and afterwards holds the real name. Without the
// folder no file can be written, hence the abort.
fs::path document_bench_folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "tvx-document-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    return fs::path(pattern);
  }();
  return folder;
}

// Built on first use and then handed out as const, so that the benchmarks sharing it measure the
// same data.
const tvx::Project& document_bench_project() {
  static const std::unique_ptr<tvx::Project> project = [] {
    auto made = std::make_unique<tvx::Project>();
    made->setTitle("Bench");
    tvx::Storepoint* storepoint = made->createStorepoint("Planned", true);
    made->addDefaultLayoutIfNecessary();
    std::vector<tvx::Activity*> activities;
    activities.reserve(100'000);
    for (int i = 0; i < 100'000; ++i) {
      tvx::Activity activity("A" + std::to_string(i), storepoint);
      activity.setDescription("Activity " + std::to_string(i));
      activities.push_back(storepoint->createActivity(std::move(activity)));
    }
    // Each activity but the last links to the next, 99,999 links; each even one also links to the
    // seventh after it where that exists, 49,997 more, so 149,996 in all. Activity 0 links to 1
    // and 7, activity 1 only to 2. The links point forward, so they form no loop.
    for (int i = 0; i + 1 < 100'000; ++i) {
      storepoint->createRelationship(tvx::Relationship(activities[i], activities[i + 1], tvx::RelationshipType::FinishToStart,
                                                       tvx::BaseSpan{0, tvx::BaseUnit::Days}, false),
                                     false);
      if (i % 2 == 0 && i + 7 < 100'000) {
        storepoint->createRelationship(tvx::Relationship(activities[i], activities[i + 7],
                                                         tvx::RelationshipType::FinishToStart,
                                                         tvx::BaseSpan{1, tvx::BaseUnit::Days}, false),
                                       false);
      }
    }
    return made;
  }();
  return *project;
}

// Saved by the first caller, before its timed loop; later callers reuse the file.
fs::path document_bench_file() {
  static const fs::path path = [] {
    const fs::path file = document_bench_folder() / "bench.tqd";
    if (!tvx::save_project_file(file, document_bench_project())) {
      std::abort();
    }
    return file;
  }();
  return path;
}

void BM_DocumentOpen100k(benchmark::State& state) {
  const fs::path path = document_bench_file();
  for (auto _ : state) {
    // Declared inside the loop so that each pass opens with a new object. The project and then
    // this object are destroyed at the end of the pass, and that time is counted too.
    tvx::app::DocumentFile file;
    auto project = file.open(path, {});
    if (!project) {
      // SkipWithError does not leave the loop by itself, so the break is needed.
      state.SkipWithError("the project did not open");
      break;
    }
    benchmark::DoNotOptimize(project.get());
  }
}
BENCHMARK(BM_DocumentOpen100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DocumentSave100k(benchmark::State& state) {
  const fs::path path = document_bench_file();
  tvx::app::DocumentFile file;
  // Opening is only set-up here; the same file object then saves the project over the path it was
  // opened from.
  auto project = file.open(path, {});
  for (auto _ : state) {
    if (!file.save(path, path, *project, {}, {})) {
      state.SkipWithError("the save failed");
      break;
    }
  }
}
BENCHMARK(BM_DocumentSave100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoSaveText100k(benchmark::State& state) {
  const tvx::Project& project = document_bench_project();
  for (auto _ : state) {
    // The text is built whole and dropped in each pass; using its size keeps the call from being
    // optimized away.
    benchmark::DoNotOptimize(tvx::project_file_text(project).size());
  }
}
BENCHMARK(BM_AutoSaveText100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoSaveRun100k(benchmark::State& state) {
  const tvx::Project& project = document_bench_project();
  tvx::app::AutoSaveSettings settings;
  settings.folder = document_bench_folder() / "autosaves";
  settings.maximumCopies = 2;
  tvx::app::AutoSaver saver;
  // The callback holds the project by reference, which stays valid after run() returns because the
  // project is a static that outlives the saver.
  const std::vector<tvx::app::AutoSaveDocument> documents{
      {"bench.tqd", true, false,
       [&project](const tvx::FileProgress& progress) { return tvx::project_file_text(project, progress); }}};
  const double peak_before = tvx::testing::reset_peak_resident();
  double gui_ms = 0;
  for (auto _ : state) {
    // Only run() counts toward gui_ms, the time the calling thread is held up; the benchmark's own
    // time also covers wait().
    const auto start = std::chrono::steady_clock::now();
    saver.run(documents, settings, true);
    gui_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Waiting here keeps one pass's save from overlapping the next and makes the peak read below
    // include the finished work.
    saver.wait();
  }
  // The sum becomes a mean per pass: 30 ms over three iterations shows as 10.
  state.counters["gui_thread_ms"] = benchmark::Counter(gui_ms / static_cast<double>(state.iterations()));
  state.counters["peak_growth_MiB"] =
      benchmark::Counter(tvx::testing::peak_resident_mb() - peak_before);
}
BENCHMARK(BM_AutoSaveRun100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The program opening the project from its command line, until its first
// paint (the run ends itself then).
// The developer tool's decompression of the compressed project to its text,
// streamed: the peak resident size must not rise by the text's size.
void BM_DecompressProject100k(benchmark::State& state) {
  const fs::path source = document_bench_file();
  const fs::path target = document_bench_folder() / "bench (decompressed).tqd";
  const double peak_before = tvx::testing::peak_resident_mb();
  for (auto _ : state) {
    if (tvx::app::decompress_project_file(source, target) != tvx::app::DecompressOutcome::Done) {
      state.SkipWithError("the project file did not decompress");
      break;
    }
  }
  // Both sizes are read before the target is removed. 1 << 20 bytes are one MiB, so 52,428,800
  // bytes show as 50.
  state.counters["compressed_MiB"] = static_cast<double>(fs::file_size(source)) / (1 << 20);
  state.counters["text_MiB"] = static_cast<double>(fs::file_size(target)) / (1 << 20);
  state.counters["peak_rise_MiB"] = tvx::testing::peak_resident_mb() - peak_before;
  fs::remove(target);
}
BENCHMARK(BM_DecompressProject100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProgramOpens100k(benchmark::State& state) {
  const fs::path path = document_bench_file();
  // The home handed to the program lies inside the bench folder, next to the project file it
  // opens.
  const fs::path home = document_bench_folder() / "home";
  for (auto _ : state) {
    const int status = tvx::bench::run_program_until_first_paint(home, path.string());
    if (status != 0) {
      state.SkipWithError("the program did not exit cleanly");
      break;
    }
  }
}
// The work is done by the program that is started, so wall time is reported; this process's own
// CPU time would leave it out.
BENCHMARK(BM_ProgramOpens100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
