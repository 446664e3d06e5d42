// The storepoint's activities and their indexes.

#include "tvx/core/storepoint/storepoint.hpp"

#include "activity_index.hpp"

#include "tvx/core/storepoint/activity_id_ranks.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace tvx {

namespace {

using boost::posix_time::ptime;

ptime midnight_today() { return ptime(local_today()); }

} // namespace

// Data date and start both begin at midnight today, so projectStart() has an answer before the
// first activity exists. The finish gets no value here.
Storepoint::Storepoint(std::string name, BaseUnit baseUnit, Project* project)
    : name_(std::move(name)), uuid_(generate_uuid()), project_(project), creationTime_(local_now_to_the_second()),
      dataDate_(midnight_today()), baseUnit_(baseUnit), start_(midnight_today()),
      costAccounts_("Total Project"), index_(std::make_unique<ActivityIndex>()) {}

Storepoint::~Storepoint() {
  // The activity listeners are not told: the whole storepoint goes.
  notifyDestroying();
  // Emptied in the body, while the arena and the index are still standing: each activity pointer
  // carries a deleter that refers to the arena, and members are destroyed only after the body has
  // run.
  activities_.clear();
}

// ---- Duplicating ----

std::unique_ptr<Storepoint> Storepoint::duplicate(std::string name) const {
  // The copy runs under the source's name and UUID while it is being filled; the closing lines
  // give it its own identity and name the source as its parent.
  auto copy = std::make_unique<Storepoint>(name_, baseUnit_, project_);
  copy->uuid_ = uuid_;
  copy->parentUuid_ = parentUuid_;
  copy->dataDate_ = dataDate_;
  copy->idIncrement_ = idIncrement_;
  copy->creationTime_ = creationTime_;

  // Calendars first, so that the copied activities are dated on the copies.
  for (const auto& calendar : calendars_) {
    copy->calendars_.push_back(std::make_unique<Calendar>(*calendar));
    // Points the copied calendar at the copy's own change counter, so that editing it counts there
    // and not in the source.
    copy->calendars_.back()->linkChangeCount(&copy->changes_);
  }
  if (defaultCalendar_) {
    // Calendars are matched by name, since the source's pointers mean nothing in the copy. The
    // shared blank calendar may not be in the list, so it is recognised by its address and used as
    // it is.
    copy->defaultCalendar_ = copy->getCalendar(defaultCalendar_->name());
    if (!copy->defaultCalendar_ && defaultCalendar_ == &blank_calendar()) {
      copy->defaultCalendar_ = &blank_calendar();
    }
  }

  copy->reserveActivities(activities_.size());
  for (const auto& activity : activities_) {
    Activity duplicate = *activity;
    duplicate.setStorepoint(copy.get());
    if (Calendar* own = activity->getOwnCalendar()) {
      // Set before the activity is admitted: admission may have to work out missing dates, and
      // does so through the activity's calendar.
      duplicate.setCalendar(copy->getCalendar(own->name()));
    }
    copy->createActivity(std::move(duplicate));
  }
  // Links point to the copies of their successors.
  for (const auto& activity : copy->activities_) {
    // Runs as a second pass because a link may lead to an activity that comes later in the list.
    // Until here the copied links still point into the source; the UUIDs, equal on both sides so
    // far, lead to the counterparts.
    for (Successor& link : activity->successors_) {
      Activity* target = link.activity ? copy->getActivity(link.activity->getUuid()) : nullptr;
      // A null link or a successor without a counterpart ends the whole duplication; the
      // half-filled copy is released by its unique_ptr.
      if (!target) {
        throw std::runtime_error("Invalid Activity requested while copying a storepoint");
      }
      link.activity = target;
    }
  }
  // The loop above rewrote the links directly, so the links epoch has to be moved by hand for what
  // was derived from the old pointers to count as outdated.
  copy->noteSuccessorLinksChanged();

  copy->resources_ = resources_;
  copy->start_ = start_;
  copy->finish_ = finish_;
  copy->costAccounts_ = costAccounts_;
  copy->activityCodes_ = activityCodes_;
  copy->codeAssignments_ = codeAssignments_;
  copy->wbsOutline_ = wbsOutline_;
  copy->userFields_ = userFields_;
  // Assigned after the activities were created, so that the copy ends with the source's count
  // whatever the creations added to its own.
  copy->revision_ = revision_;

  copy->name_ = std::move(name);
  copy->uuid_ = generate_uuid();
  // The UUID on the right is the source's, not the fresh one the copy received a line earlier.
  copy->parentUuid_ = uuid_;
  copy->creationTime_ = local_now_to_the_second();
  return copy;
}

