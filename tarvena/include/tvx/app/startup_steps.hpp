#pragma once

// The steps of start-up that need no window.

#include "tvx/app_utilities/version.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tvx::app {

// The application name; it is recorded in the user settings as well.
inline constexpr const char* application_name = "Tarvena 5";
// The vendor name given to the toolkit.
inline constexpr const char* vendor_name = "Tarvena";

// Creates the user data folder with its parents; a failure is logged and
// start-up goes on. An existing folder logs nothing.
void create_missing_directories(const std::filesystem::path& user_data_directory);

// The folder holding the executable: the path without its last component.
std::filesystem::path application_directory_of(const std::filesystem::path& executable);

// Where "app_settings.toml" is read from: beside the executable when it is
// there, else the application's settings folder.
std::filesystem::path application_settings_file(const std::filesystem::path& application_directory);

// Loads the user settings (saved back) and the application settings (read
// only), then puts the start-up values into the settings store.
void load_settings(const std::filesystem::path& user_data_directory,
                   const std::filesystem::path& application_directory, const app_utilities::Version& version);

// The system-information block, one line a record, labels padded so that
// the values line up. The account and computer names are never logged.
std::vector<std::string> system_information_lines(const app_utilities::Version& version,
                                                  const std::filesystem::path& application_directory,
                                                  const std::filesystem::path& executable,
                                                  const std::filesystem::path& user_data_directory);

// The ".tqd" files directly in `folder`, in the order the folder lists them;
// logs and returns nothing when it cannot be listed.
std::vector<std::filesystem::path> sample_project_files(const std::filesystem::path& folder);

// The folder of the sample projects: "samples" of the resources folder
// (tvx::resources_directory).
std::filesystem::path samples_directory(const std::filesystem::path& application_directory);

// The argument vector that starts the local conversion server from
// "convert_server.local_executable" and "convert_server.port": the
// executable (resolved inside the installation, a regular executable file),
// "--port=<port>" and "--host=127.0.0.1". Empty, logged, when the
// executable is not set or not usable or the port is outside 1 to 65535.
std::vector<std::string> local_convert_server_command();

// The auto-save interval of "autosave.interval" in whole milliseconds.
std::int64_t autosave_interval_milliseconds();

} // namespace tvx::app
