#pragma once

#include "tvx/core/activity_code/sorted_uuid_set.hpp"

#include <boost/container/flat_map.hpp>
#include <boost/functional/hash.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace tvx {

// The values one activity holds, by code UUID: at most one value per code.
// A sorted vector of pairs: an activity holds a few codes, so one
// allocation per activity and look-ups by binary search.
using CodeAssignmentMap = boost::container::flat_map<boost::uuids::uuid, boost::uuids::uuid>;

// The values every activity holds, by activity UUID.
using ActivityCodeAssignments =
    std::unordered_map<boost::uuids::uuid, CodeAssignmentMap, boost::hash<boost::uuids::uuid>>;

// A (code UUID, value UUID) pair.
using CodeValuePair = std::pair<boost::uuids::uuid, boost::uuids::uuid>;

struct CodeValuePairHash {
  std::size_t operator()(const CodeValuePair& pair) const noexcept {
    std::size_t seed = boost::hash<boost::uuids::uuid>{}(pair.first);
    boost::hash_combine(seed, boost::hash<boost::uuids::uuid>{}(pair.second));
    return seed;
  }
};

// The activities that hold each (code, value) pair.
using CodeValueIndex = std::unordered_map<CodeValuePair, SortedUuidSet, CodeValuePairHash>;

// How many activities hold each (code, value) pair.
using CodeValueUsageCounts = std::unordered_map<CodeValuePair, std::size_t, CodeValuePairHash>;

// One assignment as importers hand them over in bulk.
struct CodeAssignment {
  boost::uuids::uuid activity{};
  boost::uuids::uuid code{};
  boost::uuids::uuid value{};

  friend bool operator==(const CodeAssignment&, const CodeAssignment&) = default;
};

// An activity taking every (code, value) pair of one group, as importers
// hand over the values activities inherit from their node of a breakdown:
// a group's codes and values are looked up once, not once per activity.
struct GroupCodeAssignment {
  boost::uuids::uuid activity{};
  std::uint32_t group = 0;
};

} // namespace tvx
