#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tvx {

// The folder that holds the running program's executable; empty when it
// cannot be found.
std::filesystem::path installation_directory();

// The executable a setting names, made safe to start: an absolute path is
// taken as it is; a relative one is resolved against the installation folder
// and must stay inside it (never against the current folder or the search
// path). The result must be a regular file the user may execute. Empty, with
// a warning, when any of this fails; empty without a warning when the setting
// is empty (the feature is off). Start the result with an argument vector,
// never through a shell.
std::optional<std::filesystem::path> resolve_installed_executable(std::string_view configured,
                                                                  const std::filesystem::path& installation_folder);
// The same against installation_directory().
std::optional<std::filesystem::path> resolve_installed_executable(std::string_view configured);

} // namespace tvx
