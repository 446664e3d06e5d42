#pragma once

#include "tvx/core/utilities/open_addressing_table.hpp"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace tvx {

// A hash map over one array of slots (see OpenAddressingTable), for maps of
// many small entries built in bulk; used slots are told by a separate array
// of flags, so any value may be stored. Iteration order is unspecified, and
// iterators and references are invalidated by every insertion and erase.
// Entries are mutable pairs: changing a key through one breaks the map.
template <class Key, class Value, class Hash = std::hash<Key>>
class FlatHashMap {
  using Table = OpenAddressingTable<Key, Value, Hash, UsedSlotFlags>;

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

    reference operator*() const { return map_->table_.slot(slot_); }
    pointer operator->() const { return &map_->table_.slot(slot_); }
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
      while (slot_ < map_->table_.slotCount() && !map_->table_.used(slot_)) {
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
  iterator end() { return iterator(this, table_.slotCount()); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, table_.slotCount()); }

  std::size_t size() const { return table_.size(); }
  bool empty() const { return table_.empty(); }

  void clear() { table_.clear(); }

  // Room for count entries without a rehash.
  void reserve(std::size_t count) { table_.reserve(count); }

  iterator find(const Key& key) { return iterator(this, table_.find(key)); }
  const_iterator find(const Key& key) const { return const_iterator(this, table_.find(key)); }
  bool contains(const Key& key) const { return table_.find(key) != table_.slotCount(); }
  // Asks the memory for the slots a find of the key reads first, for a
  // look-up some steps later (a hint; changes nothing).
  void prefetch(const Key& key) const { table_.prefetch(key); }
  std::size_t count(const Key& key) const { return contains(key) ? 1 : 0; }

  Value& at(const Key& key) { return valueAt(table_.find(key)); }
  const Value& at(const Key& key) const { return const_cast<FlatHashMap&>(*this).at(key); }

  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  // Adds the entry unless the key is present; the iterator is to the key's
  // entry, and the flag tells whether it was added.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    const auto [slot, added] = table_.emplace(key, std::forward<Args>(args)...);
    return {iterator(this, slot), added};
  }

  template <class Mapped>
  std::pair<iterator, bool> insert_or_assign(const Key& key, Mapped&& value) {
    auto result = try_emplace(key);
    result.first->second = std::forward<Mapped>(value);
    return result;
  }

  // The number of entries removed.
  std::size_t erase(const Key& key) { return table_.erase(key) ? 1 : 0; }

  // The same entries, whatever the order or the room.
  friend bool operator==(const FlatHashMap& a, const FlatHashMap& b) {
    if (a.size() != b.size()) {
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
  Value& valueAt(std::size_t slot) {
    if (slot == table_.slotCount()) {
      throw std::out_of_range("FlatHashMap::at: no such key");
    }
    return table_.slot(slot).second;
  }

  Table table_;
};

} // namespace tvx
