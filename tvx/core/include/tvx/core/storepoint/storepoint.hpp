#pragma once

#include "tvx/core/utilities/stored_text.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/activity_code/code_assignment_store.hpp"
#include "tvx/core/activity_code/wbs_outline.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/checker/cpm_checker.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/activity_arena.hpp"
#include "tvx/core/storepoint/activity_source.hpp"
#include "tvx/core/storepoint/scheduling_options.hpp"
#include "tvx/core/storepoint/user_defined_field_libraries.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/utilities/callback_registrations.hpp"
#include "tvx/core/utilities/change_count.hpp"
#include "tvx/core/utilities/signal.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tvx {

class ActivityIdRanks;
class ActivityIndex;
class BatchLinkIndex;
class StoredActivityMemo;
struct ReverseLinks;
class Calendar;
class Project;

// One complete snapshot of a project's schedule. It owns its activities (kept
// and always visited in creation order) with their successor links, the
// retained-logic relationships that scheduling derives, its calendars with a
// default calendar, its resource library, its cost-account tree and its
// schedule checker's state.
//
// Activities are indexed by UUID and by ID text (hashed, so look-ups take
// constant time) and by current start and current finish (so the project
// start and finish read in constant time). The index also keeps the reverse
// links (predecessors of each activity), rebuilt when the links have changed,
// so that listing an activity's predecessors never scans every activity.
//
// Operations that refuse a change log why and return false, null or an empty
// result; they leave the storepoint as it was (apart from the revision count
// where noted). Used on the GUI thread only.
class Storepoint : public ActivitySource {
public:
  // Activities live in the storepoint's arena, so that loading and freeing
  // many costs a few blocks rather than an allocation each.
  using ActivityList = std::vector<ArenaActivityPtr>;

  // The keys of setActivity: find the stored activity by the UUID of the new
  // data, by its ID (which does not change), or by a former ID text.
  struct ByUuidKey {
    friend bool operator==(ByUuidKey, ByUuidKey) = default;
  };
  struct ByIdKey {
    friend bool operator==(ByIdKey, ByIdKey) = default;
  };
  static constexpr ByUuidKey ByUuid{};
  static constexpr ByIdKey ById{};
  using ActivityKey = std::variant<ByUuidKey, ByIdKey, std::string>;

  // A storepoint with a new UUID, created now, whose data date and start are
  // midnight today.
  Storepoint(std::string name, BaseUnit baseUnit, Project* project);
  // Tells the destroying slots first, while everything can still be read.
  ~Storepoint() override;
  Storepoint(const Storepoint&) = delete;
  Storepoint& operator=(const Storepoint&) = delete;

  // A copy under a new name and UUID whose parent is this storepoint, created
  // now. Activities (same UUIDs and IDs, links re-pointed to the copies),
  // calendars, resources (deep copies), start, finish, cost accounts, ID
  // increment, data date, activity codes with their assignments and WBS outline, the
  // user-defined field libraries and revision are copied; the scheduling options
  // (defaults), retained logic, checker state and listeners are not.
  std::unique_ptr<Storepoint> duplicate(std::string name) const;

  // ---- Identity and dates ----
  const std::string& getName() const { return name_; }
  // A name a project file cannot hold is refused (false) and logged.
  bool setName(std::string name) {
    if (!accept_stored_text(name, "storepoint name")) {
      return false;
    }
    name_ = std::move(name);
    countChange();
    return true;
  }
  const boost::uuids::uuid& getUuid() const { return uuid_; }
  // Tells the project it belongs to, which finds its storepoints by UUID.
  void setUuid(const boost::uuids::uuid& uuid);
  const boost::uuids::uuid& getParentUuid() const { return parentUuid_; }
  void setParentUuid(const boost::uuids::uuid& uuid) {
    parentUuid_ = uuid;
    countChange();
  }
  Project* getProject() const { return project_; }
  void setProject(Project* project) {
    project_ = project;
    countChange();
  }
  const boost::posix_time::ptime& getCreationTime() const { return creationTime_; }
  // Tells the project it belongs to, which keeps its storepoints' latest
  // creation time.
  void setCreationTime(boost::posix_time::ptime time);

  const boost::posix_time::ptime& getDataDate() const { return dataDate_; }
  // Midnight of the day; a special value is refused (logged). No revision.
  void setDataDate(boost::posix_time::ptime dateTime);
  const boost::posix_time::ptime& getStartDate() const { return start_; }
  // Midnight of the day; no check, no revision.
  void setStartDate(boost::posix_time::ptime dateTime);
  const boost::posix_time::ptime& getFinishDate() const { return finish_; }
  // Each scheduling run sets it: counted always, a change only when it moves.
  void setFinishDate(boost::posix_time::ptime dateTime) {
    if (finish_ == dateTime) {
      countActivityChange();
      return;
    }
    finish_ = dateTime;
    countChange();
  }
  // The earliest current start, or the start date without activities.
  boost::posix_time::ptime projectStart() const;
  // The latest current finish (a last instant), or the finish date without
  // activities.
  boost::posix_time::ptime projectFinish() const;

  const SchedulingOptions& getOptions() const { return options_; }
  // Handing out the options for editing counts a change.
  SchedulingOptions& options() {
    countChange();
    return options_;
  }
  void setOptions(const SchedulingOptions& options) {
    options_ = options;
    countChange();
  }

  std::int32_t getIdIncrement() const { return idIncrement_; }
  void setIdIncrement(std::int32_t increment) {
    idIncrement_ = increment;
    countChange();
  }

  // The unit in which every activity keeps its durations and floats. Stored
  // durations are not converted when it changes.
  BaseUnit getBaseUnit() const { return baseUnit_; }
  void setBaseUnit(BaseUnit unit) {
    baseUnit_ = unit;
    countChange();
  }

