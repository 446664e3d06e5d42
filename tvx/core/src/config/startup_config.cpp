/*
 * Turns the values known at program start into entries of the settings store, through one
 * push_config call per key. Paths, the log file name template and the Btrieve flag go in at
 * Startup level, while the name and version of the saving application go in at User level.
 */
#include "tvx/core/config/startup_config.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"

#include <fmt/format.h>

namespace tvx {

void push_startup_config(const StartupConfig& startup) {
  const auto& folder = startup.user_data_directory;
  // An empty folder joined with "logs" would give the bare relative path "logs", so the three path
  // keys are left unpushed instead.
  if (!folder.empty()) {
    push_config(config_keys::autosave_path.key, (folder / "autosaves").string(), ConfigLevel::Startup);
    push_config(config_keys::logging_directory.key, (folder / "logs").string(), ConfigLevel::Startup);
    push_config(config_keys::sentry_database_path.key, (folder / "sentry-native").string(), ConfigLevel::Startup);
  }
  push_config(config_keys::logging_filename_template.key, config_keys::startup_logging_filename_template,
              ConfigLevel::Startup);
  push_config(config_keys::btrieve_available.key, startup.btrieve_available, ConfigLevel::Startup);

  const auto& v = startup.version;
  push_config(config_keys::meta_saving_application_version.key, fmt::format("{}.{}.{}.{}", v[0], v[1], v[2], v[3]),
              ConfigLevel::User);
  push_config(config_keys::meta_saving_application_name.key, config_keys::saving_application_name, ConfigLevel::User);
}

} // namespace tvx
