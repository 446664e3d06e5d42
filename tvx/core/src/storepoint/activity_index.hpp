#pragma once

// The storepoint's indexes over its activities. Private to the storepoint.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/network_loops.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"
#include "tvx/core/utilities/open_addressing_table.hpp"
#include "tvx/core/utilities/uuid_words_hash.hpp"

#include "activity_key_table.hpp"
#include "retained_logic.hpp"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tvx {

// Links into each activity, in storepoint order and then link order: the
// owner of the link and the link's position in the owner's list. Built in
// one pass over the links; stale once any successor list has changed.
struct ReverseLinks {
  struct Entry {
    Activity* owner;
    std::uint32_t link;
  };

  std::uint64_t epoch = 0;
  // One slot array: a filter asking every activity for its predecessors
  // looks them up without chasing a node an activity.
  FlatHashMap<const Activity*, std::uint32_t> slots;
  std::vector<std::uint32_t> offsets;
  std::vector<Entry> entries;

  // Whether built at the storepoint's current link epoch.
  bool isCurrent(std::uint64_t linksEpoch) const { return epoch == linksEpoch; }

  template <class Activities>
  void build(const Activities& activities, std::uint64_t linksEpoch) {
    slots.clear();
    offsets.clear();
    entries.clear();
    slots.reserve(activities.size());
    // First pass: a slot per target and the number of links into it.
    // Each link's slot is kept for the second pass, which then looks none up.
    std::vector<std::uint32_t> counts;
    counts.reserve(activities.size());
    std::vector<std::uint32_t> link_slots;
    link_slots.reserve(activities.size());
    for (const auto& owner : activities) {
      for (const Successor& link : owner->successorLinks()) {
        const auto [it, inserted] = slots.try_emplace(link.activity, static_cast<std::uint32_t>(counts.size()));
        if (inserted) {
          counts.push_back(0);
        }
        ++counts[it->second];
        link_slots.push_back(it->second);
      }
    }
    offsets.resize(counts.size() + 1, 0);
    for (std::size_t i = 0; i < counts.size(); ++i) {
      offsets[i + 1] = offsets[i] + counts[i];
    }
    // Second pass: fill each target's range in link order (the counts add
    // up to the links: no pass of its own over the activities to count them).
    entries.resize(offsets.back());
    std::vector<std::uint32_t> cursor(offsets.begin(), offsets.end() - 1);
    std::size_t next_link = 0;
    for (const auto& owner : activities) {
      const auto links = static_cast<std::uint32_t>(owner->successorLinks().size());
      for (std::uint32_t i = 0; i < links; ++i) {
        entries[cursor[link_slots[next_link++]]++] = Entry{owner.get(), i};
      }
    }
    epoch = linksEpoch;
  }

  // Whether a link enters the activity: only the targets of links have a
  // slot.
  bool entered(const Activity* activity) const { return slots.find(activity) != slots.end(); }

  // The entries of links into the activity.
  std::pair<const Entry*, const Entry*> into(const Activity* activity) const {
    const auto it = slots.find(activity);
    if (it == slots.end()) {
      return {nullptr, nullptr};
    }
    const Entry* base = entries.data();
    return {base + offsets[it->second], base + offsets[it->second + 1]};
  }
};

// Sorts the activities by address. Activities stored one after another
// lie in rising runs (the rooms of one arena block), so runs that do not
// overlap are put in order by their first activities alone; any other list
// is sorted whole.
inline void sort_by_address(std::vector<const Activity*>& activities) {
  const std::less<const Activity*> less;
  if (std::is_sorted(activities.begin(), activities.end(), less)) {
    return;
  }
  struct Run {
    const Activity* first;
    std::size_t begin;
    std::size_t end;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    if (i == 0 || !less(activities[i - 1], activities[i])) {
      if (!runs.empty()) {
        runs.back().end = i;
      }
      // Many short runs: a whole sort costs less.
      if (runs.size() > activities.size() / 16) {
        std::sort(activities.begin(), activities.end(), less);
        return;
      }
      runs.push_back(Run{activities[i], i, activities.size()});
    }
  }
  std::sort(runs.begin(), runs.end(), [&less](const Run& a, const Run& b) { return less(a.first, b.first); });
  std::vector<const Activity*> sorted;
  sorted.reserve(activities.size());
  for (const Run& run : runs) {
    sorted.insert(sorted.end(), activities.begin() + static_cast<std::ptrdiff_t>(run.begin),
                  activities.begin() + static_cast<std::ptrdiff_t>(run.end));
  }
  if (std::is_sorted(sorted.begin(), sorted.end(), less)) {
    activities.swap(sorted);
  } else {
    // Runs that interleave.
    std::sort(activities.begin(), activities.end(), less);
  }
}

