#pragma once

// The replicated sample (xer_sample_files.hpp: 99,850 activities with real
// codes, WBS, resources and costs) as the program meets it: its XER file,
// and the project imported from it and saved as a compressed and an
// uncompressed project file. The project files are made once into the
// build folder (TVX_BENCH_DATA_DIR) and kept for later runs: they are
// written under temporary names and renamed when whole, so a run cut short
// leaves nothing half-made to reuse. Empty when the shared sample folder or
// its replication tool is absent.

#include "../../tvx/convert/bench/xer_sample_files.hpp"

#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tvx::bench {

struct ReplicatedSampleFiles {
  std::filesystem::path xer;
  std::filesystem::path compressed;
  std::filesystem::path uncompressed;
};

inline const std::optional<ReplicatedSampleFiles>& replicated_sample_files() {
  static const std::optional<ReplicatedSampleFiles> files = []() -> std::optional<ReplicatedSampleFiles> {
    namespace fs = std::filesystem;
    const auto samples = xer_sample_files::sample_folder();
    const auto xer = samples ? xer_sample_files::replicated_sample(*samples) : std::nullopt;
    if (!xer) {
      return std::nullopt;
    }
    const fs::path folder = fs::path(TVX_BENCH_DATA_DIR) / "replicated-sample";
    ReplicatedSampleFiles made{*xer, folder / "replicated.tqd", folder / "replicated-uncompressed.tqd"};
    std::error_code error;
    if (fs::is_regular_file(made.compressed, error) && fs::is_regular_file(made.uncompressed, error)) {
      return made;
    }
    fs::create_directories(folder, error);
    const auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::err);
    const xer_sample_files::ImportedSample imported = xer_sample_files::import_sample(*xer);
    ProjectSaveOptions uncompressed;
    uncompressed.compressed = false;
    const fs::path compressedPart = folder / "replicated.part.tqd";
    const fs::path uncompressedPart = folder / "replicated-uncompressed.part.tqd";
    const bool saved = imported.layout && save_project_file(compressedPart, *imported.project) &&
                       save_project_file(uncompressedPart, *imported.project, uncompressed);
    spdlog::set_level(level);
    if (!saved) {
      return std::nullopt;
    }
    fs::rename(uncompressedPart, made.uncompressed, error);
    fs::rename(compressedPart, made.compressed, error);
    if (error) {
      return std::nullopt;
    }
    return made;
  }();
  return files;
}

} // namespace tvx::bench
