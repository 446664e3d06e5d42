// Retained logic: relationships that bridge over finished activities while
// progress is reported out of sequence.

#include "tvx/core/storepoint/storepoint.hpp"

#include "activity_index.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/relationship/relationship_key.hpp"
#include "tvx/core/relationship/retained_logic_set.hpp"
#include "tvx/core/utilities/open_addressing_table.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace tvx {

namespace {

using boost::posix_time::ptime;

// True for the two types that leave the predecessor at its start; the other types leave at its
// finish. markRetainedLogicBridges also uses this to choose which actual date of a passed activity
// counts.
bool from_start(RelationshipType type) {
  return type == RelationshipType::StartToStart || type == RelationshipType::StartToFinish;
}

bool to_start(RelationshipType type) {
  return type == RelationshipType::StartToStart || type == RelationshipType::FinishToStart;
}

// The joined type leaves where the first link leaves and arrives where the last one arrives:
// start-to-start followed by finish-to-finish gives start-to-finish. Types of links in between
// have no influence.
RelationshipType joined_type(RelationshipType first, RelationshipType last) {
  if (from_start(first)) {
    return to_start(last) ? RelationshipType::StartToStart : RelationshipType::StartToFinish;
  }
  return to_start(last) ? RelationshipType::FinishToStart : RelationshipType::FinishToFinish;
}

// Compares pairwise, so the same bridges in another order count as different. The driving flag is
// checked as well, so that a bridge whose flag alone changed is still reported.
bool same_bridges(const std::vector<Relationship>& a, const std::vector<Relationship>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Relationship& x, const Relationship& y) {
    return x == y && x.drivingFlag() == y.drivingFlag();
  });
}

// The activities at the ends of the bridges that differ between two
// markings, compared start by start.
std::vector<const Activity*> changed_bridge_ends(const RetainedLogicSet& before, const RetainedLogicSet& after) {
  // Starts are gathered from both markings, so that one which gained its first bridge or lost its
  // last is compared too.
  std::vector<const Activity*> starts;
  starts.reserve(before.size() + after.size());
  for (const RetainedLogicSet* set : {&before, &after}) {
    for (const Relationship& bridge : set->all()) {
      starts.push_back(bridge.predecessor());
    }
  }
  // std::unique drops adjacent duplicates alone, hence the sort. It orders by address, so the
  // order of the result means nothing.
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  std::vector<const Activity*> ends;
  for (const Activity* start : starts) {
    const std::vector<Relationship> was = before.from(start);
    const std::vector<Relationship> is = after.from(start);
    if (same_bridges(was, is)) {
      continue;
    }
    // One differing bridge reports the start and the successors of all its bridges, old and new.
    // The same activity may be listed more than once.
    ends.push_back(start);
    for (const std::vector<Relationship>* bridges : {&was, &is}) {
      for (const Relationship& bridge : *bridges) {
        ends.push_back(bridge.successor());
      }
    }
  }
  return ends;
}

} // namespace

// Replaces the marking but stamps just the ends whose bridges came out different, where clearing
// and marking anew would stamp every end. A nonzero entry in starts selects the activity at that
// position.
void Storepoint::remarkRetainedLogic(ptime statusDate, std::span<const std::uint8_t> starts) {
  // Counted as the clearing and the marking it stands for.
  countActivityChange();
  // A copy, because the clearing below empties the set it is taken from.
  const RetainedLogicSet before = index_->retainedLogic.relationships();
  index_->retainedLogic.clear();
  countActivityChange();
  if (options_.statusOn == StatusOn::Current && options_.outOfSequenceLogic == OutOfSequenceLogic::RetainedLogic) {
    // Flags that do not match the activities one to one are ignored, and all activities are looked
    // at. An empty span for a storepoint with activities has that effect.
    markRetainedLogicBridges(statusDate, starts.size() == activities_.size() ? starts.data() : nullptr);
  }
  for (const Activity* end : changed_bridge_ends(before, index_->retainedLogic.relationships())) {
    if (end != nullptr) {
      stampChanged(*end);
    }
  }
}

void Storepoint::markRetainedLogic(ptime statusDate) { markRetainedLogicFrom(statusDate, nullptr); }

