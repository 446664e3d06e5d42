// The "Page Layout" dialog on a storepoint of 100,000 activities that was
// never scheduled (its finish is the latest of its activities'), and the
// decoding of a logo at the size limit. Runs on the private display
// (make bench).
#include "bench_toolkit.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dialogs/page_layout.hpp"
#include "tvx/ui/wx/image_decoding.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <wx/mstream.h>

#include <random>

namespace tvx::ui::wx {
namespace {

struct PageLayoutBenchProject {
  PageLayoutBenchProject() : layout(generate_uuid(), "Layout") {
    storepoint = project.createStorepoint("Planned", true);
    for (int i = 0; i < 100000; ++i) {
      storepoint->createActivity(Activity(fmt::format("A{}", i), storepoint));
    }
    storepoint->setStartDate(DateTime(boost::gregorian::date(2024, 1, 1)));
    storepoint->setFinishDate(DateTime());
    layout.setStorepoint(storepoint);
  }
  Project project;
  GanttLayout layout;
  Storepoint* storepoint = nullptr;
};

void BM_OpenPageLayout(benchmark::State& state) {
  bench::bench_frame();
  static PageLayoutBenchProject bench;
  PageSettings settings;
  settings.range_finish = PrintRangeAnchor::ProjectFinish;
  for (auto _ : state) {
    auto* dialog = new PageLayout(&bench.layout, settings, nullptr);
    dialog->Show();
    dialog->Destroy();
    wxTheApp->ProcessIdle();
  }
}

// Noise does not compress: a PNG of just under the logo size limit.
std::vector<std::uint8_t> limit_sized_png() {
  constexpr int side = 2360;
  wxImage image(side, side, false);
  std::mt19937 random(17);
  unsigned char* data = image.GetData();
  for (std::size_t i = 0; i < static_cast<std::size_t>(side) * side * 3; ++i) {
    data[i] = static_cast<unsigned char>(random());
  }
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
    wxInitAllImageHandlers();
  }
  wxMemoryOutputStream stream;
  image.SaveFile(stream, wxBITMAP_TYPE_PNG);
  std::vector<std::uint8_t> bytes(stream.GetSize());
  stream.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

void BM_DecodeLimitSizedLogo(benchmark::State& state) {
  bench::bench_frame();
  static const std::vector<std::uint8_t> png = limit_sized_png();
  state.counters["MiB"] = static_cast<double>(png.size()) / (1024.0 * 1024.0);
  for (auto _ : state) {
    const wxImage image = decode_image_bytes(png.data(), png.size());
    benchmark::DoNotOptimize(image.IsOk());
  }
}

BENCHMARK(BM_OpenPageLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLimitSizedLogo)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::ui::wx
