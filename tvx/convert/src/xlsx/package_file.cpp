/*
 * Puts error texts to the steps of writing a package through an atomic file: creating it, syncing
 * it and replacing the target.
 */
#include "tvx/convert/xlsx/package_file.hpp"

#include <fmt/format.h>

namespace tvx::xl {

// A failure sets the error and returns a default-constructed file; on success the error text is
// left as it was.
AtomicFile create_package_file(const std::filesystem::path& path, std::string& error) {
  std::error_code code;
  AtomicFile file = AtomicFile::create(path, code);
  if (code) {
    error = fmt::format("the file could not be created in its folder: {}", code.message());
    return {};
  }
  return file;
}

std::string package_sync_error(const std::error_code& code) {
  return fmt::format("the file could not be written to the disk: {}", code.message());
}

bool replace_with_package(AtomicFile& file, const std::filesystem::path& path, std::string& error) {
  if (const std::error_code code = file.replaceTarget()) {
    error = fmt::format("the file could not replace '{}': {}", path.string(), code.message());
    return false;
  }
  return true;
}

} // namespace tvx::xl