  // ---- Activities ----

  // Takes the activity in and returns the stored one, or null when its ID or
  // UUID is already used (logged; the activity is destroyed). An activity
  // without current dates gets a period from the data date through its
  // calendar; one without a cost account gets the root account. Counts a
  // revision and empties the closure caches even when it refuses. A moved-in
  // activity is moved once, into its room; a kept one is copied there.
  Activity* createActivity(Activity&& activity);
  // A new activity made in the storepoint's own room for activities, as
  // Activity(id, uuid, this, creationTime) makes one, not yet held by the
  // storepoint: a loader fills it in place and hands it to createActivity
  // (or drops it), so that it is never moved. Throws as the constructor.
  ArenaActivityPtr makeActivity(std::string id, const boost::uuids::uuid& uuid, boost::posix_time::ptime creationTime);
  // Takes in an activity that makeActivity made, as createActivity takes in
  // a moved one, without moving it: the stored one is the one given, or
  // null when refused (the activity is destroyed).
  Activity* createActivity(ArenaActivityPtr activity);
  // A hint that createActivity for an activity of this ID and uuid follows
  // some steps later: the index slots it checks and fills are fetched
  // meanwhile. Changes nothing.
  void prefetchActivityKeys(std::string_view id, const boost::uuids::uuid& uuid) const;
  Activity* createActivity(const Activity& activity);
  // An activity to put back at a place of the activity list.
  struct PlacedActivity {
    // Its place in the list once every accepted entry is in.
    std::size_t index = 0;
    Activity activity;
  };
  // Takes the activities in as createActivity does (each refusal logged, the
  // refused one destroyed), each at its place: entries in ascending index
  // order, so the places a batch removal read come back exactly (an index
  // past the end appends). Returns the stored activities in entry order,
  // null for a refused one. One pass over the list, whatever the count; a
  // revision per entry.
  std::vector<Activity*> insertActivitiesAt(std::vector<PlacedActivity> entries);
  // The place of every listed activity in the activity list (the list's
  // size for one the storepoint does not hold), in one pass.
  std::vector<std::size_t> activityIndexes(std::span<const Activity* const> activities) const;

  // Makes room for count activities in all, so that creating them reallocates
  // neither the list nor the indexes (what a loader that knows its count
  // calls first).
  void reserveActivities(std::size_t count);

  // Removes the activity with that ID together with its relationships,
  // retained logic, code assignments (a revision per code) and resource
  // assignments, tells the removed listeners
  // and destroys it. False (logged) when there is none.
  bool deleteActivity(std::string_view id);
  bool deleteActivity(const Activity& activity);
  // Removes many activities at once: one pass over the links and one over
  // the activity list, whatever their number. Activities not held by this
  // storepoint are skipped. Returns the number removed; counts one revision
  // per activity removed and one per code assignment removed.
  std::size_t deleteActivities(std::span<const Activity* const> activities);

  // Replaces the data of a stored activity with newData, keeping its
  // successor links (relationships change only through the relationship
  // operations) and this storepoint as its owner. The activity is re-indexed
  // by its new ID, UUID, start and finish; under a new UUID its resource and
  // code assignments move with it. A new ID or UUID that another activity
  // holds is refused (logged, false, nothing changed).
  bool setActivity(const Activity& newData, const ActivityKey& key);

  // Look-ups: null when absent; the get forms log the warning "Invalid
  // Activity requested". A const storepoint hands out activities to read;
  // the activities handed out for editing count their own edits.
  const Activity* getActivity(const boost::uuids::uuid& uuid) const;
  Activity* getActivity(const boost::uuids::uuid& uuid);
  const Activity* findActivity(const boost::uuids::uuid& uuid) const;
  Activity* findActivity(const boost::uuids::uuid& uuid);
  const Activity* getActivityById(std::string_view id) const;
  Activity* getActivityById(std::string_view id);
  const Activity* findActivityById(std::string_view id) const;
  Activity* findActivityById(std::string_view id);

  // Every activity in storage order.
  const ActivityList& activities() const { return activities_; }
  void getActivities(std::vector<const Activity*>& list) const;
  void getActivities(std::vector<Activity*>& list);
  std::size_t activityCount() const { return activities_.size(); }
  // Value copies of the given activities, in the given order.
  std::vector<Activity> copyActivities(std::span<const Activity* const> activities) const;

  // The last number of every activity in the series of the pattern (0 when
  // it has none), sorted ascending.
  void usedIdNumbers(const IdFragments& pattern, std::vector<std::uint64_t>& out) const;
  // The pattern numbered with the first value from start on, in steps, that
  // no activity of the series uses. An empty used list is filled from the
  // storepoint (the caller's list stays empty).
  std::string nextFreeActivityId(const IdFragments& pattern, std::uint64_t start, std::uint64_t step,
                                 const std::vector<std::uint64_t>& used) const;

  // Re-reads every activity's current start and finish into the date index.
  void rebuildDateIndexes();

