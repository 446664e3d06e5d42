#pragma once

#include "tvx/core/activity/id_fragments.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace tvx {

class Activity;

// The activities in natural ID order; equivalent IDs keep their order.
std::vector<const Activity*> sorted_by_id(std::span<const Activity* const> activities);
// The same, and in `ties` a flag for each place of the order: whether the
// ID there is equivalent to the one before it (id_fragments_less holds
// neither way between them).
std::vector<const Activity*> sorted_by_id(std::span<const Activity* const> activities, std::vector<bool>* ties);

} // namespace tvx