// The network in a dense form for reachability questions: one slot per
// activity (numbered in address order, so that sorted slots are sorted
// activities) and the links as offset arrays, the backward ones made on the
// first walk that needs them. Built in one pass over the links the first
// time a closure or the loop search is asked after a change, and then
// shared by every closure until the next change: a closure costs the
// activities and links it reaches, never a look-up per link. Which
// activities lie on a loop is found once per build, by one pass. Nothing per
// activity is kept.
struct ClosureGraph {
  static constexpr std::uint32_t no_slot = std::numeric_limits<std::uint32_t>::max();
  using SlotTable = OpenAddressingTable<const Activity*, std::uint32_t, std::hash<const Activity*>,
                                        EmptyMappedValue<std::uint32_t, no_slot>>;

  bool built = false;
  std::vector<const Activity*> activities;
  // The slot of each owner the graph was built from, in their order.
  std::vector<std::uint32_t> ownerSlots;
  std::vector<std::uint32_t> successorOffsets;
  std::vector<std::uint32_t> successors;
  std::vector<std::uint32_t> predecessorOffsets;
  std::vector<std::uint32_t> predecessors;
  bool predecessorsBuilt = false;
  // Visit marks of the last walk; a walk takes a new stamp instead of
  // clearing them.
  std::vector<std::uint32_t> marks;
  std::uint32_t stamp = 0;
  bool loopsKnown = false;
  std::vector<bool> onLoop;

  void clear() {
    built = false;
    loopsKnown = false;
    slots.clear();
    slotsBuilt = false;
    activities.clear();
    ownerSlots.clear();
    successorOffsets.clear();
    successors.clear();
    predecessorOffsets.clear();
    predecessors.clear();
    predecessorsBuilt = false;
    marks.clear();
    onLoop.clear();
    stamp = 0;
  }

  // The activity's slot; no_slot when the graph does not hold it.
  std::uint32_t slotOf(const Activity* activity) {
    if (!slotsBuilt) {
      // Built on the first look-up by address alone: the build and the loop
      // search find their slots without it.
      slots.reserve(activities.size());
      for (std::uint32_t slot = 0; slot < activities.size(); ++slot) {
        slots.emplace(activities[slot], slot);
      }
      slotsBuilt = true;
    }
    const std::size_t found = slots.find(activity);
    return found == slots.slotCount() ? no_slot : slots.slot(found).second;
  }

  // The activity's slot searched outwards from the slot `near`, in steps
  // that double, then by halving; no_slot when the graph does not hold it.
  // The activities one link joins, and those stored one after another,
  // mostly lie close together in address order, so the search reads the
  // memory of the last one instead of a table spread over the cache.
  std::uint32_t slotNear(const Activity* activity, std::uint32_t near) const {
    const std::size_t n = activities.size();
    if (n == 0) {
      return no_slot;
    }
    const std::less<const Activity*> less;
    const std::size_t at = std::min<std::size_t>(near, n - 1);
    // The first slot not below the activity lies in [first, last).
    std::size_t first = 0;
    std::size_t last = n;
    std::size_t step = 1;
    if (less(activities[at], activity)) {
      while (at + step < n && less(activities[at + step], activity)) {
        step *= 2;
      }
      first = at + step / 2 + 1;
      last = std::min(at + step + 1, n);
    } else {
      while (step <= at && !less(activities[at - step], activity)) {
        step *= 2;
      }
      first = step <= at ? at - step + 1 : 0;
      last = at - step / 2 + 1;
    }
    const auto begin = activities.begin();
    const auto found = std::lower_bound(begin + static_cast<std::ptrdiff_t>(first),
                                        begin + static_cast<std::ptrdiff_t>(last), activity, less);
    return found != activities.end() && *found == activity ? static_cast<std::uint32_t>(found - begin) : no_slot;
  }

