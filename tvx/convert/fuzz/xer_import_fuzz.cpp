// Arbitrary bytes as an XER file: the import must end in a project or in
// xer_user_error, never in a crash, a hang, a leak or another exception.
// Each storepoint of an imported project is then exported and the text
// imported again, which must never be refused.

#include "xer_fuzz_input.hpp"

#include "tvx/convert/xer/xer_export.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace {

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
    export_and_import_again(*project, size);
  }
  return 0;
}
