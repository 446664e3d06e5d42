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
  std::vector<bool> ties;
  const std::vector<const Activity*> sorted = sorted_by_id(activities, &ties);
  ranks_.reserve(sorted.size());
  std::uint32_t rank = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i > 0 && !ties[i]) {
      ++rank;
    }
    ranks_.insert_or_assign(sorted[i], rank);
  }
}

namespace {

std::vector<std::uint32_t> places_from(const ActivityIdRanks& ranks, std::span<const Activity* const> activities) {
  std::vector<std::uint32_t> places;
  places.reserve(activities.size());
  for (const Activity* activity : activities) {
    const std::optional<std::uint32_t> rank = ranks.rank(activity);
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
  const Storepoint* storepoint = activities.front()->getStorepoint();
  const bool oneStorepoint =
      storepoint != nullptr && std::all_of(activities.begin(), activities.end(), [storepoint](const Activity* a) {
        return a->getStorepoint() == storepoint;
      });
  if (oneStorepoint) {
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

std::vector<std::uint32_t> stable_order_of_places(std::span<const std::uint32_t> places, bool descending) {
  std::vector<std::uint32_t> order(places.size());
  if (places.empty()) {
    return order;
  }
  const std::uint32_t greatest = *std::max_element(places.begin(), places.end());
  const auto key = [descending, greatest](std::uint32_t place) { return descending ? greatest - place : place; };
  // A few places picked from far apart are compared: counting them would
  // walk the whole range.
  if (greatest / 4 > places.size()) {
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return key(places[a]) < key(places[b]); });
    return order;
  }
  std::vector<std::uint32_t> starts(std::size_t{greatest} + 2, 0);
  for (const std::uint32_t place : places) {
    ++starts[key(place) + 1];
  }
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  for (std::uint32_t position = 0; position < places.size(); ++position) {
    order[starts[key(places[position])]++] = position;
  }
  return order;
}

void stable_sort_by_id(std::span<const Activity*> activities, bool descending) {
  if (activities.size() < 2) {
    return;
  }
  const std::vector<std::uint32_t> order = stable_order_of_places(id_order_places(activities), descending);
  std::vector<const Activity*> sorted;
  sorted.reserve(activities.size());
  for (const std::uint32_t i : order) {
    sorted.push_back(activities[i]);
  }
  std::copy(sorted.begin(), sorted.end(), activities.begin());
}

} // namespace tvx
