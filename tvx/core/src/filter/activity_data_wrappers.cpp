/*
 * Turns an optional typed value into an optional ActivityData, the form that criteria compare.
 * Each overload accepts one type and passes it to a shared template, which keeps absence as
 * absence and otherwise picks the datum's kind from the type at compile time. The overloads hold
 * no logic of their own, so a change of behaviour belongs in the template.
 */
#include "tvx/core/filter/activity_data_wrappers.hpp"

#include <utility>

namespace tvx {

namespace {

template <class T>
std::optional<ActivityData> wrap(const std::optional<T>& value) {
  // A type whose kind number is negative is stopped at compile time, before that number is cast to
  // ActivityDataKind below.
  static_assert(activity_data_kind_of<T> >= 0);
  if (!value) {
    return std::nullopt;
  }
  return make_activity_data<static_cast<ActivityDataKind>(activity_data_kind_of<T>)>(*value);
}

} // namespace

// Callers need an optional of the exact type: a bare number converts to several of these
// optionals, which makes the call ambiguous.
std::optional<ActivityData> to_activity_data(const std::optional<bool>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<std::int32_t>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<double>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<std::string>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<boost::uuids::uuid>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<boost::posix_time::ptime>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<DatePeriod>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<BaseSpan>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<Ordinal>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<WorkingOrdinal>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<percent_t>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<currency_t>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<ConstraintType>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<ActivityType>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<ResourceType>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<ResourceAssignmentAccrueAt>& value) { return wrap(value); }
// An empty list is still a value and gives a datum holding an empty list. The pointers own
// nothing, so the activities must outlive the datum.
std::optional<ActivityData> to_activity_data(const std::optional<std::vector<const Activity*>>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<std::vector<Predecessor>>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<std::vector<Successor>>& value) { return wrap(value); }
std::optional<ActivityData> to_activity_data(const std::optional<std::vector<std::shared_ptr<Resource>>>& value) { return wrap(value); }

} // namespace tvx
