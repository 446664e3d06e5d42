/*
 * Converts between links that point at an activity and references that carry its uuid and ID, so
 * that a link can be restored against a storepoint by uuid.
 */
#include "tvx/core/relationship/link_ref.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

template <class Link>
LinkRef<Link> LinkRef<Link>::from(const Link& link) {
  LinkRef ref;
  if (link.activity) {
    ref.uuid = link.activity->getUuid();
    ref.id = link.activity->getId();
  }
  ref.type = link.type;
  ref.lag = link.lag;
  ref.driving = link.driving;
  return ref;
}

template <class Link>
std::optional<Link> LinkRef<Link>::toDirect(const Storepoint& storepoint) const {
  const Activity* activity = storepoint.getActivity(uuid);
  if (!activity) {
    return std::nullopt;
  }
  return Link{activity, type, lag, driving};
}

// The templates are defined here, so other sources can link only against these two instantiations.
template struct LinkRef<Predecessor>;
template struct LinkRef<Successor>;

} // namespace tvx
