#pragma once

#include "tvx/core/relationship/relationship.hpp"

#include <cstddef>
#include <cstdint>

namespace tvx {

class Activity;

// What tells relationships apart under their equality (both activities, the
// type and the lag; not the driving flag), as a plain value that open
// addressing tables can hold in their slots.
struct RelationshipKey {
  const Activity* predecessor = nullptr;
  const Activity* successor = nullptr;
  RelationshipType type = default_relationship_type;
  BaseSpan lag{0, BaseUnit::Days};

  RelationshipKey() = default;
  explicit RelationshipKey(const Relationship& relationship)
      : predecessor(relationship.predecessor()), successor(relationship.successor()), type(relationship.type()),
        lag(relationship.lag()) {}

  friend bool operator==(const RelationshipKey&, const RelationshipKey&) = default;
};

// Mixes both addresses and the type (not the lag, as hash_relationship),
// cheaply: the tables these keys live in mix the hash again.
struct RelationshipKeyHash {
  std::size_t operator()(const RelationshipKey& key) const {
    const auto predecessor = reinterpret_cast<std::uintptr_t>(key.predecessor);
    const auto successor = reinterpret_cast<std::uintptr_t>(key.successor);
    std::uint64_t h = predecessor * 0x9E3779B97F4A7C15ULL;
    h ^= (successor + static_cast<std::uint64_t>(key.type)) * 0xC2B2AE3D27D4EB4FULL;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

} // namespace tvx
