#pragma once

#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_key.hpp"
#include "tvx/core/utilities/open_addressing_table.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <vector>

namespace tvx {

class Activity;

// The retained-logic relationships of a storepoint's last marking: unique
// under relationship equality, in the order they were derived, and
// reachable by predecessor and by successor.
//
// A marking derives them activity by activity after every reschedule, all
// of one predecessor together: inserting is then an append and a look at
// the predecessor's own few, with no table touched, and the look-ups by
// activity are built from the array when first asked for after a change.
class RetainedLogicSet {
public:
  RetainedLogicSet() = default;
  RetainedLogicSet(const RetainedLogicSet& other);
  RetainedLogicSet& operator=(const RetainedLogicSet& other);

  // False when an equal relationship is held already. Relationships come
  // grouped by predecessor: all of one predecessor one after another.
  bool insert(const Relationship& relationship);
  bool contains(const Relationship& relationship) const;
  std::size_t size() const { return relationships_.size(); }
  bool empty() const { return relationships_.empty(); }
  void clear();

  // Every relationship held, in the order inserted.
  const std::vector<Relationship>& all() const { return relationships_; }
  bool hasFrom(const Activity* activity) const;
  bool hasTo(const Activity* activity) const;
  // In the order inserted.
  std::vector<Relationship> from(const Activity* activity) const;
  std::vector<Relationship> to(const Activity* activity) const;

  // Erases every relationship the predicate holds for, in one pass over all.
  void eraseIf(const std::function<bool(const Relationship&)>& erased);

private:
  static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
  // An activity's newest relationship; the older ones follow through the
  // chain of places.
  using Newest = OpenAddressingTable<const Activity*, std::uint32_t, std::hash<const Activity*>,
                                     EmptyMappedValue<std::uint32_t, none>>;
  struct Index {
    Newest newestFrom;
    Newest newestTo;
    std::vector<std::uint32_t> olderFrom;
    std::vector<std::uint32_t> olderTo;
  };

  const Index& index() const;
  std::vector<Relationship> chain(const Newest& newest, const std::vector<std::uint32_t>& older,
                                  const Activity* activity) const;

  std::vector<Relationship> relationships_;
  // Where the last predecessor's group begins.
  std::size_t groupBegin_ = 0;
  // Built under the lock when first asked after a change; once built, a
  // reader sees the flag set and takes no lock (a chart asks for every
  // activity's row).
  mutable std::mutex indexing_;
  mutable std::atomic<bool> indexed_ = false;
  mutable Index index_;
};

} // namespace tvx