// ---- Identity ----

void Storepoint::setUuid(const boost::uuids::uuid& uuid) {
  // Kept because the project is told after the change, when the former UUID can no longer be read
  // from the storepoint.
  const boost::uuids::uuid previous = uuid_;
  uuid_ = uuid;
  countChange();
  if (project_ != nullptr) {
    project_->noteStorepointUuid(*this, previous);
  }
}

void Storepoint::setCreationTime(ptime time) {
  creationTime_ = time;
  countChange();
  if (project_ != nullptr) {
    project_->noteStorepointCreationTime(*this);
  }
}

// ---- Dates ----

void Storepoint::setDataDate(ptime dateTime) {
  // Counted before the check, so a refused date also raises the change count, although the data
  // date stays as it was.
  countChange();
  if (dateTime.is_special()) {
    TVX_LOG_ERROR("Attempting to set data date to an invalid value. Aborting");
    return;
  }
  dataDate_ = midnight_of(dateTime);
}

void Storepoint::setStartDate(ptime dateTime) {
  countChange();
  // Unlike the data date, the start may be set to a special value such as not-a-date-time, which
  // is stored untouched; projectStart() can then return it when there are no activities.
  start_ = dateTime.is_special() ? dateTime : midnight_of(dateTime);
}

ptime Storepoint::projectStart() const {
  // The indexed activity dates take precedence; the stored start answers only for an empty
  // storepoint or when the index has no start to offer. projectFinish() works the same way with
  // the latest finish.
  const ActivityIndex::DateKey* first = activities_.empty() ? nullptr : index_->earliestStart();
  return first != nullptr ? first->time : start_;
}

ptime Storepoint::projectFinish() const {
  const ActivityIndex::DateKey* last = activities_.empty() ? nullptr : index_->latestFinish();
  return last != nullptr ? last->time : finish_;
}

// ---- Look-ups ----

namespace {

// Passes the pointer through unchanged and only adds a warning for a miss. As a template it serves
// the const and the non-const look-ups alike. The find functions are the silent variants, for
// callers to whom a miss is normal.
template <class Found>
Found* logged_uuid_look_up(Found* activity, const boost::uuids::uuid& uuid) {
  if (!activity) {
    TVX_LOG_WARN("Invalid Activity requested \"{}\"", cached_uuid_to_string(uuid));
  }
  return activity;
}

template <class Found>
Found* logged_id_look_up(Found* activity, std::string_view id) {
  if (!activity) {
    TVX_LOG_WARN("Invalid Activity requested \"{}\"", id);
  }
  return activity;
}

template <class Pointer, class Activities>
void append_activities(std::vector<Pointer>& list, const Activities& activities) {
  // Appends: what the list already holds stays in front, and the activities follow in storepoint
  // order.
  list.reserve(list.size() + activities.size());
  for (const auto& activity : activities) {
    list.push_back(activity.get());
  }
}

} // namespace

const Activity* Storepoint::findActivity(const boost::uuids::uuid& uuid) const { return index_->byUuid.find(uuid); }

Activity* Storepoint::findActivity(const boost::uuids::uuid& uuid) { return index_->byUuid.find(uuid); }

const Activity* Storepoint::getActivity(const boost::uuids::uuid& uuid) const {
  return logged_uuid_look_up(findActivity(uuid), uuid);
}

Activity* Storepoint::getActivity(const boost::uuids::uuid& uuid) {
  return logged_uuid_look_up(findActivity(uuid), uuid);
}

