#include "tvx/convert/project_file/shared_code_blocks.hpp"

#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid_order.hpp"

#include <algorithm>

namespace tvx {
namespace {

std::uint64_t hash_of(std::span<const CodeValuePair> block) {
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

void SharedCodeBlocks::take(const boost::uuids::uuid& activity, std::size_t begin) {
  const auto count = static_cast<std::uint32_t>(pairs_.size() - begin);
  if (count == 0) {
    return;
  }
  const std::span<const CodeValuePair> block(pairs_.data() + begin, count);
  const std::uint64_t hash = hash_of(block);
  for (auto [at, end] = groupsByHash_.equal_range(hash); at != end; ++at) {
    const Group& group = groups_[at->second];
    if (group.count == count && std::equal(block.begin(), block.end(), pairs_.begin() + group.first)) {
      pairs_.resize(begin);
      activities_.push_back(GroupCodeAssignment{activity, at->second});
      return;
    }
  }
  const auto index = static_cast<std::uint32_t>(groups_.size());
  groups_.push_back(Group{static_cast<std::uint32_t>(begin), count});
  groupsByHash_.emplace(hash, index);
  activities_.push_back(GroupCodeAssignment{activity, index});
}

void SharedCodeBlocks::store(Storepoint& storepoint) const {
  std::vector<std::span<const CodeValuePair>> groups;
  groups.reserve(groups_.size());
  for (const Group& group : groups_) {
    groups.emplace_back(pairs_.data() + group.first, group.count);
  }
  storepoint.addCodeAssignmentGroups(groups, activities_);
}

} // namespace tvx
