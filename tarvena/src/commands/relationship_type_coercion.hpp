#pragma once

// What an activity's new type asks of its relationships, shared by the
// activity edit commands: decided before the activity is written, applied
// after it, and put back by Undo.

#include "tvx/app/commands/relationship_records.hpp"

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/relationship/relationship_ref.hpp"

#include <boost/uuid/uuid.hpp>

#include <utility>
#include <vector>

namespace tvx {
class Activity;
class Layout;
class Storepoint;
} // namespace tvx

namespace tvx::app {

struct RelationshipTypeChanges {
  // Relationships removed, to be created again by Undo at their places
  // (decided: where they are; applied: where each was when removed).
  std::vector<PlacedRelationshipRef> removed;
  // (before, after) of relationships converted to another type.
  std::vector<std::pair<RelationshipRef, RelationshipRef>> changed;

  bool empty() const { return removed.empty() && changed.empty(); }
};

// For every relationship of the stored activity (its own links first, then
// those into it), what the new type requires: removed when no type is
// allowed between the ends, converted when the allowed type differs.
RelationshipTypeChanges decide_relationship_types(const Storepoint& storepoint, const Activity& stored,
                                                  ActivityType newType);

// Applies the decisions, appending what was done to `applied`: a removal;
// a conversion (made in place) as a changed pair only when the link took the
// new type, else (a link of that type already existed, or the storepoint
// refused it) as a removal of the old form, so that Undo only re-creates
// what was there.
void apply_relationship_types(Storepoint& storepoint, const RelationshipTypeChanges& decided,
                              RelationshipTypeChanges& applied);

// Puts back each type change, then creates the removed relationships again
// at their places, the last removed first.
void restore_relationship_types(Storepoint& storepoint, const RelationshipTypeChanges& applied);

// Whether the two states of an activity differ in a value the scheduler
// reads: current start and finish, original, remaining and at-completion
// durations (zero for milestones and flags), constraint.
bool scheduled_values_differ(const Activity& before, const Activity& after);

// Reveals the activity in the layout; true when it was not revealed yet.
bool reveal_activity_once(Layout* layout, const boost::uuids::uuid& activity);
// Takes a revealed activity off the layout's list again.
void unreveal_activity(Layout* layout, const boost::uuids::uuid& activity);

} // namespace tvx::app