const Activity* Storepoint::findActivityById(std::string_view id) const { return index_->byId.find(id); }

Activity* Storepoint::findActivityById(std::string_view id) { return index_->byId.find(id); }

const Activity* Storepoint::getActivityById(std::string_view id) const {
  return logged_id_look_up(findActivityById(id), id);
}

Activity* Storepoint::getActivityById(std::string_view id) { return logged_id_look_up(findActivityById(id), id); }

void Storepoint::getActivities(std::vector<const Activity*>& list) const { append_activities(list, activities_); }

void Storepoint::getActivities(std::vector<Activity*>& list) { append_activities(list, activities_); }

std::vector<Activity> Storepoint::copyActivities(std::span<const Activity* const> activities) const {
  std::vector<Activity> copies;
  copies.reserve(activities.size());
  for (const Activity* activity : activities) {
    // Every pointer is dereferenced, so the span must not contain null.
    copies.push_back(*activity);
  }
  return copies;
}

// ---- Creating ----

void Storepoint::defaultDates(Activity& activity) const {
  const ptime start = activity.currentStart();
  const ptime next = activity.currentNext();
  // The dates are kept only when both are real; if either is missing, the code below replaces the
  // two together.
  if (!start.is_special() && !next.is_special()) {
    return;
  }
  if (is_zero_duration_type(activity.getType())) {
    activity.setCurrentDates(make_date_period(dataDate_, dataDate_));
    return;
  }
  const BaseSpan duration =
      activity.isFinished() ? BaseSpan{0, baseUnit_} : activity.getRemainingDuration();
  Calendar* calendar = activity.getCalendar();
  ptime end;
  if (calendar) {
    // The last unit is added as plain time, so the end lies right after the last worked unit and
    // does not jump over a break. Five days from a Monday on a Monday-to-Friday calendar: four
    // working days on is Friday, one plain day more is Saturday, where five working days would
    // give the next Monday.
    end = add_span(calendar->addWorkingTime(dataDate_, duration + -1), BaseSpan{1, duration.unit});
  } else {
    // Without any calendar every unit works.
    end = add_span(dataDate_, duration);
  }
  activity.setCurrentDates(make_date_period(dataDate_, end));
}

// Listeners hear of the activity once it is stored and indexed, and hear nothing when admission
// refuses it for an ID or UUID already held; the result is then null. insertActivitiesAt() uses
// admitActivity() directly because it must notify later, after placing.
Activity* Storepoint::createActivity(Activity&& activity) {
  Activity* stored = admitActivity(std::move(activity));
  if (stored) {
    notifyActivityAdded(stored);
  }
  return stored;
}

// Admission moves from its argument, so a copy is handed over and the caller's activity stays
// intact.
Activity* Storepoint::createActivity(const Activity& activity) { return createActivity(Activity(activity)); }

ArenaActivityPtr Storepoint::makeActivity(std::string id, const boost::uuids::uuid& uuid,
                                          boost::posix_time::ptime creationTime) {
  // The activity lives in this storepoint's arena but is neither listed nor indexed yet; look-ups
  // find it once it has been passed to createActivity().
  return activityArena_.make(std::move(id), uuid, this, creationTime);
}

// An activity made in this storepoint's arena keeps its address. One from another arena is moved
// into a new place here, so callers should go on with the returned pointer.
Activity* Storepoint::createActivity(ArenaActivityPtr activity) {
  Activity* stored = admitActivity(std::move(activity));
  if (stored) {
    notifyActivityAdded(stored);
  }
  return stored;
}

// ---- Deleting ----

bool Storepoint::deleteActivity(std::string_view id) {
  countChange();
  Activity* activity = findActivityById(id);
  if (!activity) {
    TVX_LOG_ERROR("Attempt to delete an activity not in the Storepoint.");
    return false;
  }
  const auto it = std::find_if(activities_.begin(), activities_.end(),
                               [activity](const ArenaActivityPtr& a) { return a.get() == activity; });
  if (it == activities_.end()) {
    TVX_LOG_ERROR("Attempt to free memory of an activity not in the Storepoint.");
    return false;
  }
  // Wrapped as a batch of one, so single and multiple deletions share the same clean-up.
  Activity* const doomed[] = {activity};
  removeActivitiesNow(doomed);
  return true;
}

