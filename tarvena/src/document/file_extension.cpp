/*
 * Appends an extension, dot included, to paths without one; "plan.v2" already has ".v2" and stays
 * as it is.
 */
#include "tvx/app/file_extension.hpp"

namespace tvx::app {

bool has_file_extension(const std::filesystem::path& path) { return path.has_extension(); }

std::filesystem::path ensure_file_extension(const std::filesystem::path& path, std::string_view extension) {
  if (has_file_extension(path)) {
    return path;
  }
  std::filesystem::path extended = path;
  extended += std::string(extension);
  return extended;
}

} // namespace tvx::app
