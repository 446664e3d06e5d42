// Arbitrary option strings through the report option reader: every byte
// string gives a table and a flag, in one pass, never a crash or a hang; the
// accessors answer from what was read.

#include "tvx/core/report/report_template_options.hpp"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  const tvx::ReportTemplateOptions options(std::string(reinterpret_cast<const char*>(data), size));
  std::size_t values = 0;
  for (const auto& [name, list] : options.options()) {
    if (name.empty()) {
      std::abort(); // a recorded option always has a name
    }
    for (const std::string& value : list) {
      if (value.empty()) {
        std::abort(); // values are never empty
      }
      ++values;
    }
  }
  // Nothing read can be longer than the string itself.
  if (values > size) {
    std::abort();
  }
  return 0;
}