  // The scheduler's write-back for one activity: schedule periods, floats,
  // topological index, current period, at-completion and actual durations;
  // the driving flags of the links into the activity are set from the
  // driving relationships.
  void applyScheduleResults(Activity& activity, const DatePeriod& early, const DatePeriod& earlyPath,
                            const DatePeriod& late, const DatePeriod& latePath, BaseSpan freeFloat,
                            BaseSpan totalFloat, BaseSpan pathFloat, std::int32_t topologicalIndex,
                            std::span<const Relationship> driving, const DatePeriod& current,
                            BaseSpan atCompletionDuration, BaseSpan actualDuration);
  // The same write-back from the scheduler, which knows the activity's own
  // driving links instead: their flags as Activity::storeSuccessorDriving
  // takes them. Fields that keep their values are not written.
  void applyScheduleResults(Activity& activity, const ActivityScheduleResults& results,
                            std::span<const std::uint8_t> ownDriving, std::uint32_t drivingSets);
  // A hint that applyScheduleResults for the activity follows a few
  // activities later: what it reads of the indexes is fetched meanwhile.
  void prefetchScheduleResults(const Activity& activity) const;
  void applySchedule(Activity& activity, const DatePeriod& early, const DatePeriod& earlyPath,
                     const DatePeriod& late, const DatePeriod& latePath, BaseSpan freeFloat,
                     BaseSpan totalFloat, BaseSpan pathFloat, std::int32_t topologicalIndex,
                     std::span<const Relationship> driving, const DatePeriod& current,
                     BaseSpan atCompletionDuration, BaseSpan actualDuration) {
    applyScheduleResults(activity, early, earlyPath, late, latePath, freeFloat, totalFloat, pathFloat,
                         topologicalIndex, driving, current, atCompletionDuration, actualDuration);
  }

  // Destroys every activity and empties the indexes, retained logic and
  // closure caches; no listener is called. One revision.
  void clearActivities();
  // clearActivities and clearActivityCodes; three revisions.
  void clear();

  // ---- Calendars ----
  const std::vector<std::unique_ptr<Calendar>>& calendars() const { return calendars_; }
  const Calendar* getDefaultCalendar() const { return defaultCalendar_; }
  Calendar* getDefaultCalendar() { return defaultCalendar_; }
  // Appends a calendar whose name no calendar of the list has; otherwise
  // logs, destroys it and returns false. Counts a revision when added.
  bool addCalendar(std::unique_ptr<Calendar> calendar);
  // Removes and destroys a calendar of the list. When it was the default,
  // the first remaining calendar (the blank calendar when none remains)
  // becomes the default, and activities that had it as their own calendar
  // take the new default.
  bool removeCalendar(const Calendar* calendar);
  // A calendar of the list becomes the default (a revision); null gives
  // false; any other calendar is logged and refused.
  bool setDefaultCalendar(Calendar* calendar);
  const Calendar* getCalendar(std::string_view name) const;
  Calendar* getCalendar(std::string_view name) {
    return const_cast<Calendar*>(std::as_const(*this).getCalendar(name));
  }
  bool hasCalendarNamed(std::string_view name) const;
  bool hasCalendar(std::string_view name) const { return hasCalendarNamed(name); }
  // Destroys every calendar, makes the blank calendar the default and clears
  // every activity's own calendar.
  void clearCalendars();

  // ---- Activity codes ----
  //
  // The code library: codes with unique UUIDs and names, in the order they
  // are offered and shown. Pointers to codes stay valid until the library
  // changes. Code-library listeners are told after the library changes.

  using CodeLibraryCallback = CallbackRegistrations<>::Callback;

  const std::vector<ActivityCode>& activityCodes() const { return activityCodes_; }
  // The code with the UUID; null (logged as an error) when there is none.
  const ActivityCode* getActivityCode(const boost::uuids::uuid& code) const;
  // The same without a log record.
  const ActivityCode* findActivityCode(const boost::uuids::uuid& code) const;
  // The first code with exactly that name; null when none.
  const ActivityCode* getActivityCodeByName(std::string_view name) const;
  bool hasActivityCode(const boost::uuids::uuid& code) const { return findActivityCode(code) != nullptr; }
  bool hasActivityCodeNamed(std::string_view name) const { return getActivityCodeByName(name) != nullptr; }

  // Appends the code unless one with its UUID or name exists (warning,
  // false). Listeners, then a revision, when added.
  bool addActivityCode(ActivityCode code);
  // Overwrites the code of the same name with a copy of the given one (its
  // UUID, values, none value and field values). Assignments and the value
  // index follow a new code UUID and a new none UUID. A revision; false
  // with nothing changed when no code has that name, or when another code
  // holds the new UUID.
  bool updateActivityCode(const ActivityCode& code);
  // The list becomes the library. Assignments of codes or values the new
  // list lacks are removed (empty activity entries too). Listeners, then a
  // revision.
  void replaceActivityCodes(std::vector<ActivityCode> codes);
  // Puts the codes in the order of the UUIDs, which must name every code
  // exactly once (else logged, false). Listeners and a revision when
  // reordered.
  bool reorderActivityCodes(std::span<const boost::uuids::uuid> order);
  // Counts a revision first; removes the code and every assignment of it.
  // Listeners when removed.
  bool removeActivityCode(const boost::uuids::uuid& code);
  // Removes every code, assignment and index entry; listeners, a revision.
  void clearActivityCodes();

  // Adds the value to the code. A revision whenever the code exists;
  // listeners when the value was added.
  bool addNewValue(const boost::uuids::uuid& code, ActivityCodeValue value);
  // Counts a revision first; removes the value from the code and from every
  // activity that holds it. Listeners when removed.
  bool removeCodeValue(const boost::uuids::uuid& code, const boost::uuids::uuid& value);
  // The code of that name, added with a new UUID when missing.
  const ActivityCode* codeByNameOrNew(std::string_view name);
  // The value of that name of the code, added with a new UUID when missing.
  // Empty when the code does not exist or the value is refused (a reserved
  // or empty name).
  std::optional<boost::uuids::uuid> valueByNameOrNew(const boost::uuids::uuid& code, std::string_view name);
  // Both of the above by name: (value UUID, code UUID). The value UUID is
  // nil when the value is refused.
  std::pair<boost::uuids::uuid, boost::uuids::uuid> codeValueByNamesOrNew(std::string_view code,
                                                                         std::string_view value);
  // The same for a code and value the caller saw at these places of the
  // code list and the code's value list (a bulk load that made them): taken
  // there while they bear the names (names are unique), with the same
  // result and counts; else looked up by names.
  const ActivityCode* codeAtOrByNameOrNew(std::size_t place, std::string_view name);
  std::pair<boost::uuids::uuid, boost::uuids::uuid>
  codeValueAtOrByNamesOrNew(std::size_t codePlace, std::size_t valuePlace, std::string_view code,
                            std::string_view value);

