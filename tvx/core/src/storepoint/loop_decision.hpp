#pragma once

// Whether a storepoint's links form a loop, told without the closure graph.
// Private to the storepoint.

#include "tvx/core/storepoint/activity_arena.hpp"

#include <span>

namespace tvx {

// Whether the successor links among the activities form a loop: one
// depth-first pass over the activities numbered by their places in the
// list, a table entry per activity and a look-up per link, with no sort by
// address and no search. A link to an activity outside the list is left
// out: the links of such an activity are never followed, so no loop passes
// through it.
bool links_form_loop(std::span<const ArenaActivityPtr> activities);

} // namespace tvx
