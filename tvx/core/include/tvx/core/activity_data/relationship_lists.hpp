#pragma once

#include "tvx/core/relationship/link.hpp"

#include <vector>

namespace tvx {

class Activity;

// The relationships into the activity as its storepoint lists them
// (predecessors in storepoint order, then link order). A link drives only
// while both activities have real early dates; otherwise it reads as not
// driving whatever flag it stores. Empty without a storepoint.
std::vector<Predecessor> get_predecessors(const Activity& activity);
// The same list into one that is emptied first, for readers of many lists.
void get_predecessors(const Activity& activity, std::vector<Predecessor>& links);

// A copy of the activity's own links, driving flags as stored.
std::vector<Successor> get_successors(const Activity& activity);

// Every activity reachable backwards (forwards) through relationships, in
// address order (Storepoint::allPredecessors, allSuccessors). Empty without
// a storepoint and for an activity its storepoint does not hold.
std::vector<const Activity*> get_deep_predecessors(const Activity& activity);
std::vector<const Activity*> get_deep_successors(const Activity& activity);

} // namespace tvx
