#pragma once

// The links of the predecessors that a batch of new relationships adds to,
// by successor and type, so that a batch giving one activity thousands of
// successors checks each new link for a duplicate in constant time instead
// of searching the whole list. Private to the storepoint.

#include "tvx/core/activity/activity.hpp"

#include <cstddef>
#include <unordered_set>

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

  std::unordered_set<Key, KeyHash> links_;
  std::unordered_set<const Activity*> indexed_;
};

} // namespace tvx
