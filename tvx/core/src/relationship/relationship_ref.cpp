/*
 * Stores a relationship as uuids and IDs in place of activity pointers, and rebuilds it against a
 * storepoint. The uuids do the lookup; the IDs only name an activity in the log.
 */
#include "tvx/core/relationship/relationship_ref.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx {

RelationshipRef::RelationshipRef(const Relationship& relationship)
    : type(relationship.type()), lag(relationship.lag()) {
  if (const Activity* predecessor = relationship.predecessor()) {
    predecessorUuid = predecessor->getUuid();
    predecessorId = predecessor->getId();
  }
  if (const Activity* successor = relationship.successor()) {
    successorUuid = successor->getUuid();
    successorId = successor->getId();
  }
}

// A relationship comes back even when a lookup fails, with a null pointer at that end. The driving
// flag is not carried over, hence the false.
Relationship RelationshipRef::toDirect(Storepoint& storepoint) const {
  Activity* predecessor = storepoint.getActivity(predecessorUuid);
  Activity* successor = storepoint.getActivity(successorUuid);
  if (!predecessor) {
    TVX_LOG_ERROR("could not retreive predecessor to create direct relationship ({})", predecessorId);
  }
  if (!successor) {
    TVX_LOG_ERROR("could not retreive successor to create direct relationship ({})", successorId);
  }
  return Relationship(predecessor, successor, type, lag, false);
}

} // namespace tvx
