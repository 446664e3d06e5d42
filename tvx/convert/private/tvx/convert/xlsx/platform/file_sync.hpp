#pragma once

#include <filesystem>
#include <system_error>

namespace tvx::platform {

// Flushes the data of a file that another writer closed to the disk.
std::error_code sync_file_data(const std::filesystem::path& path);

} // namespace tvx::platform