  // Told after the code library changes.
  Signal<>& codeLibrarySignal() { return codeLibraryChanged_; }
  const Signal<>& codeLibrarySignal() const { return codeLibraryChanged_; }
  // A listener as an object and a function called with it, held until
  // removed (duplicates allowed).
  void addCodeLibraryListener(void* object, CodeLibraryCallback callback);
  // Removes the first registration with this object and callback.
  void removeCodeLibraryListener(void* object, CodeLibraryCallback callback);

  // ---- Code assignments ----
  //
  // Which value of which code each activity holds, and the inverse index
  // from each (code, value) pair to the holders, ordered by UUID. Emptied
  // maps and index sets stay until the library is replaced or cleared or
  // the assignments are set as a whole.

  // Gives the activity the value of the code: the none UUID or a listed
  // value; the nil UUID removes the assignment. False (no revision) when
  // the activity already holds the value; false and logged for an unknown
  // activity, code or value. A revision when stored, another when it
  // replaced a value.
  bool assignCode(const boost::uuids::uuid& activity, const boost::uuids::uuid& code,
                  const boost::uuids::uuid& value);
  // Each pair through assignCode, then a revision; true when every one
  // returned true.
  bool assignCodes(const boost::uuids::uuid& activity, const CodeAssignmentMap& values);
  // Replaces every assignment: each pair is checked as by assignCode
  // (refusals logged and left out). One revision per stored pair and one per
  // activity. The index sets are built in bulk, so the cost stays near
  // linear however many activities share a value.
  void setCodeAssignments(const ActivityCodeAssignments& assignments);
  // Adds many assignments at once, as file importers read them: each is
  // checked as by assignCode (refusals logged and left out; a later entry
  // for the same activity and code wins) and replaces the value the activity
  // held of that code. The index sets are built in bulk. One revision when
  // anything changed. Returns the number of assignments stored.
  std::size_t addCodeAssignments(std::span<const CodeAssignment> assignments);
  // As addCodeAssignments of every activity's group's pairs in turn (the
  // same refusals logged, the same values stored, numbered and counted),
  // each group checked and looked up once.
  std::size_t addCodeAssignmentGroups(std::span<const std::span<const CodeValuePair>> groups,
                                      std::span<const GroupCodeAssignment> activities);
  // Removes the activity's value of the code (a revision when it held one).
  void unassignCode(const boost::uuids::uuid& activity, const boost::uuids::uuid& code);
  // Removes every value of the activity, one revision per code.
  void clearCodeAssignments(const boost::uuids::uuid& activity);

  // A copy of the activity's values by code; empty for an activity without
  // an entry.
  CodeAssignmentMap getAssignedCodes(const boost::uuids::uuid& activity) const;
  // A copy restricted to the given codes.
  CodeAssignmentMap getAssignedCodes(const boost::uuids::uuid& activity,
                                     std::span<const boost::uuids::uuid> codes) const;
  bool hasCode(const boost::uuids::uuid& activity, const boost::uuids::uuid& code) const;
  bool hasCodeValue(const boost::uuids::uuid& activity, const boost::uuids::uuid& code,
                    const boost::uuids::uuid& value) const;
  // The value held, or the nil UUID.
  boost::uuids::uuid getAssignedValue(const boost::uuids::uuid& activity, const boost::uuids::uuid& code) const;

  // The holders of the value, in UUID order.
  std::vector<const Activity*> getMatchingCodedActivities(const boost::uuids::uuid& code,
                                                          const boost::uuids::uuid& value) const;
  std::vector<Activity*> getMatchingCodedActivities(const boost::uuids::uuid& code, const boost::uuids::uuid& value);
  // The activities holding every pair, in UUID order (a linear merge of the
  // sorted sets); empty for an empty map.
  std::vector<const Activity*> getMatchingCodedActivities(const CodeAssignmentMap& values) const;
  std::vector<Activity*> getMatchingCodedActivities(const CodeAssignmentMap& values);
  bool hasMatchingCodedActivities(const CodeAssignmentMap& values) const;

  // Copies of the maps of the listed activities that have one.
  ActivityCodeAssignments codeAssignmentsOf(std::span<const Activity* const> activities) const;
  ActivityCodeAssignments codeAssignmentsOf(std::span<const boost::uuids::uuid> activities) const;
  ActivityCodeAssignments codeAssignmentsFor(std::span<const Activity* const> activities) const {
    return codeAssignmentsOf(activities);
  }
  // The size of every index set, empty ones included.
  CodeValueUsageCounts codeValueUsageCounts() const;

  const CodeAssignmentStore& codeAssignments() const { return codeAssignments_; }
  // Built when first asked after a bulk change.
  const CodeValueIndex& codeValueIndex() const { return codeAssignments_.index(); }

  // The WBS tree the schedule was imported with (empty when it came with
  // none); copied with the storepoint. Handing it out for editing counts a
  // change.
  const WbsOutline& wbsOutline() const { return wbsOutline_; }
  WbsOutline& wbsOutline() {
    countChange();
    return wbsOutline_;
  }

  // ---- User-defined field libraries ----
  //
  // Fields of activities, of codes and of code values. Adding refuses a
  // name the library holds (false, no revision); otherwise counts a
  // revision and inserts the field unless its UUID is held (false).
  // Removing erases the field with the given field's UUID (a revision,
  // true). "Has" asks for the field's UUID and some field of its name;
  // "contains" for the UUID.

