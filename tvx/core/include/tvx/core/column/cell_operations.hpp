#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/time/span.hpp"

#include <optional>

namespace tvx {

class Activity;

// The operations that combine two cell values: the folds of group rows
// (minimum, maximum, sum, the summing step of the average, all non-zero),
// the variance (difference) and the order of sorting (less). Only values of
// the same kind combine; other pairs, and kinds an operation has no rule
// for, give no value (less: false). A valueless operand throws
// std::bad_variant_access. The left operand is the accumulated or row
// value.

// The smaller or larger by the order of the kind (activity_data_less); the
// left operand on ties, NaN and overlapping periods. References and code
// values give the chosen ID or name as text (empty for a null reference).
std::optional<ActivityData> cell_minimum(const ActivityData& left, const ActivityData& right);
std::optional<ActivityData> cell_maximum(const ActivityData& left, const ActivityData& right);
// Numbers, money, spans and ordinals added (32- and 64-bit wrap, the left
// unit kept); yes/no values and activity references count the true or
// non-null operands as an integer.
std::optional<ActivityData> cell_sum(const ActivityData& left, const ActivityData& right);
// As the sum for numbers, money, spans and ordinals, and percents added;
// no value for yes/no and references.
std::optional<ActivityData> cell_average_sum(const ActivityData& left, const ActivityData& right);
// Yes when both are true or non-zero (spans and ordinals by count).
std::optional<ActivityData> cell_all_nonzero(const ActivityData& left, const ActivityData& right);
// The folds above made on the accumulated left operand, as group rows fold
// a value per activity: true when the operation gives a value, which the
// left operand then holds (two numbers, money, percents, spans, ordinals or
// date-times of one kind are combined in place); false, the left operand
// unchanged, when it gives none.
bool cell_minimum_into(ActivityData& left, const ActivityData& right);
bool cell_maximum_into(ActivityData& left, const ActivityData& right);
bool cell_sum_into(ActivityData& left, const ActivityData& right);
bool cell_average_sum_into(ActivityData& left, const ActivityData& right);
bool cell_all_nonzero_into(ActivityData& left, const ActivityData& right);
// Left minus right for numbers, money, percents and spans (left unit).
// Two ordinals: right minus left in the right unit, or left minus right in
// the left unit when "columns.variance.swap_ordinals" is off; a span. Two
// date-times: the working units between their days under the calendar of
// the left operand's activity, in its storepoint's base unit, from the left
// day to the right one ("columns.variance.swap_dates" off: the other way);
// no value for a special date-time or an activity without a calendar.
std::optional<ActivityData> cell_difference(const ActivityData& left, const ActivityData& right,
                                            const Activity& leftActivity);
// Whether left is strictly before right in the order of their kind.
bool cell_less(const ActivityData& left, const ActivityData& right);

// The midnight that begins the day holding the instant one microsecond
// after t: a finish stored at the last microsecond of a day gives the next
// midnight, every other instant the midnight of its own day.
DateTime day_end(DateTime t);

} // namespace tvx
