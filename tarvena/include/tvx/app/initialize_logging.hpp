#pragma once

#include <filesystem>
#include <string_view>

namespace tvx::app {

// The log file of this run: "logging.directory" joined with the name that
// "logging.filename_template" gives for now and this process (empty when
// the directory setting is empty, so no file is written).
std::filesystem::path compute_log_file_path();

// Makes the default logger: a duplicate filter (5 s, informational) in front
// of the crash-report sink and, when `path` has a parent folder that exists
// or can be created, a file sink appending to `path`.
void initialize_logging(const std::filesystem::path& path, std::string_view logger_name);

} // namespace tvx::app
