#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/data_context.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tvx {

class Resource;

// The fields of a resource that filters and expressions read.
enum class ResourceDataTag : std::int32_t {
  Name = 0,                 // text
  Uuid = 1,                 // UUID
  Type = 2,                 // resource type
  UnitsLabel = 3,           // text
  Maximum = 4,              // double
  MonetaryBase = 5,         // text: the base unit's label ("Hours"), empty out of range
  MonetaryUnitsPerBase = 6, // integer
  MonetaryRate = 7,         // currency
  MonetaryCostPerUse = 8,   // currency
};

inline constexpr int resource_data_tag_count = 9;

// "Name", "UUID", "Type", "Units Label", "Maximum", "Monetary Base",
// "Monetary Units Per Base", "Monetary Rate", "Monetary Cost Per Use";
// empty out of range. Stored keys read "Resource:{}" with the name.
std::string_view resource_data_tag_name(ResourceDataTag tag);

using ResourceDataGetter = std::function<std::optional<ActivityData>(const Resource&)>;

// The reader of the field; every reader gives a present value. An empty
// function object for a tag out of range.
ResourceDataGetter data_get_fn(ResourceDataTag tag);

// The field of the context's resource. Empty for a tag out of range and
// for a context without a resource; no other field of the context is read.
std::optional<ActivityData> resource_data_get(ResourceDataTag tag, const DataContext& context);

} // namespace tvx
