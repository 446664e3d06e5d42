#pragma once

#include <filesystem>
#include <string_view>

namespace tvx::app {

// The path unchanged when its file name has an extension, else with
// `extension` (".csv", dot included) appended.
std::filesystem::path ensure_file_extension(const std::filesystem::path& path, std::string_view extension);

} // namespace tvx::app
