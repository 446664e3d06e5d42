#pragma once

// A map of small, trivially copyable keys and values in one array (open
// addressing, linear probing), for the import's id maps: they hold one entry
// per activity of a file and are read a few times per entry, where a
// node-based map costs an allocation per entry and a cache miss per look-up.
// Entries are added or overwritten, never removed.

#include "tvx/core/utilities/huge_pages.hpp"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace tvx {

template <typename Key, typename Value, typename Hash>
class FlatIdMap {
  static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Value>);

public:
  // Room for `count` entries in all without growing.
  void reserve(std::size_t count) {
    if (count * 2 > slots_.size()) {
      rehash(capacity_for(count));
    }
  }

  // The value of the key, added value-initialised when absent.
  Value& operator[](const Key& key) {
    if ((size_ + 1) * 2 > slots_.size()) {
      rehash(capacity_for(size_ + 1));
    }
    Slot& slot = slots_[probe(key)];
    if (!slot.used) {
      slot = Slot{key, true, Value{}};
      ++size_;
    }
    return slot.value;
  }

  // Null when the key is absent.
  const Value* find(const Key& key) const {
    if (size_ == 0) {
      return nullptr;
    }
    const Slot& slot = slots_[probe(key)];
    return slot.used ? &slot.value : nullptr;
  }

  bool contains(const Key& key) const { return find(key) != nullptr; }

  // Starts loading the slot where the key is looked for first, for a look-up
  // or an entry soon after: keys spread over the table, so in a map of
  // megabytes each look-up would otherwise wait for memory. Changes nothing.
  void prefetch(const Key& key) const {
    if (!slots_.empty()) {
      __builtin_prefetch(&slots_[home(key)]);
    }
  }

  const Value& at(const Key& key) const {
    if (const Value* value = find(key)) {
      return *value;
    }
    throw std::out_of_range("FlatIdMap::at: no such key");
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

private:
  // The flag in the room a key narrower than the value's alignment leaves:
  // a 32-bit key with a pointer takes 16 bytes, not 24.
  struct Slot {
    Key key{};
    bool used = false;
    Value value{};
  };

  // A power of two at least twice the count (at most half full).
  static std::size_t capacity_for(std::size_t count) {
    std::size_t capacity = 16;
    while (capacity < count * 2) {
      capacity *= 2;
    }
    return capacity;
  }

  // The slot a key's probe starts at. A file numbers its rows mostly one
  // after another, and an import reads and writes them in about that order:
  // each run of `neighbours` hash values (ids hashed to themselves) keeps its
  // order in neighbouring slots, so that consecutive look-ups share cache
  // lines, while the runs are spread over the table by Fibonacci hashing of
  // the hash's other bits (their product's upper bits depend on every bit),
  // so that ids with a common stride or high bits spread too.
  std::size_t home(const Key& key) const {
    const auto hash = static_cast<std::uint64_t>(Hash{}(key));
    const std::uint64_t run = (hash / neighbours) * 0x9E3779B97F4A7C15ull >> 20;
    return (run * neighbours + hash % neighbours) & (slots_.size() - 1);
  }

  // How many consecutive hash values share a stretch of slots.
  static constexpr std::uint64_t neighbours = 16;

  // The slot of the key, or the empty slot where it would go.
  std::size_t probe(const Key& key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t index = home(key);
    while (slots_[index].used && !(slots_[index].key == key)) {
      index = (index + 1) & mask;
    }
    return index;
  }

  void rehash(std::size_t capacity) {
    SlotArray old(capacity);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.used) {
        slots_[probe(slot.key)] = slot;
      }
    }
  }

  // An import's maps of 100,000 ids fill megabytes at once: on huge pages.
  using SlotArray = std::vector<Slot, HugePageAllocator<Slot>>;
  SlotArray slots_;
  std::size_t size_ = 0;
};

} // namespace tvx