// The match is by ID: passing a copy deletes the stored activity of that ID. deleteActivities()
// differs in that it insists on the stored object itself.
bool Storepoint::deleteActivity(const Activity& activity) { return deleteActivity(activity.getId()); }

std::size_t Storepoint::deleteActivities(std::span<const Activity* const> activities) {
  countChange();
  std::vector<Activity*> doomed;
  doomed.reserve(activities.size());
  std::unordered_set<const Activity*> seen;
  seen.reserve(activities.size());
  for (const Activity* activity : activities) {
    if (!activity) {
      continue;
    }
    Activity* held = findActivity(activity->getUuid());
    // The UUID finds the candidate and the address decides: a copy, or another storepoint's
    // activity with the same UUID, is logged and skipped while the rest of the batch goes on.
    if (held != activity) {
      TVX_LOG_ERROR("Attempt to delete an activity not in the Storepoint.");
      continue;
    }
    // A repeated entry must go in once, since the removal counts and notifies per entry.
    if (seen.insert(held).second) {
      doomed.push_back(held);
    }
  }
  if (!doomed.empty()) {
    removeActivitiesNow(doomed);
  }
  // The number actually removed, not the number asked for: the list A, A, null, B gives 2.
  return doomed.size();
}

// Expects distinct, non-null activities held here. Everything that refers to them by address, ID
// or UUID is undone first, and the objects are freed at the very end, because each earlier step
// still reads them.
void Storepoint::removeActivitiesNow(std::span<Activity* const> doomed) {
  revision_ += static_cast<std::uint32_t>(doomed.size());
  std::vector<const Activity*> targets(doomed.begin(), doomed.end());
  // Relationships at either end, with the retained logic that involves them.
  removeLinksInto(targets);
  for (Activity* activity : doomed) {
    activity->clearSuccessors();
  }
  // All four parts are asked for, as the activities vanish with the links on both of their sides.
  index_->retainedLogic.prune(targets, RetainedLogic::Prune{true, true, true, true});
  clearClosureCaches();
  std::vector<boost::uuids::uuid> doomed_uuids;
  doomed_uuids.reserve(doomed.size());
  for (const Activity* activity : doomed) {
    doomed_uuids.push_back(activity->getUuid());
  }
  // One pass over the assignments, however many activities go.
  resources_.removeAssignmentsOf(doomed_uuids);
  for (Activity* activity : doomed) {
    clearCodeAssignments(activity->getUuid());
    index_->byUuid.erase(activity->getUuid());
    index_->byId.erase(activity->getId());
    index_->eraseDates(activity);
  }
  // Sent after all the doomed activities have left the indexes but before they are freed: a
  // listener can still read the activity it is given, while a look-up no longer finds it.
  for (Activity* activity : doomed) {
    notifyActivityRemoved(activity);
  }
  const std::unordered_set<const Activity*> gone(targets.begin(), targets.end());
  // This frees the activities. A single pass with a hash set keeps the cost linear for large
  // batches and leaves the remaining activities in their order.
  std::erase_if(activities_, [&gone](const ArenaActivityPtr& a) { return gone.contains(a.get()); });
}

// ---- What changed ----

std::shared_ptr<const ActivityIdRanks> Storepoint::idRanks() const {
  // The ranks are rebuilt when either counter has moved since they were made. A change stamped on
  // one activity alone, without a new ID, leaves them valid.
  if (!idRanks_ || idRanks_->sharedChanges != sharedChanges() || idRanks_->idChanges != idChanges_) {
    std::vector<const Activity*> held;
    getActivities(held);
    auto ranks = std::make_shared<ActivityIdRanks>(held);
    ranks->sharedChanges = sharedChanges();
    ranks->idChanges = idChanges_;
    // The old ranks are replaced, not altered, so a caller still holding them keeps a consistent
    // snapshot.
    idRanks_ = std::move(ranks);
  }
  return idRanks_;
}

