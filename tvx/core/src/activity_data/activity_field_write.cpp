/*
 * Writes a single field of an activity from a supplied value and reports whether it was accepted.
 * A setter first checks its input and answers a refusal with false plus an optional reason text.
 * The edit mode decides how far a date or duration write reaches: Raw stores just the value, while
 * Edit also brings the dependent dates and durations into line. Identity changes of a stored
 * activity, calendars and resource assignments go through the storepoint, so those paths depend on
 * which storepoint the constructor picked.
 */
#include "activity_field_write.hpp"

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <fmt/format.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cmath>
#include <unordered_set>

namespace tvx {

using boost::posix_time::ptime;

namespace {

// A date-time that is none of the special values.
bool is_real(const ptime& time) { return !time.is_special(); }

} // namespace

// The activity's own storepoint wins over the fallback, which serves an activity that has none
// yet. Both may be null, so storepoint_ has to be tested before it is used.
ActivityFieldWrite::ActivityFieldWrite(Activity& activity, Storepoint* fallback, ActivityDataTarget target,
                                       std::optional<ActivityData>& value, ActivityDataSetMode mode,
                                       std::string* reason)
    : activity_(activity), storepoint_(activity.getStorepoint() ? activity.getStorepoint() : fallback),
      target_(target), value_(value), mode_(mode), reason_(reason) {}

// An absent value becomes a default ptime, which is not_a_date_time, so clearing a date and
// setting one take the same path.
ptime ActivityFieldWrite::date() const { return value_ ? get<ptime>() : ptime(); }

// Turns a finish day into the exclusive end used by the "next" setters. A finish of 2024-03-05
// 08:00 gives 2024-03-06 00:00, and so does 2024-03-05 00:00. Special values pass through
// unchanged because they have no midnight.
ptime ActivityFieldWrite::finishEnd() const {
  const ptime finish = get<ptime>();
  if (finish.is_special()) {
    return finish;
  }
  // The midnight that ends the day, from the tick count: the span arithmetic
  // saturates past the last instant of 9999-12-31, so the finish of that day
  // came out as plus infinity.
  return midnight_of(finish) + one_day;
}

// The result is always false, so a setter can refuse with a single return statement. Without a
// reason string the text is dropped.
bool ActivityFieldWrite::refuse(std::string why) {
  if (reason_) {
    *reason_ = std::move(why);
  }
  return false;
}

// Reached when the mode is neither Raw nor Edit, which is possible because an enum can carry any
// number cast into it.
bool ActivityFieldWrite::refuseMode() {
  return refuseFormat("'{}' cannot be set in edit mode {}: only Raw (0) and Edit (1) are known.", name(),
                      static_cast<std::int32_t>(mode_));
}

// Whether the activity is the storepoint's own stored object (not a copy
// being edited): its indexes must then follow a new ID or UUID at once. An
// object no storepoint took in (one an import builds) needs no look-up.
bool ActivityFieldWrite::isStored() const {
  // The address comparison is what tells the stored object from a copy: a copy has the same UUID,
  // so the look-up succeeds but yields a different object.
  return activity_.isHeldByStorepoint() && activity_.getStorepoint() &&
         activity_.getStorepoint()->findActivity(activity_.getUuid()) == &activity_;
}

bool ActivityFieldWrite::setUuid(const boost::uuids::uuid& uuid) {
  // This has to come before the in-use check, since a stored activity given its own UUID would
  // otherwise find itself and be refused.
  if (uuid == activity_.getUuid()) {
    return true;
  }
  if (uuid.is_nil()) {
    return refuse("An activity cannot have the nil UUID.");
  }
  if (storepoint_ && storepoint_->findActivity(uuid)) {
    return refuseFormat("UUID {} is already in use.", cached_uuid_to_string(uuid));
  }
  if (isStored()) {
    // The storepoint re-indexes the activity and moves its resource and
    // code assignments to the new UUID.
    Activity changed = activity_;
    changed.setUuid(uuid);
    // The match is made by ID because the copy already carries the new UUID, under which the
    // storepoint knows no activity. The live object is not touched directly, so the old index
    // entry still fits it until the storepoint takes over.
    if (!activity_.getStorepoint()->setActivity(changed, Storepoint::ById)) {
      return refuseFormat("The UUID {} could not be given.", cached_uuid_to_string(uuid));
    }
    return true;
  }
  activity_.setUuid(uuid);
  return true;
}

bool ActivityFieldWrite::setId(std::string id) {
  // Stripping comes first so that the empty check and the duplicate look-up see the text that will
  // really be stored. An ID of nothing but control characters ends up empty and is refused.
  strip_cntrl(id);
  if (id.empty()) {
    return refuse("An activity ID cannot be empty (control characters are removed).");
  }
  if (storepoint_ && storepoint_->findActivityById(id)) {
    return refuseFormat("ID '{}' is already in use.", id);
  }
  if (isStored()) {
    Activity changed = activity_;
    if (!changed.setId(id)) {
      return refuseFormat("'{}' is no activity ID.", id);
    }
    // The mirror image of setUuid: here the ID is what changes, so the unchanged UUID identifies
    // the activity.
    if (!activity_.getStorepoint()->setActivity(changed, Storepoint::ByUuid)) {
      return refuseFormat("The ID '{}' could not be given.", id);
    }
    return true;
  }
  // The text itself becomes the ID: an import sets one for every row.
  if (!activity_.takeId(id)) {
    return refuseFormat("'{}' is no activity ID.", id);
  }
  return true;
}

// The requested kind is adapted to the activity's type before it is stored, so the resulting
// constraint type can differ from the one asked for.
bool ActivityFieldWrite::setConstraintType(ConstraintType kind) {
  const auto number = static_cast<std::int32_t>(kind);
  if (number < 0 || number >= constraint_type_count) {
    return refuseFormat("There is no constraint type numbered {}.", number);
  }
  const auto type = static_cast<std::int32_t>(activity_.getType());
  // The activity's type number is range-checked before it is used for the mapping. With a type
  // outside the known range the requested kind is taken as it is.
  const ConstraintType effective =
      type >= 0 && type < activity_type_count ? constraint_type_for_activity_type(kind, activity_.getType()) : kind;
  activity_.setConstraint(constraint_with_type(effective, activity_.getConstraint()));
  return true;
}

bool ActivityFieldWrite::setOriginalDuration(BaseSpan duration) {
  if (mode_ == ActivityDataSetMode::Raw) {
    activity_.setOriginalDurationValue(duration);
    return true;
  }
  if (mode_ != ActivityDataSetMode::Edit) {
    return refuseMode();
  }
  // The edit goes through the activity's calendar with the start locked, so a new duration moves
  // the finish. The message is an ordinary argument and is therefore formatted on every call, also
  // when the edit succeeds.
  return checked([&] { return CalendarActivity(activity_).setOriginalDuration(duration, LockMode::LockStart); },
                 fmt::format("Attempt to set original duration to negative value {}", duration.count));
}

// Raw stores the date and leaves everything else alone. Edit drops the schedule dates and then
// lets the calendar logic work out the rest, preferring to keep the finish and falling back to the
// duration.
bool ActivityFieldWrite::setCurrentStart(ptime start) {
  if (mode_ == ActivityDataSetMode::Raw) {
    activity_.setCurrentStartDate(start);
    return true;
  }
  if (mode_ != ActivityDataSetMode::Edit) {
    return refuseMode();
  }
  return checked(
      [&] {
        activity_.clearScheduleDates();
        return CalendarActivity(activity_).setCurrentStart(start, LockMode::LockFinishElseDuration);
      },
      "Attempt to set current start to not_a_date_time. Aborting.");
}

// Counterpart of setCurrentStart for the other end: the start is kept where possible, otherwise
// the duration.
bool ActivityFieldWrite::setCurrentNext(ptime next) {
  if (mode_ == ActivityDataSetMode::Raw) {
    activity_.setCurrentFinishDate(next);
    return true;
  }
  if (mode_ != ActivityDataSetMode::Edit) {
    return refuseMode();
  }
  return checked(
      [&] {
        activity_.clearScheduleDates();
        return CalendarActivity(activity_).setCurrentNext(next, LockMode::LockStartElseDuration);
      },
      "Attempt to set current finish to not_a_date_time. Aborting.");
}

// The mode is not looked at here; setCurrentStart handles it, including the refusal of an unknown
// one.
bool ActivityFieldWrite::setRemainingCurrentStart(ptime start) {
  if (!activity_.isUnstarted()) {
    return refuseFormat("'{}' can be set only while the activity is unstarted.", name());
  }
  return setCurrentStart(start);
}

// After an actual date was removed in an edit: the work is to be done
// again, so the remaining duration is the original duration.
void ActivityFieldWrite::restoreRemainingDuration() {
  activity_.setRemainingDuration(activity_.getOriginalDuration(), 1);
}

// An actual start equal to the actual finish is accepted, and a special value on either side skips
// the comparison. With an actual finish of 10 March, a start of 12 March is refused before
// anything is written.
bool ActivityFieldWrite::setActualStart(ptime start) {
  // An actual period never runs backwards (milestones and flags move as
  // a whole).
  if (has_duration_type(activity_.getType()) && is_real(start) && is_real(activity_.actualNext()) &&
      activity_.actualNext() < start) {
    return refuse("The actual start cannot be after the actual finish.");
  }
  // Must be read before the write below, because afterwards the activity no longer tells whether a
  // date was there to remove.
  const bool had = is_real(activity_.actualStart());
  activity_.setActualStart(start);
  if (mode_ != ActivityDataSetMode::Edit) {
    return true;
  }
  activity_.clearScheduleDates();
  // The date is read back from the activity instead of taken from the argument, so the current
  // start follows what was actually stored.
  if (is_real(activity_.actualStart())) {
    activity_.setCurrentStartDate(activity_.actualStart());
  }
  // Only a real removal restores the duration. Clearing a date that was never set leaves the
  // remaining duration as it is.
  if (had && !is_real(start)) {
    restoreRemainingDuration();
  }
  return true;
}

// Works like setActualStart with the roles swapped: the same order check, the earlier state
// remembered before the write, and the current finish following the actual one in Edit mode.
bool ActivityFieldWrite::setActualNext(ptime next) {
  if (has_duration_type(activity_.getType()) && is_real(next) && is_real(activity_.actualStart()) &&
      next < activity_.actualStart()) {
    return refuse("The actual finish cannot be before the actual start.");
  }
  const bool had = is_real(activity_.actualNext());
  activity_.setActualFinishDate(next);
  if (mode_ != ActivityDataSetMode::Edit) {
    return true;
  }
  activity_.clearScheduleDates();
  if (is_real(activity_.actualNext())) {
    activity_.setCurrentFinishDate(activity_.actualNext());
  }
  if (had && !is_real(next)) {
    restoreRemainingDuration();
  }
  return true;
}

bool ActivityFieldWrite::setActivityType(ActivityType type) {
  const auto number = static_cast<std::int32_t>(type);
  // Valid numbers run from 0 to activity_type_count - 1.
  if (number < 0 || number >= activity_type_count) {
    return refuseFormat("There is no activity type numbered {}.", number);
  }
  activity_.setType(type);
  return true;
}

// Switches between a calculated and a fixed cost to date. The stored amount is passed back in both
// directions, so the switch itself brings in no new figure.
bool ActivityFieldWrite::setCostToDateCalculated(bool calculated) {
  if (calculated) {
    activity_.setCostToDate(activity_.storedCostToDate(), false);
    // The calculated amount follows the budget and progress again.
    activity_.setBudgetedCost(activity_.getBudgetedCost());
  } else {
    activity_.setCostToDate(activity_.storedCostToDate(), true);
  }
  return true;
}

bool ActivityFieldWrite::setCalendar(const Calendar* calendar) {
  if (!storepoint_) {
    return refuse("The activity belongs to no storepoint.");
  }
  if (!calendar) {
    return refuse("The calendar is missing.");
  }
  // The calendar passed in may belong to another storepoint, so it serves only as a name. The
  // activity is given the storepoint's own calendar of that name.
  Calendar* own = storepoint_->getCalendar(calendar->name());
  if (!own) {
    return refuseFormat("Calendar '{}' not found in the storepoint.", calendar->name());
  }
  activity_.setCalendar(own);
  return true;
}

bool ActivityFieldWrite::setCostAccount(const CostAccount* account) {
  if (!account) {
    return refuse("The cost account is missing.");
  }
  // Only the UUID is recorded, so no storepoint is needed and the account is not looked up.
  activity_.setCostAccount(account->uuid());
  return true;
}

// Zero is refused as well as negative spans, so this setter cannot be used to mark the work as
// done.
bool ActivityFieldWrite::setRemainingDuration(BaseSpan remaining) {
  if (remaining.count <= 0) {
    return refuseFormat("The remaining duration must be above 0, not {}.", remaining.count);
  }
  return activity_.setRemainingDuration(remaining, 1);
}

bool ActivityFieldWrite::setPercentComplete(percent_t percent) {
  // Checked before anything is written.
  if (!(percent.value >= 0.0 && percent.value <= 1.0)) {
    TVX_LOG_WARN("Activity {}: Invalid percent value ( {} ).", activity_.getId(), percent.value);
    return refuseFormat("Activity {}: Invalid percent value ( {} ).", activity_.getId(), percent.value);
  }
  // Progress implies a start, so an unstarted activity takes its current start as the actual one.
  // Zero percent leaves it unstarted.
  if (!activity_.isStarted() && percent.value > 0.0) {
    activity_.setActualStart(activity_.currentStart());
  }
  if (target_ == ActivityDataTarget::AtCompletionPercentComplete) {
    activity_.setAtCompletionPercentComplete(percent);
  } else {
    activity_.setOriginalDurationPercentComplete(percent);
  }
  return true;
}

// Accepts two kinds of value. Anything that is not a list of assignments is read as a list of
// resources.
bool ActivityFieldWrite::setResources() {
  if (holds(ActivityDataKind::ResourceAssignments)) {
    return setAssignments(get<std::vector<ResourceAssignment>>());
  }
  return setResourceList(get<std::vector<std::shared_ptr<Resource>>>());
}

// The library's own handle of a resource (by UUID); null when the library
// lacks it.
std::shared_ptr<Resource> ActivityFieldWrite::libraryResource(const std::shared_ptr<Resource>& resource) const {
  // Dereferences storepoint_ without a test, so callers must have ruled out null first.
  return resource ? storepoint_->resources().getResource(resource->uuid()) : nullptr;
}

bool ActivityFieldWrite::refuseResource(const std::shared_ptr<Resource>& resource) {
  if (!resource) {
    return refuse("An assignment names no resource.");
  }
  return refuseFormat("Resource '{}' is not in the storepoint's resources.", resource->name());
}

// The activity's assignments become copies of the given ones (the first of
// a resource given twice), each re-pointed to the library's resource.
bool ActivityFieldWrite::setAssignments(const std::vector<ResourceAssignment>& assignments) {
  if (!storepoint_) {
    return refuse("The activity belongs to no storepoint.");
  }
  // The new set is built completely before the library is touched, so a refusal partway through
  // leaves the existing assignments in place. An empty input passes and removes them all.
  std::vector<ResourceAssignment> fresh;
  std::unordered_set<const Resource*> taken;
  for (const ResourceAssignment& assignment : assignments) {
    std::shared_ptr<Resource> resource = libraryResource(assignment.resource);
    if (!resource) {
      return refuseResource(assignment.resource);
    }
    if (!std::isfinite(assignment.allocation)) {
      return refuseFormat("The allocation of resource '{}' is not a number.", resource->name());
    }
    // Duplicates are recognised by the library's object, not by the handle passed in. The
    // allocation is checked earlier, so a non-finite one is refused even on an entry that would be
    // skipped here.
    if (!taken.insert(resource.get()).second) {
      continue;
    }
    ResourceAssignment copy = assignment;
    // The given assignment may name a different activity, for example when copied from one, so the
    // owner is overwritten.
    copy.activity = activity_.getUuid();
    copy.resource = std::move(resource);
    fresh.push_back(std::move(copy));
  }
  ResourceLibrary& library = storepoint_->resources();
  library.removeAssignmentsOf(activity_.getUuid());
  for (const ResourceAssignment& assignment : fresh) {
    library.addAssignment(assignment);
  }
  return true;
}

// The activity is assigned exactly the listed resources: an assignment of a
// resource still listed is kept as it is, a new resource gets a total of no
// units accrued prorated, a resource no longer listed loses its assignment.
bool ActivityFieldWrite::setResourceList(const std::vector<std::shared_ptr<Resource>>& resources) {
  if (!storepoint_) {
    return refuse("The activity belongs to no storepoint.");
  }
  std::vector<ResourceAssignment> wanted;
  std::unordered_set<const Resource*> taken;
  ResourceLibrary& library = storepoint_->resources();
  for (const std::shared_ptr<Resource>& listed : resources) {
    std::shared_ptr<Resource> resource = libraryResource(listed);
    if (!resource) {
      return refuseResource(listed);
    }
    if (!taken.insert(resource.get()).second) {
      continue;
    }
    // Held assignments are fetched here, before removeAssignmentsOf below deletes them, so their
    // units survive the replacement. If A and B are held and the list is B, C, B, then B keeps its
    // assignment, C starts with 0.0 units and A is dropped.
    if (std::optional<ResourceAssignment> held = library.getAssignment(activity_.getUuid(), resource->uuid())) {
      wanted.push_back(std::move(*held));
    } else {
      wanted.push_back(ResourceAssignment{activity_.getUuid(), std::move(resource),
                                          ResourceAssignment::FixedType::Total, 0.0,
                                          ResourceAssignmentAccrueAt::Prorated});
    }
  }
  library.removeAssignmentsOf(activity_.getUuid());
  for (const ResourceAssignment& assignment : wanted) {
    library.addAssignment(assignment);
  }
  return true;
}

} // namespace tvx
