#pragma once

// The fuzz targets' XER input: arbitrary bytes imported as an XER file, with
// logging off.

#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace tvx::fuzzing {

// The imported project; null when the import refused the input with
// xer_user_error (the user is told; nothing else happens). The input's length
// chooses how several projects are placed and whether the comparison fields
// are made, so that every path is reached.
inline std::unique_ptr<Project> import_xer_input(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  const XerImportOptions options{static_cast<std::int32_t>(size % 2),
                                 static_cast<XerMultipleProjectAction>(size / 2 % 3)};
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
  try {
    return import_xer(
        stream, [&options](const XerProjectList&) -> XerImportChoice { return options; },
        [](double, std::string_view) {});
  } catch (const xer_user_error&) {
    return nullptr;
  }
}

} // namespace tvx::fuzzing
