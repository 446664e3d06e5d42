#pragma once

// The storepoint's own activities for the activities a batch of link edits
// names, each looked up by UUID once while it keeps being named: a batch
// names the same activities again and again, and a look-up by UUID in a
// large storepoint mostly misses the cache. For one batch, during which the
// storepoint's activities stay as they are. Private to the storepoint.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tvx {

// An activity's place in a small memo of activities by address: activities
// lie some hundred bytes apart, so the low bits say little.
inline std::size_t activity_memo_place(const Activity* activity, std::size_t places) {
  const auto address = reinterpret_cast<std::uintptr_t>(activity);
  return (address >> 4 ^ address >> 12) % places;
}

class StoredActivityMemo {
public:
  explicit StoredActivityMemo(Storepoint& storepoint) : storepoint_(storepoint) {}

  // Null when the storepoint holds no activity of the named one's UUID.
  Activity* find(const Activity& named) {
    // Each named activity has one place, taken by the latest met.
    Entry& entry = entries_[activity_memo_place(&named, entries_.size())];
    if (entry.named != &named) {
      entry = Entry{&named, storepoint_.findActivity(named.getUuid())};
    }
    return entry.stored;
  }

private:
  struct Entry {
    const Activity* named = nullptr;
    Activity* stored = nullptr;
  };
  Storepoint& storepoint_;
  std::array<Entry, 64> entries_{};
};

} // namespace tvx
