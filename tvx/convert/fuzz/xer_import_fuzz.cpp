// Arbitrary bytes as an XER file: the import must end in a project or in
// xer_user_error, never in a crash, a hang, a leak or another exception.

#include "xer_fuzz_input.hpp"

#include "tvx/convert/sdef/sdef_export.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// The SDEF of every imported storepoint starts with VOLM, ends with the END
// line and ends every line in CR LF.
void check_sdef_export(const tvx::Project& project) {
  for (const auto& storepoint : project.storepoints()) {
    for (const bool alphanumeric : {true, false}) {
      tvx::SdefExportSettings settings;
      settings.alphanumeric_activity_ids = alphanumeric;
      settings.alphanumeric_calendar_codes = alphanumeric;
      std::ostringstream stream(std::ios::binary);
      if (!tvx::export_sdef(project, *storepoint, stream, settings)) {
        std::abort();
      }
      const std::string text = stream.str();
      if (!text.starts_with("VOLM") || !text.ends_with("\r\nEND\r\n")) {
        std::abort();
      }
      for (std::size_t at = text.find_first_of("\r\n"); at != std::string::npos;
           at = text.find_first_of("\r\n", at + 2)) {
        if (text[at] != '\r' || at + 1 >= text.size() || text[at + 1] != '\n') {
          std::abort();
        }
      }
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto project = tvx::fuzzing::import_xer_input(data, size);
  if (project) {
    check_sdef_export(*project);
  }
  return 0;
}
