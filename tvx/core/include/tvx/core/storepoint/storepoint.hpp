#pragma once

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/checker/cpm_checker.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/activity_source.hpp"
#include "tvx/core/storepoint/scheduling_options.hpp"
#include "tvx/core/time/span.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tvx {

class ActivityIndex;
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
  using ActivityList = std::vector<std::unique_ptr<Activity>>;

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
  ~Storepoint() override;
  Storepoint(const Storepoint&) = delete;
  Storepoint& operator=(const Storepoint&) = delete;

  // A copy under a new name and UUID whose parent is this storepoint, created
  // now. Activities (same UUIDs and IDs, links re-pointed to the copies),
  // calendars, resources (deep copies), start, finish, cost accounts, ID
  // increment, data date and revision are copied; the scheduling options
  // (defaults), retained logic, checker state and listeners are not.
  std::unique_ptr<Storepoint> duplicate(std::string name) const;

  // ---- Identity and dates ----
  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const boost::uuids::uuid& getUuid() const { return uuid_; }
  void setUuid(const boost::uuids::uuid& uuid) { uuid_ = uuid; }
  const boost::uuids::uuid& getParentUuid() const { return parentUuid_; }
  void setParentUuid(const boost::uuids::uuid& uuid) { parentUuid_ = uuid; }
  Project* getProject() const { return project_; }
  void setProject(Project* project) { project_ = project; }
  const boost::posix_time::ptime& getCreationTime() const { return creationTime_; }
  void setCreationTime(boost::posix_time::ptime time) { creationTime_ = time; }

  const boost::posix_time::ptime& getDataDate() const { return dataDate_; }
  // Midnight of the day; a special value is refused (logged). No revision.
  void setDataDate(boost::posix_time::ptime dateTime);
  const boost::posix_time::ptime& getStartDate() const { return start_; }
  // Midnight of the day; no check, no revision.
  void setStartDate(boost::posix_time::ptime dateTime);
  const boost::posix_time::ptime& getFinishDate() const { return finish_; }
  void setFinishDate(boost::posix_time::ptime dateTime) { finish_ = dateTime; }
  // The earliest current start, or the start date without activities.
  boost::posix_time::ptime projectStart() const;
  // The latest current finish (a last instant), or the finish date without
  // activities.
  boost::posix_time::ptime projectFinish() const;

  const SchedulingOptions& getOptions() const { return options_; }
  SchedulingOptions& options() { return options_; }
  void setOptions(const SchedulingOptions& options) { options_ = options; }

  std::int32_t getIdIncrement() const { return idIncrement_; }
  void setIdIncrement(std::int32_t increment) { idIncrement_ = increment; }

  // The unit in which every activity keeps its durations and floats. Stored
  // durations are not converted when it changes.
  BaseUnit getBaseUnit() const { return baseUnit_; }
  void setBaseUnit(BaseUnit unit) { baseUnit_ = unit; }

  // ---- Activities ----

  // Takes the activity in and returns the stored one, or null when its ID or
  // UUID is already used (logged; the activity is destroyed). An activity
  // without current dates gets a period from the data date through its
  // calendar; one without a cost account gets the root account. Counts a
  // revision and empties the closure caches even when it refuses.
  Activity* createActivity(Activity activity);

  // Removes the activity with that ID together with its relationships,
  // retained logic and resource assignments, tells the removed listeners
  // and destroys it. False (logged) when there is none.
  bool deleteActivity(std::string_view id);
  bool deleteActivity(const Activity& activity);
  // Removes many activities at once: one pass over the links and one over
  // the activity list, whatever their number. Activities not held by this
  // storepoint are skipped. Returns the number removed; counts one revision
  // per activity removed.
  std::size_t deleteActivities(std::span<const Activity* const> activities);

  // Replaces the data of a stored activity with newData, keeping its
  // successor links (relationships change only through the relationship
  // operations) and this storepoint as its owner. The activity is re-indexed
  // by its new ID, UUID, start and finish. A new ID or UUID that another
  // activity holds is refused (logged, false, nothing changed).
  bool setActivity(const Activity& newData, const ActivityKey& key);

  // Look-ups: null when absent; the get forms log the warning "Invalid
  // Activity requested".
  Activity* getActivity(const boost::uuids::uuid& uuid) const;
  Activity* findActivity(const boost::uuids::uuid& uuid) const;
  Activity* getActivityById(std::string_view id) const;
  Activity* findActivityById(std::string_view id) const;

  // Every activity in storage order.
  const ActivityList& activities() const { return activities_; }
  void getActivities(std::vector<Activity*>& list) const;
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
  // clearActivities and the activity codes; three revisions.
  void clear();

  // ---- Calendars ----
  const std::vector<std::unique_ptr<Calendar>>& calendars() const { return calendars_; }
  Calendar* getDefaultCalendar() const { return defaultCalendar_; }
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
  Calendar* getCalendar(std::string_view name) const;
  bool hasCalendarNamed(std::string_view name) const;
  bool hasCalendar(std::string_view name) const { return hasCalendarNamed(name); }
  // Destroys every calendar, makes the blank calendar the default and clears
  // every activity's own calendar.
  void clearCalendars();

  // ---- Resources, cost accounts, checker ----
  const ResourceLibrary& resources() const { return resources_; }
  ResourceLibrary& resources() { return resources_; }
  const CostAccount& costAccounts() const { return costAccounts_; }
  CostAccount& costAccounts() { return costAccounts_; }
  void setCostAccounts(CostAccount root) { costAccounts_ = std::move(root); }
  const CPMChecker& checker() const { return checker_; }
  CPMChecker& checker() { return checker_; }

  // ---- Relationships ----

  // Adds the relationship as a link of its predecessor: 4 created; 1
  // successor not found (validating); 2 same successor and type exist; 3 the
  // predecessor is not in the storepoint, an end is null, or the link would
  // make a loop; 5 not allowed (validating: hammock predecessor, type not
  // valid for the pair). Counts a revision when created.
  int createRelationship(const Relationship& relationship, bool validate);
  // Removes every link from the predecessor to the successor of the type
  // (whatever the lag) and the retained logic derived from it. Counts a
  // revision in every case; true when a link was removed.
  bool deleteRelationship(const Relationship& relationship);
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
  // Number of links into the activity.
  std::size_t predecessorCount(const Activity& activity) const;
  // First every relationship leaving a listed activity, then every one
  // entering a listed activity (both parts hold a relationship between two
  // listed activities).
  std::vector<Relationship> relationshipsOf(std::span<const Activity* const> activities) const;
  std::optional<Relationship> findRelationship(const Activity* predecessor, const Activity* successor,
                                               RelationshipType type) const;
  bool hasRelationship(const Activity* predecessor, const Activity* successor, RelationshipType type) const;
  bool areRelated(const Activity* a, const Activity* b) const;

  // Every activity reachable backwards (forwards) through relationships,
  // each once, ordered by address. Kept until the links or activities
  // change. An unknown UUID logs a warning and gives a shared empty list.
  // Walks iteratively, so long chains and loops read from files are safe.
  const std::vector<Activity*>& allPredecessors(const boost::uuids::uuid& activity) const;
  const std::vector<Activity*>& allSuccessors(const boost::uuids::uuid& activity) const;

  // The activities of one loop of the network, each once, in link order
  // (the last links back to the first); empty when the network has none. One
  // pass over the links: commands that relate many activities at once check
  // the result once instead of testing every new link.
  std::vector<Activity*> findLoop() const;

  // ---- Retained logic ----

  // Derives the retained-logic relationships that bridge over finished
  // activities and hammocks, as of the status date (only with status on
  // current and retained logic).
  void markRetainedLogic(boost::posix_time::ptime statusDate);
  void clearRetainedLogic();
  std::vector<Relationship> getRetainedLogicRelationships() const;
  std::size_t retainedLogicCount() const;
  bool hasRetainedLogicFrom(const Activity& activity) const;
  bool hasRetainedLogicTo(const Activity& activity) const;
  std::vector<Relationship> retainedLogicFrom(const Activity& activity) const;
  std::vector<Relationship> retainedLogicTo(const Activity& activity) const;
  // The retained-logic relationships derived through a real relationship
  // (as the first or the last link of the bridged chain).
  const RelationshipSet& retainedLogicDerivedFrom(const Relationship& relationship) const;

  // ---- Change counting ----
  // This storepoint's revision plus its resource library's.
  std::uint32_t revisionCount() const;
  // Counts one revision (for operations of the storepoint's other parts).
  void countRevision() { ++revision_; }
  // The storepoint's own counter (copied by duplicate and the file reader).
  std::uint32_t ownRevision() const { return revision_; }
  void setOwnRevision(std::uint32_t revision) { revision_ = revision; }

private:
  // Which parts of the retained-logic map a removal of links prunes.
  struct RetainedLogicPrune {
    bool derivedStarting = false;
    bool derivedEnding = false;
    bool keysStarting = false;
    bool keysEnding = false;
  };

  void clearClosureCaches() const;
  const ReverseLinks& reverseLinks() const;
  void removeActivitiesNow(std::span<Activity* const> doomed);
  bool removeLinksInto(std::span<const Activity* const> targets);
  void pruneRetainedLogic(std::span<const Activity* const> activities, RetainedLogicPrune prune);
  void defaultDates(Activity& activity) const;

  std::string name_;
  boost::uuids::uuid uuid_;
  boost::uuids::uuid parentUuid_{};
  Project* project_ = nullptr;
  boost::posix_time::ptime creationTime_;
  boost::posix_time::ptime dataDate_;
  SchedulingOptions options_;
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
  std::uint32_t revision_ = 0;
  std::unique_ptr<ActivityIndex> index_;
};

} // namespace tvx