  template <class Activities>
  void build(const Activities& owners) {
    clear();
    // The owners first: a link target outside them (a link may point
    // outside the storepoint while it is being assembled) is rare, so the
    // owners are numbered alone, and only a link to an outsider numbers
    // them all again with the outsiders among them.
    activities.reserve(owners.size());
    for (const auto& owner : owners) {
      activities.push_back(owner.get());
    }
    numberActivities();
    std::vector<std::uint32_t> targets;
    // Each owner's links, counted here so that the passes below read only
    // these arrays, not the activities again.
    std::vector<std::uint32_t> linkCounts;
    ownerSlots.reserve(owners.size());
    linkCounts.reserve(owners.size());
    for (bool numbered = false; !numbered;) {
      numbered = true;
      targets.clear();
      ownerSlots.clear();
      linkCounts.clear();
      std::uint32_t previous = 0;
      for (const auto& owner : owners) {
        // Owners stored one after another mostly lie in address order.
        const std::uint32_t from = slotNear(owner.get(), previous);
        ownerSlots.push_back(from);
        previous = from;
        const std::size_t before = targets.size();
        for (const Successor& link : owner->successorLinks()) {
          if (!link.activity) {
            continue;
          }
          const std::uint32_t to = slotNear(link.activity, from);
          if (to == no_slot) {
            activities.push_back(link.activity);
            numbered = false;
          }
          targets.push_back(to);
        }
        linkCounts.push_back(static_cast<std::uint32_t>(targets.size() - before));
      }
      if (!numbered) {
        numberActivities();
      }
    }
    const std::size_t n = activities.size();
    successorOffsets.assign(n + 1, 0);
    for (std::size_t o = 0; o < ownerSlots.size(); ++o) {
      successorOffsets[ownerSlots[o] + 1] += linkCounts[o];
    }
    for (std::size_t i = 0; i < n; ++i) {
      successorOffsets[i + 1] += successorOffsets[i];
    }
    // Each owner's links fill its range in link order.
    successors.resize(targets.size());
    std::size_t edge = 0;
    for (std::size_t o = 0; o < ownerSlots.size(); ++o) {
      std::copy_n(targets.begin() + static_cast<std::ptrdiff_t>(edge), linkCounts[o],
                  successors.begin() + successorOffsets[ownerSlots[o]]);
      edge += linkCounts[o];
    }
    built = true;
  }

  // The links backwards, and the walks' marks: built on the first walk
  // that needs them, since the loop search (the import's one question)
  // needs neither. The predecessors of each slot come in the order of
  // their owners, then of the links.
  void prepareWalks(bool forward) {
    if (marks.size() != activities.size()) {
      marks.assign(activities.size(), 0);
    }
    if (forward || predecessorsBuilt) {
      return;
    }
    // Counted one place further up than the offsets, so that the entries
    // below serve as the cursors that fill each range and end up as the
    // offsets themselves.
    const std::size_t n = activities.size();
    predecessorOffsets.assign(n + 2, 0);
    for (const std::uint32_t to : successors) {
      ++predecessorOffsets[to + 2];
    }
    for (std::size_t i = 2; i < n + 2; ++i) {
      predecessorOffsets[i] += predecessorOffsets[i - 1];
    }
    predecessors.resize(successors.size());
    for (const std::uint32_t from : ownerSlots) {
      for (std::uint32_t i = successorOffsets[from]; i < successorOffsets[from + 1]; ++i) {
        predecessors[predecessorOffsets[successors[i] + 1]++] = from;
      }
    }
    predecessorOffsets.resize(n + 1);
    predecessorsBuilt = true;
  }

