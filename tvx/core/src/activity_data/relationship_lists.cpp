/*
 * Collects an activity's direct and indirect links. Predecessors at both depths come from the
 * storepoint and are empty without one, while direct successors are copied from the activity
 * itself.
 */
#include "tvx/core/activity_data/relationship_lists.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

std::vector<Predecessor> get_predecessors(const Activity& activity) {
  std::vector<Predecessor> links;
  get_predecessors(activity, links);
  return links;
}

void get_predecessors(const Activity& activity, std::vector<Predecessor>& links) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (!storepoint) {
    // The caller's vector may hold links from an earlier activity, so it is emptied here.
    links.clear();
    return;
  }
  storepoint->predecessorLinks(activity, links);
  const bool scheduled = activity.hasEarlyDates();
  for (Predecessor& link : links) {
    // A link keeps its driving mark only if both ends have early dates; a link without an activity
    // loses it.
    link.driving = link.driving && scheduled && link.activity && link.activity->hasEarlyDates();
  }
}

std::vector<Successor> get_successors(const Activity& activity) {
  const SuccessorList& links = activity.successorLinks();
  return std::vector<Successor>(links.begin(), links.end());
}

std::vector<const Activity*> get_deep_predecessors(const Activity& activity) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (!storepoint) {
    return {};
  }
  return storepoint->allPredecessors(activity.getUuid());
}

std::vector<const Activity*> get_deep_successors(const Activity& activity) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (!storepoint) {
    return {};
  }
  return storepoint->allSuccessors(activity.getUuid());
}

} // namespace tvx