void Storepoint::countActivityChange(const boost::uuids::uuid& activity) {
  countActivityChange();
  if (const Activity* held = findActivity(activity)) {
    stampChanged(*held);
  } else {
    // With no activity to carry the stamp, the change is recorded against the storepoint as a
    // whole.
    noteSharedChange();
  }
}

// ---- Replacing ----

bool Storepoint::setActivity(const Activity& newData, const ActivityKey& key) {
  // A change of the activity alone (stamped below), unless its UUID changes.
  countActivityChange();
  Activity* stored = nullptr;
  // The key says what identifies the stored activity, and so what the new data may change: found
  // by UUID, the ID may differ; found by ID, the UUID may differ; found by a former ID, both may.
  // To rename A100 to A200, the key is "A100" and the new data carries "A200".
  if (std::holds_alternative<ByUuidKey>(key)) {
    stored = findActivity(newData.getUuid());
    if (!stored) {
      TVX_LOG_INFO("setActivity attempted on activity that could not be found: {} (\"{}\")",
                   cached_uuid_to_string(newData.getUuid()), newData.getId());
    }
  } else if (std::holds_alternative<ByIdKey>(key)) {
    stored = findActivityById(newData.getId());
    if (!stored) {
      TVX_LOG_INFO("setActivity attempted on activity that could not be found: {}", newData.getId());
    }
  } else {
    const std::string& former = std::get<std::string>(key);
    stored = findActivityById(former);
    if (!stored) {
      TVX_LOG_INFO("setActivity attempted on activity that could not be found: {}", former);
    }
  }
  if (!stored) {
    TVX_LOG_ERROR("setActivity attempted on activity that could not be found");
    return false;
  }

  // Copied, since the assignment further down overwrites the stored activity while the old values
  // are still needed to move its entries.
  const std::string old_id = stored->getId();
  const boost::uuids::uuid old_uuid = stored->getUuid();
  const bool id_changes = newData.getId() != old_id;
  const bool uuid_changes = newData.getUuid() != old_uuid;
  // The indexes keep IDs and UUIDs unique: taking one another activity holds
  // would lose that activity from the index.
  if (id_changes) {
    if (Activity* holder = findActivityById(newData.getId()); holder && holder != stored) {
      TVX_LOG_ERROR("setActivity attempted to give activity '{}' the ID '{}' of another activity. Aborting.",
                    old_id, newData.getId());
      return false;
    }
  }
  if (uuid_changes) {
    if (Activity* holder = findActivity(newData.getUuid()); holder && holder != stored) {
      TVX_LOG_ERROR("setActivity attempted to give activity '{}' the uuid {} of another activity. Aborting.",
                    old_id, cached_uuid_to_string(newData.getUuid()));
      return false;
    }
  }
  if (id_changes) {
    // The last of the refusals. They all come before the first erase, so a false result leaves the
    // indexes and the activity untouched.
    if (index_->byId.find(old_id) != stored) {
      TVX_LOG_INFO("setActivity attempted on remove an activity from id index but that entry doesn't exist: "
                   "{} ('{}' -> '{}')",
                   cached_uuid_to_string(old_uuid), old_id, newData.getId());
      TVX_LOG_ERROR("setActivity attempted on remove an activity from id index but that entry doesn't exist");
      return false;
    }
    index_->byId.erase(old_id);
  }
  if (uuid_changes) {
    index_->byUuid.erase(old_uuid);
  }

  // The links stay: relationships change only through their own operations.
  // The links are the same links in the same places afterwards: the reverse
  // index stays good for the new epoch.
  const bool reverse_current = index_->reverseLinks.isCurrent(successorLinksEpoch_);
  // Set aside and put back around the assignment, which would otherwise bring in the links of the
  // new data.
  SuccessorList links = std::move(stored->successors_);
  *stored = newData;
  stored->successors_ = std::move(links);
  // The new data may have come from elsewhere, and the assignment may have brought its storepoint
  // along.
  stored->setStorepoint(this);
  noteSuccessorLinksChanged();
  // Whether the reverse index was current had to be read before the epoch moved. One that was
  // already outdated must not be marked current here.
  if (reverse_current) {
    index_->reverseLinks.epoch = successorLinksEpoch_;
  }

  if (id_changes) {
    index_->byId.insert(stored);
  }
  if (uuid_changes) {
    index_->byUuid.insert(stored->getUuid(), stored);
    // Resource and code assignments name the activity by its UUID.
    const boost::uuids::uuid new_uuid = stored->getUuid();
    const ResourceLibrary::AssignmentRange held = resources_.assignmentsOfActivity(old_uuid);
    if (!held.empty()) {
      // Copied out first, because the range looks into the library's own assignments, which the
      // next call removes.
      std::vector<ResourceAssignment> moved(held.begin(), held.end());
      resources_.removeAssignmentsOf(old_uuid);
      for (ResourceAssignment& assignment : moved) {
        assignment.activity = new_uuid;
      }
      resources_.addAssignments(std::move(moved));
    }
    const CodeAssignmentMap codes = getAssignedCodes(old_uuid);
    if (!codes.empty()) {
      clearCodeAssignments(old_uuid);
      assignCodes(new_uuid, codes);
    }
  }
  // Re-keyed only when the current dates moved.
  if (!index_->refreshDates(stored)) {
    // Reached when the date index had no entry to refresh for the activity.
    index_->insertDates(stored);
  }
  clearClosureCaches();
  countActivityRevision();
  stampChanged(*stored);
  if (id_changes) {
    // Makes idRanks() rebuild, as the order of the IDs may have changed.
    ++idChanges_;
  }
  if (uuid_changes) {
    noteSharedChange();
  }
  return true;
}

