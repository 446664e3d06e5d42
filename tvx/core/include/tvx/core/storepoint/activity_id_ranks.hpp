#pragma once

// The natural ID order of a storepoint's activities, worked out once: each
// activity's place in it, equivalent IDs sharing one (id_fragments_less
// holds neither way between them). Sorting any of the activities stably by
// their places is sorting them stably by ID, with small numbers for keys;
// the Gantt chart's rows are put in ID order on every reorganisation.

#include "tvx/core/utilities/flat_hash_map.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tvx {

class Activity;

class ActivityIdRanks {
public:
  // The places of the activities (each named once).
  explicit ActivityIdRanks(std::span<const Activity* const> activities);

  // The activity's place; none for one not among them.
  std::optional<std::uint32_t> rank(const Activity* activity) const {
    const auto found = ranks_.find(activity);
    if (found == ranks_.end()) {
      return std::nullopt;
    }
    return found->second;
  }
  std::size_t size() const { return ranks_.size(); }

  // The storepoint's counts the places were worked out at (Storepoint::idRanks).
  std::uint32_t sharedChanges = 0;
  std::uint64_t idChanges = 0;

private:
  FlatHashMap<const Activity*, std::uint32_t> ranks_;
};

// Each activity's place among the activities in natural ID order
// (equivalent IDs share one): from their storepoint's ranks when one
// storepoint holds them all, else worked out for them.
std::vector<std::uint32_t> id_order_places(std::span<const Activity* const> activities);

// The positions of the places in ascending order, equal places in their
// order; with `descending`, the ascending order read backwards with equal
// places still in their order. Places of a storepoint's ranks are small
// numbers: they are counted rather than compared.
std::vector<std::uint32_t> stable_order_of_places(std::span<const std::uint32_t> places, bool descending);

// Sorts the activities stably into natural ID order; `descending`, into
// that order read backwards with equivalent IDs still in their order.
void stable_sort_by_id(std::span<const Activity*> activities, bool descending = false);

} // namespace tvx
