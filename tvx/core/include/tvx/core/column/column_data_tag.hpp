#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <variant>

namespace tvx {

// The storepoints a variance column compares with.
enum class VarianceStorepoint : std::uint8_t {
  AboveComparison = 0,
  BelowComparison = 1,
  PreviousStorepoint = 2,
  NextStorepoint = 3,
  BaselineStorepoint = 4,
};

// A field read from the matching activity of another storepoint: the
// layout's baseline (false) or the storepoint's parent (true), or a
// storepoint by UUID.
struct AlternativeStorepointActivityDataTag {
  using StorepointChoice = std::variant<bool, boost::uuids::uuid>;

  ActivityDataTag tag;
  StorepointChoice storepoint;

  friend bool operator==(const AlternativeStorepointActivityDataTag&,
                         const AlternativeStorepointActivityDataTag&) = default;
};

// The variance of a field against another storepoint.
struct Variance {
  ActivityDataTag tag;
  VarianceStorepoint storepoint = VarianceStorepoint::AboveComparison;

  friend bool operator==(const Variance&, const Variance&) = default;
};

// An empty column.
struct Blank {
  friend bool operator==(const Blank&, const Blank&) = default;
};

// What a column, sort key or filter operand reads for an activity. The
// kind numbers (0 to 3) are fixed: stored keys and per-kind tables use them.
// A tag holds UUIDs and numbers only, so it outlives what it names.
using ColumnDataTag = std::variant<ActivityDataTag, AlternativeStorepointActivityDataTag, Variance, Blank>;

} // namespace tvx
