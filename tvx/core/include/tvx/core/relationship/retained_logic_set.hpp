#pragma once

#include "tvx/core/relationship/relationship.hpp"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace tvx {

class Activity;

// The retained-logic relationships of a storepoint's last marking: unique
// under relationship equality, and reachable by predecessor and by
// successor.
class RetainedLogicSet {
public:
  // False when an equal relationship is held already.
  bool insert(const Relationship& relationship);
  bool contains(const Relationship& relationship) const;
  std::size_t size() const { return all_.size(); }
  bool empty() const { return all_.empty(); }
  void clear();

  const RelationshipSet& all() const { return all_; }
  bool hasFrom(const Activity* activity) const { return byPredecessor_.contains(activity); }
  bool hasTo(const Activity* activity) const { return bySuccessor_.contains(activity); }
  std::vector<Relationship> from(const Activity* activity) const;
  std::vector<Relationship> to(const Activity* activity) const;

  // Erase every relationship that starts (ends) at the activity.
  void eraseFrom(const Activity* activity);
  void eraseTo(const Activity* activity);

private:
  void eraseFromIndex(std::unordered_multimap<const Activity*, Relationship>& index, const Activity* key,
                      const Relationship& relationship);

  RelationshipSet all_;
  std::unordered_multimap<const Activity*, Relationship> byPredecessor_;
  std::unordered_multimap<const Activity*, Relationship> bySuccessor_;
};

} // namespace tvx
