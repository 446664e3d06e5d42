#include "tvx/app/file_extension.hpp"

namespace tvx::app {

std::filesystem::path ensure_file_extension(const std::filesystem::path& path, std::string_view extension) {
  if (path.has_extension()) {
    return path;
  }
  std::filesystem::path extended = path;
  extended += std::string(extension);
  return extended;
}

} // namespace tvx::app
