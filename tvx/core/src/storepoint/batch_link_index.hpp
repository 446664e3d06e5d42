#pragma once

// The links of the predecessors that a batch of new relationships adds to,
// by successor and type, so that a batch giving one activity thousands of
// successors checks each new link for a duplicate in constant time instead
// of searching the whole list. Private to the storepoint.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"

#include <cstddef>

namespace tvx {

class BatchLinkIndex {
public:
  // Whether the predecessor has a link to the successor of the type. A short
  // list is searched; a long one is indexed when first asked about.
  bool contains(const Activity& predecessor, const Activity* successor, RelationshipType type);
  // A link the batch has just added.
  void add(const Activity& predecessor, const Activity* successor, RelationshipType type);

private:
  struct Key {
    const Activity* predecessor;
    const Activity* successor;
    RelationshipType type;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept;
  };

  // Sets, as maps to nothing: a batch indexes hundreds of thousands of
  // links, and a node each cost more than the links' creation.
  FlatHashMap<Key, bool, KeyHash> links_;
  FlatHashMap<const Activity*, bool> indexed_;
};

} // namespace tvx
