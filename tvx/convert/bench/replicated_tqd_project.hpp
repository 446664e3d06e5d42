#pragma once

// The replicated sample (xer_sample_files.hpp: about 100,000 activities, a
// million code assignments) imported once and kept as compressed project
// file data, for the open and save benchmarks on a real schedule. Empty
// when the sample folder is absent.

#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"
#include "xer_sample_files.hpp"

#include <spdlog/spdlog.h>

#include <fstream>
#include <optional>
#include <string>

namespace tvx::bench {

inline const std::optional<std::string>& replicated_project_file() {
  static const std::optional<std::string> data = []() -> std::optional<std::string> {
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
    const std::error_code error = tvx::write_project_file(*project, true, [&bytes](std::string_view chunk) {
      bytes.append(chunk);
      return std::error_code();
    });
    if (error) {
      return std::nullopt;
    }
    return bytes;
  }();
  return data;
}

} // namespace tvx::bench
