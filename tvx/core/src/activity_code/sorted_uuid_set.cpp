/*
 * Keeps unique UUIDs in ascending order across a vector of small sorted blocks, so a lookup is one
 * binary search over the blocks' last elements and another inside one block. The methods share one
 * rule: no block is empty, each block's elements precede the next block's, and size_ is the number
 * held. Single edits find their block through blockFor, while bulk input runs through
 * appendSorted, which fills blocks and drops repeats. Spans must arrive in ascending order, as
 * nothing here checks them.
 */
#include "tvx/core/activity_code/sorted_uuid_set.hpp"

#include <algorithm>

namespace tvx {

namespace {

using boost::uuids::uuid;

// Blocks are filled to this size in bulk and split in halves beyond twice
// it: an edit moves at most a few kilobytes.
constexpr std::size_t block_size = 256;

} // namespace

SortedUuidSet::SortedUuidSet(std::span<const uuid> sorted) { assignSorted(sorted); }

SortedUuidSet::SortedUuidSet(std::initializer_list<uuid> uuids) {
  std::vector<uuid> sorted(uuids);
  std::sort(sorted.begin(), sorted.end());
  assignSorted(sorted);
}

void SortedUuidSet::assignSorted(std::span<const uuid> sorted) {
  blocks_.clear();
  size_ = 0;
  // Rounds up: 257 UUIDs reserve (257 + 255) / 256 = 2 blocks.
  blocks_.reserve((sorted.size() + block_size - 1) / block_size);
  appendSorted(sorted);
}

void SortedUuidSet::appendSorted(std::span<const uuid> sorted) {
  for (std::size_t index = 0; index < sorted.size(); ++index) {
    // Skipping equal neighbours is also how UUIDs present on both sides of insertSorted's merge
    // end up held once.
    if (size_ > 0 && sorted[index] == blocks_.back().back()) {
      continue;
    }
    if (blocks_.empty() || blocks_.back().size() >= block_size) {
      blocks_.emplace_back().reserve(std::min(block_size, sorted.size() - index));
    }
    blocks_.back().push_back(sorted[index]);
    ++size_;
  }
}

std::vector<SortedUuidSet::Block>::iterator SortedUuidSet::blockFor(const uuid& uuid) {
  const auto block = std::lower_bound(blocks_.begin(), blocks_.end(), uuid,
                                      [](const Block& b, const boost::uuids::uuid& u) { return b.back() < u; });
  // A UUID above all held ones belongs in the last block; end() comes back only for an empty set.
  return block == blocks_.end() && !blocks_.empty() ? std::prev(block) : block;
}

bool SortedUuidSet::contains(const uuid& uuid) const {
  const auto block = std::lower_bound(blocks_.begin(), blocks_.end(), uuid,
                                      [](const Block& b, const boost::uuids::uuid& u) { return b.back() < u; });
  return block != blocks_.end() && std::binary_search(block->begin(), block->end(), uuid);
}

bool SortedUuidSet::insert(const uuid& uuid) {
  const auto block = blockFor(uuid);
  if (block == blocks_.end()) {
    blocks_.emplace_back().push_back(uuid);
    ++size_;
    return true;
  }
  const auto at = std::lower_bound(block->begin(), block->end(), uuid);
  if (at != block->end() && *at == uuid) {
    return false;
  }
  block->insert(at, uuid);
  ++size_;
  if (block->size() > 2 * block_size) {
    // At 513 elements the lower half keeps 256 and the upper takes 257. Inserting into blocks_
    // comes last because it invalidates block.
    const auto middle = block->begin() + static_cast<std::ptrdiff_t>(block->size() / 2);
    Block upper(middle, block->end());
    block->erase(middle, block->end());
    blocks_.insert(std::next(block), std::move(upper));
  }
  return true;
}

std::size_t SortedUuidSet::erase(const uuid& uuid) {
  const auto block = blockFor(uuid);
  if (block == blocks_.end()) {
    return 0;
  }
  const auto at = std::lower_bound(block->begin(), block->end(), uuid);
  if (at == block->end() || *at != uuid) {
    return 0;
  }
  block->erase(at);
  --size_;
  // An emptied block must go, since the searches may call back() on any block.
  if (block->empty()) {
    blocks_.erase(block);
  }
  return 1;
}

void SortedUuidSet::insertSorted(std::span<const uuid> sorted) {
  if (sorted.empty()) {
    return;
  }
  if (empty()) {
    assignSorted(sorted);
    return;
  }
  if (blocks_.back().back() < sorted.front()) {
    // All after the held ones (bulk paths add in UUID order): appended.
    appendSorted(sorted);
    return;
  }
  std::vector<uuid> merged;
  merged.reserve(size_ + sorted.size());
  // Merged into a separate vector because assignSorted clears the blocks being read.
  std::merge(begin(), end(), sorted.begin(), sorted.end(), std::back_inserter(merged));
  assignSorted(merged);
}

void SortedUuidSet::clear() {
  blocks_.clear();
  size_ = 0;
}

bool operator==(const SortedUuidSet& a, const SortedUuidSet& b) {
  // The size test keeps the walk from passing b's end; block boundaries play no part in equality.
  return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace tvx
