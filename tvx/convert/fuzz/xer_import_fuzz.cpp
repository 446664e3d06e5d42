// Arbitrary bytes as an XER file: the import must end in a project or in
// xer_user_error, never in a crash, a hang, a leak or another exception.
// Each storepoint of an imported project is then exported and the text
// imported again, which must never be refused, and its SDEF is written.

#include "xer_fuzz_input.hpp"

#include "tvx/convert/sdef/sdef_export.hpp"
#include "tvx/convert/xer/xer_export.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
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

void export_and_import_again(tvx::Project& project, std::size_t size) {
  tvx::GanttLayout* layout = nullptr;
  for (const auto& candidate : project.layouts()) {
    if ((layout = dynamic_cast<tvx::GanttLayout*>(candidate.get()))) {
      break;
    }
  }
  if (!layout) {
    return;
  }
  tvx::XerExportOptions options;
  options.projectName = project.title().empty() ? "Project" : project.title();
  options.shortName = "FZ";
  options.wbsGeneration = static_cast<std::int32_t>(size % 3);
  options.costAccounts = static_cast<std::int32_t>(size / 3 % 2);
  for (const auto& storepoint : project.storepoints()) {
    layout->setStorepoint(storepoint.get());
    std::ostringstream out(std::ios::binary);
    if (!tvx::export_xer(project, *layout, out, options)) {
      std::abort();
    }
    std::istringstream again(out.str(), std::ios::binary);
    try {
      tvx::import_xer(
          again, [](const tvx::XerProjectList&) -> tvx::XerImportChoice { return tvx::XerImportOptions{}; },
          [](double, std::string_view) {});
    } catch (const tvx::xer_user_error&) {
      // An exported file the importer refuses is a fault of the export.
      std::abort();
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const std::unique_ptr<tvx::Project> project = tvx::fuzzing::import_xer_input(data, size)) {
    check_sdef_export(*project);
    export_and_import_again(*project, size);
  }
  return 0;
}