void Storepoint::markRetainedLogic(ptime statusDate, std::span<const std::uint8_t> starts) {
  markRetainedLogicFrom(statusDate, starts.size() == activities_.size() ? starts.data() : nullptr);
}

// The retained logic is a change of the activities it joins: each end is
// stamped when its relationships are marked or cleared.
void Storepoint::markRetainedLogicFrom(ptime statusDate, const std::uint8_t* starts) {
  // Counted before the options are checked, so a call that marks nothing still counts. Nothing is
  // cleared here: bridges are added to those already held, and the stamping at the end covers
  // both.
  countActivityChange();
  if (options_.statusOn != StatusOn::Current || options_.outOfSequenceLogic != OutOfSequenceLogic::RetainedLogic) {
    return;
  }
  markRetainedLogicBridges(statusDate, starts);
  stampRetainedLogicEnds();
}

void Storepoint::stampRetainedLogicEnds() const {
  for (const Relationship& relationship : index_->retainedLogic.relationships().all()) {
    if (relationship.predecessor() != nullptr) {
      stampChanged(*relationship.predecessor());
    }
    if (relationship.successor() != nullptr) {
      stampChanged(*relationship.successor());
    }
  }
}

// Walks depth first from each unfinished activity through the finished successors behind it until
// it meets an active one, and joins the two ends by a bridge. With finish-to-start links from A to
// B and from B to C, where B alone is finished, A gets a finish-to-start bridge to C.
void Storepoint::markRetainedLogicBridges(ptime statusDate, const std::uint8_t* starts) {
  RetainedLogic& retained = index_->retainedLogic;
  // (origin, step): the first relationship of a bridged chain and the link
  // being followed.
  std::vector<std::pair<Relationship, Relationship>> work;
  // Links already followed from the current activity; emptied entry by
  // entry between activities, so that its slots are kept.
  OpenAddressingTable<RelationshipKey, bool, RelationshipKeyHash, UsedSlotFlags> visited;
  std::vector<RelationshipKey> visited_entries;

  // Successors lie anywhere in memory: the progress of those of an activity
  // some activities ahead is fetched while this one is looked at, and the
  // links of one twice as far ahead before that.
  // A caller that names the starts leaves few activities to look at: they
  // are looked at without fetching ahead.
  constexpr std::size_t progress_prefetch_distance = 8;
  for (std::size_t i = 0; i < activities_.size(); ++i) {
    if (starts && !starts[i]) {
      continue;
    }
    if (!starts && i + 2 * progress_prefetch_distance < activities_.size()) {
      const char* links =
          reinterpret_cast<const char*>(&activities_[i + 2 * progress_prefetch_distance]->successorLinks());
      __builtin_prefetch(links);
      __builtin_prefetch(links + 64);
    }
    if (!starts && i + progress_prefetch_distance < activities_.size()) {
      for (const Successor& link : activities_[i + progress_prefetch_distance]->successorLinks()) {
        if (link.activity) {
          __builtin_prefetch(&link.activity->actualPeriod());
          __builtin_prefetch(&link.activity->getConstraint());
        }
      }
    }
    Activity* u = activities_[i].get();
    if (u->isFinished()) {
      continue;
    }
    // Only finished successors open a chain; a link to an unfinished one holds by itself. The
    // first link is both the origin and the link to follow, so the pair starts with it twice.
    for (const Successor& link : u->successorLinks()) {
      if (link.activity && link.activity->isFinished()) {
        const Relationship r(u, link.activity, link.type, link.lag, false);
        work.emplace_back(r, r);
      }
    }
    // Tested before the table is emptied, so activities without finished successors cost no
    // erasing; old entries wait for the next start that has some.
    if (work.empty()) {
      continue;
    }
    for (const RelationshipKey& entry : visited_entries) {
      visited.erase(entry);
    }
    visited_entries.clear();
    while (!work.empty()) {
      // Copied out, since the pop destroys the entry and later pushes may move the vector's
      // storage.
      const auto [o, k] = work.back();
      work.pop_back();
      const Activity* p = k.predecessor();
      const Activity* s = k.successor();
      // A hammock is passed over even when it is active, so no bridge ends at one.
      const bool passes_over = !k.isSuccessorActive(OutOfSequenceLogic::RetainedLogic) ||
                               s->getType() == ActivityType::Hammock;
      if (passes_over) {
        for (const Successor& link : s->successorLinks()) {
          if (!link.activity) {
            continue;
          }
          const Relationship n(s, link.activity, link.type, link.lag, false);
          const RelationshipKey key(n);
          // The key is made from the link without its origin. A link that two chains from u reach
          // is therefore followed once, for the chain that came first, and a loop of links ends
          // here.
          if (visited.emplace(key, true).second) {
            visited_entries.push_back(key);
            work.emplace_back(o, n);
          }
        }
        continue;
      }

      // s is active: bridge from u to s.
      const bool driving = Relationship(u, s, o.type(), o.lag(), false).computeDriving();
      const RelationshipType type = joined_type(o.type(), k.type());
      // The date at which the last passed activity released its successor: its actual start or its
      // actualNext, depending on the end the last link leaves from.
      const ptime emit = from_start(k.type()) ? p->actualStart() : p->actualNext();
      ptime since = statusDate;
      if (!emit.is_special() && !statusDate.is_special() && emit < statusDate) {
        since = emit;
      }
      const BaseUnit lag_unit = o.lag().unit;
      // Both lags in the first relationship's unit before they are added.
      const ptime lag_reference = emit.is_special() ? statusDate : emit;
      // Converting needs a real date to count from. When neither the release nor the status date
      // is one and the units differ, the last lag counts as zero; convert_span could throw for
      // months or years.
      const BaseSpan last_lag =
          lag_reference.is_special() && k.lag().unit != lag_unit
              ? BaseSpan{0, lag_unit}
              : convert_span(k.lag(), lag_unit, lag_reference);
      // Summed in 64 bits, as two 32-bit counts may exceed their own range; the clamp below brings
      // the result back.
      std::int64_t m = static_cast<std::int64_t>(o.lag().count) + last_lag.count;
      // Working time on the successor's calendar between the release and the status date has
      // already used up part of the lag. Lags of 2 and 3 days with 4 days elapsed leave 2 + 3 - 4
      // = 1 day.
      if (since != statusDate) {
        Calendar* calendar = s->getCalendar();
        Calendar& on = calendar ? *calendar : blank_calendar();
        BaseSpan elapsed = on.workingDuration(Period(since, statusDate, baseUnit_));
        if (elapsed.unit != lag_unit) {
          elapsed = convert_span(elapsed, lag_unit, since);
        }
        m -= elapsed.count;
      }
      const BaseSpan zero{0, baseUnit_};
      const BaseSpan candidate{static_cast<std::int32_t>(std::clamp<std::int64_t>(m, std::numeric_limits<std::int32_t>::min(),
                                                                           std::numeric_limits<std::int32_t>::max())),
                               lag_unit};
      // A lag that is used up becomes zero in the storepoint's base unit: with 6 days elapsed
      // instead, 5 - 6 = -1 gives 0.
      const BaseSpan lag = candidate > zero ? candidate : zero;
      const Relationship bridge(u, s, type, lag, driving);
      retained.add(bridge, o, k);
    }
  }
}

void Storepoint::clearRetainedLogic() {
  countActivityChange();
  // The ends are read from the set, so they must be stamped before it is cleared.
  stampRetainedLogicEnds();
  index_->retainedLogic.clear();
}

std::vector<Relationship> Storepoint::getRetainedLogicRelationships() const {
  return index_->retainedLogic.relationships().all();
}

std::size_t Storepoint::retainedLogicCount() const { return index_->retainedLogic.relationships().size(); }

bool Storepoint::hasRetainedLogicFrom(const Activity& activity) const {
  return index_->retainedLogic.relationships().hasFrom(&activity);
}

bool Storepoint::hasRetainedLogicTo(const Activity& activity) const { return index_->retainedLogic.relationships().hasTo(&activity); }

std::vector<Relationship> Storepoint::retainedLogicFrom(const Activity& activity) const {
  return index_->retainedLogic.relationships().from(&activity);
}

std::vector<Relationship> Storepoint::retainedLogicTo(const Activity& activity) const {
  return index_->retainedLogic.relationships().to(&activity);
}

std::vector<Relationship> Storepoint::retainedLogicDerivedFrom(const Relationship& relationship) const {
  return index_->retainedLogic.derivedFrom(relationship);
}

} // namespace tvx
