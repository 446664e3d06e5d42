#include "tvx/core/storepoint/activity_id_ranks.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_order_key.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace tvx {

ActivityIdRanks::ActivityIdRanks(std::span<const Activity* const> activities) {
  ordered_ = sorted_by_id(activities, &ties_);
  hasTies_ = std::find(ties_.begin(), ties_.end(), true) != ties_.end();
}

const FlatHashMap<const Activity*, std::uint32_t>& ActivityIdRanks::places() const {
  std::call_once(placesMade_, [this] {
    ranks_.reserve(ordered_.size());
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < ordered_.size(); ++i) {
      if (i > 0 && !ties_[i]) {
        ++rank;
      }
      ranks_.insert_or_assign(ordered_[i], rank);
    }
  });
  return ranks_;
}

namespace {

std::vector<std::uint32_t> places_from(const ActivityIdRanks& ranks, std::span<const Activity* const> activities) {
  std::vector<std::uint32_t> places;
  places.reserve(activities.size());
  // The slots are met out of memory order: those some activities ahead are
  // asked for while this one's is read.
  constexpr std::size_t slots_ahead = 8;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    if (i + slots_ahead < activities.size()) {
      ranks.prefetch(activities[i + slots_ahead]);
    }
    const std::optional<std::uint32_t> rank = ranks.rank(activities[i]);
    if (!rank) {
      return {};
    }
    places.push_back(*rank);
  }
  return places;
}

} // namespace

std::vector<std::uint32_t> id_order_places(std::span<const Activity* const> activities) {
  if (activities.empty()) {
    return {};
  }
  // The storepoint's ranks, kept while its activities stay, name exactly the
  // activities it holds: when they rank every one, one storepoint holds
  // them all.
  if (const Storepoint* storepoint = activities.front()->getStorepoint()) {
    const std::shared_ptr<const ActivityIdRanks> ranks = storepoint->idRanks();
    if (std::vector<std::uint32_t> places = places_from(*ranks, activities); !places.empty()) {
      return places;
    }
  }
  // Activities held elsewhere (copies) or by several storepoints: ranked
  // among themselves (each once: ranks of a pointer named twice agree).
  std::vector<const Activity*> distinct(activities.begin(), activities.end());
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  return places_from(ActivityIdRanks(distinct), activities);
}

namespace {

// Puts the activities in ascending ID order straight from their
// storepoint's ranks when they are exactly the activities it holds, in the
// order it holds them (a chart of all of them), and no two of their IDs
// are equivalent: the ranks' own order is then theirs. False, leaving them
// as they are, otherwise.
bool take_storepoint_order(std::span<const Activity*> activities) {
  const Storepoint* storepoint = activities.front()->getStorepoint();
  if (storepoint == nullptr) {
    return false;
  }
  const Storepoint::ActivityList& held = storepoint->activities();
  if (held.size() != activities.size()) {
    return false;
  }
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (held[i].get() != activities[i]) {
      return false;
    }
  }
  const std::shared_ptr<const ActivityIdRanks> ranks = storepoint->idRanks();
  if (ranks->hasTies() || ranks->ordered().size() != activities.size()) {
    return false;
  }
  std::copy(ranks->ordered().begin(), ranks->ordered().end(), activities.begin());
  return true;
}

} // namespace

void stable_sort_by_id(std::span<const Activity*> activities, bool descending) {
  if (activities.size() < 2) {
    return;
  }
  if (!descending && take_storepoint_order(activities)) {
    return;
  }
  stable_sort_by_places(activities, id_order_places(activities), descending);
}

void stable_sort_by_places(std::span<const Activity*> activities, std::span<const std::uint32_t> places,
                           bool descending) {
  const std::size_t count = activities.size();
  if (count < 2 || places.size() != count) {
    return;
  }
  // The rows of a reorganisation mostly come in ID order already.
  const auto ahead = [descending](std::uint32_t a, std::uint32_t b) { return descending ? b < a : a < b; };
  std::size_t first_out = 1;
  while (first_out < count && !ahead(places[first_out], places[first_out - 1])) {
    ++first_out;
  }
  if (first_out == count) {
    return;
  }
  std::vector<const Activity*> sorted(count);
  const std::uint32_t greatest = *std::max_element(places.begin(), places.end());
  if (greatest / 4 < count) {
    // Places are small numbers: each activity goes straight to its slot,
    // counted by place.
    std::vector<std::uint32_t> slots(static_cast<std::size_t>(greatest) + 2, 0U);
    for (const std::uint32_t place : places) {
      ++slots[descending ? greatest - place + 1 : place + 1];
    }
    std::partial_sum(slots.begin(), slots.end(), slots.begin());
    for (std::size_t i = 0; i < count; ++i) {
      sorted[slots[descending ? greatest - places[i] : places[i]]++] = activities[i];
    }
  } else {
    // A few activities of a large storepoint: their places are far apart.
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(),
                     [&places, &ahead](std::uint32_t a, std::uint32_t b) { return ahead(places[a], places[b]); });
    for (std::size_t i = 0; i < count; ++i) {
      sorted[i] = activities[order[i]];
    }
  }
  std::copy(sorted.begin(), sorted.end(), activities.begin());
}

} // namespace tvx
