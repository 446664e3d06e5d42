/*
 * Derives an ID from a wished one by looking at the storepoint's activities of the same series. A
 * first step proposes the wished ID, a number in a gap after it, or one past the series' end; the
 * second checks that proposal against the storepoint and moves on if it is held. Nothing is kept
 * between calls, so each one scans the activities again.
 */
#include "tvx/core/storepoint/activity_id_generation.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <vector>

namespace tvx {

namespace {

std::string propose(std::string t, const IdFragments& fragments, const Storepoint& storepoint,
                    std::uint32_t step) {
  std::vector<const Activity*> candidates;
  for (const auto& activity : storepoint.activities()) {
    if (id_same_series(activity->getIdFragments(), fragments)) {
      candidates.push_back(activity.get());
    }
  }
  if (candidates.empty()) {
    return t;
  }
  if (candidates.size() == 1) {
    return candidates.front()->getId() == t ? next_id_fragments(fragments, step).join() : t;
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Activity* a, const Activity* b) {
    return id_fragments_less(a->getIdFragments(), b->getIdFragments());
  });
  // Setting t to the neighbour's ID makes the next round match that neighbour, so one pass follows
  // a run of adjacent numbers.
  for (std::size_t i = 0; i + 1 < candidates.size(); ++i) {
    const Activity* c = candidates[i];
    const Activity* n = candidates[i + 1];
    if (c->getId() != t) {
      continue;
    }
    const std::uint64_t v = id_last_number_value(c->getIdFragments());
    const std::uint64_t gap = id_last_number_value(n->getIdFragments()) - v;
    if (gap > step) {
      return next_id_fragments(c->getIdFragments(), step).join();
    }
    if (gap <= 1) {
      // No room after c (two numbers of equal value count as adjacent).
      t = n->getId();
      continue;
    }
    // Here 2 <= gap <= step, so the middle lies strictly between both: with step 10, 1000 and 1010
    // give 1005.
    return id_with_number(c->getIdFragments(), v + gap / 2, false).join();
  }
  // Reached when the run lasts to the series' end, but also when none of several candidates holds
  // t.
  return next_id_fragments(candidates.back()->getIdFragments(), step).join();
}

} // namespace

std::string generate_activity_id(std::string_view id, const Storepoint& storepoint, std::uint32_t step) {
  std::string t = id.empty() ? std::to_string(step) : std::string(id);
  const IdFragments fragments = IdFragments::split(t);
  std::string result = propose(t, fragments, storepoint, step);
  if (storepoint.findActivityById(result)) {
    // A step of 0, or numbers of equal value, can point back at a held ID:
    // take the first free number after it instead.
    const IdFragments taken = IdFragments::split(result);
    const std::uint64_t start = id_last_number_value(taken) + 1;
    result = storepoint.nextFreeActivityId(taken, start, 1, {});
  }
  return result;
}

} // namespace tvx
