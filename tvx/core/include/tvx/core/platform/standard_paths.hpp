#pragma once

#include <filesystem>
#include <vector>

namespace tvx {

// Standard folders of the user and the system, after the XDG base directory
// rules: a variable counts only when it holds an absolute path; otherwise its
// default under the home folder applies. A result is empty when the home
// folder is unknown and the variable does not help.

// The name of the program's own folder inside the standard folders.
inline constexpr const char* application_folder_name = "tarvena";

// $HOME when it is absolute, else the home folder of the user's account.
std::filesystem::path home_directory();
// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path xdg_data_home();
// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path xdg_config_home();
// The absolute entries of $XDG_CONFIG_DIRS (separated by ':'), else /etc/xdg.
std::vector<std::filesystem::path> xdg_config_dirs();

// The user data folder: xdg_data_home()/tarvena. It holds the user settings
// file and, below it, the auto-saves and the logs. Empty when unknown.
std::filesystem::path user_data_directory();
// The application's settings folder: the first of xdg_config_dirs()/tarvena,
// where the system's administrator may place "app_settings.toml".
std::filesystem::path application_settings_directory();

} // namespace tvx
