/*
 * Times the update check at two depths: a complete request and answer over loopback, and the
 * parsing of a reply alone. Both take their JSON from update_reply_of_size, which pads one real
 * entry with filler products, and both stop with an error if the expected result is missing.
 */
#include "tvx/app_utilities/update_checker.hpp"
#include "tvx/testing/loopback_http_server.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <string>

namespace {

using tvx::app_utilities::UpdateReply;

// A reply of about `size` bytes: the product entry and other products'
// entries, which the check skips.
std::string update_reply_of_size(std::size_t size) {
  std::string reply = R"({"Linux": {"Tarvena 5": {"version": "5.7.1.4", "filename": "tarvena-5.7.1.4.tar.gz",)"
                      R"( "summary": "Fixes", "read_more_url": "https://127.0.0.1/notes",)"
                      R"( "url": "https://127.0.0.1/download"})";
  // A filler entry takes 94 characters plus the digits of its index, so stopping 120 short leaves
  // room for the last entry and the two closing braces. The reply thus stays under the requested
  // size, unless that is smaller than the first entry.
  for (int index = 0; reply.size() + 120 < size; ++index) {
    reply += ", \"Product " + std::to_string(index) +
             R"(": {"version": "1.2.3.4", "filename": "product.tar.gz", "summary": "Other product"})";
  }
  // Closes the "Linux" object and the outermost one, both left open above.
  reply += "}}";
  return reply;
}

// One whole check against a server on this machine, with a 4 KiB reply.
void BM_CheckForUpdateOnLoopback(benchmark::State& state) {
  // The check logs its steps, and writing them would be timed too.
  spdlog::set_level(spdlog::level::off);
  tvx::testing::LoopbackHttpServer server(tvx::testing::CannedReply::ok(update_reply_of_size(4 * 1024)),
                                          {.max_requests = 1'000'000, .lifetime = std::chrono::minutes(5)});
  tvx::app_utilities::UpdateCheckSettings settings;
  settings.endpoint = server.url("/versions/current");
  for (auto _ : state) {
    auto update = tvx::app_utilities::check_for_update({5, 6, 3, 0}, settings);
    if (!update) {
      state.SkipWithError("the check found no update");
      break;
    }
    benchmark::DoNotOptimize(update);
  }
  spdlog::set_level(spdlog::level::info);
}
BENCHMARK(BM_CheckForUpdateOnLoopback)->Unit(benchmark::kMillisecond);

// Reading the largest reply the check accepts.
void BM_ParseUpdateReply64KiB(benchmark::State& state) {
  // 65,520 bytes, just under the 65,536 that UpdateCheckSettings allows for a body.
  const std::string reply = update_reply_of_size(64 * 1024 - 16);
  for (auto _ : state) {
    auto parsed = tvx::app_utilities::parse_update_reply(reply);
    if (!std::holds_alternative<UpdateReply>(parsed)) {
      state.SkipWithError("the reply did not parse");
      break;
    }
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_ParseUpdateReply64KiB)->Unit(benchmark::kMicrosecond);

} // namespace
