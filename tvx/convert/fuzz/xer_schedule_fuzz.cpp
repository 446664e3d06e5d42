// Arbitrary bytes as an XER file, then a schedule run of every storepoint
// imported: a run must end in dates or in the relationship loop error, never
// in a crash, a hang, a leak or another exception, whatever dates, durations,
// lags and calendars the file holds.

#include "xer_fuzz_input.hpp"

#include "tvx/core/schedule/relationship_loop_error.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto project = tvx::fuzzing::import_xer_input(data, size);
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
  return 0;
}
