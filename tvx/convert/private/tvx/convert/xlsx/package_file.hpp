#pragma once

// The temporary file a workbook package is written into and its move over
// the target, with the texts the layer reports when either fails.

#include "tvx/convert/file_format/atomic_file.hpp"

#include <filesystem>
#include <string>
#include <system_error>

namespace tvx::xl {

// The temporary file beside the target; not open, with `error` set, when it
// could not be made.
AtomicFile create_package_file(const std::filesystem::path& path, std::string& error);
// The text of a failure to bring the package's bytes to the disk.
std::string package_sync_error(const std::error_code& code);
// Renames the written and synced package over the target.
bool replace_with_package(AtomicFile& file, const std::filesystem::path& path, std::string& error);

} // namespace tvx::xl
