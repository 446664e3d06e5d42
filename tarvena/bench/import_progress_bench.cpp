// The XER import of the shared sp10-cost-loaded.xer (3,994 activities)
// through each of its progress paths, with the real import dialog on the
// private display: from the start page (no project open) and from a
// project frame's Tools > Import (the same file already open in it, its
// frame shown). Each run ends with the new project's frame shown; closing
// it is not timed.

#include "tvx/app/main_import_commands.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/tarvena_app.hpp"

#include "bench_toolkit.hpp"
#include "project_view_bench.hpp"
#include "xer_sample_files.hpp"

#include <benchmark/benchmark.h>

#include <wx/docview.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The Tools menu's "Primavera P6 XER..." item.
constexpr int tools_import_xer_id = 1333;

// The program's main frame and document manager, its imports choosing the
// sample and failing the benchmark on any box.
class ImportProgressBench {
public:
  explicit ImportProgressBench(fs::path sample) : sample_(std::move(sample)) {
    tvx::app::TarvenaApp* app = tvx::app::tarvena_app();
    main_ = app->mainFrame();
    manager_ = app->documentManager();
    main_->importPrompts().chooseFile = [this](const tvx::app::ImportFileRequest&) {
      return std::optional<fs::path>(sample_);
    };
    main_->importPrompts().error = [](std::string_view, std::string_view) { std::abort(); };
    main_->Show();
    tvx::bench::BenchProjectView::settle();
  }
  ~ImportProgressBench() {
    closeAll();
    main_->importPrompts() = tvx::app::toolkit_import_prompts(*main_, manager_);
  }
  ImportProgressBench(const ImportProgressBench&) = delete;
  ImportProgressBench& operator=(const ImportProgressBench&) = delete;

  tvx::app::MainTarvenaFrame& main() { return *main_; }
  std::size_t documents() const { return manager_->GetDocumentsVector().size(); }
  // The frame of the newest document.
  wxWindow* newestFrame() const { return manager_->GetDocumentsVector().back()->GetFirstView()->GetFrame(); }
  // File > Close of the newest project: the start page comes back after the last.
  void closeNewest() {
    wxDocument* document = manager_->GetDocumentsVector().back();
    // An imported project was never saved: it goes without a question.
    document->Modify(false);
    wxWindow* frame = document->GetFirstView()->GetFrame();
    wxCommandEvent close(wxEVT_MENU, wxID_CLOSE);
    close.SetEventObject(frame);
    frame->ProcessWindowEvent(close);
    tvx::bench::BenchProjectView::settle();
  }
  void closeAll() {
    while (!manager_->GetDocumentsVector().empty()) {
      closeNewest();
    }
  }

private:
  fs::path sample_;
  wxDocManager* manager_ = nullptr;
  tvx::app::MainTarvenaFrame* main_ = nullptr;
};

std::optional<fs::path> import_progress_bench_sample(benchmark::State& state) {
  if (!tvx::bench::toolkit_started()) {
    state.SkipWithError("the toolkit did not start");
    return std::nullopt;
  }
  const std::optional<fs::path> folder = xer_sample_files::sample_folder();
  if (!folder || !fs::exists(*folder / xer_sample_files::cost_loaded_sample)) {
    state.SkipWithError("the shared sample folder is absent");
    return std::nullopt;
  }
  return *folder / xer_sample_files::cost_loaded_sample;
}

void BM_ImportXerFromTheStartPage(benchmark::State& state) {
  const std::optional<fs::path> sample = import_progress_bench_sample(state);
  if (!sample) {
    return;
  }
  ImportProgressBench bench(*sample);
  for (auto _ : state) {
    if (!bench.main().importFile(tvx::ImportKind::Xer)) {
      state.SkipWithError("the import failed");
      return;
    }
    state.PauseTiming();
    bench.closeAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportXerFromTheStartPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportXerFromTheToolsMenuOfAProject(benchmark::State& state) {
  const std::optional<fs::path> sample = import_progress_bench_sample(state);
  if (!sample) {
    return;
  }
  ImportProgressBench bench(*sample);
  if (!bench.main().importFile(tvx::ImportKind::Xer)) {
    state.SkipWithError("the first import failed");
    return;
  }
  tvx::bench::BenchProjectView::settle();
  wxWindow* project_frame = bench.newestFrame();
  for (auto _ : state) {
    wxCommandEvent tools(wxEVT_MENU, tools_import_xer_id);
    tools.SetEventObject(project_frame);
    project_frame->ProcessWindowEvent(tools);
    state.PauseTiming();
    if (bench.documents() != 2) {
      state.SkipWithError("the import opened no second project");
      return;
    }
    bench.closeNewest();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportXerFromTheToolsMenuOfAProject)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
