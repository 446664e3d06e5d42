#pragma once

// The storepoint's own activities for the activities a batch of link edits
// names, each looked up by UUID once while it keeps being named: a batch
// names the same activities again and again, and a look-up by UUID in a
// large storepoint mostly misses the cache. For one batch, during which the
// storepoint's activities stay as they are. Private to the storepoint.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <array>
#include <cstdint>

namespace tvx {

class StoredActivityMemo {
public:
  explicit StoredActivityMemo(Storepoint& storepoint) : storepoint_(storepoint) {}

  // Null when the storepoint holds no activity of the named one's UUID.
  Activity* find(const Activity& named) {
    const auto address = reinterpret_cast<std::uintptr_t>(&named);
    // Each named activity has one place, taken by the latest met.
    Entry& entry = entries_[(address >> 4 ^ address >> 12) % entries_.size()];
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