  const UserDefinedFieldLibraries& userDefinedFieldLibraries() const { return userFields_; }
  const UserDefinedFieldLibrary& userDefinedFields() const { return userFields_.of(UserFieldScope::Activities); }
  const UserDefinedFieldLibrary& getUserDefinedFields() const { return userDefinedFields(); }
  const UserDefinedFieldLibrary& codeUserDefinedFields() const { return userFields_.of(UserFieldScope::Codes); }
  const UserDefinedFieldLibrary& codeValueUserDefinedFields() const {
    return userFields_.of(UserFieldScope::CodeValues);
  }

  bool addUserDefinedField(const UserDefinedField& field);
  bool removeUserDefinedField(const UserDefinedField& field);
  bool hasUserDefinedField(const UserDefinedField& field) const;
  bool containsUserDefinedField(const boost::uuids::uuid& field) const;
  bool addCodeUserDefinedField(const UserDefinedField& field);
  bool removeCodeUserDefinedField(const UserDefinedField& field);
  bool hasCodeUserDefinedField(const UserDefinedField& field) const;
  bool containsCodeUserDefinedField(const boost::uuids::uuid& field) const;
  bool addCodeValueUserDefinedField(const UserDefinedField& field);
  bool removeCodeValueUserDefinedField(const UserDefinedField& field);
  bool hasCodeValueUserDefinedField(const UserDefinedField& field) const;
  bool containsCodeValueUserDefinedField(const boost::uuids::uuid& field) const;

  // Each takes the library over (the argument is left empty), drops the
  // values of fields the new library lacks from every activity (codes, code
  // values) and counts one revision.
  void replaceUserDefinedFields(UserDefinedFieldLibrary&& library);
  void replaceCodeUserDefinedFields(UserDefinedFieldLibrary&& library);
  void replaceCodeValueUserDefinedFields(UserDefinedFieldLibrary&& library);
  // replaceUserDefinedFields with a copy.
  void setUserDefinedFields(UserDefinedFieldLibrary library) { replaceUserDefinedFields(std::move(library)); }

  // ---- Progress update ----

  // Whether the activity belongs to the update that ends at the data date:
  // in progress yes, complete no; otherwise when its current period meets
  // [earlier of the previous data date and the data date, data date). The
  // previous data date is that of `previous`, the project's storepoint this
  // one was duplicated from (its parent), or the start date without one.
  bool isInUpdateRange(const Activity& activity, const Storepoint* previous) const;
  // Progresses every activity as scheduled up to the date: actual starts,
  // actual finishes, actual and remaining durations through each
  // activity's calendar. One revision.
  void updateOnSchedule(boost::posix_time::ptime date);

  // ---- Statistics ----
  //
  // The free functions of storepoint_statistics.hpp under the storepoint's
  // own names.

  std::int32_t workingDaysTotal() const;
  std::int32_t calendarDaysTotal() const;
  std::int32_t calendarDaysRemaining(boost::posix_time::ptime date) const;
  std::int32_t remainingCalendarDays(boost::posix_time::ptime date) const { return calendarDaysRemaining(date); }
  std::int32_t workingDaysRemaining(boost::posix_time::ptime date) const;
  std::size_t completedActivityCount() const;
  std::size_t inProgressActivityCount(std::span<const Activity* const> activities) const;
  std::int64_t originalDurationDays() const;
  std::int64_t totalCrewDays() const { return originalDurationDays(); }
  std::int64_t remainingDurationDays() const;
  std::int64_t remainingCrewDays() const { return remainingDurationDays(); }
  double durationPercentComplete() const;

  // ---- Resources, cost accounts, checker ----
  const ResourceLibrary& resources() const { return resources_; }
  // The resource library counts its own changes (added to changeCount).
  ResourceLibrary& resources() { return resources_; }
  const CostAccount& costAccounts() const { return costAccounts_; }
  // Handing out the tree for editing counts a change (readers use the
  // const form).
  CostAccount& costAccounts() {
    countChange();
    return costAccounts_;
  }
  void setCostAccounts(CostAccount root) {
    costAccounts_ = std::move(root);
    countChange();
  }
  const CPMChecker& checker() const { return checker_; }
  // Handing out the checker for editing counts a change.
  CPMChecker& checker() {
    countChange();
    return checker_;
  }

  // ---- Relationships ----

