/*
 * Keeps each distinct block of code and value pairs once and notes which activities use it. A
 * caller appends a block to the end of pairs_ and calls take with its start; take finds an equal
 * group through the hash table slots_ or adds one. takeAgain gives another activity the last
 * block, and store hands everything to a Storepoint.
 */
#include "tvx/convert/project_file/shared_code_blocks.hpp"

#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid_order.hpp"

#include <algorithm>
#include <bit>

namespace tvx {
namespace {

std::uint64_t hash_of(std::span<const CodeValuePair> block) {
  // Order counts here and in the comparison in take, so the same pairs in another order form
  // another group.
  std::uint64_t hash = block.size();
  const auto mix = [&hash](const boost::uuids::uuid& id) {
    const auto [high, low] = uuid_order_words(id);
    hash = (hash ^ high) * 0x9E3779B97F4A7C15ULL;
    hash = (hash ^ low ^ (hash >> 29)) * 0xBF58476D1CE4E5B9ULL;
  };
  for (const auto& [code, value] : block) {
    mix(code);
    mix(value);
  }
  return hash ^ (hash >> 32);
}

} // namespace

// The first slot to probe for a hash: its high bits after a multiply, as
// blocks' hashes may differ in few low bits.
std::size_t SharedCodeBlocks::slotOf(std::uint64_t hash) const {
  // The slot count must be a power of two: 256 slots give 8 bits and a shift of 56. One slot is
  // handled apart, since shifting by 64 is undefined.
  const auto bits = static_cast<unsigned>(std::countr_zero(slots_.size()));
  return bits == 0 ? 0 : static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> (64 - bits));
}

void SharedCodeBlocks::addSlot(std::uint64_t hash, std::uint32_t group) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = slotOf(hash);
  while (slots_[at].group != 0) {
    at = (at + 1) & mask;
  }
  // Stored one up, as 0 marks an empty slot.
  slots_[at] = Slot{hash, group + 1};
}

void SharedCodeBlocks::take(const boost::uuids::uuid& activity, std::size_t begin) {
  const auto count = static_cast<std::uint32_t>(pairs_.size() - begin);
  if (count == 0) {
    // An empty block records nothing, and the reset makes a following takeAgain do nothing too.
    lastTaken_ = none_taken;
    return;
  }
  const std::span<const CodeValuePair> block(pairs_.data() + begin, count);
  const std::uint64_t hash = hash_of(block);
  if (!slots_.empty()) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = slotOf(hash); slots_[at].group != 0; at = (at + 1) & mask) {
      if (slots_[at].hash != hash) {
        continue;
      }
      const std::uint32_t index = slots_[at].group - 1;
      const Group& group = groups_[index];
      if (group.count == count && std::equal(block.begin(), block.end(), pairs_.begin() + group.first)) {
        pairs_.resize(begin);
        activities_.push_back(GroupCodeAssignment{activity, index});
        lastTaken_ = index;
        return;
      }
    }
  }
  const auto index = static_cast<std::uint32_t>(groups_.size());
  groups_.push_back(Group{static_cast<std::uint32_t>(begin), count, hash});
  // Keeps the table at most half full, so probes always reach an empty slot. The 129th group makes
  // 258 > 256 and grows it to 1024; the new group is already in groups_ and is placed with the
  // rest.
  if (groups_.size() * 2 > slots_.size()) {
    // Grown fourfold, every group placed again by its kept hash.
    slots_.assign(std::max<std::size_t>(slots_.size() * 4, 256), Slot{});
    for (std::uint32_t kept = 0; kept < groups_.size(); ++kept) {
      addSlot(groups_[kept].hash, kept);
    }
  } else {
    addSlot(hash, index);
  }
  activities_.push_back(GroupCodeAssignment{activity, index});
  lastTaken_ = index;
}

void SharedCodeBlocks::takeAgain(const boost::uuids::uuid& activity) {
  if (lastTaken_ != none_taken) {
    activities_.push_back(GroupCodeAssignment{activity, lastTaken_});
  }
}

void SharedCodeBlocks::store(Storepoint& storepoint) const {
  // Spans are made only now, as pairs_ may move while it grows.
  std::vector<std::span<const CodeValuePair>> groups;
  groups.reserve(groups_.size());
  for (const Group& group : groups_) {
    groups.emplace_back(pairs_.data() + group.first, group.count);
  }
  storepoint.addCodeAssignmentGroups(groups, activities_);
}

} // namespace tvx
