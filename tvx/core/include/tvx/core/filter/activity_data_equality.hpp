#pragma once

#include "tvx/core/activity_data/activity_data.hpp"

#include <optional>

namespace tvx {

// Whether two field values are the same value, the one rule grouping, group
// paths, quick filters and cells share: the same alternative and
// - numbers and percents by floating-point equality (a NaN equals nothing),
//   texts byte for byte, spans and ordinals by count and unit (1 day is not
//   24 hours), the other plain kinds by value;
// - activities, storepoints, calendars, cost accounts and resources as the
//   very same objects;
// - code values by name, UUID and colour (within 1e-5), assignments by
//   activity UUID, resource object, fixed type, allocation and accrual;
// - predecessor and successor entries by activity, type and lag: the
//   driving flag is not compared;
// - lists by length and element by element, in order.
bool activity_data_equal(const ActivityData& a, const ActivityData& b);

// Both empty, or both values and equal as above.
bool activity_data_equal(const std::optional<ActivityData>& a, const std::optional<ActivityData>& b);

// The relationship entries of two lists, driving flag ignored.
bool same_link(const Predecessor& a, const Predecessor& b);
bool same_link(const Successor& a, const Successor& b);

} // namespace tvx
