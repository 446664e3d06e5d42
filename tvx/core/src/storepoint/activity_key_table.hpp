#pragma once

// A hash table from a key (ID text, UUID) to an activity. Private to the
// storepoint.

#include "tvx/core/utilities/open_addressing_table.hpp"

#include <cstddef>
#include <utility>

namespace tvx {

class Activity;

// Open addressing (see OpenAddressingTable) with null marking an empty slot.
// Probes may be of another type than Key (string_view for string keys).
template <class Key, class Hash>
class ActivityKeyTable {
public:
  template <class Probe>
  Activity* find(const Probe& key) const {
    const std::size_t found = table_.find(key);
    return found == table_.slotCount() ? nullptr : table_.slot(found).second;
  }

  // Adds the entry; false with nothing changed when the key is present.
  // The activity is not null.
  bool insert(Key key, Activity* activity) { return table_.emplace(std::move(key), activity).second; }

  // True when an entry was removed.
  template <class Probe>
  bool erase(const Probe& key) {
    return table_.erase(key);
  }

  // Room for count entries without a rehash.
  void reserve(std::size_t count) { table_.reserve(count); }

  void clear() { table_.clear(); }

  std::size_t size() const { return table_.size(); }

private:
  OpenAddressingTable<Key, Activity*, Hash, EmptyMappedValue<Activity*, nullptr>> table_;
};

} // namespace tvx
