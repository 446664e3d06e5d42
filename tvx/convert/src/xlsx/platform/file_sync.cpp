/*
 * Flushes a file to the disk by its path, through a descriptor opened just for that.
 */
#include "tvx/convert/xlsx/platform/file_sync.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tvx::platform {

std::error_code sync_file_data(const std::filesystem::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    return {errno, std::generic_category()};
  }
  std::error_code error;
  if (::fsync(descriptor) != 0) {
    error = {errno, std::generic_category()};
  }
  // Closing happens even after a failed fsync, whose error is kept as the first cause.
  if (::close(descriptor) != 0 && !error) {
    error = {errno, std::generic_category()};
  }
  return error;
}

} // namespace tvx::platform
