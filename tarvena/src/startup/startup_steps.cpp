/*
 * Supplies the separate steps of program start: the user data directory, the settings files, the
 * system lines for the log, the sample projects and the local conversion server's command.
 * load_settings() reads the files into the configuration store and then pushes the startup values.
 * The server command and the auto-save interval are read from that store, so they reflect the
 * files only when called after it. Directory and file checks report through error codes, and a
 * failure is logged or becomes an empty or shorter result.
 */
#include "tvx/app/startup_steps.hpp"

#include "tvx/app_utilities/platform/host_platform.hpp"
#include "tvx/convert/p3/p3_import.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/config/startup_config.hpp"
#include "tvx/core/platform/installed_executable.hpp"
#include "tvx/core/platform/resources_directory.hpp"
#include "tvx/core/platform/standard_paths.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <chrono>
#include <system_error>

namespace tvx::app {

// A directory that already exists is no error. On failure the start goes on; the path appears in
// the info line but not in the error line.
void create_missing_directories(const std::filesystem::path& user_data_directory) {
  std::error_code error;
  std::filesystem::create_directories(user_data_directory, error);
  if (error) {
    TVX_LOG_INFO("Could not create missing user data directory '{}'. Error: {}", user_data_directory.string(),
                 error.message());
    TVX_LOG_ERROR("Could not create missing user data directory. Error: {}", error.message());
  }
}

std::filesystem::path application_directory_of(const std::filesystem::path& executable) {
  // "/opt/app/run" gives "/opt/app", while a bare root or an empty path comes back unchanged.
  return executable.has_relative_path() ? executable.parent_path() : executable;
}

// A file beside the executable wins over the one in the settings folder. The folder's path is
// returned without a check that the file exists, and an empty path means that no folder is known.
std::filesystem::path application_settings_file(const std::filesystem::path& application_directory) {
  std::error_code error;
  const std::filesystem::path beside = application_directory / application_settings_file_name;
  // With an empty directory, "beside" would be a bare file name looked up in the current
  // directory.
  if (!application_directory.empty() && std::filesystem::is_regular_file(beside, error)) {
    return beside;
  }
  const std::filesystem::path folder = application_settings_directory();
  return folder.empty() ? std::filesystem::path{} : folder / application_settings_file_name;
}

// An empty path skips its settings level, but the startup values are pushed in either case.
void load_settings(const std::filesystem::path& user_data_directory,
                   const std::filesystem::path& application_directory, const app_utilities::Version& version) {
  if (!user_data_directory.empty()) {
    load_config(user_data_directory / user_settings_file_name, ConfigLevel::User, true);
  }
  const std::filesystem::path application_file = application_settings_file(application_directory);
  if (!application_file.empty()) {
    load_config(application_file, ConfigLevel::Application, false);
  }
  StartupConfig startup;
  startup.user_data_directory = user_data_directory;
  startup.version = {version.major, version.minor, version.build, version.revision};
  // Only a client library named by "btrieve.library" (settings above) can load.
  startup.btrieve_available = p3_record_manager_available();
  push_startup_config(startup);
}

std::vector<std::string> system_information_lines(const app_utilities::Version& version,
                                                  const std::filesystem::path& application_directory,
                                                  const std::filesystem::path& executable,
                                                  const std::filesystem::path& user_data_directory) {
  const app_utilities::HostPlatform host = app_utilities::host_platform();
  return {
      fmt::format("Tarvena version: {}", app_utilities::version_to_string(version)),
      "Username:        <redacted>",
      "Computer Name:   <redacted>",
      fmt::format("Application directory:  {}", application_directory.string()),
      fmt::format("Executable path:        {}", executable.string()),
      fmt::format("User data directory:    {}", user_data_directory.string()),
      fmt::format("System platform:      {}", app_utilities::get_os_name()),
      fmt::format("Windows build number: {}", host.os_version),
  };
}

std::vector<std::filesystem::path> sample_project_files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) {
    TVX_LOG_INFO("Could not create directory iterator for samples folder '{}': {}", folder.string(), error.message());
    // A program without samples is no fault of the program: an error would
    // send a crash report from the first start of every such installation.
    if (error == std::errc::no_such_file_or_directory) {
      TVX_LOG_WARN("Could not create directory iterator for samples folder: {}", error.message());
    } else {
      TVX_LOG_ERROR("Could not create directory iterator for samples folder: {}", error.message());
    }
    return files;
  }
  // A failed increment makes the iterator equal to the end, so the loop stops and the files found
  // so far are returned.
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    // The match is exact: "a.tqd" is taken and "a.TQD" is not. The order is whatever the directory
    // yields.
    if (it->path().extension() == ".tqd") {
      files.push_back(it->path());
    }
  }
  return files;
}

std::filesystem::path samples_directory(const std::filesystem::path& application_directory) {
  return resources_directory(application_directory) / "samples";
}

// An empty result means there is nothing to start. Otherwise the executable comes first, then its
// arguments, with the host fixed to the loopback address.
std::vector<std::string> local_convert_server_command() {
  const std::optional<std::filesystem::path> executable =
      resolve_installed_executable(get_config_or(config_keys::convert_server_local_executable));
  if (!executable) {
    TVX_LOG_WARN("No local conversion server to start");
    return {};
  }
  const std::int64_t port = get_config_or(config_keys::convert_server_port);
  // Port 8080 passes and becomes "--port=8080"; 0 and 70000 both give an empty command.
  if (port < 1 || port > 65535) {
    TVX_LOG_WARN("Conversion server port {} is outside 1 to 65535", port);
    return {};
  }
  return {executable->string(), fmt::format("--port={}", port), "--host=127.0.0.1"};
}

std::int64_t autosave_interval_milliseconds() {
  // An interval of 5 minutes comes back as 300000.
  const ConfigDuration interval = get_config_or(config_keys::autosave_interval);
  return std::chrono::duration_cast<std::chrono::milliseconds>(interval).count();
}

} // namespace tvx::app