// ---- ID numbers ----

void Storepoint::usedIdNumbers(const IdFragments& pattern, std::vector<std::uint64_t>& out) const {
  out.reserve(out.size() + activities_.size());
  for (const auto& activity : activities_) {
    if (id_same_series(activity->getIdFragments(), pattern)) {
      out.push_back(id_last_number_value(activity->getIdFragments()));
    }
  }
  // Room was reserved as if every activity matched; the excess is given back, since a series may
  // be a small part of the storepoint.
  out.shrink_to_fit();
  // nextFreeActivityId() relies on ascending order. The sort covers the whole vector, including
  // numbers it held before the call; repeated numbers stay.
  std::sort(out.begin(), out.end());
}

std::string Storepoint::nextFreeActivityId(const IdFragments& pattern, std::uint64_t start, std::uint64_t step,
                                           const std::vector<std::uint64_t>& used) const {
  std::vector<std::uint64_t> own;
  const std::vector<std::uint64_t>* numbers = &used;
  // A caller creating many IDs can pass in the numbers once collected and save a scan per ID. An
  // empty list means they are gathered here.
  if (used.empty()) {
    usedIdNumbers(pattern, own);
    numbers = &own;
  }
  std::uint64_t n = start;
  // One walk suffices because the numbers ascend. With start 10, step 10 and used 10, 20, 25, 40:
  // 10 moves n to 20, 20 moves it to 30, 25 is passed over, and 40 lies beyond n, so 30 is free.
  for (auto it = std::lower_bound(numbers->begin(), numbers->end(), n); it != numbers->end(); ++it) {
    if (*it > n) {
      break;
    }
    if (*it == n) {
      n += step;
    }
  }
  // Nothing is reserved: until an activity with this ID is created, or the number is added to the
  // list passed in, the same call gives the same ID.
  return id_with_number(pattern, n, false).join();
}

// ---- Date indexes and schedule results ----

void Storepoint::rebuildDateIndexes() {
  countRevision();
  index_->clearDates();
  for (const auto& activity : activities_) {
    index_->insertDates(activity.get());
  }
}

