#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_data_tag.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tvx {

class Activity;
class Storepoint;

// How a value is written into an activity field.
enum class ActivityDataSetMode : std::int32_t {
  // As given: durations and dates are stored without recomputing other
  // fields (the spreadsheet import).
  Raw = 0,
  // As a user edit: the calendar moves the related dates and durations,
  // computed schedule dates are cleared, current dates and the remaining
  // duration follow the actual dates (every interactive caller).
  Edit = 1,
};

// Writes the value into the activity's field named by the tag: the write
// side of activity_data_get. True when the activity took the value; false
// when it was refused, with the activity (and its storepoint's resource
// library) exactly as before and, when `reason` is given, the reason in it.
//
// Only built-in fields are written; assignment fields, codes and
// user-defined values are written elsewhere and refused here, as are the
// fields computed from others (status flags, ordinals, labor totals,
// relationship lists, criticality, topological index, storepoint). A value
// must hold exactly the kind the field lists (no conversion); only the
// actual start and next and the early, late and path starts and nexts take
// an empty value (to clear them). Other refusals: an edit mode other than
// Raw and Edit where the field depends on it, an ID or UUID another
// activity holds (IDs compared after their control characters are
// removed), a calendar or resource the storepoint lacks, a remaining
// duration of 0 or less, a percent complete outside 0 to 1 (logged
// "Activity {}: Invalid percent value ( {} )."), an actual start after the
// actual finish or an actual finish before the actual start (a task's actual
// period never runs backwards), and what the calendar edits refuse (logged
// by them).
//
// A changed ID or UUID of the storepoint's own stored activity is entered
// in the storepoint's indexes at once (with its resource and code
// assignments under a new UUID); a copy is entered when the caller stores
// it. The storepoint argument stands in for the activity's own storepoint
// when the activity belongs to none (calendar, resources, ID check).
// A valueless tag throws std::bad_variant_access.
bool activity_data_set(Activity& activity, Storepoint* storepoint, const ActivityDataTag& tag,
                       const std::optional<ActivityData>& value, ActivityDataSetMode mode,
                       std::string* reason = nullptr);
// The same for a value handed over: the setter reads it where it is instead
// of copying it first, and a text field takes its text (the caller's value
// is then left moved from).
bool activity_data_set(Activity& activity, Storepoint* storepoint, const ActivityDataTag& tag,
                       std::optional<ActivityData>&& value, ActivityDataSetMode mode, std::string* reason = nullptr);

// The same for a built-in field (clearing cells, bar drags).
bool activity_data_set_target(Activity& activity, ActivityDataTarget target, const std::optional<ActivityData>& value,
                              ActivityDataSetMode mode, std::string* reason = nullptr);

} // namespace tvx
