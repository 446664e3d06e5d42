#pragma once

// The natural ID order of a storepoint's activities, worked out once: each
// activity's place in it, equivalent IDs sharing one (id_fragments_less
// holds neither way between them). Sorting any of the activities stably by
// their places is sorting them stably by ID, with small numbers for keys;
// the Gantt chart's rows are put in ID order on every reorganisation.

#include "tvx/core/utilities/flat_hash_map.hpp"

#include <cstdint>
#include <mutex>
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
    const FlatHashMap<const Activity*, std::uint32_t>& ranks = places();
    const auto found = ranks.find(activity);
    if (found == ranks.end()) {
      return std::nullopt;
    }
    return found->second;
  }
  std::size_t size() const { return ordered_.size(); }
  // The activities in natural ID order, and whether any two of them share a
  // place (without such ties the order is the only one: the order they
  // were given in leaves no trace in it).
  std::span<const Activity* const> ordered() const { return ordered_; }
  bool hasTies() const { return hasTies_; }
  // Asks for the activity's slot ahead of its rank being read.
  void prefetch(const Activity* activity) const { places().prefetch(activity); }

  // The storepoint's counts the places were worked out at (Storepoint::idRanks).
  std::uint32_t sharedChanges = 0;
  std::uint64_t idChanges = 0;

private:
  // The place of each activity by its address, made when first asked for:
  // a sort of all of them takes the order alone (once, whichever thread
  // asks first).
  const FlatHashMap<const Activity*, std::uint32_t>& places() const;

  std::vector<const Activity*> ordered_;
  std::vector<bool> ties_; // by place in ordered_: equivalent to the one before
  bool hasTies_ = false;
  mutable std::once_flag placesMade_;
  mutable FlatHashMap<const Activity*, std::uint32_t> ranks_;
};

// Each activity's place among the activities in natural ID order
// (equivalent IDs share one): from their storepoint's ranks when one
// storepoint holds them all, else worked out for them.
std::vector<std::uint32_t> id_order_places(std::span<const Activity* const> activities);

// Sorts the activities stably into natural ID order, descending when
// asked (equivalent IDs keep their order either way).
void stable_sort_by_id(std::span<const Activity*> activities, bool descending = false);

// Sorts the activities stably by their places (id_order_places), greatest
// first when descending: ties keep their order either way.
void stable_sort_by_places(std::span<const Activity*> activities, std::span<const std::uint32_t> places,
                           bool descending);

} // namespace tvx
