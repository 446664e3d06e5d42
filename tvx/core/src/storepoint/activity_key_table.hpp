#pragma once

// Hash tables from a key (UUID, ID text) to an activity. Private to the
// storepoint.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/utilities/open_addressing_table.hpp"
#include "tvx/core/utilities/same_bytes.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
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

  // A hint that the key is looked up or added some steps later.
  template <class Probe>
  void prefetch(const Probe& key) const {
    table_.prefetch(key);
  }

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

// Activities by ID, each entry the activity, its ID's hash and, for an ID of
// up to inline_id_bytes, a copy of the ID; a longer ID is compared with the
// activity's own (after the hashes). So an activity's ID must not change
// while the table holds it: the storepoint takes it out first and puts it
// back after.
class ActivityIdTable {
public:
  static std::size_t hashOf(std::string_view id) { return std::hash<std::string_view>{}(id); }

  Activity* find(std::string_view id) const { return find(id, hashOf(id)); }
  // With the ID's hashOf.
  Activity* find(std::string_view id, std::size_t hash) const {
    const std::size_t found = table_.find(Probe{id, hash});
    return found == table_.slotCount() ? nullptr : table_.slot(found).second;
  }

  // Adds the activity under its ID; false with nothing changed when the ID
  // is present. The activity is not null.
  bool insert(Activity* activity) { return insert(activity, hashOf(activity->getId())); }
  // With its ID's hashOf.
  bool insert(Activity* activity, std::size_t hash) { return table_.emplace(Entry(hash, activity), activity).second; }

  // True when an entry was removed.
  bool erase(std::string_view id) { return table_.erase(Probe{id, hashOf(id)}); }

  // A hint that the ID is looked up or added some steps later.
  void prefetch(std::string_view id) const { table_.prefetch(Probe{id, hashOf(id)}); }

  // Room for count entries without a rehash.
  void reserve(std::size_t count) { table_.reserve(count); }

  void clear() { table_.clear(); }

  std::size_t size() const { return table_.size(); }

private:
  // A look-up compares a probe with the ID in its entry, not with the
  // activity's: an ID past a string's own inline text lies apart from the
  // activity, and each of a load's hundreds of thousands of look-ups would
  // wait for both to come from memory after the slot.
  static constexpr std::size_t inline_id_bytes = 23;
  struct Entry {
    std::size_t hash = 0;
    const Activity* activity = nullptr;
    std::array<char, inline_id_bytes> id{};
    // The ID's size, or longer_id when only the activity holds it.
    std::uint8_t idSize = 0;

    static constexpr std::uint8_t longer_id = inline_id_bytes + 1;

    Entry() = default;
    Entry(std::size_t idHash, const Activity* held) : hash(idHash), activity(held) {
      const std::string& text = held->getId();
      if (text.size() <= inline_id_bytes) {
        std::memcpy(id.data(), text.data(), text.size());
        idSize = static_cast<std::uint8_t>(text.size());
      } else {
        idSize = longer_id;
      }
    }
    std::string_view text() const {
      return idSize == longer_id ? std::string_view(activity->getId()) : std::string_view(id.data(), idSize);
    }
  };
  struct Probe {
    std::string_view id;
    std::size_t hash;
  };
  // IDs are short: compared in a few loads, not a library call, for each
  // of the loader's million look-ups.
  static bool sameId(std::string_view held, std::string_view id) {
    return held.size() == id.size() && same_bytes(held.data(), id.data(), id.size());
  }
  friend bool operator==(const Entry& entry, const Probe& probe) {
    if (entry.hash != probe.hash) {
      return false;
    }
    if (entry.idSize != Entry::longer_id) {
      return entry.idSize == probe.id.size() && same_bytes(entry.id.data(), probe.id.data(), probe.id.size());
    }
    return sameId(entry.activity->getId(), probe.id);
  }
  friend bool operator==(const Entry& a, const Entry& b) { return a.hash == b.hash && sameId(a.text(), b.text()); }
  struct Hash {
    std::size_t operator()(const Entry& entry) const { return entry.hash; }
    std::size_t operator()(const Probe& probe) const { return probe.hash; }
  };

  OpenAddressingTable<Entry, Activity*, Hash, EmptyMappedValue<Activity*, nullptr>> table_;
};

} // namespace tvx