void Storepoint::applyScheduleResults(Activity& activity, const DatePeriod& early, const DatePeriod& earlyPath,
                                      const DatePeriod& late, const DatePeriod& latePath, BaseSpan freeFloat,
                                      BaseSpan totalFloat, BaseSpan pathFloat, std::int32_t topologicalIndex,
                                      std::span<const Relationship> driving, const DatePeriod& current,
                                      BaseSpan atCompletionDuration, BaseSpan actualDuration) {
  activity.storeScheduleResults(ActivityScheduleResults{early, earlyPath, late, latePath, freeFloat, totalFloat,
                                                        pathFloat, topologicalIndex, current, atCompletionDuration,
                                                        actualDuration});
  // Clears the flags on the activity's own outgoing links, while the loop below sets flags on the
  // links of the named predecessors. Applying a predecessor's results afterwards would wipe those,
  // so predecessors have to come first.
  activity.clearSuccessorDriving();
  for (const Relationship& relationship : driving) {
    Activity* predecessor = editableActivity(relationship.predecessor());
    if (!predecessor) {
      continue;
    }
    const SuccessorList& links = predecessor->successorLinks();
    for (std::size_t i = 0; i < links.size(); ++i) {
      // Type and lag are compared too, as the same two activities may be joined by several links.
      // The first match is marked and the search ends.
      if (links[i].activity == relationship.successor() && links[i].type == relationship.type() &&
          links[i].lag == relationship.lag()) {
        predecessor->setSuccessorDriving(i, true);
        break;
      }
    }
  }
  settleScheduleResults(activity);
}

// Here the driving flags arrive for the activity's own outgoing links, so no predecessor is
// searched or altered, unlike in the variant above.
void Storepoint::applyScheduleResults(Activity& activity, const ActivityScheduleResults& results,
                                      std::span<const std::uint8_t> ownDriving, std::uint32_t drivingSets) {
  activity.storeScheduleResults(results);
  activity.storeSuccessorDriving(ownDriving, drivingSets);
  settleScheduleResults(activity);
}

void Storepoint::settleScheduleResults(const Activity& activity) {
  // The index follows the current dates; a run mostly leaves them as they
  // were, and then the index is not touched. An activity the index holds
  // under its current dates as they are is not even looked up there: any
  // other change of them (a direct setter, an assignment) clears its mark,
  // and the look-up then re-indexes it.
  if (!activity.currentDatesIndexed()) {
    index_->refreshDates(&activity);
  }
  // The activity stamped what of it changed.
  countActivityRevision();
}

Activity* Storepoint::editableActivity(const Activity* activity) {
  // The cast is limited to activities that name this storepoint as theirs, which a non-const
  // storepoint may edit; null and foreign activities give null.
  return activity && activity->getStorepoint() == this ? const_cast<Activity*>(activity) : nullptr;
}

void Storepoint::prefetchScheduleResults(const Activity& activity) const { index_->prefetchDates(&activity); }

void Storepoint::prefetchActivityKeys(std::string_view id, const boost::uuids::uuid& uuid) const {
  index_->byId.prefetch(id);
  index_->byUuid.prefetch(uuid);
}

// ---- Clearing ----

void Storepoint::reserveActivities(std::size_t count) {
  // The count is the total to make room for, not an addition to what is held.
  activities_.reserve(count);
  activityArena_.reserve(count);
  index_->reserve(count);
}

void Storepoint::clearActivities() {
  countChange();
  // The indexes hold addresses of the activities, so they are emptied before the activities are
  // freed. Listeners get no removal notice per activity here, unlike in a deletion.
  index_->byUuid.clear();
  index_->byId.clear();
  index_->clearDates();
  // Retained logic and closures refer to the activities by address.
  index_->retainedLogic.clear();
  activities_.clear();
  // Follows the clearing, since the arena can give up room only once the activities in it are
  // gone.
  activityArena_.trim();
  clearClosureCaches();
  countRevision();
}

void Storepoint::clear() {
  clearActivities();
  clearActivityCodes();
  countRevision();
}

std::uint32_t Storepoint::revisionCount() const {
  // Adds the resources' own count, so a change on either side shows. The sum is 32 bits wide and
  // can wrap: compare it for equality, not for order.
  return revision_ + static_cast<std::uint32_t>(resources_.revision());
}

void Storepoint::clearClosureCaches() const { index_->clearClosures(successorLinksEpoch_); }

} // namespace tvx
