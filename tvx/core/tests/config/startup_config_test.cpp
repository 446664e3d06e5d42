/*
 * Checks how defaults pushed at start-up reach the layered configuration, which values the user's
 * own level overrides, and what a save writes to disk. The levels outlive a single test, so the
 * fixture resets them before and after its body. Each test then pushes the start-up values and
 * reads the result back by key.
 */
#include "tvx/core/config/startup_config.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tvx {
namespace {

namespace keys = config_keys;

class StartupValues : public ::testing::Test {
protected:
  StartupValues() { reset(); }
  ~StartupValues() override { reset(); }
  void reset() {
    // The reset relies on a load from a path that does not exist leaving the level without values.
    for (const auto level : {ConfigLevel::Runtime, ConfigLevel::User, ConfigLevel::Application, ConfigLevel::Startup}) {
      load_config(folder / "absent.toml", level, false);
    }
  }
  testing::TemporaryFolder folder;
};

TEST_F(StartupValues, FillTheStartupLevelAndStampTheUserFile) {
  const auto user_file = folder / user_settings_file_name;
  // Ties the user level to a file before anything is pushed, so the later save has somewhere to
  // write.
  load_config(user_file, ConfigLevel::User, true);
  push_startup_config({folder / "data", {5, 1, 2, 300}, false});

  EXPECT_EQ(get_config_or(keys::autosave_path), (folder / "data" / "autosaves").string());
  EXPECT_EQ(get_config_or(keys::logging_directory), (folder / "data" / "logs").string());
  EXPECT_EQ(get_config_or(keys::sentry_database_path), (folder / "data" / "sentry-native").string());
  EXPECT_EQ(get_config_or(keys::logging_filename_template), "tarvena-{0:%Y-%m-%d--%H-%M-%S}-{1}.log");
  EXPECT_FALSE(get_config_or(keys::btrieve_available));
  EXPECT_EQ(get_config_or(keys::sentry_dsn), "");
  EXPECT_EQ(get_config_or(keys::meta_saving_application_name), "Tarvena 5");
  EXPECT_EQ(get_config_or(keys::meta_saving_application_version), "5.1.2.300");

  save_config();
  std::ostringstream saved;
  saved << std::ifstream(user_file).rdbuf();
  // The whole text is compared: the folder paths read above must not leak into the user's file.
  EXPECT_EQ(saved.str(), "[meta]\nsaving_application_name = 'Tarvena 5'\nsaving_application_version = '5.1.2.300'");
}

TEST_F(StartupValues, TheUsersOwnFoldersStillWin) {
  // Pushed before the start-up values, so the user's entry wins by level and not by being the
  // latest.
  push_config(keys::logging_directory.key, "/var/log/mine", ConfigLevel::User);
  push_startup_config({folder.path(), {1, 0, 0, 0}, true});
  EXPECT_EQ(get_config_or(keys::logging_directory), "/var/log/mine");
  EXPECT_TRUE(get_config_or(keys::btrieve_available));
}

TEST_F(StartupValues, WithoutADataFolderNoFolderIsInvented) {
  push_startup_config({{}, {1, 0, 0, 0}, false});
  EXPECT_EQ(get_config_or(keys::autosave_path), "");
  EXPECT_EQ(get_config_or(keys::logging_directory), "");
  // Unlike the other two paths, this one falls back to a relative folder name instead of staying
  // empty.
  EXPECT_EQ(get_config_or(keys::sentry_database_path), ".sentry-native");
}

} // namespace
} // namespace tvx
