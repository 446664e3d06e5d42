#include "loop_decision.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/network_loops.hpp"
#include "tvx/core/utilities/open_addressing_table.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace tvx {

namespace {

// How many activities (or links) ahead the memory is asked for.
constexpr std::size_t prefetch_distance = 8;

} // namespace

bool links_form_loop(std::span<const ArenaActivityPtr> activities) {
  constexpr std::uint32_t absent = std::numeric_limits<std::uint32_t>::max();
  const std::size_t count = activities.size();
  OpenAddressingTable<const Activity*, std::uint32_t, std::hash<const Activity*>,
                      EmptyMappedValue<std::uint32_t, absent>>
      places;
  // Half the slots used at most: a probe mostly ends at its home slot.
  places.reserve(2 * count);
  // Each activity is read once, its links' ends kept by address and
  // numbered after.
  std::vector<std::uint32_t> offsets;
  std::vector<const Activity*> ends;
  offsets.reserve(count + 2);
  ends.reserve(count + count / 2);
  for (std::size_t place = 0; place < count; ++place) {
    if (place + prefetch_distance < count) {
      const Activity* ahead = activities[place + prefetch_distance].get();
      __builtin_prefetch(&ahead->successorLinks());
      places.prefetch(ahead);
    }
    places.emplace(activities[place].get(), static_cast<std::uint32_t>(place));
    offsets.push_back(static_cast<std::uint32_t>(ends.size()));
    for (const Successor& link : activities[place]->successorLinks()) {
      if (link.activity) {
        ends.push_back(link.activity);
      }
    }
  }
  // Links that leave the list lead to one more node, which has none.
  const auto outside = static_cast<std::uint32_t>(count);
  offsets.push_back(static_cast<std::uint32_t>(ends.size()));
  offsets.push_back(static_cast<std::uint32_t>(ends.size()));
  std::vector<std::uint32_t> targets(ends.size());
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (i + prefetch_distance < ends.size()) {
      places.prefetch(ends[i + prefetch_distance]);
    }
    const std::size_t found = places.find(ends[i]);
    targets[i] = found == places.slotCount() ? outside : places.slot(found).second;
  }
  return NetworkLoops(offsets, targets).hasLoop();
}

} // namespace tvx
