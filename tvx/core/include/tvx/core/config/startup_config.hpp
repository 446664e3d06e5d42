#pragma once

#include <array>
#include <filesystem>

namespace tvx {

// What the program knows about itself when it starts.
struct StartupConfig {
  // The user data folder (see user_data_directory()); when empty, no folder
  // setting is given a start-up value.
  std::filesystem::path user_data_directory;
  // The running version, recorded as "{}.{}.{}.{}".
  std::array<unsigned, 4> version{};
  bool btrieve_available = false;
};

// Puts the start-up values into the settings store: into the Startup level
// the folders "autosave.path" (<user data>/autosaves), "logging.directory"
// (<user data>/logs) and "sentry.database_path" (<user data>/sentry-native),
// the log file name template and "btrieve.available"; into the User level
// "meta.saving_application_name" and "meta.saving_application_version", so
// that the next save records which program wrote the file. No crash-report
// endpoint is built in: "sentry.dsn" is only ever configured in a settings
// file. Call it after loading the two settings files.
void push_startup_config(const StartupConfig& startup);

} // namespace tvx
