/*
 * Finds per-user and system folders from the environment, following the XDG conventions with fixed
 * fallbacks. Variables count only when they hold absolute paths. Home-based folders fall back to a
 * subfolder of home_directory, which turns from HOME to the password database. An empty path means
 * nothing was found, and callers here pass it on unjoined so that it never becomes a relative
 * path.
 */
#include "tvx/core/platform/standard_paths.hpp"

#include <cstdlib>
#include <string>
#include <string_view>

#include <pwd.h>
#include <unistd.h>

namespace tvx {

namespace {

// The variable's value when it is an absolute path, else empty.
std::filesystem::path absolute_variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    return {};
  }
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path home_based(const char* variable, const char* below_home) {
  if (auto path = absolute_variable(variable); !path.empty()) {
    return path;
  }
  const auto home = home_directory();
  // With XDG_DATA_HOME unset and HOME set to /home/user, the data folder is
  // /home/user/.local/share.
  return home.empty() ? home : home / below_home;
}

} // namespace

std::filesystem::path home_directory() {
  if (auto home = absolute_variable("HOME"); !home.empty()) {
    return home;
  }
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no figure to give, and the fixed size is used then.
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u, '\0');
  passwd entry{};
  passwd* result = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, leaving result null, so both are tested.
  // The entry's strings lie in buffer, so the folder is copied into a path before buffer goes
  // away.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
      result->pw_dir != nullptr) {
    std::filesystem::path home(result->pw_dir);
    if (home.is_absolute()) {
      return home;
    }
  }
  return {};
}

std::filesystem::path xdg_data_home() { return home_based("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path xdg_config_home() { return home_based("XDG_CONFIG_HOME", ".config"); }

std::vector<std::filesystem::path> xdg_config_dirs() {
  std::vector<std::filesystem::path> folders;
  if (const char* value = std::getenv("XDG_CONFIG_DIRS"); value != nullptr) {
    std::string_view rest(value);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::filesystem::path entry(rest.substr(0, colon));
      if (entry.is_absolute()) {
        folders.push_back(entry);
      }
      // "/a::b:/c" yields /a and /c, as the empty and the relative entry fail the absolute test.
      // Without a further colon, rest becomes empty and the loop ends.
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
  }
  if (folders.empty()) {
    // Keeps the list from ever being empty, which application_settings_directory needs for its
    // call to front().
    folders.emplace_back("/etc/xdg");
  }
  return folders;
}

std::filesystem::path user_data_directory() {
  const auto base = xdg_data_home();
  return base.empty() ? base : base / application_folder_name;
}

std::filesystem::path application_settings_directory() {
  return xdg_config_dirs().front() / application_folder_name;
}

} // namespace tvx
