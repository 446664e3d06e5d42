#pragma once

// The entries of a hash map in ascending key order: a saved file must not
// depend on hash order, so that saving an unchanged project twice gives the
// same bytes.

#include <algorithm>
#include <vector>

namespace tvx {

template <class Map>
std::vector<const typename Map::value_type*> sorted_entries(const Map& map) {
  std::vector<const typename Map::value_type*> entries;
  entries.reserve(map.size());
  for (const auto& entry : map) {
    entries.push_back(&entry);
  }
  std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  return entries;
}

} // namespace tvx
