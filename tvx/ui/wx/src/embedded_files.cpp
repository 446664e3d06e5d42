/*
 * Looks up an embedded file by exact name in a linear scan; an unknown name throws
 * std::out_of_range.
 */
#include "tvx/ui/wx/embedded_files.hpp"

#include <stdexcept>

namespace tvx {

std::string_view get_embedded_file(std::string_view name) {
  for (const EmbeddedFile& file : embedded_files()) {
    if (file.name.size() == name.size() && file.name == name) {
      return file.contents;
    }
  }
  throw std::out_of_range("Unknown embedded filename");
}

} // namespace tvx