  // Every activity reachable from the slot through the links of one
  // direction, each once, in address order. The start itself only when a
  // loop leads back to it.
  std::vector<const Activity*> reach(std::uint32_t start, bool forward) { return reachAll({&start, 1}, forward); }

  // What any of the starts reaches (a start itself only when another start,
  // or a loop, leads to it).
  std::vector<const Activity*> reachAll(std::span<const std::uint32_t> starts, bool forward) {
    prepareWalks(forward);
    const std::vector<std::uint32_t>& offsets = forward ? successorOffsets : predecessorOffsets;
    const std::vector<std::uint32_t>& targets = forward ? successors : predecessors;
    if (++stamp == 0) {
      std::fill(marks.begin(), marks.end(), 0);
      stamp = 1;
    }
    std::vector<std::uint32_t> found;
    std::vector<std::uint32_t> pending(starts.begin(), starts.end());
    while (!pending.empty()) {
      const std::uint32_t current = pending.back();
      pending.pop_back();
      for (std::uint32_t i = offsets[current]; i < offsets[current + 1]; ++i) {
        const std::uint32_t next = targets[i];
        if (marks[next] != stamp) {
          marks[next] = stamp;
          found.push_back(next);
          pending.push_back(next);
        }
      }
    }
    std::sort(found.begin(), found.end());
    std::vector<const Activity*> result;
    result.reserve(found.size());
    for (const std::uint32_t slot : found) {
      result.push_back(activities[slot]);
    }
    return result;
  }

  // Marks the slots that lie on a loop, once per build.
  void findLoops() {
    onLoop = NetworkLoops(successorOffsets, successors).nodesOnLoops();
    loopsKnown = true;
  }

private:
  // Slots in address order over `activities`, each activity once.
  void numberActivities() {
    sort_by_address(activities);
    activities.erase(std::unique(activities.begin(), activities.end()), activities.end());
    slots.clear();
    slotsBuilt = false;
  }

  SlotTable slots;
  bool slotsBuilt = false;
};

class ActivityIndex {
public:
  // An indexed date: its order, the date itself (as indexed, so that a date
  // changed directly on the activity is not read before the next
  // re-indexing) and the activity.
  struct DateKey {
    std::int64_t order;
    boost::posix_time::ptime time;
    const Activity* activity;

    bool operator<(const DateKey& other) const {
      return order != other.order ? order < other.order : std::less<const Activity*>{}(activity, other.activity);
    }
  };
  using DateSet = std::multiset<DateKey>;

  // Where an activity's dates sit in the sets, and the dates themselves as
  // indexed: a refresh that finds them unchanged reads no tree node. Only
  // activities whose dates are in the sets have a slot. Those whose dates
  // still wait in the pending lists are found there by the place the
  // activity's mark names (the same in both lists), so that indexing a new
  // activity makes no probe of the table, and a refresh before the sets are
  // next asked for (the first schedule of a load) changes the waiting entry
  // rather than sorting the whole load into the sets first.
  struct DateSlot {
    DateSet::iterator start;
    DateSet::iterator finish;
    boost::posix_time::ptime startTime;
    boost::posix_time::ptime finishTime;
  };
  using DateSlotTable =
      OpenAddressingTable<const Activity*, DateSlot, std::hash<const Activity*>, UsedSlotFlags>;

  ActivityKeyTable<boost::uuids::uuid, UuidWordsHash> byUuid;
  ActivityIdTable byId;

  // Current starts in ascending order, current finishes (last instants) too;
  // the earliest start is the first, the latest finish the last. Read them
  // through datedStarts() and datedFinishes(): activities added since the
  // sets were last asked for wait in the pending lists, so that a bulk load
  // sorts its dates once instead of rebalancing a tree per activity.
  DateSet starts;
  DateSet finishes;
  DateSlotTable dateSlots;
  std::vector<DateKey> pendingStarts;
  std::vector<DateKey> pendingFinishes;

  RetainedLogic retainedLogic;

  // Built on demand.
  mutable ReverseLinks reverseLinks;
  mutable std::uint64_t closureEpoch = 0;
  mutable ClosureGraph closureGraph;
  // The links at closureEpoch are known to form no loop.
  mutable bool knownLoopFree = false;

