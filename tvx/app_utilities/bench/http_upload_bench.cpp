/*
 * Measures the time and resident memory that a large multipart upload costs. The input files are
 * written before the timed loop; each pass then sends them all with http::post_files and samples
 * the process's memory around the call. The largest growth seen becomes a counter, and the folder
 * is removed at the end.
 */
#include "tvx/app_utilities/platform/http_client.hpp"
#include "tvx/testing/loopback_http_server.hpp"
#include "tvx/testing/process_memory.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <variant>

namespace {

namespace http = tvx::app_utilities::http;

// Seven table files of 200 MB together, posted as one multipart form to a
// loopback server that drops what it reads: the files are streamed from
// disk, so the process grows by far less than their size.
void BM_PostFilesStreamsFromDisk(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tvx-upload-bench";
  std::filesystem::create_directories(folder);
  // The division rounds down to 29,959,314 bytes a file, so the seven hold 209,715,198 bytes, two
  // short of 200 MiB.
  const std::size_t fileBytes = std::size_t{200} * 1024 * 1024 / 7;
  std::vector<http::FilePart> parts;
  const std::string block(1024 * 1024, 'p');
  for (int i = 0; i < 7; ++i) {
    const std::filesystem::path file = folder / ("BENCH" + std::to_string(i) + ".P3");
    std::ofstream out(file, std::ios::binary);
    for (std::size_t written = 0; written < fileBytes; written += block.size()) {
      // The minimum trims the last write: after 28 whole blocks, 599,186 bytes remain for the
      // 29th.
      out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), fileBytes - written)));
    }
    parts.push_back({"file" + std::to_string(i + 1), file, file.filename().string(), "application/octet-stream"});
  }
  tvx::testing::LoopbackHttpServer server(tvx::testing::CannedReply::ok("done"),
                                          {.max_requests = 1000, .lifetime = std::chrono::minutes(5),
                                           .max_request_bytes = 4096, .drain_request_body = true});
  http::Options options;
  options.total_timeout = std::chrono::minutes(5);
  double growth = 0;
  for (auto _ : state) {
    const double before = tvx::testing::status_mb("VmRSS:");
    // Without this reset VmHWM would still show any higher peak reached before this upload.
    tvx::testing::reset_peak_resident();
    const http::Result result = http::post_files(server.url("/p3/tarvena"), parts, {}, {}, options);
    growth = std::max(growth, tvx::testing::status_mb("VmHWM:") - before);
    if (!std::holds_alternative<http::Response>(result)) {
      state.SkipWithError(std::get<http::TransportError>(result).message.c_str());
      // SkipWithError does not leave a range-for loop by itself; breaking out also lets the folder
      // be removed.
      break;
    }
  }
  state.counters["growth_MB"] = growth;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes * 7));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PostFilesStreamsFromDisk)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
