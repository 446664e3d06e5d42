#pragma once

// A map from XER ids to values of any type, for a table of one entry per
// row whose values own memory (a WBS node's names): the entries in one array
// in the order they were added, found through a FlatIdMap of their places,
// so an entry costs no allocation of its own and a look-up no bucket chain.
// A reference to a value stays valid until the next entry is added.

#include "tvx/convert/xer/flat_id_map.hpp"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tvx {

template <typename Value, typename Hash>
class XerIdMap {
public:
  // Room for `count` entries in all without growing.
  void reserve(std::size_t count) {
    places_.reserve(count);
    entries_.reserve(count);
  }

  // The value of the id, added value-initialised when absent.
  Value& operator[](std::int32_t id) {
    std::uint32_t& place = places_[id];
    if (place == 0) {
      entries_.emplace_back(id, Value{});
      place = static_cast<std::uint32_t>(entries_.size());
    }
    return entries_[place - 1].second;
  }

  // Null when the id is absent.
  const Value* find(std::int32_t id) const {
    const std::uint32_t* place = places_.find(id);
    return place ? &entries_[*place - 1].second : nullptr;
  }

  bool contains(std::int32_t id) const { return places_.contains(id); }

  const Value& at(std::int32_t id) const {
    if (const Value* value = find(id)) {
      return *value;
    }
    throw std::out_of_range("XerIdMap::at: no such id");
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

private:
  // Each id's place in entries_ plus one.
  FlatIdMap<std::int32_t, std::uint32_t, Hash> places_;
  std::vector<std::pair<std::int32_t, Value>> entries_;
};

} // namespace tvx
