// The CSV import dialog on a file our CSV export wrote: a header of 2,500
// columns (the cost-loaded sample's export has 2,425, one for every field it
// can show), so that each of the dialog's fourteen rows offers 2,501
// entries. Opening the dialog and changing one row's column.
#include "bench_toolkit.hpp"

#include "tvx/ui/wx/dialogs/csv_import_dlg.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <wx/odcombo.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The file, written once for the run in the system's temporary folder.
const std::filesystem::path& csv_import_dialog_bench_file() {
  static const std::filesystem::path path = [] {
    const auto file = std::filesystem::temp_directory_path() / fmt::format("tvx-bench-wide-{}.csv", ::getpid());
    std::ofstream out(file, std::ios::binary);
    out << "\"Id\"";
    for (int column = 2; column <= 2500; ++column) {
      out << ",\"Resource " << column << " Original Units\"";
    }
    out << "\n\"A1\"\n";
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove(std::filesystem::temp_directory_path() /
                                  fmt::format("tvx-bench-wide-{}.csv", ::getpid()),
                              ignored);
    });
    return file;
  }();
  return path;
}

void BM_CsvImportDialogOpenAt2500Columns(benchmark::State& state) {
  wxFrame& frame = tvx::ui::wx::bench::bench_frame();
  const wxString path(csv_import_dialog_bench_file().native());
  for (auto _ : state) {
    auto* dialog = new tvx::ui::wx::CsvImportDlg(path, &frame);
    dialog->Show();
    wxTheApp->Yield(true);
    state.PauseTiming();
    dialog->Destroy();
    wxTheApp->Yield(true);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CsvImportDialogOpenAt2500Columns)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CsvImportDialogChangeAt2500Columns(benchmark::State& state) {
  wxFrame& frame = tvx::ui::wx::bench::bench_frame();
  auto* dialog = new tvx::ui::wx::CsvImportDlg(wxString(csv_import_dialog_bench_file().native()), &frame);
  dialog->Show();
  wxTheApp->Yield(true);
  auto* choice = dynamic_cast<wxOwnerDrawnComboBox*>(
      dialog->fieldList->row(dialog->fieldList->rowIndexId(7)).control("CSV Field"));
  int column = 0;
  for (auto _ : state) {
    choice->SetSelection(1 + (++column % 2500));
    wxCommandEvent event(wxEVT_COMBOBOX, choice->GetId());
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
    wxTheApp->Yield(true);
  }
  dialog->Destroy();
  wxTheApp->Yield(true);
}
BENCHMARK(BM_CsvImportDialogChangeAt2500Columns)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
