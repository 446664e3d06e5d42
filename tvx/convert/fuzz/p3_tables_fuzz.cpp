// Arbitrary bytes cut into the seven tables of a P3 project, served by the
// fake record manager (loaded into this process through "btrieve.library")
// and imported by the local import driver: every input must end as a
// result, never a crash, hang, leak or escaping exception. Each table takes
// a two-byte length and then that many bytes, cut into its records.

#include "tvx/convert/p3/p3_import.hpp"

#include "p3/p3_fixture_tables.hpp"

#include <spdlog/spdlog.h>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tvx::testing::P3FakeEngine* const engine = [] {
    spdlog::set_level(spdlog::level::off);
    return new tvx::testing::P3FakeEngine;
  }();
  (void)engine;
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("tvx-p3-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  tvx::testing::P3FixtureTables tables;
  std::size_t at = 0;
  for (const char* suffix : {"DIR.P3", "TTL.P3", "STR.P3", "WBS.P3", "ACT.P3", "REL.P3", "HOL.P3"}) {
    if (at + 2 > size) {
      break;
    }
    const std::size_t bytes = std::min<std::size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
    at += 2;
    const std::size_t length = tables.lengths.at(suffix);
    auto& records = tables.tables[suffix];
    for (std::size_t offset = 0; offset < bytes; offset += length) {
      tvx::testing::P3FixtureRecord record(length);
      std::copy_n(data + at + offset, std::min(length, bytes - offset), record.bytes.begin());
      records.push_back(std::move(record));
    }
    at += bytes;
  }
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    std::filesystem::remove(entry.path(), ignored);
  }
  tables.write(folder, "FUZZ");
  const tvx::P3ImportResult result = tvx::import_p3("FUZZ", folder, {}, [](int, int, const std::string&) {});
  (void)result;
  return 0;
}
