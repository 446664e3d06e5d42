#pragma once

#include "tvx/core/activity_data/activity_data.hpp"

#include <cstdint>
#include <optional>

namespace tvx {

// Whether the left value sorts strictly before the right one in the order
// of their kind, the comparison by which columns sort: values of different
// kinds are neither before nor after each other; texts and the names or IDs
// read through references compare byte by byte (a prefix first); date-times
// run from negative infinity through the ordinary values and
// not-a-date-time to positive infinity; a period is before another when it
// ends before the other begins; spans and ordinals by count, then unit;
// code values by name; predecessor and successor lists by the natural ID
// order of the linked activities, assignment lists by resource name,
// activity lists by natural ID order and resource lists by name (then
// UUID, never by address), element by element, a prefix first. A NaN is
// neither before nor after anything.
bool activity_data_less(const ActivityData& left, const ActivityData& right);

// A strict weak order over all values for sorting, which needs one: the
// order above wherever that is one, values of different kinds by kind
// number, a NaN after every number (and equivalent to another NaN), and
// periods by begin, then last instant, so overlapping ones are ordered too.
bool activity_data_total_less(const ActivityData& left, const ActivityData& right);

// For the kinds whose values the total order compares as numbers (flags,
// integers, numbers, percents, currency, date-times, spans, ordinals and
// the enumerations), a number that orders two values of one kind as
// activity_data_total_less does: a sort over many values of one kind
// compares these instead of dispatching on both values' kinds. None for
// the other kinds; keys of different kinds do not compare.
std::optional<std::uint64_t> activity_data_order_key(const ActivityData& value);

} // namespace tvx
