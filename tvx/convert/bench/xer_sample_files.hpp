#pragma once

// The shared XER sample files of the benchmarks: the folder (TVX_TESTDATA_DIR
// when set, else the shared folder beside the checkout), the cost-loaded
// sample and that sample copied 25 times with new ids and 72 links between
// neighbouring copies (made once per run by the shared replication tool, in
// the system's temporary folder, removed at the end of the run).

#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace xer_sample_files {

namespace fs = std::filesystem;

inline std::optional<fs::path> sample_folder() {
  std::error_code error;
  if (const char* configured = std::getenv("TVX_TESTDATA_DIR"); configured && *configured) {
    if (fs::is_directory(configured, error)) {
      return fs::path(configured);
    }
  }
  const fs::path beside_checkout = fs::path(TVX_SHARED_DIR) / "testdata";
  if (fs::is_directory(beside_checkout, error)) {
    return beside_checkout;
  }
  return std::nullopt;
}

inline const char* const cost_loaded_sample = "xer/sp10-cost-loaded.xer";

inline std::optional<fs::path> replicated_sample(const fs::path& samples) {
  static std::optional<fs::path> made;
  static bool tried = false;
  if (tried) {
    return made;
  }
  tried = true;
  const fs::path tool = samples.parent_path() / "tools" / "xer_replicate.py";
  const fs::path output = fs::temp_directory_path() / fmt::format("tvx-bench-replicated-{}.xer", ::getpid());
  const std::string command = fmt::format("python3 '{}' '{}' '{}' 25 72 >/dev/null", tool.string(),
                                          (samples / cost_loaded_sample).string(), output.string());
  std::error_code error;
  if (fs::is_regular_file(tool, error) && std::system(command.c_str()) == 0 && fs::is_regular_file(output, error)) {
    made = output;
    std::atexit([] {
      std::error_code ignored;
      fs::remove(*made, ignored);
    });
  }
  return made;
}

// A sample imported with the default options and its first layout, which
// the import makes a Gantt layout; the layout is null when the import failed.
struct ImportedSample {
  std::unique_ptr<tvx::Project> project;
  tvx::GanttLayout* layout = nullptr;
};

inline ImportedSample import_sample(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  ImportedSample sample;
  sample.project = tvx::import_xer(
      in, [](const tvx::XerProjectList&) -> tvx::XerImportChoice { return tvx::XerImportOptions{}; },
      [](double, std::string_view) {});
  if (sample.project && !sample.project->layouts().empty()) {
    sample.layout = dynamic_cast<tvx::GanttLayout*>(sample.project->layouts().front().get());
  }
  return sample;
}

// The replicated sample imported as import_sample does, logging errors
// only; its layout is null without the sample folder or its tool.
inline ImportedSample import_replicated_sample() {
  const auto samples = sample_folder();
  const auto file = samples ? replicated_sample(*samples) : std::nullopt;
  if (!file) {
    return {};
  }
  const auto level = spdlog::get_level();
  spdlog::set_level(spdlog::level::err);
  ImportedSample sample = import_sample(*file);
  spdlog::set_level(level);
  return sample;
}

} // namespace xer_sample_files
