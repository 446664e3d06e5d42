#pragma once

// A least-recently-used map with a high and a low water mark: an insertion
// that leaves more than `high` entries evicts from the least recently used
// end until `low` remain. The back end's process-wide caches (text images,
// hatch tiles, text extents) are all of this kind, so none of them grows
// without limit while the user scrolls.

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace tvx::render::cairo {

template <typename Key, typename Value, typename Hash = std::hash<Key>, typename Equal = std::equal_to<>>
class LruCache {
public:
  LruCache(std::size_t high, std::size_t low) : high_(high), low_(low) {}

  // The entry of the key, moved to the front; null when absent. Keys of other
  // types are accepted where the hash and equality are transparent.
  template <typename K>
  Value* find(const K& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) {
      return nullptr;
    }
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->second;
  }

  // Puts a new entry at the front (the key must be absent) and evicts down to
  // the low mark when the high mark is exceeded. The new entry always stays.
  Value& insert(Key key, Value value) {
    entries_.emplace_front(std::move(key), std::move(value));
    index_.emplace(entries_.front().first, entries_.begin());
    if (entries_.size() > high_) {
      while (entries_.size() > low_) {
        index_.erase(entries_.back().first);
        entries_.pop_back();
      }
    }
    return entries_.front().second;
  }

  // Removes the entry of the key, if any.
  template <typename K>
  void erase(const K& key) {
    const auto found = index_.find(key);
    if (found != index_.end()) {
      const auto entry = found->second;
      index_.erase(found);
      entries_.erase(entry);
    }
  }

  template <typename K>
  bool contains(const K& key) const {
    return index_.find(key) != index_.end();
  }

  std::size_t size() const { return entries_.size(); }

  void clear() {
    index_.clear();
    entries_.clear();
  }

private:
  using Entries = std::list<std::pair<Key, Value>>;

  std::size_t high_;
  std::size_t low_;
  Entries entries_;
  std::unordered_map<Key, typename Entries::iterator, Hash, Equal> index_;
};

} // namespace tvx::render::cairo
