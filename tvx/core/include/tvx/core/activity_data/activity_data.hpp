#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"
#include "tvx/core/activity_data/activity_data_kind.hpp"
#include "tvx/core/calendar/ordinal.hpp"
#include "tvx/core/relationship/link.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/resource/resource_assignment_accrue_at.hpp"
#include "tvx/core/resource/resource_type.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/core/values/percent.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tvx {

class Activity;
class Calendar;
class CostAccount;
class Storepoint;

// The value of one activity field. The alternative is the value kind
// (ActivityDataKind names them, in this order). The references (Activity,
// Storepoint, Calendar, CostAccount, Activities, the ends of links) are to
// read: a setter that stores one finds its own object through the storepoint
// it edits. They do not own their objects and stay valid while the
// storepoint that owns them is unchanged; the
// lists own their elements (resources are shared with the resource
// library). An absent value is an empty optional, never a placeholder
// inside the variant.
using ActivityData = std::variant<bool,
                                  std::int32_t,
                                  double,
                                  std::string,
                                  boost::uuids::uuid,
                                  boost::posix_time::ptime,
                                  DatePeriod,
                                  BaseSpan,
                                  Ordinal,
                                  WorkingOrdinal,
                                  percent_t,
                                  currency_t,
                                  ConstraintType,
                                  ActivityType,
                                  ResourceType,
                                  ResourceAssignmentAccrueAt,
                                  const Activity*,
                                  const Storepoint*,
                                  const Calendar*,
                                  const CostAccount*,
                                  ActivityCodeValue,
                                  ResourceAssignment,
                                  std::vector<const Activity*>,
                                  std::vector<Predecessor>,
                                  std::vector<Successor>,
                                  std::vector<ResourceAssignment>,
                                  std::vector<std::shared_ptr<Resource>>
                                  >;

// Whether two values, or two optional values, are the same value: the one
// rule of filter/activity_data_equality.hpp, where they are defined.
bool activity_data_equal(const ActivityData& a, const ActivityData& b);
bool activity_data_equal(const std::optional<ActivityData>& a, const std::optional<ActivityData>& b);

// == and != on values and on optional values follow activity_data_equal
// (predecessor and successor entries, for one, compare without their
// driving flag) rather than the variant's own member-wise equality. Beside
// the type, so that every comparison finds them; templates on the exact
// types, more constrained than the standard ones, so that they win over
// those and no other type reaches them by a conversion.
template <class... Kinds>
  requires std::same_as<std::variant<Kinds...>, ActivityData>
bool operator==(const std::variant<Kinds...>& a, const std::variant<Kinds...>& b) {
  return activity_data_equal(a, b);
}
template <class Value>
  requires std::same_as<Value, ActivityData>
bool operator==(const std::optional<Value>& a, const std::optional<Value>& b) {
  return activity_data_equal(a, b);
}

// The type a value of the kind holds.
template <ActivityDataKind Kind>
using activity_data_type = std::variant_alternative_t<kind_index(Kind), ActivityData>;

inline constexpr std::size_t activity_data_kind_count = std::variant_size_v<ActivityData>;
static_assert(activity_data_kind_count == kind_index(ActivityDataKind::Resources) + 1);

static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Bool>, bool>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Int32>, std::int32_t>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Double>, double>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Text>, std::string>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Uuid>, boost::uuids::uuid>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::DateTime>, boost::posix_time::ptime>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Period>, DatePeriod>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Span>, BaseSpan>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Ordinal>, Ordinal>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::WorkingOrdinal>, WorkingOrdinal>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Percent>, percent_t>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Currency>, currency_t>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::ConstraintType>, ConstraintType>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::ActivityType>, ActivityType>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::ResourceType>, ResourceType>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::AccrualPoint>, ResourceAssignmentAccrueAt>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Activity>, const Activity*>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Storepoint>, const Storepoint*>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Calendar>, const Calendar*>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::CostAccount>, const CostAccount*>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::CodeValue>, ActivityCodeValue>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::ResourceAssignment>, ResourceAssignment>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Activities>, std::vector<const Activity*>>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Predecessors>, std::vector<Predecessor>>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Successors>, std::vector<Successor>>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::ResourceAssignments>,
                             std::vector<ResourceAssignment>>);
static_assert(std::is_same_v<activity_data_type<ActivityDataKind::Resources>,
                             std::vector<std::shared_ptr<Resource>>>);

// The kind a value holds.
inline ActivityDataKind activity_data_kind(const ActivityData& value) {
  return static_cast<ActivityDataKind>(value.index());
}

// A value of the kind made from the arguments.
template <ActivityDataKind Kind, class... Args>
ActivityData make_activity_data(Args&&... args) {
  return ActivityData(std::in_place_index<kind_index(Kind)>, std::forward<Args>(args)...);
}

// A value of the kind when there is one to hold.
template <ActivityDataKind Kind, class T>
std::optional<ActivityData> activity_data_if(std::optional<T> value) {
  if (!value) {
    return std::nullopt;
  }
  return make_activity_data<Kind>(std::move(*value));
}

namespace detail {
template <class T, std::size_t... I>
constexpr int activity_data_kind_index(std::index_sequence<I...>) {
  int result = -1;
  ((result = std::is_same_v<T, std::variant_alternative_t<I, ActivityData>> ? static_cast<int>(I) : result), ...);
  return result;
}
} // namespace detail

// The kind (alternative index) of a type held by ActivityData; -1 for any
// other type.
template <class T>
inline constexpr int activity_data_kind_of =
    detail::activity_data_kind_index<T>(std::make_index_sequence<activity_data_kind_count>{});

} // namespace tvx