  // Adds the relationship as a link of its predecessor: 4 created; 1
  // successor not found (validating); 2 same successor and type exist; 3 the
  // predecessor is not in the storepoint, an end is null, or the link would
  // make a loop; 5 not allowed (validating: hammock predecessor, type not
  // valid for the pair). Counts a revision when created.
  int createRelationship(const Relationship& relationship, bool validate);
  // createRelationship(relationship, false) for a relationship whose
  // predecessor is one of this storepoint's activities as the storepoint
  // handed it out (createActivity, getActivity): the same result, log
  // records and counts, without finding the predecessor again by its UUID.
  // A predecessor of another storepoint goes the way of createRelationship.
  int createRelationshipFromHeld(const Relationship& relationship);
  // createRelationship with validation for each relationship in order, with
  // the same results, refusals and log records as calling it one by one,
  // but without a network search per link: a topological order of the
  // network with every link of the batch decides that no link can close a
  // loop; only when that network has a loop are the links checked one by
  // one. Returns the result of each.
  std::vector<int> createRelationships(std::span<const Relationship> relationships);
  // A relationship to put back at a place of its predecessor's links.
  struct PlacedRelationship {
    // Its place in the predecessor's links once every entry is in.
    std::size_t index = 0;
    Relationship relationship;
  };
  // Puts back relationships that were removed, each at its place in its
  // predecessor's links (a place past the end appends). The entries go in
  // by ascending place whatever their order, so the places read before the
  // removal (placedRelationshipsOf, linkIndexes) give every list back as it
  // was, and with it every predecessor list (they follow the activity order
  // and the links). What was there is not validated again: a loop or a type
  // read from a file comes back. A duplicate, a link to itself, a null end,
  // a predecessor not held or a hammock predecessor is refused and logged as
  // createRelationship(relationship, false) refuses it. Returns the result
  // of each entry (4 created); a revision per link.
  std::vector<int> insertRelationshipsAt(std::span<const PlacedRelationship> entries);
  // Gives the link from the predecessor to the successor of the relationship's
  // type the new type, in place (its lag and place in the list stay): 4
  // changed; 1 no such link; 2 a link of the new type exists; 3 the
  // predecessor is not in the storepoint or an end is null; 5 not allowed
  // (hammock predecessor, type not valid for the pair). The two activities
  // stay linked, so no loop can arise and none is searched for. Counts a
  // revision when changed.
  int changeRelationshipType(const Relationship& relationship, RelationshipType type);
  // Removes every link from the predecessor to the successor of the type
  // (whatever the lag) and the retained logic derived from it. Counts a
  // revision in every case; true when a link was removed.
  bool deleteRelationship(const Relationship& relationship);
  // deleteRelationship for each relationship, with the same refusals and
  // log records, but one pass over each predecessor's links: removing
  // thousands of links of one activity stays linear. Counts one revision;
  // returns for each relationship whether a link was removed.
  std::vector<bool> deleteRelationships(std::span<const Relationship> relationships);
  // Every relationship that starts or ends at the activity.
  bool deleteActivityRelationships(const boost::uuids::uuid& activity);
  // Every link to the activity.
  bool deleteRelationshipsTo(const Activity& activity);
  // Every link to the activity from the other activities.
  bool deletePredecessorRelationships(const boost::uuids::uuid& activity);
  // Every link of the activity itself; true when one was removed.
  bool deleteSuccessorRelationships(const boost::uuids::uuid& activity);

  // Every relationship: activities in storage order, links in order.
  std::vector<Relationship> getRelationships() const;
  void collectRelationships(std::vector<Relationship>& list) const;
  // The relationships into the activity: predecessors in storage order,
  // links in order.
  std::vector<Relationship> getPredecessors(const Activity& activity) const;
  // The same as links.
  std::vector<Predecessor> predecessorLinks(const Activity& activity) const;
  // The same links into a list that is emptied first (its room reused).
  void predecessorLinks(const Activity& activity, std::vector<Predecessor>& links) const;
  // Number of links into the activity.
  std::size_t predecessorCount(const Activity& activity) const;
  // Whether any link enters the activity: one look-up in the index of
  // links into activities, which holds only activities links enter.
  bool hasPredecessors(const Activity& activity) const;
  // First every relationship leaving a listed activity, then every one
  // entering a listed activity (both parts hold a relationship between two
  // listed activities).
  std::vector<Relationship> relationshipsOf(std::span<const Activity* const> activities) const;
  // Every relationship that starts or ends at a listed activity, each once,
  // with its place in its predecessor's links: what insertRelationshipsAt
  // puts back once the activities are back. Predecessors in storage order,
  // links in order; one pass over the links.
  std::vector<PlacedRelationship> placedRelationshipsOf(std::span<const Activity* const> activities) const;
  // The place of each relationship's link (its successor and type) in its
  // predecessor's links; the list's size when there is none, and 0 for a
  // null predecessor. Each predecessor's list is read once, however many
  // relationships name it.
  std::vector<std::size_t> linkIndexes(std::span<const Relationship> relationships) const;
  std::optional<Relationship> findRelationship(const Activity* predecessor, const Activity* successor,
                                               RelationshipType type) const;
  bool hasRelationship(const Activity* predecessor, const Activity* successor, RelationshipType type) const;
  bool areRelated(const Activity* a, const Activity* b) const;

  // Every activity reachable backwards (forwards) through relationships,
  // each once, ordered by address; the activity itself only when a loop
  // leads back to it. An unknown UUID logs a warning and gives an empty list.
  // The network is put in a dense form once after each change of the links
  // or activities and shared by every closure until the next change, so a
  // closure costs what it reaches; no closure is kept. Walks iteratively, so
  // long chains and loops read from files are safe.
  std::vector<const Activity*> allPredecessors(const boost::uuids::uuid& activity) const;
  std::vector<Activity*> allPredecessors(const boost::uuids::uuid& activity);
  std::vector<const Activity*> allSuccessors(const boost::uuids::uuid& activity) const;
  std::vector<Activity*> allSuccessors(const boost::uuids::uuid& activity);
  // The union of those lists over the activities, in one walk; activities
  // of another storepoint are left out.
  std::vector<const Activity*> allPredecessorsOfAny(std::span<const Activity* const> activities) const;
  std::vector<const Activity*> allSuccessorsOfAny(std::span<const Activity* const> activities) const;
  // Whether the activity is among its own deep successors (it lies on a loop
  // of the network, or links to itself). Found for every activity at once
  // by one pass after each change, so asking for all is linear. False for an
  // activity the storepoint does not hold.
  bool isOnLoop(const Activity& activity) const;

  // The activities of one loop of the network, each once, in link order
  // (the last links back to the first); empty when the network has none. One
  // pass over the links: commands that relate many activities at once check
  // the result once instead of testing every new link.
  std::vector<const Activity*> findLoop() const;
  std::vector<Activity*> findLoop();

  // ---- Retained logic ----