  // Room for count activities in every index a load fills.
  void reserve(std::size_t count) {
    byUuid.reserve(count);
    byId.reserve(count);
    dateSlots.reserve(count);
    pendingStarts.reserve(count);
    pendingFinishes.reserve(count);
  }

  // Indexes the activity under its current dates as they are now; the sets
  // take them in on their next use.
  void insertDates(const Activity* activity) {
    const boost::posix_time::ptime start = activity->currentStart();
    const boost::posix_time::ptime finish = activity->currentFinish();
    activity->setIndexedDatesWaitingPlace(static_cast<std::uint32_t>(pendingStarts.size()));
    pendingStarts.push_back(DateKey{date_time_order_key(start), start, activity});
    pendingFinishes.push_back(DateKey{date_time_order_key(finish), finish, activity});
    keepPendingBounds(pendingStarts.size() - 1);
    activity->markCurrentDatesIndexed();
  }

  // The activity's place in the pending lists; pendingStarts.size() when
  // its dates do not wait there.
  std::size_t pendingPlace(const Activity* activity) const {
    if (pendingStarts.empty()) {
      // Not even the activity is read: a prefetch stays a prefetch.
      return 0;
    }
    const std::size_t place = activity->indexedDatesWaitingPlace();
    return place < pendingStarts.size() && pendingStarts[place].activity == activity ? place : pendingStarts.size();
  }

  // Moves the pending dates into the sets, sorted first: each then goes in
  // at the end of a set built by a bulk load in constant time.
  void settleDates() {
    if (pendingStarts.empty()) {
      return;
    }
    std::sort(pendingStarts.begin(), pendingStarts.end());
    std::sort(pendingFinishes.begin(), pendingFinishes.end());
    for (const DateKey& key : pendingStarts) {
      DateSlot& slot = dateSlots.slot(dateSlots.emplace(key.activity).first).second;
      slot.start = starts.insert(starts.end(), key);
      slot.startTime = key.time;
    }
    for (const DateKey& key : pendingFinishes) {
      DateSlot& slot = dateSlots.slot(dateSlots.emplace(key.activity).first).second;
      slot.finish = finishes.insert(finishes.end(), key);
      slot.finishTime = key.time;
    }
    // The load is over: its room is given back.
    pendingStarts = {};
    pendingFinishes = {};
    pendingBoundsKnown = false;
  }

  // The first key of the starts and the last of the finishes, as the sets
  // would hold them, without sorting the waiting dates in: the first
  // question after a load (the project's start and finish) costs one pass
  // over them, not a sort and a tree. Null when no dates are indexed.
  const DateKey* earliestStart() {
    const DateKey* first = starts.empty() ? nullptr : &*starts.begin();
    if (findPendingBounds()) {
      const DateKey& waiting = pendingStarts[pendingFirstStart];
      if (first == nullptr || waiting < *first) first = &waiting;
    }
    return first;
  }

  const DateKey* latestFinish() {
    const DateKey* last = finishes.empty() ? nullptr : &*finishes.rbegin();
    if (findPendingBounds()) {
      const DateKey& waiting = pendingFinishes[pendingLastFinish];
      if (last == nullptr || *last < waiting) last = &waiting;
    }
    return last;
  }

  const DateSet& datedStarts() {
    settleDates();
    return starts;
  }

  const DateSet& datedFinishes() {
    settleDates();
    return finishes;
  }

  void eraseDates(const Activity* activity) {
    settleDates();
    const std::size_t found = dateSlots.find(activity);
    if (found == dateSlots.slotCount()) {
      return;
    }
    const DateSlot& slot = dateSlots.slot(found).second;
    starts.erase(slot.start);
    finishes.erase(slot.finish);
    dateSlots.eraseAt(found);
  }

  void moveDates(const Activity* activity) {
    eraseDates(activity);
    insertDates(activity);
  }

