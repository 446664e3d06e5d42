/*
 * Works out where the log file goes and installs the default spdlog logger. Messages pass from the
 * logger through a duplicate filter to the crash report sink and, when there is a usable folder,
 * to a file. An empty path, which the settings give when no logging directory is set, means
 * logging without a file.
 */
#include "tvx/app/initialize_logging.hpp"

#include "tvx/app_utilities/crash/crash_log_sink.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/log_file_name.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dup_filter_sink.h>
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <chrono>
#include <system_error>

namespace tvx::app {

std::filesystem::path compute_log_file_path() {
  const std::string directory(get_config_or(config_keys::logging_directory));
  if (directory.empty()) {
    return {};
  }
  const std::string name_template(get_config_or(config_keys::logging_filename_template));
  return std::filesystem::path(directory) / log_file_name(name_template, local_now(), ::getpid());
}

void initialize_logging(const std::filesystem::path& path, std::string_view logger_name) {
  std::vector<spdlog::sink_ptr> sinks{crash::make_crash_report_sink()};
  // A bare name such as "run.log" has no parent path and gets no file sink either.
  if (!path.empty() && path.has_parent_path()) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      TVX_LOG_INFO("Could not create logging directory '{}': {}", folder.string(), error.message());
      TVX_LOG_ERROR("Could not create logging directory: {}", error.message());
    } else {
      // False means append, so earlier runs' lines stay in the file.
      auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
      file->set_level(spdlog::level::info);
      sinks.push_back(std::move(file));
    }
  }
  auto filter = std::make_shared<spdlog::sinks::dup_filter_sink_mt>(std::chrono::seconds(5));
  // The filter copies the list, so the sinks must all be in it by now. A message equal to the
  // previous one within five seconds is dropped.
  filter->set_sinks(sinks);
  filter->set_level(spdlog::level::info);
  auto logger = std::make_shared<spdlog::logger>(std::string(logger_name), std::move(filter));
  spdlog::set_default_logger(std::move(logger));
  TVX_LOG_INFO("Logging has started");
}

} // namespace tvx::app
