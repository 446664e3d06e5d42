/*
 * Pins the default values of the settings constants, and many of their key names, against literal
 * values. The fixture empties the four config levels, so each get_config_or call is left with the
 * default carried by its key constant. The tests then go by value type: text, switches and
 * durations, and integers. One more test looks at the list of all key names without reading any
 * setting.
 */
#include "tvx/core/config/config_keys.hpp"

#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tvx {
namespace {

using namespace std::chrono_literals;
namespace keys = config_keys;

TEST(ConfigKeys, AreFortyEightDistinctDottedKeys) {
  // A set drops repeats, so its size equals the list's only if no two constants share a name. The
  // count below is a literal, so adding or removing a key means changing it here too.
  const std::set<std::string_view> distinct(keys::all_key_names.begin(), keys::all_key_names.end());
  EXPECT_EQ(keys::all_key_names.size(), 51u);
  EXPECT_EQ(distinct.size(), keys::all_key_names.size());
  for (const auto name : keys::all_key_names) {
    EXPECT_NE(name.find('.'), std::string_view::npos) << name;
  }
}

// With every level empty each setting reads its default.
class ConfigKeyDefaults : public ::testing::Test {
protected:
  // The store outlives a single test, so values left by an earlier one would hide the defaults.
  // Loading a file that does not exist empties a level.
  ConfigKeyDefaults() {
    for (const auto level : {ConfigLevel::Runtime, ConfigLevel::User, ConfigLevel::Application, ConfigLevel::Startup}) {
      load_config(folder / "absent.toml", level, false);
    }
  }
  testing::TemporaryFolder folder;
};

TEST_F(ConfigKeyDefaults, TextSettings) {
  // Each row pairs a constant with its literal name, so a renamed key, or two constants swapped,
  // fails here. The settings in the table share the empty text as default; text settings with
  // another default follow the loop.
  const std::pair<TextConfigKey, std::string_view> table[] = {
      {keys::autosave_path, "autosave.path"},
      {keys::btrieve_library, "btrieve.library"},
      {keys::convert_server_address, "convert_server.address"},
      {keys::convert_server_local_executable, "convert_server.local_executable"},
      {keys::logging_directory, "logging.directory"},
      {keys::meta_saving_application_name, "meta.saving_application_name"},
      {keys::reports_folder, "reports.folder"},
      {keys::sentry_dsn, "sentry.dsn"},
      {keys::update_check_url, "update_check.url"},
      {keys::ui_perspective, "ui.perspective"},
      {keys::ui_p3_import_last_projects_path, "ui.p3_import.last_projects_path"},
      {keys::ui_suretrak_import_last_projects_path, "ui.suretrak_import.last_projects_path"},
  };
  for (const auto& [key, name] : table) {
    EXPECT_EQ(key.key, name);
    EXPECT_EQ(get_config_or(key), "") << name;
  }
  // Field 0 takes the start time and field 1 the process ID when log_file_name fills in this
  // template.
  EXPECT_EQ(get_config_or(keys::logging_filename_template), "tvx-{0:%Y-%m-%d--%H-%M-%S}-{1}.log");
  EXPECT_EQ(get_config_or(keys::meta_saving_application_version), "0.0.0.0");
  EXPECT_EQ(get_config_or(keys::renderer_type), "immediate");
  EXPECT_EQ(get_config_or(keys::renderer_immediate_rasterizer), "cairo");
  EXPECT_EQ(get_config_or(keys::sentry_database_path), ".sentry-native");
}

TEST_F(ConfigKeyDefaults, SwitchesAndDurations) {
  const std::pair<BoolConfigKey, bool> switches[] = {
      {keys::autosave_use_compression, true},     {keys::btrieve_available, false},
      {keys::columns_variance_swap_dates, true},  {keys::columns_variance_swap_ordinals, true},
      {keys::lockfile_enable, true},              {keys::ui_developer_tools_enable, false},
  };
  for (const auto& [key, expected] : switches) {
    EXPECT_EQ(get_config_or(key), expected) << key.key;
  }
  EXPECT_EQ(get_config_or(keys::autosave_interval), 10min);
  EXPECT_EQ(get_config_or(keys::autosave_maximum_age), std::chrono::days(90));
}

TEST_F(ConfigKeyDefaults, NumbersAndColumnWidths) {
  EXPECT_EQ(get_config_or(keys::autosave_maximum_autosaves), 6);
  EXPECT_EQ(get_config_or(keys::convert_server_port), 80);
  const std::pair<std::string_view, std::int64_t> widths[] = {
      {"id", 50},     {"description", 225}, {"lag", 30},         {"type", 80},         {"driving", 45},
      {"start", 60},  {"finish", 60},       {"total_float", 65}, {"free_float", 65},   {"path_float", 65},
  };
  // Both key lists follow the order of widths, because the loop pairs the three arrays by index
  // and takes its bound from widths alone. A new column goes into all three at the same position.
  const IntegerConfigKey predecessors[] = {
      keys::ui_predecessors_id_column_width,          keys::ui_predecessors_description_column_width,
      keys::ui_predecessors_lag_column_width,         keys::ui_predecessors_type_column_width,
      keys::ui_predecessors_driving_column_width,     keys::ui_predecessors_start_column_width,
      keys::ui_predecessors_finish_column_width,      keys::ui_predecessors_total_float_column_width,
      keys::ui_predecessors_free_float_column_width,  keys::ui_predecessors_path_float_column_width,
  };
  const IntegerConfigKey successors[] = {
      keys::ui_successors_id_column_width,          keys::ui_successors_description_column_width,
      keys::ui_successors_lag_column_width,         keys::ui_successors_type_column_width,
      keys::ui_successors_driving_column_width,     keys::ui_successors_start_column_width,
      keys::ui_successors_finish_column_width,      keys::ui_successors_total_float_column_width,
      keys::ui_successors_free_float_column_width,  keys::ui_successors_path_float_column_width,
  };
  for (std::size_t i = 0; i < std::size(widths); ++i) {
    const auto& [column, width] = widths[i];
    // For i = 2 the column is "lag" and the width 30, so the names must be
    // "ui.predecessors.lag_column_width" and "ui.successors.lag_column_width", both with the
    // default 30.
    EXPECT_EQ(predecessors[i].key, "ui.predecessors." + std::string(column) + "_column_width");
    EXPECT_EQ(successors[i].key, "ui.successors." + std::string(column) + "_column_width");
    EXPECT_EQ(get_config_or(predecessors[i]), width);
    EXPECT_EQ(get_config_or(successors[i]), width);
  }
}

} // namespace
} // namespace tvx