  // Re-indexes the activity when its current start or finish differs from
  // the dates it is indexed under; false when it is not indexed.
  bool refreshDates(const Activity* activity) {
    const boost::posix_time::ptime start = activity->currentStart();
    const boost::posix_time::ptime finish = activity->currentFinish();
    if (const std::size_t place = pendingPlace(activity); place != pendingStarts.size()) {
      pendingStarts[place] = DateKey{date_time_order_key(start), start, activity};
      pendingFinishes[place] = DateKey{date_time_order_key(finish), finish, activity};
      // A bound that moved inward may no longer be one.
      if (pendingBoundsKnown && (place == pendingFirstStart || place == pendingLastFinish)) {
        pendingBoundsKnown = false;
      }
      keepPendingBounds(place);
      activity->markCurrentDatesIndexed();
      return true;
    }
    const std::size_t found = dateSlots.find(activity);
    if (found == dateSlots.slotCount()) {
      return false;
    }
    DateSlot& slot = dateSlots.slot(found).second;
    if (slot.startTime != start || slot.finishTime != finish) {
      // The nodes move to their new places: no allocation.
      slot.start = rekey(starts, slot.start, DateKey{date_time_order_key(start), start, activity});
      slot.finish = rekey(finishes, slot.finish, DateKey{date_time_order_key(finish), finish, activity});
      slot.startTime = start;
      slot.finishTime = finish;
    }
    activity->markCurrentDatesIndexed();
    return true;
  }

  // Fetches the activity's slot, or its waiting entries, ahead of a
  // refreshDates some steps later.
  void prefetchDates(const Activity* activity) const {
    if (const std::size_t place = pendingPlace(activity); place != pendingStarts.size()) {
      __builtin_prefetch(&pendingStarts[place]);
      __builtin_prefetch(&pendingFinishes[place]);
      return;
    }
    dateSlots.prefetch(activity);
  }

  static DateSet::iterator rekey(DateSet& set, DateSet::iterator at, const DateKey& key) {
    DateSet::node_type node = set.extract(at);
    node.value() = key;
    return set.insert(std::move(node));
  }

  void clearDates() {
    starts.clear();
    finishes.clear();
    dateSlots.clear();
    pendingStarts.clear();
    pendingFinishes.clear();
    pendingBoundsKnown = false;
  }

  // Drops the closure graph; the storepoint's link epoch is the one it
  // will be built at.
  void clearClosures(std::uint64_t linksEpoch) const {
    // Every edit comes here: an unbuilt graph costs nothing to keep empty.
    if (closureGraph.built) {
      closureGraph.clear();
    }
    knownLoopFree = false;
    closureEpoch = linksEpoch;
  }

  // Drops the closure graph when the links have changed since it was built.
  void refreshClosures(std::uint64_t linksEpoch) const {
    if (closureEpoch != linksEpoch) {
      clearClosures(linksEpoch);
    }
  }

private:
  // Places in the pending lists of the smallest start and the largest
  // finish, while pendingBoundsKnown; found by one pass when first asked
  // and kept up as dates join or move outward.
  std::size_t pendingFirstStart = 0;
  std::size_t pendingLastFinish = 0;
  bool pendingBoundsKnown = false;

  // Whether dates wait, with their bounds found.
  bool findPendingBounds() {
    if (pendingStarts.empty()) return false;
    if (!pendingBoundsKnown) {
      pendingFirstStart = static_cast<std::size_t>(
          std::min_element(pendingStarts.begin(), pendingStarts.end()) - pendingStarts.begin());
      pendingLastFinish = static_cast<std::size_t>(
          std::max_element(pendingFinishes.begin(), pendingFinishes.end()) - pendingFinishes.begin());
      pendingBoundsKnown = true;
    }
    return true;
  }

  // Keeps known bounds up after the dates at `place` were set.
  void keepPendingBounds(std::size_t place) {
    if (!pendingBoundsKnown) return;
    if (pendingStarts[place] < pendingStarts[pendingFirstStart]) pendingFirstStart = place;
    if (pendingFinishes[pendingLastFinish] < pendingFinishes[place]) pendingLastFinish = place;
  }
};

} // namespace tvx
