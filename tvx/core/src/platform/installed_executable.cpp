/*
 * Turns an executable name from the settings into the path of an existing file that may be run, or
 * into nothing. The short overload supplies the running program's own folder; the long one settles
 * the path first and tests the file afterwards. A relative name must stay below the installation
 * folder, while an absolute one only has to pass the file tests.
 */
#include "tvx/core/platform/installed_executable.hpp"

#include "tvx/core/utilities/log.hpp"

#include <string>

#include <unistd.h>

namespace tvx {

std::filesystem::path installation_directory() {
  std::error_code error;
  // On Linux this link points to the running program's file. A failure gives an empty path, which
  // the resolver treats as an unknown installation folder.
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.is_absolute()) {
    return {};
  }
  return executable.parent_path();
}

std::optional<std::filesystem::path> resolve_installed_executable(std::string_view configured,
                                                                  const std::filesystem::path& installation_folder) {
  if (configured.empty()) {
    return std::nullopt;
  }
  const std::string text(configured);
  // System calls end a path at the first null character, so the file tested would not be the one
  // named by the full text.
  if (text.find('\0') != std::string::npos) {
    TVX_LOG_WARN("The executable named in the settings contains a null character; it is not used.");
    return std::nullopt;
  }
  const std::filesystem::path named(text);
  std::filesystem::path candidate;
  if (named.is_absolute()) {
    candidate = named.lexically_normal();
  } else {
    if (installation_folder.empty() || !installation_folder.is_absolute()) {
      TVX_LOG_WARN("The executable '{}' named in the settings cannot be found: the installation folder is unknown.",
                   text);
      return std::nullopt;
    }
    const auto folder = installation_folder.lexically_normal();
    candidate = (folder / named).lexically_normal();
    // With the folder /opt/app, "../x" becomes /opt/x and its relative form starts with "..", so
    // it is refused. "bin/../tool" becomes "tool" and passes, and "." is refused because it names
    // the folder itself.
    const auto inside = candidate.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == ".." || *inside.begin() == ".") {
      TVX_LOG_WARN("The executable '{}' named in the settings lies outside the installation folder '{}'; it is not "
                   "used.",
                   text, folder.string());
      return std::nullopt;
    }
  }
  std::error_code error;
  // The error code overload does not throw on a file system error; such an error counts as "not a
  // file".
  if (!std::filesystem::is_regular_file(candidate, error)) {
    TVX_LOG_WARN("The executable '{}' named in the settings is not a file.", candidate.string());
    return std::nullopt;
  }
  // Being a regular file says nothing about permissions, so the execute right is asked for
  // separately.
  if (::access(candidate.c_str(), X_OK) != 0) {
    TVX_LOG_WARN("The file '{}' named in the settings is not executable.", candidate.string());
    return std::nullopt;
  }
  return candidate;
}

std::optional<std::filesystem::path> resolve_installed_executable(std::string_view configured) {
  return resolve_installed_executable(configured, installation_directory());
}

} // namespace tvx