  // Derives the retained-logic relationships that bridge over finished
  // activities and hammocks, as of the status date (only with status on
  // current and retained logic).
  void markRetainedLogic(boost::posix_time::ptime statusDate);
  // The same for a caller that knows where a bridge can begin: only the
  // activities flagged in `starts` (by their place in the activity list)
  // are looked at, and every unfinished activity with a finished successor
  // must be among them (the scheduler knows them from its run). A list of
  // another length than the activities' is not used: every activity is
  // looked at.
  void markRetainedLogic(boost::posix_time::ptime statusDate, std::span<const std::uint8_t> starts);
  void clearRetainedLogic();
  // The relationships held replaced by a marking as markRetainedLogic with
  // `starts` makes, stamping only the ends of those that changed (added,
  // dropped, of another type, lag or driving flag, or from their start in
  // another order): a clearing and a marking stamp both ends of every one.
  void remarkRetainedLogic(boost::posix_time::ptime statusDate, std::span<const std::uint8_t> starts);
  std::vector<Relationship> getRetainedLogicRelationships() const;
  std::size_t retainedLogicCount() const;
  bool hasRetainedLogicFrom(const Activity& activity) const;
  bool hasRetainedLogicTo(const Activity& activity) const;
  std::vector<Relationship> retainedLogicFrom(const Activity& activity) const;
  std::vector<Relationship> retainedLogicTo(const Activity& activity) const;
  // The retained-logic relationships derived through a real relationship
  // (as the first or the last link of the bridged chain).
  std::vector<Relationship> retainedLogicDerivedFrom(const Relationship& relationship) const;

  // ---- Change counting ----
  //
  // Two counts. The revision count keeps the amounts each operation above
  // gives. The change count (the storepoint's change point, countChange)
  // counts every change of the storepoint and of all it holds: the
  // operations above, its settings, an activity's fields (each activity
  // counts through its storepoint), calendars edited in place (linked to
  // the count while held), cost accounts, checker and resource library.
  // The project's revision folds the change count.

  // This storepoint's revision plus its resource library's.
  std::uint32_t revisionCount() const;
  // Counts one revision (for operations of the storepoint's other parts);
  // a revision is a change too.
  void countRevision() {
    ++revision_;
    countChange();
  }
  // The storepoint's own counter (copied by duplicate and the file reader).
  std::uint32_t ownRevision() const { return revision_; }
  void setOwnRevision(std::uint32_t revision) {
    revision_ = revision;
    countChange();
  }
  // The change point: counts one change.
  void countChange() { changes_.count(); }
  // As many changes as countChange called that many times.
  void countChanges(std::uint32_t count) { changes_.count(count); }
  // Every change counted so far, the resource library's included.
  std::uint32_t changeCount() const {
    return changes_.value() + static_cast<std::uint32_t>(resources_.revision());
  }

  // ---- What changed ----
  //
  // The change point also tells which activities changed. A change of one
  // activity's fields (its setters, setActivity, the scheduler's write-back
  // of the fields it changes), of its code assignments, of a relationship
  // (both ends) or of the retained logic through an activity (both ends of
  // each relationship) stamps the activities it changed; every other change
  // (activities added or removed, calendars, codes, resources, settings, a
  // UUID replaced, ...) is a change of the storepoint as a whole. A view
  // takes a mark when it reads the storepoint and asks later what changed
  // since: when only activities changed, exactly the activities stamped
  // since then did.

  // A point in the storepoint's changes.
  struct ChangeMark {
    std::uint32_t changes = 0;
    std::uint32_t shared = 0;
    std::int32_t resources = 0;
    friend bool operator==(const ChangeMark&, const ChangeMark&) = default;
  };
  ChangeMark changeMark() const { return {changes_.value(), sharedChanges(), resources_.revision()}; }
  // Whether every change since the mark stamped the activities it changed.
  bool onlyActivitiesChangedSince(const ChangeMark& mark) const {
    return resources_.revision() == mark.resources && sharedChanges() == mark.shared;
  }
  // Whether the activity was stamped changed since the mark (always for an
  // activity that took its data by copy or assignment and was not stamped
  // since, and for one not held here).
  bool activityChangedSince(const Activity& activity, const ChangeMark& mark) const {
    return activity.getStorepoint() != this || activity.written_.writtenSince(mark.changes, changes_.value());
  }

  // The natural ID order of the held activities (IdRanks), worked out when
  // first asked and kept until an activity comes, goes or takes another ID.
  std::shared_ptr<const ActivityIdRanks> idRanks() const;
  // Moves on whenever a successor link of one of this storepoint's
  // activities is added, removed or replaced, or a held activity goes; the
  // caches derived from the links compare it. Activities held elsewhere
  // (copies) move it not.
  std::uint64_t successorLinksEpoch() const { return successorLinksEpoch_; }

private:
  friend std::uint32_t count_change_of(Storepoint& storepoint);
  friend void count_changes_of(Storepoint& storepoint, std::uint32_t count);
  friend void note_id_change_of(Storepoint& storepoint);

