#pragma once

#include "tvx/core/activity_code/code_assignment.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tvx {

class Storepoint;

// The activities' blocks of code values as a project file's activities are
// read, each different block kept once: activities holding the same values
// share one group, which the storepoint checks and resolves once. A large
// file's hundred thousand activities hold a few thousand different blocks.
class SharedCodeBlocks {
public:
  // Where an activity's block is appended, from its end on.
  std::vector<CodeValuePair>& pairs() { return pairs_; }
  // The activity takes the block appended from `begin`: the group of an
  // equal block before, the copy dropped, or a group of its own. An empty
  // block gives it nothing.
  void take(const boost::uuids::uuid& activity, std::size_t begin);
  // The activity takes what the last take gave, as a take of a block equal
  // to that one would, with nothing appended.
  void takeAgain(const boost::uuids::uuid& activity);
  // Drops the block appended from `begin`.
  void drop(std::size_t begin) { pairs_.resize(begin); }
  // Every activity's values into the storepoint, as addCodeAssignments of
  // the blocks one after another would store them.
  void store(Storepoint& storepoint) const;
  // The different blocks kept.
  std::size_t groupCount() const { return groups_.size(); }

private:
  struct Group {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint64_t hash = 0;
  };
  // A slot of the table of groups by the hash of their blocks: open
  // addressing in one array, at most half full, so that a look-up for each
  // activity touches one or two neighbouring slots and not a chain of nodes
  // spread over the heap, which the activities' own work between two
  // look-ups pushes out of the caches.
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t group = 0; // the group's index and one; 0 for an empty slot
  };

  std::size_t slotOf(std::uint64_t hash) const;
  void addSlot(std::uint64_t hash, std::uint32_t group);

  std::vector<CodeValuePair> pairs_;
  std::vector<Group> groups_;
  std::vector<Slot> slots_;
  std::vector<GroupCodeAssignment> activities_;
  // The group the last take gave; none_taken for an empty block.
  static constexpr std::uint32_t none_taken = 0xFFFFFFFFU;
  std::uint32_t lastTaken_ = none_taken;
};

} // namespace tvx
