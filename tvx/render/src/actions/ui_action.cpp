/*
 * Brings recorded user actions up to date with a given storepoint before they are applied. Actions
 * carry uuids, some next to raw activity pointers; a visitor looks the uuids up, renews the
 * pointers where there are any, and answers false when an activity is gone, upon which the batch
 * form drops the action. The two factories record the uuids that this lookup depends on.
 */
#include "tvx/render/actions/ui_action.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>

namespace tvx::render {
namespace {

// The pointer is overwritten even when the lookup fails, so a false result leaves it null and not
// stale.
bool resolve(ActivityRef& ref, const Storepoint& current) {
  ref.activity = current.getActivity(ref.uuid);
  return ref.activity != nullptr;
}

struct Resolver {
  Storepoint& current;

  bool operator()(DeselectActivity& action) const { return resolve(action.activity, current); }
  bool operator()(SelectActivity& action) const { return resolve(action.activity, current); }
  bool operator()(FocusActivity& action) const { return resolve(action.activity, current); }
  // Only existence is checked here, since the action is left with its uuid and no pointer to
  // renew.
  bool operator()(EditActivity& action) const { return current.getActivity(action.uuid) != nullptr; }
  bool operator()(QueryCreateMultipleRelationships& action) const {
    return current.getActivity(action.uuid) != nullptr;
  }
  bool operator()(CreateRelationship& action) const {
    Activity* predecessor = current.getActivity(action.predecessor);
    Activity* successor = current.getActivity(action.successor);
    // Both ends are looked up before either is set, so a failed action keeps its relationship as
    // it was.
    if (predecessor == nullptr || successor == nullptr) {
      return false;
    }
    action.relationship.setPredecessor(predecessor);
    action.relationship.setSuccessor(successor);
    return true;
  }
  // The rest name no activity, or (network lines) are resolved entry by entry
  // by the command that applies them.
  template <typename Other> bool operator()(Other&) const { return true; }
};

} // namespace

ActivityRef ActivityRef::of(const Activity* activity) {
  // A null activity is recorded with the nil uuid.
  return {activity, activity != nullptr ? activity->getUuid() : boost::uuids::uuid{}};
}

CreateRelationship CreateRelationship::of(const Relationship& relationship) {
  const auto uuid_of = [](const Activity* activity) {
    return activity != nullptr ? activity->getUuid() : boost::uuids::uuid{};
  };
  return {relationship, uuid_of(relationship.predecessor()), uuid_of(relationship.successor())};
}

bool resolve_action(UIAction& action, Storepoint& current) { return std::visit(Resolver{current}, action); }

void resolve_actions(UIActions& actions, Storepoint& current) {
  std::erase_if(actions, [&](UIAction& action) { return !resolve_action(action, current); });
}

} // namespace tvx::render
