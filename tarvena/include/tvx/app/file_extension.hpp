#pragma once

#include <filesystem>
#include <string_view>

namespace tvx::app {

// The path unchanged when its file name has an extension, else with
// `extension` (".csv", dot included) appended.
// Whether the path's last element has an extension: a "." after its first
// character ("." and ".." have none, nor has a path ending in a separator).
// A backslash is an ordinary character of a name.
bool has_file_extension(const std::filesystem::path& path);

std::filesystem::path ensure_file_extension(const std::filesystem::path& path, std::string_view extension);

} // namespace tvx::app
