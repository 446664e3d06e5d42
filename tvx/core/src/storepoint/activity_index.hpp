#pragma once

// The storepoint's indexes over its activities. Private to the storepoint.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/retained_logic_set.hpp"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tvx {

// Time points ordered by their tick count with the special values in place:
// minus infinity first, then every date, then not-a-date-time, then plus
// infinity.
inline std::int64_t time_order_key(boost::posix_time::ptime t) {
  if (t.is_neg_infinity()) {
    return std::numeric_limits<std::int64_t>::min();
  }
  if (t.is_pos_infinity()) {
    return std::numeric_limits<std::int64_t>::max();
  }
  if (t.is_not_a_date_time()) {
    return std::numeric_limits<std::int64_t>::max() - 1;
  }
  static const boost::posix_time::ptime origin(boost::gregorian::date(1970, 1, 1));
  return (t - origin).ticks();
}

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Links into each activity, in storepoint order and then link order: the
// owner of the link and the link's position in the owner's list. Built in
// one pass over the links; stale once any successor list has changed.
struct ReverseLinks {
  struct Entry {
    Activity* owner;
    std::uint32_t link;
  };

  std::uint64_t epoch = 0;
  std::unordered_map<const Activity*, std::uint32_t> slots;
  std::vector<std::uint32_t> offsets;
  std::vector<Entry> entries;

  bool isCurrent() const { return epoch == successor_links_epoch(); }

  template <class Activities>
  void build(const Activities& activities) {
    // Taken first: a change made meanwhile by another thread to activities
    // of another storepoint then only costs a rebuild.
    const std::uint64_t built_at = successor_links_epoch();
    slots.clear();
    offsets.clear();
    entries.clear();
    std::size_t link_count = 0;
    for (const auto& owner : activities) {
      link_count += owner->successorLinks().size();
    }
    slots.reserve(activities.size());
    // First pass: a slot per target and the number of links into it.
    std::vector<std::uint32_t> counts;
    counts.reserve(activities.size());
    for (const auto& owner : activities) {
      for (const Successor& link : owner->successorLinks()) {
        const auto [it, inserted] = slots.try_emplace(link.activity, static_cast<std::uint32_t>(counts.size()));
        if (inserted) {
          counts.push_back(0);
        }
        ++counts[it->second];
      }
    }
    offsets.resize(counts.size() + 1, 0);
    for (std::size_t i = 0; i < counts.size(); ++i) {
      offsets[i + 1] = offsets[i] + counts[i];
    }
    // Second pass: fill each target's range in link order.
    entries.resize(link_count);
    std::vector<std::uint32_t> cursor(offsets.begin(), offsets.end() - 1);
    for (const auto& owner : activities) {
      const SuccessorList& links = owner->successorLinks();
      for (std::uint32_t i = 0; i < links.size(); ++i) {
        const std::uint32_t slot = slots.find(links[i].activity)->second;
        entries[cursor[slot]++] = Entry{owner.get(), i};
      }
    }
    epoch = built_at;
  }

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

  struct DateSlot {
    DateSet::iterator start;
    DateSet::iterator finish;
  };

  std::unordered_map<boost::uuids::uuid, Activity*, boost::hash<boost::uuids::uuid>> byUuid;
  std::unordered_map<std::string, Activity*, StringHash, std::equal_to<>> byId;

  // Current starts in ascending order, current finishes (last instants) too;
  // the earliest start is the first, the latest finish the last.
  DateSet starts;
  DateSet finishes;
  std::unordered_map<const Activity*, DateSlot> dateSlots;

  RetainedLogicSet retainedLogic;
  // Real relationship -> the retained-logic relationships derived through it.
  std::unordered_map<Relationship, RelationshipSet, RelationshipHash> retainedLogicMap;

  // Built on demand.
  mutable ReverseLinks reverseLinks;
  mutable std::uint64_t closureEpoch = 0;
  mutable std::unordered_map<boost::uuids::uuid, std::vector<Activity*>, boost::hash<boost::uuids::uuid>>
      predecessorClosures;
  mutable std::unordered_map<boost::uuids::uuid, std::vector<Activity*>, boost::hash<boost::uuids::uuid>>
      successorClosures;

  void insertEntry(Activity* activity) {
    byUuid.emplace(activity->getUuid(), activity);
    byId.emplace(activity->getId(), activity);
  }

  void insertDates(const Activity* activity) {
    const boost::posix_time::ptime start = activity->currentStart();
    const boost::posix_time::ptime finish = activity->currentFinish();
    DateSlot slot{starts.insert(DateKey{time_order_key(start), start, activity}),
                  finishes.insert(DateKey{time_order_key(finish), finish, activity})};
    dateSlots.insert_or_assign(activity, slot);
  }

  void eraseDates(const Activity* activity) {
    const auto it = dateSlots.find(activity);
    if (it == dateSlots.end()) {
      return;
    }
    starts.erase(it->second.start);
    finishes.erase(it->second.finish);
    dateSlots.erase(it);
  }

  void moveDates(const Activity* activity) {
    eraseDates(activity);
    insertDates(activity);
  }

  // Re-indexes the activity when its current start or finish differs from
  // the dates it is indexed under; false when it is not indexed.
  bool refreshDates(const Activity* activity) {
    const auto it = dateSlots.find(activity);
    if (it == dateSlots.end()) {
      return false;
    }
    if (it->second.start->time != activity->currentStart() || it->second.finish->time != activity->currentFinish()) {
      moveDates(activity);
    }
    return true;
  }

  void clearDates() {
    starts.clear();
    finishes.clear();
    dateSlots.clear();
  }

  void clearClosures() const {
    predecessorClosures.clear();
    successorClosures.clear();
    closureEpoch = successor_links_epoch();
  }

  // Empties the closure caches when the links have changed since they were
  // filled.
  void refreshClosures() const {
    if (closureEpoch != successor_links_epoch()) {
      clearClosures();
    }
  }
};

} // namespace tvx
