#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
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

// A hash map over one array of slots, for maps of many small entries built
// in bulk: an entry costs no allocation of its own, a bulk load that
// reserves first never rehashes, and a probe reads neighbouring slots.
// Probing is linear from a position taken from the high bits of the mixed
// hash; an erase shifts the rest of the run back, so no tombstones build up.
// At most four slots in five are used. Iteration order is unspecified, and
// iterators and references are invalidated by every insertion and erase.
// Entries are mutable pairs: changing a key through one breaks the map.
template <class Key, class Value, class Hash = std::hash<Key>>
class FlatHashMap {
public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;
  using size_type = std::size_t;

  template <bool Constant>
  class Iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = FlatHashMap::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Constant, const value_type*, value_type*>;
    using reference = std::conditional_t<Constant, const value_type&, value_type&>;
    using Map = std::conditional_t<Constant, const FlatHashMap, FlatHashMap>;

    Iterator() = default;
    Iterator(Map* map, std::size_t slot) : map_(map), slot_(slot) { skipEmpty(); }
    // A mutable iterator converts to a constant one.
    operator Iterator<true>() const { return Iterator<true>(map_, slot_); }

    reference operator*() const { return map_->slots_[slot_]; }
    pointer operator->() const { return &map_->slots_[slot_]; }
    Iterator& operator++() {
      ++slot_;
      skipEmpty();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return slot_ == other.slot_; }

  private:
    void skipEmpty() {
      while (slot_ < map_->used_.size() && !map_->used_[slot_]) {
        ++slot_;
      }
    }

    Map* map_ = nullptr;
    std::size_t slot_ = 0;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  FlatHashMap() = default;
  FlatHashMap(std::initializer_list<value_type> entries) {
    reserve(entries.size());
    for (const value_type& entry : entries) {
      insert_or_assign(entry.first, entry.second);
    }
  }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, used_.size()); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, used_.size()); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  void clear() {
    slots_.clear();
    used_.clear();
    size_ = 0;
    mask_ = 0;
    shift_ = 64;
  }

  // Room for count entries without a rehash.
  void reserve(std::size_t count) {
    const std::size_t wanted = open_addressing_slots(count);
    if (wanted > slots_.size()) {
      rehash(wanted);
    }
  }

  iterator find(const Key& key) { return iterator(this, slotOf(key)); }
  const_iterator find(const Key& key) const { return const_iterator(this, slotOf(key)); }
  bool contains(const Key& key) const { return slotOf(key) != used_.size(); }
  std::size_t count(const Key& key) const { return contains(key) ? 1 : 0; }

  Value& at(const Key& key) { return valueAt(slotOf(key)); }
  const Value& at(const Key& key) const { return const_cast<FlatHashMap&>(*this).at(key); }

  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  // Adds the entry unless the key is present; the iterator is to the key's
  // entry, and the flag tells whether it was added.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    if ((size_ + 1) * 5 > slots_.size() * 4) {
      rehash(slots_.empty() ? 16 : slots_.size() * 2);
    }
    std::size_t i = home(key);
    for (; used_[i]; i = (i + 1) & mask_) {
      if (slots_[i].first == key) {
        return {iterator(this, i), false};
      }
    }
    slots_[i] = value_type(key, Value(std::forward<Args>(args)...));
    used_[i] = 1;
    ++size_;
    return {iterator(this, i), true};
  }

  template <class Mapped>
  std::pair<iterator, bool> insert_or_assign(const Key& key, Mapped&& value) {
    auto result = try_emplace(key);
    result.first->second = std::forward<Mapped>(value);
    return result;
  }

  // The number of entries removed.
  std::size_t erase(const Key& key) {
    std::size_t hole = slotOf(key);
    if (hole == used_.size()) {
      return 0;
    }
    // Entries after the hole move into it unless their home lies
    // cyclically in (hole, i].
    for (std::size_t i = (hole + 1) & mask_; used_[i]; i = (i + 1) & mask_) {
      const std::size_t wanted = home(slots_[i].first);
      if (((i - wanted) & mask_) >= ((i - hole) & mask_)) {
        slots_[hole] = std::move(slots_[i]);
        hole = i;
      }
    }
    slots_[hole] = value_type{};
    used_[hole] = 0;
    --size_;
    return 1;
  }

  // The same entries, whatever the order or the room.
  friend bool operator==(const FlatHashMap& a, const FlatHashMap& b) {
    if (a.size_ != b.size_) {
      return false;
    }
    for (const value_type& entry : a) {
      const auto found = b.find(entry.first);
      if (found == b.end() || !(found->second == entry.second)) {
        return false;
      }
    }
    return true;
  }

private:
  std::size_t home(const Key& key) const {
    // Fibonacci mixing: every bit of the hash reaches the high bits used.
    const std::uint64_t mixed = static_cast<std::uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(mixed >> shift_);
  }

  // The key's slot; the slot count when absent.
  std::size_t slotOf(const Key& key) const {
    if (size_ == 0) {
      return used_.size();
    }
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      if (!used_[i]) {
        return used_.size();
      }
      if (slots_[i].first == key) {
        return i;
      }
    }
  }

  Value& valueAt(std::size_t slot) {
    if (slot == used_.size()) {
      throw std::out_of_range("FlatHashMap::at: no such key");
    }
    return slots_[slot].second;
  }

  void rehash(std::size_t capacity) {
    std::vector<value_type> oldSlots = std::exchange(slots_, std::vector<value_type>(capacity));
    std::vector<std::uint8_t> oldUsed = std::exchange(used_, std::vector<std::uint8_t>(capacity, 0));
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
    for (std::size_t s = 0; s < oldSlots.size(); ++s) {
      if (oldUsed[s]) {
        std::size_t i = home(oldSlots[s].first);
        while (used_[i]) {
          i = (i + 1) & mask_;
        }
        slots_[i] = std::move(oldSlots[s]);
        used_[i] = 1;
      }
    }
  }

  std::vector<value_type> slots_;
  std::vector<std::uint8_t> used_;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  int shift_ = 64;
};

} // namespace tvx
