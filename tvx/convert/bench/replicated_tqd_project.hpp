#pragma once

// The replicated sample (xer_sample_files.hpp: about 100,000 activities, a
// million code assignments) imported once and kept as project file data,
// compressed and not, for the open and save benchmarks on a real schedule.
// Empty when the sample folder is absent.

#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"
#include "xer_sample_files.hpp"

#include <spdlog/spdlog.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tvx::bench {

inline const std::optional<std::string>& replicated_project_file(bool compressed = true) {
  static const auto saved = [](bool compressed) -> std::optional<std::string> {
    const auto samples = xer_sample_files::sample_folder();
    const auto file = samples ? xer_sample_files::replicated_sample(*samples) : std::nullopt;
    if (!file) {
      return std::nullopt;
    }
    std::ifstream stream(*file, std::ios::binary);
    const auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::err);
    const auto project = tvx::import_xer(
        stream, [](const tvx::XerProjectList&) -> tvx::XerImportChoice { return tvx::XerImportOptions{}; },
        [](double, std::string_view) {});
    spdlog::set_level(level);
    if (!project) {
      return std::nullopt;
    }
    std::string bytes;
    const std::error_code error = tvx::write_project_file(*project, compressed, [&bytes](std::string_view chunk) {
      bytes.append(chunk);
      return std::error_code();
    });
    if (error) {
      return std::nullopt;
    }
    return bytes;
  };
  if (compressed) {
    static const std::optional<std::string> data = saved(true);
    return data;
  }
  static const std::optional<std::string> data = saved(false);
  return data;
}

// The same data as a file in the system's temporary folder (removed at the
// end of the run), for opening in a fresh process; empty without the sample.
inline const std::optional<std::filesystem::path>& replicated_project_path(bool compressed = true) {
  static const auto written = [](bool compressed) -> std::optional<std::filesystem::path> {
    const auto& data = replicated_project_file(compressed);
    if (!data) {
      return std::nullopt;
    }
    static std::vector<std::filesystem::path> files;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("tvx-bench-replicated-" + std::to_string(::getpid()) + (compressed ? "" : "-uncompressed") + ".tqd");
    std::ofstream(file, std::ios::binary).write(data->data(), static_cast<std::streamsize>(data->size()));
    if (files.empty()) {
      std::atexit([] {
        for (const std::filesystem::path& made : files) {
          std::error_code ignored;
          std::filesystem::remove(made, ignored);
        }
      });
    }
    files.push_back(file);
    return file;
  };
  if (compressed) {
    static const std::optional<std::filesystem::path> path = written(true);
    return path;
  }
  static const std::optional<std::filesystem::path> path = written(false);
  return path;
}

} // namespace tvx::bench
