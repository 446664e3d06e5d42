#pragma once

// A hash table from a key (ID text, UUID) to an activity. Private to the
// storepoint.

#include "tvx/core/utilities/flat_hash_map.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tvx {

class Activity;

// Open addressing over one array of slots: an entry costs no allocation of
// its own, a bulk load that reserves first never rehashes, and a probe reads
// neighbouring slots. Probing is linear from a position taken from the
// high bits of the mixed hash; an erase shifts the rest of the run back, so
// no tombstones build up. At most four slots in five are used.
template <class Key, class Hash>
class ActivityKeyTable {
public:
  template <class Probe>
  Activity* find(const Probe& key) const {
    if (size_ == 0) {
      return nullptr;
    }
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (!slot.activity) {
        return nullptr;
      }
      if (slot.key == key) {
        return slot.activity;
      }
    }
  }

  // Adds the entry; false with nothing changed when the key is present.
  // The activity is not null.
  bool insert(Key key, Activity* activity) {
    if ((size_ + 1) * 5 > slots_.size() * 4) {
      rehash(slots_.empty() ? 16 : slots_.size() * 2);
    }
    std::size_t i = home(key);
    for (; slots_[i].activity; i = (i + 1) & mask_) {
      if (slots_[i].key == key) {
        return false;
      }
    }
    slots_[i].key = std::move(key);
    slots_[i].activity = activity;
    ++size_;
    return true;
  }

  // True when an entry was removed.
  template <class Probe>
  bool erase(const Probe& key) {
    if (size_ == 0) {
      return false;
    }
    std::size_t hole = home(key);
    for (;; hole = (hole + 1) & mask_) {
      if (!slots_[hole].activity) {
        return false;
      }
      if (slots_[hole].key == key) {
        break;
      }
    }
    // Entries after the hole move into it unless their home lies
    // cyclically in (hole, i].
    for (std::size_t i = (hole + 1) & mask_; slots_[i].activity; i = (i + 1) & mask_) {
      const std::size_t wanted = home(slots_[i].key);
      if (((i - wanted) & mask_) >= ((i - hole) & mask_)) {
        slots_[hole] = std::move(slots_[i]);
        hole = i;
      }
    }
    slots_[hole] = Slot{};
    --size_;
    return true;
  }

  // Room for count entries without a rehash.
  void reserve(std::size_t count) {
    const std::size_t wanted = open_addressing_slots(count);
    if (wanted > slots_.size()) {
      rehash(wanted);
    }
  }

  void clear() {
    slots_.clear();
    size_ = 0;
    mask_ = 0;
    shift_ = 64;
  }

  std::size_t size() const { return size_; }

private:
  struct Slot {
    Key key{};
    // Null marks an empty slot.
    Activity* activity = nullptr;
  };

  template <class Probe>
  std::size_t home(const Probe& key) const {
    // Fibonacci mixing: every bit of the hash reaches the high bits used.
    const std::uint64_t mixed = static_cast<std::uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(mixed >> shift_);
  }

  void rehash(std::size_t capacity) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
    for (Slot& slot : old) {
      if (slot.activity) {
        std::size_t i = home(slot.key);
        while (slots_[i].activity) {
          i = (i + 1) & mask_;
        }
        slots_[i] = std::move(slot);
      }
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  int shift_ = 64;
};

} // namespace tvx
