/*
 * Works out what a change of an activity's type does to its links, carries that out and can put it
 * back. Deciding only reads the storepoint and yields two lists, removals and conversions;
 * applying fills a second pair of lists with what really happened, and restoring must be given
 * that second pair. The remaining functions compare the values of two activity states that matter
 * for scheduling, and keep a layout's list of revealed activities.
 */
#include "relationship_type_coercion.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>

namespace tvx::app {

// Expects the activity as it stands in the storepoint, still with its old type. The ends are
// recognised by address, so a copy passed here would not be matched and the new type would be
// ignored.
RelationshipTypeChanges decide_relationship_types(const Storepoint& storepoint, const Activity& stored,
                                                  ActivityType newType) {
  RelationshipTypeChanges decided;
  // Its own links first, then those into it (from the reverse index, so an
  // edit costs what the activity has, not what the network has).
  std::vector<Relationship> relationships = stored.getSuccessors();
  for (const Predecessor& link : storepoint.predecessorLinks(stored)) {
    // The cast is needed because a Relationship takes non-const pointers; nothing is written
    // through it here.
    relationships.emplace_back(link.activity, const_cast<Activity*>(&stored), link.type, link.lag, link.driving);
  }
  const std::vector<std::size_t> places = storepoint.linkIndexes(relationships);
  for (std::size_t i = 0; i < relationships.size(); ++i) {
    const Relationship& relationship = relationships[i];
    const ActivityType predecessor =
        relationship.predecessor() == &stored ? newType : relationship.predecessor()->getType();
    const ActivityType successor = relationship.successor() == &stored ? newType : relationship.successor()->getType();
    const std::optional<RelationshipType> allowed =
        coerce_relationship_type(predecessor, successor, relationship.type());
    if (!allowed) {
      // This place is the one before any removal. The one needed for restoring is read again when
      // the link is deleted.
      decided.removed.push_back(PlacedRelationshipRef{places[i], RelationshipRef(relationship)});
    } else if (*allowed != relationship.type()) {
      RelationshipRef after(relationship);
      after.type = *allowed;
      decided.changed.emplace_back(RelationshipRef(relationship), after);
    }
  }
  return decided;
}

void apply_relationship_types(Storepoint& storepoint, const RelationshipTypeChanges& decided,
                              RelationshipTypeChanges& applied) {
  // Each place is read at its own removal and so depends on the removals before it. Deleting the
  // links at 0 and 1 of one activity records 0 and 0, as the second has moved up by then.
  for (const PlacedRelationshipRef& removed : decided.removed) {
    if (const auto place = delete_relationship_keeping_place(storepoint, removed.relationship.toDirect(storepoint))) {
      applied.removed.push_back(PlacedRelationshipRef{*place, removed.relationship});
    }
  }
  for (const auto& [before, after] : decided.changed) {
    const Relationship old_form = before.toDirect(storepoint);
    // Converted in place: the pair stays linked, so no loop search is due.
    const int result = storepoint.changeRelationshipType(old_form, after.type);
    // Only a result of 4 is recorded as a conversion. A result of 1 leaves everything as it is and
    // records nothing; the other results remove the old link.
    if (result == 4) {
      applied.changed.emplace_back(before, after);
    } else if (result != 1) {
      // A link of the new type exists already (or the type is refused): the
      // old one goes, and Undo only creates it again.
      if (const auto place = delete_relationship_keeping_place(storepoint, old_form)) {
        applied.removed.push_back(PlacedRelationshipRef{*place, before});
      }
    }
  }
}

void restore_relationship_types(Storepoint& storepoint, const RelationshipTypeChanges& applied) {
  // Types first (in place), so that no link put back meets one that still
  // has its new type.
  for (const auto& [before, after] : applied.changed) {
    const Relationship new_form = after.toDirect(storepoint);
    // If the link cannot be turned back in place, it is deleted and created again in its old form.
    // No place is passed in that case, unlike for the removed links below.
    if (storepoint.changeRelationshipType(new_form, before.type) != 4) {
      storepoint.deleteRelationship(new_form);
      storepoint.createRelationship(before.toDirect(storepoint), true);
    }
  }
  // Goes backwards and one record at a time, because each place counts the links left at that
  // removal. With places 0 and 0, the second link goes back to 0 first, then the first link to 0
  // pushes it to 1 again.
  for (auto removed = applied.removed.rbegin(); removed != applied.removed.rend(); ++removed) {
    restore_placed_relationships(storepoint, std::span(&*removed, 1));
  }
}

namespace {

// Makes a stored duration of 5 or 8 on a milestone count as the same zero. A change from a task of
// 5 to a milestone still shows, as 5 against 0.
BaseSpan scheduled_field_duration(const Activity& activity, BaseSpan duration) {
  return is_zero_duration_type(activity.getType()) ? BaseSpan{0, activity.baseUnit()} : duration;
}

} // namespace

bool scheduled_values_differ(const Activity& before, const Activity& after) {
  return before.currentStart() != after.currentStart() || before.currentFinish() != after.currentFinish() ||
         scheduled_field_duration(before, before.getOriginalDuration()) !=
             scheduled_field_duration(after, after.getOriginalDuration()) ||
         before.getRemainingDuration() != after.getRemainingDuration() ||
         scheduled_field_duration(before, before.getAtCompletionDuration()) !=
             scheduled_field_duration(after, after.getAtCompletionDuration()) ||
         !(before.getConstraint() == after.getConstraint());
}

// The result tells the caller whether this call did the revealing. Only then should
// unreveal_activity follow, or an activity revealed earlier would be taken off the list.
bool reveal_activity_once(Layout* layout, const boost::uuids::uuid& activity) {
  if (!layout) {
    return false;
  }
  const auto& revealed = layout->revealedActivities();
  if (std::find(revealed.begin(), revealed.end(), activity) != revealed.end()) {
    return false;
  }
  layout->revealActivity(activity);
  return true;
}

void unreveal_activity(Layout* layout, const boost::uuids::uuid& activity) {
  if (!layout) {
    return;
  }
  // Edits a copy and hands the whole list back, and only when the activity was on it, so an absent
  // one leaves the layout untouched.
  std::vector<boost::uuids::uuid> revealed = layout->revealedActivities();
  const auto it = std::find(revealed.begin(), revealed.end(), activity);
  if (it != revealed.end()) {
    revealed.erase(it);
    layout->setRevealedActivities(std::move(revealed));
  }
}

} // namespace tvx::app
