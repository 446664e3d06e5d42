#pragma once

#include "tvx/core/config/config_key.hpp"

#include <array>
#include <chrono>
#include <string_view>

// Every setting of the program with its default. Read them with
// tvx::get_config_or(tvx::config_keys::autosave_interval).
namespace tvx::config_keys {

// Interval of the auto-save timer.
inline constexpr DurationConfigKey autosave_interval{"autosave.interval", std::chrono::minutes(10)};
// Auto-save files older than this are removed.
inline constexpr DurationConfigKey autosave_maximum_age{"autosave.maximum_age", std::chrono::days(90)};
// Most auto-save files kept per project.
inline constexpr IntegerConfigKey autosave_maximum_autosaves{"autosave.maximum_autosaves", 6};
// Folder of the auto-save files (start-up value: <user data>/autosaves).
inline constexpr TextConfigKey autosave_path{"autosave.path", ""};
// Compress auto-saved project files.
inline constexpr BoolConfigKey autosave_use_compression{"autosave.use_compression", true};

// Whether the Btrieve client could be loaded (start-up value).
inline constexpr BoolConfigKey btrieve_available{"btrieve.available", false};
// Absolute path of the record manager's client library; empty: none is loaded.
inline constexpr TextConfigKey btrieve_library{"btrieve.library", ""};

inline constexpr BoolConfigKey columns_variance_swap_dates{"columns.variance.swap_dates", true};
inline constexpr BoolConfigKey columns_variance_swap_ordinals{"columns.variance.swap_ordinals", true};

// Host of the conversion server; empty: no server is configured.
inline constexpr TextConfigKey convert_server_address{"convert_server.address", ""};
inline constexpr IntegerConfigKey convert_server_port{"convert_server.port", 80};
// Executable of a local conversion server, resolved with resolve_installed_executable; empty: none.
inline constexpr TextConfigKey convert_server_local_executable{"convert_server.local_executable", ""};

// Address the feedback reports are posted to (https); empty: a report is
// kept on this computer and the user told where.
inline constexpr TextConfigKey feedback_url{"feedback.url", ""};

// Whether project documents create and check lock files.
inline constexpr BoolConfigKey lockfile_enable{"lockfile.enable", true};

// Folder of the log files (start-up value: <user data>/logs).
inline constexpr TextConfigKey logging_directory{"logging.directory", ""};
// Log file name: {0} the start time, {1} the process id (see log_file_name).
inline constexpr TextConfigKey logging_filename_template{"logging.filename_template", "tvx-{0:%Y-%m-%d--%H-%M-%S}-{1}.log"};

// Written at start-up: the program that saves the file.
inline constexpr TextConfigKey meta_saving_application_name{"meta.saving_application_name", ""};
// Written at start-up: its version.
inline constexpr TextConfigKey meta_saving_application_version{"meta.saving_application_version", "0.0.0.0"};

// Folder of the report templates; empty: the "reports" folder of the
// program's resources (development builds and tests point it elsewhere).
inline constexpr TextConfigKey reports_folder{"reports.folder", ""};

// "legacy" or "immediate".
inline constexpr TextConfigKey renderer_type{"renderer.type", "immediate"};
// "cairo" or "nanovg".
inline constexpr TextConfigKey renderer_immediate_rasterizer{"renderer.immediate.rasterizer", "cairo"};

// Folder of the crash reporter (start-up value: <user data>/sentry-native).
inline constexpr TextConfigKey sentry_database_path{"sentry.database_path", ".sentry-native"};
// Crash-report endpoint; empty: nothing is sent. Never logged, never saved by the program.
inline constexpr TextConfigKey sentry_dsn{"sentry.dsn", ""};

// Address of the update check (https); empty: the program does not ask.
inline constexpr TextConfigKey update_check_url{"update_check.url", ""};

inline constexpr BoolConfigKey ui_developer_tools_enable{"ui.developer_tools.enable", false};

// Docking layout of the project view.
inline constexpr TextConfigKey ui_perspective{"ui.perspective", ""};

// Last folder of the P3 import dialog; empty: the home folder.
inline constexpr TextConfigKey ui_p3_import_last_projects_path{"ui.p3_import.last_projects_path", ""};

// Last folder of the SureTrak import dialog; empty: the home folder.
inline constexpr TextConfigKey ui_suretrak_import_last_projects_path{"ui.suretrak_import.last_projects_path", ""};

inline constexpr IntegerConfigKey ui_predecessors_id_column_width{"ui.predecessors.id_column_width", 50};
inline constexpr IntegerConfigKey ui_predecessors_description_column_width{"ui.predecessors.description_column_width", 225};
inline constexpr IntegerConfigKey ui_predecessors_lag_column_width{"ui.predecessors.lag_column_width", 30};
inline constexpr IntegerConfigKey ui_predecessors_type_column_width{"ui.predecessors.type_column_width", 80};
inline constexpr IntegerConfigKey ui_predecessors_driving_column_width{"ui.predecessors.driving_column_width", 45};
inline constexpr IntegerConfigKey ui_predecessors_start_column_width{"ui.predecessors.start_column_width", 60};
inline constexpr IntegerConfigKey ui_predecessors_finish_column_width{"ui.predecessors.finish_column_width", 60};
inline constexpr IntegerConfigKey ui_predecessors_total_float_column_width{"ui.predecessors.total_float_column_width", 65};
inline constexpr IntegerConfigKey ui_predecessors_free_float_column_width{"ui.predecessors.free_float_column_width", 65};
inline constexpr IntegerConfigKey ui_predecessors_path_float_column_width{"ui.predecessors.path_float_column_width", 65};

inline constexpr IntegerConfigKey ui_successors_id_column_width{"ui.successors.id_column_width", 50};
inline constexpr IntegerConfigKey ui_successors_description_column_width{"ui.successors.description_column_width", 225};
inline constexpr IntegerConfigKey ui_successors_lag_column_width{"ui.successors.lag_column_width", 30};
inline constexpr IntegerConfigKey ui_successors_type_column_width{"ui.successors.type_column_width", 80};
inline constexpr IntegerConfigKey ui_successors_driving_column_width{"ui.successors.driving_column_width", 45};
inline constexpr IntegerConfigKey ui_successors_start_column_width{"ui.successors.start_column_width", 60};
inline constexpr IntegerConfigKey ui_successors_finish_column_width{"ui.successors.finish_column_width", 60};
inline constexpr IntegerConfigKey ui_successors_total_float_column_width{"ui.successors.total_float_column_width", 65};
inline constexpr IntegerConfigKey ui_successors_free_float_column_width{"ui.successors.free_float_column_width", 65};
inline constexpr IntegerConfigKey ui_successors_path_float_column_width{"ui.successors.path_float_column_width", 65};

// The author name written into exported XER files. The computer and account
// names are written in its place only when the user opts in below: exported
// files go to other parties.
inline constexpr TextConfigKey xer_export_user_name{"xer_export.user_name", "admin"};
inline constexpr BoolConfigKey xer_export_use_account_name{"xer_export.use_account_name", false};

// The maker's web site (scheme, host and a closing "/") that the Help
// commands open pages of; empty: they open nothing.
inline constexpr TextConfigKey web_base_url{"web.base_url", ""};

// The dotted keys of all settings above.
inline constexpr std::array<std::string_view, 51> all_key_names{
    autosave_interval.key,
    autosave_maximum_age.key,
    autosave_maximum_autosaves.key,
    autosave_path.key,
    autosave_use_compression.key,
    btrieve_available.key,
    btrieve_library.key,
    columns_variance_swap_dates.key,
    columns_variance_swap_ordinals.key,
    convert_server_address.key,
    convert_server_port.key,
    convert_server_local_executable.key,
    feedback_url.key,
    lockfile_enable.key,
    logging_directory.key,
    logging_filename_template.key,
    meta_saving_application_name.key,
    meta_saving_application_version.key,
    reports_folder.key,
    renderer_type.key,
    renderer_immediate_rasterizer.key,
    sentry_database_path.key,
    sentry_dsn.key,
    update_check_url.key,
    web_base_url.key,
    ui_developer_tools_enable.key,
    ui_perspective.key,
    ui_p3_import_last_projects_path.key,
    ui_suretrak_import_last_projects_path.key,
    ui_predecessors_id_column_width.key,
    ui_predecessors_description_column_width.key,
    ui_predecessors_lag_column_width.key,
    ui_predecessors_type_column_width.key,
    ui_predecessors_driving_column_width.key,
    ui_predecessors_start_column_width.key,
    ui_predecessors_finish_column_width.key,
    ui_predecessors_total_float_column_width.key,
    ui_predecessors_free_float_column_width.key,
    ui_predecessors_path_float_column_width.key,
    ui_successors_id_column_width.key,
    ui_successors_description_column_width.key,
    ui_successors_lag_column_width.key,
    ui_successors_type_column_width.key,
    ui_successors_driving_column_width.key,
    ui_successors_start_column_width.key,
    ui_successors_finish_column_width.key,
    ui_successors_total_float_column_width.key,
    ui_successors_free_float_column_width.key,
    ui_successors_path_float_column_width.key,
    xer_export_user_name.key,
    xer_export_use_account_name.key,
};

// The log file name template the program sets at start-up.
inline constexpr std::string_view startup_logging_filename_template = "tarvena-{0:%Y-%m-%d--%H-%M-%S}-{1}.log";
// The program name recorded in the settings file it saves.
inline constexpr std::string_view saving_application_name = "Tarvena 5";

} // namespace tvx::config_keys
