#pragma once

#include <boost/functional/hash.hpp>
#include <boost/uuid/uuid.hpp>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace tvx {

// A hash table from a UUID to a dense slot number: open addressing over one
// array, so an entry costs no allocation of its own and a probe reads
// neighbouring entries. Entries are only added (a caller that drops some
// builds a new table). At most four entries in five are used.
class UuidSlotTable {
public:
  static constexpr std::uint32_t no_slot = std::numeric_limits<std::uint32_t>::max();

  // The slot of the UUID, or no_slot.
  std::uint32_t find(const boost::uuids::uuid& key) const {
    if (size_ == 0) {
      return no_slot;
    }
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      const Entry& entry = entries_[i];
      if (entry.slot == no_slot || entry.key == key) {
        return entry.slot;
      }
    }
  }

  // The slot of the UUID; the given slot, added, when it has none. The
  // second member is true when added.
  std::pair<std::uint32_t, bool> insert(const boost::uuids::uuid& key, std::uint32_t slot) {
    if ((size_ + 1) * 5 > entries_.size() * 4) {
      rehash(entries_.empty() ? 16 : entries_.size() * 2);
    }
    std::size_t i = home(key);
    for (; entries_[i].slot != no_slot; i = (i + 1) & mask_) {
      if (entries_[i].key == key) {
        return {entries_[i].slot, false};
      }
    }
    entries_[i] = Entry{key, slot};
    ++size_;
    return {slot, true};
  }

  // Room for count entries without a rehash.
  void reserve(std::size_t count) {
    std::size_t wanted = 16;
    while (count * 5 > wanted * 4) {
      wanted *= 2;
    }
    if (wanted > entries_.size()) {
      rehash(wanted);
    }
  }

  void clear() {
    entries_.clear();
    size_ = 0;
    mask_ = 0;
    shift_ = 64;
  }

  std::size_t size() const { return size_; }

private:
  struct Entry {
    boost::uuids::uuid key{};
    std::uint32_t slot = no_slot;
  };

  std::size_t home(const boost::uuids::uuid& key) const {
    // Fibonacci mixing: every bit of the hash reaches the high bits used.
    const std::uint64_t mixed =
        static_cast<std::uint64_t>(boost::hash<boost::uuids::uuid>{}(key)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(mixed >> shift_);
  }

  void rehash(std::size_t capacity) {
    std::vector<Entry> old = std::exchange(entries_, std::vector<Entry>(capacity));
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
    for (const Entry& entry : old) {
      if (entry.slot != no_slot) {
        std::size_t i = home(entry.key);
        while (entries_[i].slot != no_slot) {
          i = (i + 1) & mask_;
        }
        entries_[i] = entry;
      }
    }
  }

  std::vector<Entry> entries_;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  int shift_ = 64;
};

} // namespace tvx
