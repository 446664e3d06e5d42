#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"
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

#include <cstddef>
#include <cstdint>
#include <memory>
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

// The value of one activity field. The alternative index is the value kind;
// the numbering is fixed, other parts keep tables indexed by it:
//   0 bool, 1 32-bit int, 2 double, 3 text, 4 UUID, 5 date-time,
//   6 period, 7 span, 8 ordinal, 9 working ordinal, 10 percent,
//   11 currency, 12 constraint type, 13 activity type, 14 resource type,
//   15 accrual point, 16 activity, 17 storepoint, 18 calendar,
//   19 cost account, 20 code value, 21 resource assignment,
//   22 activities, 23 predecessors, 24 successors,
//   25 resource assignments, 26 resources.
// The references (16 to 19, 22) do not own their objects and stay valid
// while the storepoint that owns them is unchanged; the lists own their
// elements (resources are shared with the resource library). An absent
// value is an empty optional, never a placeholder inside the variant.
using ActivityData = std::variant<bool,                                   // 0
                                  std::int32_t,                           // 1
                                  double,                                 // 2
                                  std::string,                            // 3
                                  boost::uuids::uuid,                     // 4
                                  boost::posix_time::ptime,               // 5
                                  DatePeriod,                             // 6
                                  BaseSpan,                               // 7
                                  Ordinal,                                // 8
                                  WorkingOrdinal,                         // 9
                                  percent_t,                              // 10
                                  currency_t,                             // 11
                                  ConstraintType,                         // 12
                                  ActivityType,                           // 13
                                  ResourceType,                           // 14
                                  ResourceAssignmentAccrueAt,             // 15
                                  const Activity*,                        // 16
                                  Storepoint*,                            // 17
                                  Calendar*,                              // 18
                                  CostAccount*,                           // 19
                                  ActivityCodeValue,                      // 20
                                  ResourceAssignment,                     // 21
                                  std::vector<const Activity*>,           // 22
                                  std::vector<Predecessor>,               // 23
                                  std::vector<Successor>,                 // 24
                                  std::vector<ResourceAssignment>,        // 25
                                  std::vector<std::shared_ptr<Resource>>  // 26
                                  >;

inline constexpr std::size_t activity_data_kind_count = std::variant_size_v<ActivityData>;
static_assert(activity_data_kind_count == 27);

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
