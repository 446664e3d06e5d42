/*
 * Chooses the resources folder, trying the installed location before the one in the build tree. If
 * neither is a directory, the installed path is returned anyway, so a result that is not empty may
 * still name a missing folder.
 */
#include "tvx/core/platform/resources_directory.hpp"

#include "tvx/core/platform/installed_executable.hpp"

#include <system_error>

namespace tvx {

std::filesystem::path resources_directory(const std::filesystem::path& application_directory) {
  // Relative to nothing, the candidates would be taken from the working folder.
  if (application_directory.empty()) {
    return {};
  }
  const std::filesystem::path installed = (application_directory / installed_resources_folder).lexically_normal();
  std::error_code error;
  // A missing folder simply gives false here, without an exception.
  if (std::filesystem::is_directory(installed, error)) {
    return installed;
  }
  const std::filesystem::path build_tree = (application_directory / build_tree_resources_folder).lexically_normal();
  if (std::filesystem::is_directory(build_tree, error)) {
    return build_tree;
  }
  return installed;
}

std::filesystem::path resources_directory() { return resources_directory(installation_directory()); }

} // namespace tvx
