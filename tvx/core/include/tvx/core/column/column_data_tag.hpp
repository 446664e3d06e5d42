#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <optional>
#include <variant>

namespace tvx {

// Which other storepoint an alternative-storepoint column reads: the flag
// false names the layout's baseline, true the parent of the row's
// storepoint; a UUID names one storepoint of the project.
using AlternativeStorepoint = std::variant<bool, boost::uuids::uuid>;

// A field read from the matching activity of another storepoint.
struct AlternativeStorepointActivityDataTag {
  ActivityDataTag tag;
  AlternativeStorepoint storepoint;

  friend bool operator==(const AlternativeStorepointActivityDataTag&,
                         const AlternativeStorepointActivityDataTag&) = default;
};

// The storepoint a variance column compares with.
enum class VarianceStorepoint : std::uint8_t {
  AboveComparison = 0,
  BelowComparison = 1,
  PreviousStorepoint = 2,
  NextStorepoint = 3,
  BaselineStorepoint = 4,
};

// The variance of a field between the row's activity and its match in
// another storepoint.
struct Variance {
  ActivityDataTag tag;
  VarianceStorepoint storepoint = VarianceStorepoint::BaselineStorepoint;

  friend bool operator==(const Variance&, const Variance&) = default;
};

// An empty column.
struct Blank {
  friend bool operator==(const Blank&, const Blank&) = default;
};

// What a column shows: 0 a field of the row's activity, 1 the field read in
// another storepoint, 2 a variance, 3 nothing. A tag holds only UUIDs and
// numbers, never references to model objects, so it stays valid when what
// it names is deleted. Equal when of the same kind with equal fields.
using ColumnDataTag = std::variant<ActivityDataTag, AlternativeStorepointActivityDataTag, Variance, Blank>;

// The activity data tag a column reads: kind 0 itself, kinds 1 and 2 their
// tag; nothing for a blank column.
std::optional<ActivityDataTag> activity_data_tag_of(const ColumnDataTag& tag);

} // namespace tvx
