// The project's storepoints: age order, adding, removing, releasing and
// replacing, unique names and update mode.

#include "tvx/core/project/project.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/ascii_chars.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_set>

namespace tvx {

namespace {

using boost::posix_time::ptime;

// Time points ordered by their tick count with the special values in place:
// negative infinity first, then every real time, then not-a-date-time, then
// positive infinity.
int compare_ticks(const ptime& a, const ptime& b) {
  // Comparing integer keys gives a full order even for not-a-date-time, for which the comparison
  // operators of ptime do not. The result comes from comparing rather than subtracting, which
  // could overflow for keys far apart.
  const std::int64_t x = date_time_order_key(a);
  const std::int64_t y = date_time_order_key(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Returns a view into the given text, so that text must outlive it. For " ab " the first and last
// positions are 1 and 2, giving substr(1, 2), which is "ab". Empty or blank text gives an empty
// view.
std::string_view trim_blanks(std::string_view text) {
  constexpr std::string_view blanks = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::vector<std::unique_ptr<Storepoint>>::iterator find_storepoint(std::vector<std::unique_ptr<Storepoint>>& list,
                                                                   const boost::uuids::uuid& uuid) {
  return std::find_if(list.begin(), list.end(), [&uuid](const auto& sp) { return sp->getUuid() == uuid; });
}

} // namespace

// ---- Age ----

ptime Project::latestActivityCreation(const Storepoint& storepoint) const {
  // The cache is keyed by address, and looking up a new storepoint creates its entry. The
  // reference lets the result be written back below without a second lookup.
  LatestActivityCreation& cached = latestActivityCreation_[&storepoint];
  // The kept time holds as long as both the change count and the number of activities are the
  // same. A storepoint without activities is not answered from the cache, but then the loop below
  // has nothing to do.
  if (cached.changes == storepoint.changeCount() && cached.activityCount == storepoint.activityCount() &&
      cached.activityCount != 0) {
    return cached.latest;
  }
  ptime latest;
  for (const auto& activity : storepoint.activities()) {
    const ptime& created = activity->getCreationTime();
    // The search starts at not-a-date-time, which sorts after every real time. Without the test
    // for special values, no real creation time could replace it.
    if (latest.is_special() || compare_ticks(created, latest) > 0) {
      latest = created;
    }
  }
  cached = LatestActivityCreation{storepoint.changeCount(), storepoint.activityCount(), latest};
  return latest;
}

// Negative means that a is older, positive that it is newer. Ties fall through from creation time
// to data date, to the latest activity and then to the name. If all times tie, "Plan A" is older
// than "Plan B". The activities, the costly part, are looked at only when both dates tie. A
// storepoint without activities has not-a-date-time there and so counts as newer than one with
// real times.
int Project::compareAge(const Storepoint& a, const Storepoint& b) const {
  if (const int c = compare_ticks(a.getCreationTime(), b.getCreationTime()); c != 0) {
    return c;
  }
  if (const int c = compare_ticks(a.getDataDate(), b.getDataDate()); c != 0) {
    return c;
  }
  if (const int c = compare_ticks(latestActivityCreation(a), latestActivityCreation(b)); c != 0) {
    return c;
  }
  const int c = a.getName().compare(b.getName());
  // compare may return any negative or positive number, so the result is brought to -1, 0 or 1
  // like the other steps.
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Finds the newest or the oldest storepoint in one pass, leaving out the excluded one. The result
// is null when no other storepoint is left.
Storepoint* Project::extremeStorepoint(bool newest, const Storepoint* excluded) const {
  Storepoint* candidate = nullptr;
  for (const auto& storepoint : storepoints_) {
    if (storepoint.get() == excluded) {
      continue;
    }
    if (candidate == nullptr) {
      candidate = storepoint.get();
      continue;
    }
    const int order = compareAge(*storepoint, *candidate);
    // The comparisons are strict, so among storepoints of equal age the first in the list is kept.
    if (newest ? order > 0 : order < 0) {
      candidate = storepoint.get();
    }
  }
  return candidate;
}

const Storepoint* Project::currentStorepoint() const { return extremeStorepoint(true, nullptr); }

const Storepoint* Project::firstStorepoint() const { return extremeStorepoint(false, nullptr); }

const Storepoint* Project::getStorepoint(const boost::uuids::uuid& uuid) const {
  const auto found = storepointsByUuid_.find(uuid);
  return found == storepointsByUuid_.end() ? nullptr : found->second;
}

// Must be called when a storepoint leaves the project. A later storepoint could get the same
// address and would then find the old one's entry in the cache.
void Project::forgetStorepoint(const Storepoint* storepoint) { latestActivityCreation_.erase(storepoint); }

// ---- Index ----

void Project::indexStorepoint(Storepoint& storepoint) {
  // The index and the list must hold the same storepoints, so this goes with each addition to the
  // list.
  storepointsByUuid_.insert_or_assign(storepoint.getUuid(), &storepoint);
  // A known latest key can only rise on adding: with 50 held, a key of 40 leaves it and 70
  // replaces it. An unknown one stays unknown until latestStorepointCreationKey is asked.
  if (latestStorepointCreation_) {
    latestStorepointCreation_ = std::max(*latestStorepointCreation_, date_time_order_key(storepoint.getCreationTime()));
  }
}

// The storepoint must still be alive and have the uuid it is indexed under. The entry is erased
// only if it points at this very storepoint.
void Project::unindexStorepoint(const Storepoint& storepoint) {
  const auto found = storepointsByUuid_.find(storepoint.getUuid());
  if (found != storepointsByUuid_.end() && found->second == &storepoint) {
    storepointsByUuid_.erase(found);
  }
  // The storepoint may have been the latest one, so the key is found again when next needed.
  latestStorepointCreation_.reset();
}

// Expects the storepoint to have its new uuid already; the previous one is needed to find the
// entry it is still indexed under.
void Project::noteStorepointUuid(const Storepoint& storepoint, const boost::uuids::uuid& previous) {
  const auto found = storepointsByUuid_.find(previous);
  if (found == storepointsByUuid_.end() || found->second != &storepoint) {
    return; // not (yet) one of the list
  }
  // Erasing makes the iterator invalid, so the pointer is copied out first.
  Storepoint* held = found->second;
  storepointsByUuid_.erase(found);
  storepointsByUuid_.insert_or_assign(storepoint.getUuid(), held);
}

void Project::noteStorepointCreationTime(const Storepoint& storepoint) {
  if (getStorepoint(storepoint.getUuid()) != &storepoint) {
    return; // not (yet) one of the list
  }
  // It may have moved earlier than the latest: found again when asked.
  latestStorepointCreation_.reset();
}

// The key is found on demand and kept until a removal or a changed creation time resets it. An
// empty list gives the smallest 64-bit value.
std::int64_t Project::latestStorepointCreationKey() const {
  if (!latestStorepointCreation_) {
    std::int64_t latest = std::numeric_limits<std::int64_t>::min();
    for (const auto& storepoint : storepoints_) {
      latest = std::max(latest, date_time_order_key(storepoint->getCreationTime()));
    }
    latestStorepointCreation_ = latest;
  }
  return *latestStorepointCreation_;
}

// ---- Adding ----

void Project::trackNewest(Layout& layout, Storepoint& storepoint) {
  // The comparison of the storepoint shown so far is moved to the new one, so the layout does not
  // gather one more comparison with each newer storepoint.
  if (auto* gantt = dynamic_cast<GanttLayout*>(&layout)) {
    const Storepoint* shown = gantt->getStorepoint();
    const Comparison* key = shown ? gantt->findComparison(shown->getUuid()) : nullptr;
    if (key != nullptr) {
      // Works on a copy, so that the comparison keeps its other settings and only the storepoint
      // and its listed name change.
      Comparison moved = *key;
      moved.storepoint = storepoint.getUuid();
      moved.list_name = storepoint.getName();
      gantt->replaceComparison(shown->getUuid(), moved);
    } else if (!gantt->isCompared(storepoint.getUuid())) {
      // A layout without a key comparison compares the new storepoint from
      // now on instead of failing half-way.
      gantt->addComparison(storepoint.getUuid(), storepoint.getName());
    }
  }
  // Comes last, since the code above needs getStorepoint to return the storepoint shown before.
  layout.trackNewestStorepoint(&storepoint);
}

// Takes ownership and refuses null or a uuid that is already held. Layouts that track the newest
// storepoint follow the added one if none was created later.
bool Project::addStorepoint(std::unique_ptr<Storepoint> storepoint) {
  countChange();
  if (!storepoint) {
    TVX_LOG_ERROR("Attempting to add null storepoint");
    return false;
  }
  if (getStorepoint(storepoint->getUuid()) != nullptr) {
    TVX_LOG_ERROR("Attempting to add storepoint with uuid that already exists");
    return false;
  }
  // None created strictly later.
  const bool newest =
      storepoints_.empty() || latestStorepointCreationKey() <= date_time_order_key(storepoint->getCreationTime());
  storepoint->setProject(this);
  storepoints_.push_back(std::move(storepoint));
  // The parameter is empty after the move, so the storepoint is reached through the list from here
  // on.
  Storepoint& added = *storepoints_.back();
  indexStorepoint(added);
  // An equal creation time counts as newest: with 50 as the latest key, adding 50 moves the
  // tracking layouts and adding 40 does not.
  if (newest) {
    for (const auto& layout : layouts_) {
      if (layout->isTrackingNewest()) {
        trackNewest(*layout, added);
      }
    }
  }
  return true;
}

Storepoint* Project::createStorepoint(std::string name, bool withDefaultCalendars) {
  countChange();
  auto storepoint = std::make_unique<Storepoint>(std::move(name), baseUnit_, this);
  if (withDefaultCalendars) {
    Calendar* first = nullptr;
    for (auto& calendar : default_calendars()) {
      // The pointer is taken before the move, which leaves the unique_ptr empty. The first
      // calendar that the storepoint accepts becomes its default.
      Calendar* raw = calendar.get();
      if (storepoint->addCalendar(std::move(calendar)) && first == nullptr) {
        first = raw;
      }
    }
    if (first != nullptr) {
      storepoint->setDefaultCalendar(first);
    }
  }
  // A ptime made from a date alone stands at midnight, so the start is the beginning of the local
  // day.
  storepoint->setStartDate(ptime(local_today()));
  // Ownership passes to addStorepoint, so the uuid is kept to find the storepoint again
  // afterwards.
  const boost::uuids::uuid uuid = storepoint->getUuid();
  addStorepoint(std::move(storepoint));
  return getStorepoint(uuid);
}

// Returns the project's own pointer to the copy, or null if the source is not held. The copy is
// added like any other storepoint, so tracking layouts may move to it.
Storepoint* Project::duplicateStorepoint(std::string name, const boost::uuids::uuid& source) {
  countChange();
  const Storepoint* original = getStorepoint(source);
  if (original == nullptr) {
    TVX_LOG_ERROR("Could not find storepoint ({}) to duplicate", cached_uuid_to_string(source));
    return nullptr;
  }
  std::unique_ptr<Storepoint> copy = original->duplicate(std::move(name));
  // The copy schedules as its source did.
  copy->setOptions(original->getOptions());
  const boost::uuids::uuid uuid = copy->getUuid();
  addStorepoint(std::move(copy));
  return getStorepoint(uuid);
}

// ---- Removing ----

void Project::repointLayoutsFrom(const Storepoint& removed, Storepoint* parent) {
  // Expects the removed storepoint to be out of the list already, so that neither the current nor
  // the first storepoint can be the removed one, but still alive, as its uuid is read here.
  const boost::uuids::uuid uuid = removed.getUuid();
  for (const auto& layout : layouts_) {
    if (layout->getStorepoint() == &removed) {
      // A layout that tracks the newest goes to the current storepoint, the others to the parent
      // if there is one. With A, its child B and the newest C, removing B sends a tracking layout
      // to C and a fixed one to A.
      Storepoint* target = (!layout->isTrackingNewest() && parent != nullptr) ? parent : currentStorepoint();
      layout->setStorepoint(target);
    }
    if (auto* gantt = dynamic_cast<GanttLayout*>(layout.get()); gantt != nullptr && gantt->isCompared(uuid)) {
      gantt->pruneComparisons();
    }
    if (layout->getBaseline() == &removed) {
      layout->setBaseline(firstStorepoint());
    }
  }
}

bool Project::removeStorepoint(const Storepoint* storepoint) {
  countChange();
  if (storepoint == nullptr) {
    TVX_LOG_ERROR("Attempting to remove null storepoint");
    return false;
  }
  // Removal goes by uuid, so it is the held storepoint with this uuid that is removed.
  return removeStorepoint(storepoint->getUuid());
}

bool Project::removeStorepoint(const boost::uuids::uuid& uuid) {
  countChange();
  if (uuid.is_nil()) {
    TVX_LOG_ERROR("Attempting to remove nil uuid storepoint");
    return false;
  }
  const auto it = find_storepoint(storepoints_, uuid);
  if (it == storepoints_.end()) {
    TVX_LOG_ERROR("Could not find storepoint ({}) that was asked to be removed", cached_uuid_to_string(uuid));
    return false;
  }
  if (storepoints_.size() == 1) {
    // Layouts always need a storepoint to show.
    TVX_LOG_ERROR("Attempting to remove the only storepoint ({})", cached_uuid_to_string(uuid));
    return false;
  }
  // Looked up while the removed storepoint is still indexed, so one that names itself as its
  // parent finds itself. That case is cleared below, before the layouts are repointed.
  Storepoint* parent = getStorepoint((*it)->getParentUuid());
  unindexStorepoint(**it);
  // Kept alive to the end of the call, because the layouts still point at it until they are
  // repointed.
  std::unique_ptr<Storepoint> removed = std::move(*it);
  storepoints_.erase(it);
  if (parent == removed.get()) {
    parent = nullptr;
  }
  repointLayoutsFrom(*removed, parent);
  forgetStorepoint(removed.get());
  return true;
}

// Hands the storepoint over to the caller instead of destroying it. The result is null if the uuid
// is not held.
std::unique_ptr<Storepoint> Project::releaseStorepoint(const boost::uuids::uuid& uuid) {
  countChange();
  if (getStorepoint(uuid) == nullptr) {
    return nullptr;
  }
  // Layouts need a storepoint to show, so a fallback is made before the only one leaves.
  if (storepoints_.size() == 1) {
    createStorepoint("fallback", true);
  }
  // Determined before the removal, to tell below whether the newest storepoint is the one that
  // left.
  const Storepoint* current = currentStorepoint();
  // Searched only now, since adding the fallback may reallocate the list and make earlier
  // iterators invalid.
  const auto it = find_storepoint(storepoints_, uuid);
  Storepoint* parent = getStorepoint((*it)->getParentUuid());
  unindexStorepoint(**it);
  std::unique_ptr<Storepoint> released = std::move(*it);
  storepoints_.erase(it);
  if (parent == released.get()) {
    parent = nullptr;
  }
  // Done before repointLayoutsFrom, while the layouts still show the released storepoint.
  // trackNewest can then move its comparison to the next newest one.
  if (released.get() == current) {
    if (Storepoint* newest = currentStorepoint()) {
      for (const auto& layout : layouts_) {
        if (layout->isTrackingNewest()) {
          trackNewest(*layout, *newest);
        }
      }
    }
  }
  // The caller may destroy it: no layout may keep pointing at it.
  repointLayoutsFrom(*released, parent);
  forgetStorepoint(released.get());
  // The storepoint may outlive the project once the caller owns it, so it must not keep a pointer
  // to the project.
  released->setProject(nullptr);
  return released;
}

// The replacement may have the replaced storepoint's uuid or a new one, but not that of another
// held storepoint. It goes to the end of the list, not into the old place.
bool Project::replaceStorepoint(const boost::uuids::uuid& uuid, std::unique_ptr<Storepoint> replacement) {
  countChange();
  if (uuid.is_nil()) {
    TVX_LOG_ERROR("Attempting to remove nil uuid storepoint");
    return false;
  }
  if (!replacement) {
    TVX_LOG_ERROR("Attempting to add null storepoint");
    return false;
  }
  const auto it = find_storepoint(storepoints_, uuid);
  if (it == storepoints_.end()) {
    TVX_LOG_ERROR("Attempting to replace storepoint ({}) which does not exist", cached_uuid_to_string(uuid));
    return false;
  }
  const Storepoint* holder = getStorepoint(replacement->getUuid());
  if (holder != nullptr && holder != it->get()) {
    TVX_LOG_ERROR("Attempting to add storepoint with uuid that already exists");
    return false;
  }
  unindexStorepoint(**it);
  // The old storepoint stays alive through the loop below, which finds the layouts to change by
  // comparing with its address.
  std::unique_ptr<Storepoint> old = std::move(*it);
  storepoints_.erase(it);
  replacement->setProject(this);
  storepoints_.push_back(std::move(replacement));
  indexStorepoint(*storepoints_.back());
  for (const auto& layout : layouts_) {
    if (layout->getStorepoint() == old.get()) {
      if (Storepoint* current = currentStorepoint()) {
        // This is the newest storepoint in the list, which need not be the replacement.
        layout->setStorepoint(current);
        if (auto* gantt = dynamic_cast<GanttLayout*>(layout.get())) {
          gantt->pruneComparisons();
        }
      }
    }
    if (layout->getBaseline() == old.get()) {
      layout->setBaseline(firstStorepoint());
    }
  }
  forgetStorepoint(old.get());
  return true;
}

// ---- Names ----

std::string Project::uniqueStorepointName(std::string_view name) const {
  // The final run of decimal digits is the number to increase and the text
  // before it the base; this is what the pattern "(.*?)(\d+$)" matches, so a
  // base holding a line break (which "." does not match) counts as no match.
  std::size_t digitsAt = name.size();
  // For "Plan 9" the scan stops at 5, so the prefix is "Plan " and the digits are "9". The first
  // candidate is then "Plan 10", or "Plan 11" if that is taken. "Plan" has no digits and gives
  // "Plan 1", while "Plan 007" gives "Plan 8" without the zeros.
  while (digitsAt > 0 && is_ascii_digit(name[digitsAt - 1])) {
    --digitsAt;
  }
  std::string_view base = name;
  std::int64_t number = 1;
  const std::string_view prefix = name.substr(0, digitsAt);
  if (digitsAt < name.size() && prefix.find_first_of("\n\r") == std::string_view::npos) {
    std::int64_t value = 0;
    const std::string_view digits = name.substr(digitsAt);
    // A number too large for 64 bits is reported as an error here and does not wrap around.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number that cannot be increased leaves the whole name as the base.
    if (error == std::errc() && end == digits.data() + digits.size() &&
        value < std::numeric_limits<std::int64_t>::max()) {
      base = prefix;
      number = value + 1;
    }
  }

  std::unordered_set<std::string_view> taken;
  taken.reserve(storepoints_.size());
  for (const auto& storepoint : storepoints_) {
    taken.insert(storepoint->getName());
  }
  std::string stem(trim_blanks(base));
  while (true) {
    std::string candidate = fmt::format("{} {}", stem, number);
    if (!taken.contains(std::string_view(candidate))) {
      return candidate;
    }
    // Increasing the largest number would overflow, so the taken candidate becomes the new stem
    // and counting restarts. After "Plan 9223372036854775807" comes "Plan 9223372036854775807 1".
    if (number == std::numeric_limits<std::int64_t>::max()) {
      stem = std::move(candidate);
      number = 1;
    } else {
      ++number;
    }
  }
}

// ---- Update mode ----

boost::uuids::uuid Project::beginUpdate(std::string name, const boost::uuids::uuid& source) {
  // An update works on a copy of the source storepoint, and only one can run at a time. The nil
  // uuid means that none was started.
  countChange();
  if (updateStorepoint_) {
    TVX_LOG_ERROR("Prevented starting an update while already in an update");
    return boost::uuids::uuid{};
  }
  Storepoint* update = duplicateStorepoint(std::move(name), source);
  if (update == nullptr) {
    return boost::uuids::uuid{};
  }
  // Set only once the copy exists, so a failed start does not leave the project in update mode.
  updateStorepoint_ = update->getUuid();
  return *updateStorepoint_;
}

void Project::endUpdate() {
  countChange();
  if (!updateStorepoint_) {
    TVX_LOG_ERROR("Attempting to end an update while not performing an update");
    return;
  }
  // The updated storepoint stays in the project as an ordinary one; only the mark is cleared.
  updateStorepoint_.reset();
}

void Project::cancelUpdate() {
  countChange();
  if (!updateStorepoint_) {
    TVX_LOG_ERROR("Attempting to cancel an update while not performing an update");
    return;
  }
  // The uuid is passed by reference from the optional, so the reset has to wait until the removal
  // is done. The mark is cleared even if the removal is refused, as it is for the only storepoint.
  removeStorepoint(*updateStorepoint_);
  updateStorepoint_.reset();
}

} // namespace tvx
