// Arbitrary bytes as an XER file: the import must end in a project or in
// xer_user_error, never in a crash, a hang, a leak or another exception.

#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;

  // The input's length chooses how several projects are placed and whether
  // the comparison fields are made, so that every path is reached.
  const tvx::XerImportOptions options{static_cast<std::int32_t>(size % 2),
                                      static_cast<tvx::XerMultipleProjectAction>(size / 2 % 3)};
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const auto project = tvx::import_xer(
        stream, [&options](const tvx::XerProjectList&) -> tvx::XerImportChoice { return options; },
        [](double, std::string_view) {});
  } catch (const tvx::xer_user_error&) {
    // The user is told; nothing else happens.
  }
  return 0;
}
