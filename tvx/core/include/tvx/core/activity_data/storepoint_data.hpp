#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/data_context.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tvx {

class Storepoint;

// The fields of a storepoint that filters and expressions read.
enum class StorepointDataTag : std::int32_t {
  Uuid = 0,     // UUID
  Name = 1,     // text
  Start = 2,    // date-time, as stored
  Finish = 3,   // date-time: the stored finish, else the project finish
  DataDate = 4, // date-time, as stored
};

inline constexpr int storepoint_data_tag_count = 5;

// "UUID", "Name", "Start", "Finish", "Data Date"; empty out of range.
// Stored keys read "Storepoint:{}" with the name.
std::string_view storepoint_data_tag_name(StorepointDataTag tag);

using StorepointDataGetter = std::function<std::optional<ActivityData>(const Storepoint&)>;

// The reader of the field; every reader gives a present value (dates as
// stored, special values included). An empty function object for a tag out
// of range.
StorepointDataGetter data_get_fn(StorepointDataTag tag);

// The finish a storepoint shows and stores: its finish date unless that is
// not-a-date-time, else the latest current finish of its activities (the
// stored finish without activities).
DateTime storepoint_finish(const Storepoint& storepoint);

// The field of the context's storepoint. Empty for a tag out of range and
// for a context without a storepoint; no other field of the context is
// read.
std::optional<ActivityData> storepoint_data_get(StorepointDataTag tag, const DataContext& context);

} // namespace tvx
