#pragma once

#include "tvx/core/utilities/open_addressing_table.hpp"
#include "tvx/core/utilities/uuid_words_hash.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

namespace tvx {

// A hash table from a UUID to a dense slot number (see OpenAddressingTable);
// no_slot marks an empty slot, so no array of flags is kept. Entries are only
// added (a caller that drops some builds a new table). Nothing walks the
// table, so its order, which the hash decides, is never seen.
class UuidSlotTable {
public:
  static constexpr std::uint32_t no_slot = std::numeric_limits<std::uint32_t>::max();

  // The slot of the UUID, or no_slot.
  std::uint32_t find(const boost::uuids::uuid& key) const {
    const std::size_t found = table_.find(key);
    return found == table_.slotCount() ? no_slot : table_.slot(found).second;
  }

  // The slot of the UUID; the given slot, added, when it has none. The
  // second member is true when added.
  std::pair<std::uint32_t, bool> insert(const boost::uuids::uuid& key, std::uint32_t slot) {
    const auto [found, added] = table_.emplace(key, slot);
    return {table_.slot(found).second, added};
  }

  // A hint that the UUID is looked up or added some steps later.
  void prefetch(const boost::uuids::uuid& key) const { table_.prefetch(key); }

  // Room for count entries without a rehash.
  void reserve(std::size_t count) { table_.reserve(count); }

  void clear() { table_.clear(); }

  std::size_t size() const { return table_.size(); }

private:
  OpenAddressingTable<boost::uuids::uuid, std::uint32_t, UuidWordsHash,
                      EmptyMappedValue<std::uint32_t, no_slot>>
      table_;
};

} // namespace tvx
