/*
 * Prepares the relationships from one dragged activity to several chosen ones. The choice is split
 * into records to create and records that would close a loop, each list in choice order. Nothing
 * is added to the storepoint here; the caption and message describe the rejected records to the
 * user.
 */
#include "tvx/app/chart/chart_multi_relate.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>


namespace tvx::app {

// Mode 1 preselects start to start; any other value gives finish to start.
RelationshipType multi_relate_preselection(std::int32_t mode) {
  return mode == 1 ? RelationshipType::StartToStart : RelationshipType::FinishToStart;
}

MultiRelateRecords multi_relate_records(Activity& from, Storepoint& storepoint, const ui::wx::MultiRelateChoice& choice) {
  MultiRelateRecords records;
  const RelationshipType type = choice.type;
  for (const boost::uuids::uuid& uuid : choice.activities) {
    Activity* successor = storepoint.findActivity(uuid);
    // An id that does not resolve is logged and skipped, so the rest of the choice still goes
    // through.
    if (successor == nullptr) {
      TVX_LOG_WARN("Invalid Activity requested \"{}\"", cached_uuid_to_string(uuid));
      continue;
    }
    Relationship record(&from, successor, type, BaseSpan{0, BaseUnit::Days}, false);
    // Each is tested against the schedule as it stands: the others all
    // leave the dragged activity, so none of them opens a way back to it.
    if (reaches_through_successors(from, *successor)) {
      records.loops.push_back(record);
    } else {
      records.created.push_back(record);
    }
  }
  return records;
}

std::string multi_relate_loop_caption() { return "Could not create relationship due to loop"; }

// Dereferences both ends of each loop, which are set in records made by multi_relate_records. One
// loop takes the singular wording; any other count takes the plural.
std::string multi_relate_loop_message(std::span<const Relationship> loops) {
  std::string message = loops.size() == 1 ? "This relationship would cause a loop which would make scheduling "
                                            "impossible and was not created:"
                                          : "These relationships would cause a loop which would make scheduling "
                                            "impossible and were not created:";
  for (const Relationship& loop : loops) {
    message += fmt::format("\n{} to {}", loop.predecessor()->getId(), loop.successor()->getId());
  }
  return message;
}

} // namespace tvx::app
