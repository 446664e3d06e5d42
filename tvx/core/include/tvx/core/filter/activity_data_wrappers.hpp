/*
 * Turns typed optional data into the common optional field value by overload resolution alone: the
 * static type of the argument picks the kind, with no tag or run-time test. An argument should
 * therefore already be the exact optional type; a bare number or std::nullopt converts to several
 * of these parameters and the call is ambiguous.
 */
#pragma once

#include "tvx/core/activity_data/activity_data.hpp"

#include <optional>

namespace tvx {

// Each wraps an optional value into an optional ActivityData holding that
// value's kind, unchanged (a special date-time stays a present value); an
// empty argument gives an empty result.
std::optional<ActivityData> to_activity_data(const std::optional<bool>& value);
std::optional<ActivityData> to_activity_data(const std::optional<std::int32_t>& value);
// The overload matters to later comparisons: activity_data_equal needs the same alternative, so an
// integer 3 and a number 3.0 are different values.
std::optional<ActivityData> to_activity_data(const std::optional<double>& value);
std::optional<ActivityData> to_activity_data(const std::optional<std::string>& value);
std::optional<ActivityData> to_activity_data(const std::optional<boost::uuids::uuid>& value);
std::optional<ActivityData> to_activity_data(const std::optional<boost::posix_time::ptime>& value);
std::optional<ActivityData> to_activity_data(const std::optional<DatePeriod>& value);
std::optional<ActivityData> to_activity_data(const std::optional<BaseSpan>& value);
std::optional<ActivityData> to_activity_data(const std::optional<Ordinal>& value);
std::optional<ActivityData> to_activity_data(const std::optional<WorkingOrdinal>& value);
std::optional<ActivityData> to_activity_data(const std::optional<percent_t>& value);
std::optional<ActivityData> to_activity_data(const std::optional<currency_t>& value);
std::optional<ActivityData> to_activity_data(const std::optional<ConstraintType>& value);
std::optional<ActivityData> to_activity_data(const std::optional<ActivityType>& value);
std::optional<ActivityData> to_activity_data(const std::optional<ResourceType>& value);
std::optional<ActivityData> to_activity_data(const std::optional<ResourceAssignmentAccrueAt>& value);
// The list holds raw pointers, which keep no activity alive. A present list without elements is
// still a present value, unlike an empty optional.
std::optional<ActivityData> to_activity_data(const std::optional<std::vector<const Activity*>>& value);
std::optional<ActivityData> to_activity_data(const std::optional<std::vector<Predecessor>>& value);
std::optional<ActivityData> to_activity_data(const std::optional<std::vector<Successor>>& value);
// Here the elements are shared owners, so a list keeps its resources alive.
std::optional<ActivityData> to_activity_data(const std::optional<std::vector<std::shared_ptr<Resource>>>& value);

} // namespace tvx
