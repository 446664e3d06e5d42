#include "relationship_type_coercion.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>

namespace tvx::app {

RelationshipTypeChanges decide_relationship_types(const Storepoint& storepoint, const Activity& stored,
                                                  ActivityType newType) {
  RelationshipTypeChanges decided;
  const Activity* const targets[] = {&stored};
  for (const Relationship& relationship : storepoint.relationshipsOf(targets)) {
    const ActivityType predecessor =
        relationship.predecessor() == &stored ? newType : relationship.predecessor()->getType();
    const ActivityType successor = relationship.successor() == &stored ? newType : relationship.successor()->getType();
    const std::optional<RelationshipType> allowed =
        coerce_relationship_type(predecessor, successor, relationship.type());
    if (!allowed) {
      decided.removed.emplace_back(relationship);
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
  for (const RelationshipRef& removed : decided.removed) {
    if (storepoint.deleteRelationship(removed.toDirect(storepoint))) {
      applied.removed.push_back(removed);
    }
  }
  for (const auto& [before, after] : decided.changed) {
    const Relationship old_form = before.toDirect(storepoint);
    if (!storepoint.deleteRelationship(old_form)) {
      continue;
    }
    const Relationship new_form = after.toDirect(storepoint);
    const bool exists = storepoint.hasRelationship(new_form.predecessor(), new_form.successor(), new_form.type());
    if (!exists && storepoint.createRelationship(new_form, true) == 4) {
      applied.changed.emplace_back(before, after);
    } else {
      applied.removed.push_back(before);
    }
  }
}

void restore_relationship_types(Storepoint& storepoint, const RelationshipTypeChanges& applied) {
  for (const RelationshipRef& removed : applied.removed) {
    storepoint.createRelationship(removed.toDirect(storepoint), true);
  }
  for (const auto& [before, after] : applied.changed) {
    storepoint.deleteRelationship(after.toDirect(storepoint));
    storepoint.createRelationship(before.toDirect(storepoint), true);
  }
}

namespace {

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
  std::vector<boost::uuids::uuid> revealed = layout->revealedActivities();
  const auto it = std::find(revealed.begin(), revealed.end(), activity);
  if (it != revealed.end()) {
    revealed.erase(it);
    layout->setRevealedActivities(std::move(revealed));
  }
}

} // namespace tvx::app