  // Counts changes of single activities, which stamp what they change (or
  // changes that changed nothing): not changes of the storepoint as a
  // whole. Every other count (those of the parts linked to the count
  // included) is one.
  void countActivityChange() {
    changes_.count();
    ++activityChanges_;
  }
  void countActivityRevision() {
    ++revision_;
    countActivityChange();
  }
  // The held activity's change, stamped; a change of the whole storepoint
  // when it is not held.
  void countActivityChange(const boost::uuids::uuid& activity);
  // A change of the storepoint as a whole, after changes of single
  // activities were counted for it.
  void noteSharedChange() { ++sharedNotes_; }
  // Changes of the storepoint as a whole so far (modulo 2^32).
  std::uint32_t sharedChanges() const { return changes_.value() - activityChanges_ + sharedNotes_; }
  void stampChanged(const Activity& activity) const { activity.written_.stamp(changes_.value()); }
  void noteSuccessorLinksChanged() { ++successorLinksEpoch_; }
  // The end of a schedule write-back: the date index and the revision.
  void settleScheduleResults(const Activity& activity);
  // markRetainedLogic from the activities that `starts` flags, or from
  // every activity when it is null.
  void markRetainedLogicFrom(boost::posix_time::ptime statusDate, const std::uint8_t* starts);
  // Its bridges, when the options ask for retained logic.
  void markRetainedLogicBridges(boost::posix_time::ptime statusDate, const std::uint8_t* starts);
  // Stamps both ends of every retained-logic relationship changed.
  void stampRetainedLogicEnds() const;
  // The bodies of the list questions above, for both their forms.
  std::vector<Activity*> matchingCodedActivities(const boost::uuids::uuid& code,
                                                 const boost::uuids::uuid& value) const;
  std::vector<Activity*> matchingCodedActivities(const CodeAssignmentMap& values) const;
  std::vector<const Activity*> closure(const boost::uuids::uuid& activity, bool forward) const;
  std::vector<const Activity*> oneLoop() const;
  void clearClosureCaches() const;
  const ReverseLinks& reverseLinks() const;
  void removeActivitiesNow(std::span<Activity* const> doomed);
  // createActivity's checks and index entries, without placing the activity
  // in the list; null when refused.
  Activity* admitActivity(Activity&& activity);
  Activity* admitActivity(ArenaActivityPtr activity);
  // createActivity's checks, counting the change: the ID's hash for its
  // entry, the activity made the storepoint's with its default dates; none
  // (logged) when its ID or uuid is taken.
  std::optional<std::size_t> prepareAdmission(Activity& activity);
  // Places an admissible activity, held in the arena, in the list and the
  // indexes.
  Activity* placeAdmitted(ArenaActivityPtr held, std::size_t idHash);
  // With a batch's link index, duplicates are looked up there; with its
  // memo, the stored predecessor. The link goes at `place` in the
  // predecessor's list (appended from the end on).
  int createRelationshipChecked(const Relationship& relationship, bool validate, bool searchForLoop,
                                BatchLinkIndex* batchLinks = nullptr, StoredActivityMemo* stored = nullptr,
                                std::size_t place = std::numeric_limits<std::size_t>::max());
  // createRelationshipChecked once the stored predecessor is found.
  int addLinkOf(Activity& predecessor, const Relationship& relationship, bool validate, bool searchForLoop,
                BatchLinkIndex* batchLinks, std::size_t place = std::numeric_limits<std::size_t>::max());
  // An activity the storepoint holds, as links and relationships name it (to
  // read), in the form to edit; null for null or an activity held elsewhere.
  Activity* editableActivity(const Activity* activity);
  std::vector<Activity*> editableActivities(std::span<const Activity* const> activities);
  // deleteRelationship's checks of the ends: the stored predecessor and
  // successor, or nulls after logging why.
  std::pair<Activity*, Activity*> storedRelationshipEnds(const Relationship& relationship);
  bool batchMayCloseLoop(std::span<const Relationship> relationships) const;
  bool removeLinksInto(std::span<const Activity* const> targets);
  void defaultDates(Activity& activity) const;
  // A field added to or removed from one library, with its revision.
  bool addUserField(UserFieldScope scope, const UserDefinedField& field);
  bool removeUserField(UserFieldScope scope, const UserDefinedField& field);
  ActivityCode* mutableActivityCode(const boost::uuids::uuid& code);
  void notifyCodeLibraryListeners();
  // Whether the code lists the value or it is the code's none value; logs
  // the refusal when asked.
  bool checkAssignableValue(const boost::uuids::uuid& activity, const ActivityCode& code,
                            const boost::uuids::uuid& value, bool logRefusal);

  std::string name_;
  boost::uuids::uuid uuid_;
  boost::uuids::uuid parentUuid_{};
  Project* project_ = nullptr;
  boost::posix_time::ptime creationTime_;
  boost::posix_time::ptime dataDate_;
  SchedulingOptions options_;
  // Moves on whenever the successor links of a held activity are added,
  // removed or replaced. Declared before the activities: their destruction
  // moves it on.
  std::uint64_t successorLinksEpoch_ = 1;
  // Declared before the activities: it outlives them.
  ActivityArena activityArena_;
  ActivityList activities_;
  std::int32_t idIncrement_ = 10;
  BaseUnit baseUnit_;
  std::vector<std::unique_ptr<Calendar>> calendars_;
  Calendar* defaultCalendar_ = nullptr;
  ResourceLibrary resources_;
  boost::posix_time::ptime start_;
  boost::posix_time::ptime finish_;
  CostAccount costAccounts_;
  CPMChecker checker_;
  std::vector<ActivityCode> activityCodes_;
  CodeAssignmentStore codeAssignments_;
  WbsOutline wbsOutline_;
  Signal<> codeLibraryChanged_;
  CallbackRegistrations<> codeLibraryRegistrations_;
  UserDefinedFieldLibraries userFields_;
  std::uint32_t revision_ = 0;
  ChangeCount changes_;
  // Of the own count, the changes of single activities; and the changes of
  // single activities that were changes of the whole storepoint too.
  std::uint32_t activityChanges_ = 0;
  std::uint32_t sharedNotes_ = 0;
  // Moves on whenever a held activity takes another ID.
  std::uint64_t idChanges_ = 0;
  mutable std::shared_ptr<const ActivityIdRanks> idRanks_;
  std::unique_ptr<ActivityIndex> index_;
};

} // namespace tvx
