// Arbitrary bytes as an XER file, then a schedule run of every storepoint
// imported: a run must end in dates or in the relationship loop error, never
// in a crash, a hang, a leak or another exception, whatever dates, durations,
// lags and calendars the file holds.

#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/schedule/relationship_loop_error.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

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

  const tvx::XerImportOptions options{static_cast<std::int32_t>(size % 2),
                                      static_cast<tvx::XerMultipleProjectAction>(size / 2 % 3)};
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const auto project = tvx::import_xer(
        stream, [&options](const tvx::XerProjectList&) -> tvx::XerImportChoice { return options; },
        [](double, std::string_view) {});
    if (!project) {
      return 0;
    }
    for (const auto& storepoint : project->storepoints()) {
      try {
        tvx::schedule_cpm(*storepoint, storepoint->getDataDate());
      } catch (const tvx::RelationshipLoopError&) {
        // Refused, naming the loop; the storepoint keeps its dates.
      }
    }
  } catch (const tvx::xer_user_error&) {
    // The user is told; nothing else happens.
  }
  return 0;
}
