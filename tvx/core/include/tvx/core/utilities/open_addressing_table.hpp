#pragma once

#include "tvx/core/utilities/huge_pages.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tvx {

// The slots an open-addressing table needs for `count` entries with at most
// four slots in five used: a power of two, at least 16.
inline std::size_t open_addressing_slots(std::size_t count) {
  std::size_t wanted = 16;
  while (count * 5 > wanted * 4) {
    wanted *= 2;
  }
  return wanted;
}

// Empty slots told by a separate array of used flags: any mapped value may
// be stored.
class UsedSlotFlags {
public:
  UsedSlotFlags() = default;
  explicit UsedSlotFlags(std::size_t capacity) : used_(capacity, 0) {}

  template <class Slot>
  static Slot emptySlot() {
    return Slot{};
  }
  template <class Slots>
  bool used(const Slots&, std::size_t i) const {
    return used_[i] != 0;
  }
  void markUsed(std::size_t i) { used_[i] = 1; }
  void markEmpty(std::size_t i) { used_[i] = 0; }
  // Asks the memory for the flag of slot i.
  void prefetch(std::size_t i) const { __builtin_prefetch(&used_[i]); }

private:
  std::vector<std::uint8_t> used_;
};

// Empty slots told by a mapped value no entry holds: no array besides the
// slots. Storing `Empty` as an entry's value is a fault of the caller.
template <class Mapped, Mapped Empty>
class EmptyMappedValue {
public:
  EmptyMappedValue() = default;
  explicit EmptyMappedValue(std::size_t) {}

  template <class Slot>
  static Slot emptySlot() {
    return Slot{{}, Empty};
  }
  template <class Slots>
  bool used(const Slots& slots, std::size_t i) const {
    return slots[i].second != Empty;
  }
  void markUsed(std::size_t) {}
  void markEmpty(std::size_t) {}
  void prefetch(std::size_t) const {}
};

// The one home of open addressing over one array of key/value slots: an
// entry costs no allocation of its own, a bulk load that reserves first never
// rehashes, and a probe reads neighbouring slots. Probing is linear from a
// position taken from the high bits of the mixed hash; an erase shifts the
// rest of the run back, so no tombstones build up. At most four slots in five
// are used. `Marker` tells empty slots (UsedSlotFlags or EmptyMappedValue).
// Probes may be of any type that Hash takes and that compares with Key
// (string_view for string keys), hashing as the equal key does.
// Slots are addressed by index: every insertion and erase may move entries.
template <class Key, class Mapped, class Hash, class Marker>
class OpenAddressingTable {
public:
  using value_type = std::pair<Key, Mapped>;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The number of slots; also the index that stands for "absent".
  std::size_t slotCount() const { return slots_.size(); }
  bool used(std::size_t i) const { return marker_.used(slots_, i); }
  value_type& slot(std::size_t i) { return slots_[i]; }
  const value_type& slot(std::size_t i) const { return slots_[i]; }

  void clear() {
    slots_.clear();
    marker_ = Marker();
    size_ = 0;
    mask_ = 0;
    shift_ = 64;
  }

  // Empties every slot but keeps them: a table refilled to about its former
  // size (each reschedule's derived relationships) then grows no more.
  void clearKeepingSlots() {
    if (size_ == 0) {
      return;
    }
    std::fill(slots_.begin(), slots_.end(), Marker::template emptySlot<value_type>());
    marker_ = Marker(slots_.size());
    size_ = 0;
  }

  // Room for count entries without a rehash.
  void reserve(std::size_t count) {
    const std::size_t wanted = open_addressing_slots(count);
    if (wanted > slots_.size()) {
      rehash(wanted);
    }
  }

  // The key's slot; slotCount() when absent.
  template <class Probe>
  std::size_t find(const Probe& key) const {
    if (size_ == 0) {
      return slots_.size();
    }
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      if (!used(i)) {
        return slots_.size();
      }
      if (slots_[i].first == key) {
        return i;
      }
    }
  }

  // Asks the memory for the slot where a probe for the key begins (and its
  // used flag), for a look-up some steps later: the key mostly sits there or
  // just after.
  template <class Probe>
  void prefetch(const Probe& key) const {
    if (!slots_.empty()) {
      const std::size_t i = home(key);
      const char* bytes = reinterpret_cast<const char*>(&slots_[i]);
      __builtin_prefetch(bytes);
      __builtin_prefetch(bytes + sizeof(value_type) - 1);
      marker_.prefetch(i);
    }
  }

  // The key's slot, with the entry made of the key and the mapped value
  // built from args unless the key is present; the flag tells whether it was
  // added. The key is moved from only when added.
  template <class K, class... Args>
  std::pair<std::size_t, bool> emplace(K&& key, Args&&... args) {
    if ((size_ + 1) * 5 > slots_.size() * 4) {
      rehash(slots_.empty() ? 16 : slots_.size() * 2);
    }
    std::size_t i = home(key);
    for (; used(i); i = (i + 1) & mask_) {
      if (slots_[i].first == key) {
        return {i, false};
      }
    }
    slots_[i].first = std::forward<K>(key);
    slots_[i].second = Mapped(std::forward<Args>(args)...);
    marker_.markUsed(i);
    ++size_;
    return {i, true};
  }

  // True when an entry was removed.
  template <class Probe>
  bool erase(const Probe& key) {
    const std::size_t found = find(key);
    if (found == slots_.size()) {
      return false;
    }
    eraseAt(found);
    return true;
  }

  // Removes the entry in a used slot.
  void eraseAt(std::size_t hole) {
    // Entries after the hole move into it unless their home lies
    // cyclically in (hole, i].
    for (std::size_t i = (hole + 1) & mask_; used(i); i = (i + 1) & mask_) {
      const std::size_t wanted = home(slots_[i].first);
      if (((i - wanted) & mask_) >= ((i - hole) & mask_)) {
        slots_[hole] = std::move(slots_[i]);
        hole = i;
      }
    }
    slots_[hole] = Marker::template emptySlot<value_type>();
    marker_.markEmpty(hole);
    --size_;
  }

private:
  template <class Probe>
  std::size_t home(const Probe& key) const {
    // Fibonacci mixing: every bit of the hash reaches the high bits used.
    const std::uint64_t mixed = static_cast<std::uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(mixed >> shift_);
  }

  void rehash(std::size_t capacity) {
    SlotArray oldSlots = std::exchange(slots_, SlotArray(capacity, Marker::template emptySlot<value_type>()));
    const Marker oldMarker = std::exchange(marker_, Marker(capacity));
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
    for (std::size_t s = 0; s < oldSlots.size(); ++s) {
      if (oldMarker.used(oldSlots, s)) {
        std::size_t i = home(oldSlots[s].first);
        while (used(i)) {
          i = (i + 1) & mask_;
        }
        slots_[i] = std::move(oldSlots[s]);
        marker_.markUsed(i);
      }
    }
  }

  // A table reserved for a load of 100,000 entries fills megabytes of
  // slots at once: on huge pages.
  using SlotArray = std::vector<value_type, HugePageAllocator<value_type>>;
  SlotArray slots_;
  Marker marker_;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  int shift_ = 64;
};

} // namespace tvx
