#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"
#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/calendar/ordinal.hpp"
#include "tvx/core/relationship/link_ref.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/resource/resource_assignment_accrue_at.hpp"
#include "tvx/core/resource/resource_type.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/core/values/percent.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tvx {

class Project;
class Storepoint;

// References to model objects in storable form. Each names its object by
// UUID (a calendar by its name) and keeps the ID text or name of the moment
// it was made, for the text form only: resolving never reads it, except the
// calendar's name, which is its key. The nil UUID (or an empty calendar
// name) names no object. Activities and links use ActivityRef and LinkRef.

struct StorepointRef {
  boost::uuids::uuid uuid{};
  std::string name;
};

struct CalendarRef {
  std::string name;
};

struct CostAccountRef {
  boost::uuids::uuid uuid{};
  std::string name;
};

struct ResourceRef {
  boost::uuids::uuid uuid{};
  std::string name;
};

struct ResourceAssignmentRef {
  boost::uuids::uuid activity{};
  std::string activityId;
  boost::uuids::uuid resource{};
  std::string resourceName;
  ResourceAssignment::FixedType fixedType = ResourceAssignment::FixedType::Total;
  double units = 0.0;
  ResourceAssignmentAccrueAt accrueAt = ResourceAssignmentAccrueAt::Prorated;
};

// The storable form of an activity field's value (ActivityData): the same 27
// alternatives in the same order, with every pointer into the model replaced
// by a reference. It keeps nothing alive and stays meaningful while
// activities and storepoints are replaced: edit commands keep old and new
// values in this form, filter criteria their literal operands, grouping its
// group keys.
using IndirectDataAlternatives = std::variant<bool,                               // 0
                                              std::int32_t,                       // 1
                                              double,                             // 2
                                              std::string,                        // 3
                                              boost::uuids::uuid,                 // 4
                                              boost::posix_time::ptime,           // 5
                                              DatePeriod,                         // 6
                                              BaseSpan,                           // 7
                                              Ordinal,                            // 8
                                              WorkingOrdinal,                     // 9
                                              percent_t,                          // 10
                                              currency_t,                         // 11
                                              ConstraintType,                     // 12
                                              ActivityType,                       // 13
                                              ResourceType,                       // 14
                                              ResourceAssignmentAccrueAt,         // 15
                                              ActivityRef,                        // 16
                                              StorepointRef,                      // 17
                                              CalendarRef,                        // 18
                                              CostAccountRef,                     // 19
                                              ActivityCodeValue,                  // 20
                                              ResourceAssignmentRef,              // 21
                                              std::vector<ActivityRef>,           // 22
                                              std::vector<PredecessorRef>,        // 23
                                              std::vector<SuccessorRef>,          // 24
                                              std::vector<ResourceAssignmentRef>, // 25
                                              std::vector<ResourceRef>            // 26
                                              >;

class IndirectData : public IndirectDataAlternatives {
public:
  using IndirectDataAlternatives::IndirectDataAlternatives;

  // Equal when both hold the same alternative and:
  // - numbers (2, 10) compare equal (a NaN equals nothing); texts, UUIDs,
  //   instants, periods (both ends), spans and ordinals (all members),
  //   currency and the enumerations are equal;
  // - activity, storepoint and cost-account references (16, 17, 19) have the
  //   same UUID, calendar references (18) the same name; other texts are
  //   ignored;
  // - code values (20) have equal names and UUIDs and no colours, or colours
  //   whose channels differ by less than 1e-5;
  // - assignment references (21) have the same activity and resource UUIDs,
  //   fixed type and accrual, and units within 1e-7;
  // - lists (22 to 26) have the same length and their elements pairwise
  //   equal: by UUID (22, 26), by UUID, type and lag (23, 24: the driving
  //   flag is ignored), as 21 (25).
  // The tolerances make this no equivalence relation: never use it as the
  // key equality of a hash table.
  friend bool operator==(const IndirectData& a, const IndirectData& b) { return equal(a, b); }

private:
  // The equality above. A hidden friend defined at namespace scope would be
  // found by ordinary look-up in the code that follows it, and the variant's
  // converting constructors would then offer it for unrelated comparisons.
  static bool equal(const IndirectData& a, const IndirectData& b);
};

static_assert(std::variant_size_v<IndirectDataAlternatives> == activity_data_kind_count);

// The storable form of a value: alternatives 0 to 15 and 20 as they are, every
// object by its UUID (a calendar by its name) with its current ID text or
// name, lists element by element in order. An assignment's activity ID text
// is left empty (the assignment knows only the activity's UUID). A null
// object becomes a reference with the nil UUID (a calendar: an empty name)
// and an assignment without a resource has the nil resource UUID; null
// elements of lists are left out. Never fails, logs nothing.
IndirectData to_indirect(ActivityData data);
std::optional<IndirectData> to_indirect(std::optional<ActivityData> data);

// The value again, its references resolved in the storepoint (storepoint
// references in the project, by UUID in the project's order; calendars by
// exact name, the first of the list; cost accounts depth first from the
// root; resources in library order). Empty when the argument is empty or a
// reference does not resolve (a reference to no object never does); only
// activity lookups log, with the warning "Invalid Activity requested". Lists
// of activities and of links resolve all or nothing, stopping at the first
// failure; lists of assignments and of resources leave out the elements that
// do not resolve and are empty only when none of a non-empty list does. An
// assignment's activity UUID is kept without being checked.
std::optional<ActivityData> to_direct(const std::optional<IndirectData>& data, const Project& project,
                                      const Storepoint& storepoint);

} // namespace tvx
