// The storepoint's relationships: creating, deleting, queries and the
// transitive closures.

#include "tvx/core/storepoint/storepoint.hpp"

#include "activity_index.hpp"
#include "batch_link_index.hpp"
#include "loop_decision.hpp"
#include "stored_activity_memo.hpp"

#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <tuple>
#include <unordered_set>

namespace tvx {

namespace {

// An activity as the relationship messages name it.
std::string activity_label(const Activity* activity) {
  if (!activity) {
    return "NULL";
  }
  return fmt::format("'{}' ({})", activity->getId(), cached_uuid_to_string(activity->getUuid()));
}

// Turns the result of adding a link into the integer that createRelationship returns. The value 3
// covers a loop, and createRelationshipChecked also returns it for a null end or a predecessor it
// cannot find.
int storepoint_result(AddSuccessorResult result) {
  switch (result) {
  case AddSuccessorResult::Added:
    return 4;
  case AddSuccessorResult::SuccessorNotFound:
    return 1;
  case AddSuccessorResult::Duplicate:
    return 2;
  case AddSuccessorResult::Loop:
    return 3;
  case AddSuccessorResult::NotAllowed:
    return 5;
  }
  return 3;
}


} // namespace

// Rebuilds the index only when the links' epoch has moved on since the last build. The reference
// points into the shared index, so what it holds describes the links only until they next change.
const ReverseLinks& Storepoint::reverseLinks() const {
  ReverseLinks& links = index_->reverseLinks;
  if (!links.isCurrent(successorLinksEpoch_)) {
    links.build(activities_, successorLinksEpoch_);
  }
  return links;
}

// ---- Creating and deleting ----

int Storepoint::createRelationship(const Relationship& relationship, bool validate) {
  return createRelationshipChecked(relationship, validate, true);
}

// A link added or removed is a change of its two ends, which the links
// stamp (Activity::addUniqueSuccessor, removeSuccessor).
int Storepoint::createRelationshipChecked(const Relationship& relationship, bool validate, bool searchForLoop,
                                          BatchLinkIndex* batchLinks, StoredActivityMemo* stored, std::size_t place) {
  // Counted before the checks, so a refused request counts as a change too.
  countActivityChange();
  if (!relationship.predecessor() || !relationship.successor()) {
    TVX_LOG_ERROR("createRelationship attempted on relationship with a null activity. Predecessor: {} Successor: {}",
                  activity_label(relationship.predecessor()), activity_label(relationship.successor()));
    return 3;
  }
  // The relationship may hold another copy of the predecessor, so the storepoint's own activity is
  // found by uuid, or through the memo when a batch supplies one. The successor is passed on as
  // given.
  Activity* predecessor =
      stored ? stored->find(*relationship.predecessor()) : findActivity(relationship.predecessor()->getUuid());
  if (!predecessor) {
    TVX_LOG_ERROR("createRelationship attempted on activity that could not be found: {}",
                  relationship.predecessor()->getId());
    return 3;
  }
  return addLinkOf(*predecessor, relationship, validate, searchForLoop, batchLinks, place);
}

// Takes a shortcut past the uuid look-up when the storepoint can hand out the predecessor
// directly. Otherwise the full path runs, which looks it up or logs the null end. That path counts
// the activity change itself, so the count here comes only after the fallback.
int Storepoint::createRelationshipFromHeld(const Relationship& relationship) {
  Activity* predecessor = editableActivity(relationship.predecessor());
  if (!predecessor || !relationship.successor()) {
    return createRelationship(relationship, false);
  }
  countActivityChange();
  return addLinkOf(*predecessor, relationship, false, true, nullptr);
}

// Adds the link to a predecessor that is already resolved; both creating paths end here.
int Storepoint::addLinkOf(Activity& predecessor, const Relationship& relationship, bool validate,
                          bool searchForLoop, BatchLinkIndex* batchLinks, std::size_t place) {
  const Successor link{relationship.successor(), relationship.type(), relationship.lag(), relationship.isDriving()};
  AddSuccessorResult result;
  if (batchLinks) {
    predecessor.countChange();
    // The batch index answers the duplicate question by predecessor, successor and type. Lag is
    // not part of the key: a second link of the same type with lag 2 after one with lag 0 is a
    // duplicate.
    result = batchLinks->contains(predecessor, link.activity, link.type)
                 ? predecessor.refuseDuplicateSuccessor(link)
                 : predecessor.addUniqueSuccessor(link, validate ? 1 : 0, searchForLoop, place);
    if (result == AddSuccessorResult::Added) {
      // Keeps the index in step with the list, so that a later request of the same batch sees this
      // link.
      batchLinks->add(predecessor, link.activity, link.type);
    }
  } else {
    result = predecessor.addSuccessorChecked(link, validate ? 1 : 0, searchForLoop);
  }
  // A refused link leaves the network as it was, so the closure caches stay and no revision is
  // counted.
  if (result == AddSuccessorResult::Added) {
    clearClosureCaches();
    countActivityRevision();
  }
  return storepoint_result(result);
}

// Resolves both ends to the storepoint's own activities by uuid. The pair is either complete or
// null on both sides, so a caller needs to test only one half. Each failure is logged with both
// labels.
std::pair<Activity*, Activity*> Storepoint::storedRelationshipEnds(const Relationship& relationship) {
  const Activity* predecessor = relationship.predecessor();
  const Activity* successor = relationship.successor();
  if (!predecessor || !successor) {
    TVX_LOG_ERROR("Could not delete relationship due to NULL activities in relationship. Predecessor: {} Successor: {}",
                  activity_label(predecessor), activity_label(successor));
    return {nullptr, nullptr};
  }
  Activity* stored_predecessor = findActivity(predecessor->getUuid());
  if (!stored_predecessor) {
    TVX_LOG_ERROR(
        "Could not delete relationship due to predecessor not being found in storepoint. Predecessor: {}, Successor: {}",
        activity_label(predecessor), activity_label(successor));
    return {nullptr, nullptr};
  }
  Activity* stored_successor = findActivity(successor->getUuid());
  if (!stored_successor) {
    TVX_LOG_ERROR(
        "Could not delete relationship due to successor not being found in storepoint. Predecessor: {}, Successor: {}",
        activity_label(predecessor), activity_label(successor));
    return {nullptr, nullptr};
  }
  return {stored_predecessor, stored_successor};
}

// The retained logic through a link goes with it: a change of the whole
// storepoint when there is any.
bool Storepoint::deleteRelationship(const Relationship& relationship) {
  // Both counts are taken before the ends are looked up, so they move even when nothing is
  // deleted.
  countActivityChange();
  countActivityRevision();
  if (retainedLogicCount() != 0) {
    noteSharedChange();
  }
  const auto [stored_predecessor, stored_successor] = storedRelationshipEnds(relationship);
  if (!stored_predecessor) {
    return false;
  }
  // Every removed link (whatever its lag) takes its retained-logic entry.
  std::vector<Relationship> removed;
  // Has to run before removeSuccessor: afterwards the links are gone, and with them the lags
  // needed to name their retained-logic entries.
  for (const Successor& link : stored_predecessor->successorLinks()) {
    if (link.activity == stored_successor && link.type == relationship.type()) {
      removed.emplace_back(stored_predecessor, stored_successor, link.type, link.lag, false);
    }
  }
  const bool any = stored_predecessor->removeSuccessor(stored_successor, relationship.type());
  // The caller's relationship is forgotten as given as well, since its lag need not match that of
  // a stored link.
  index_->retainedLogic.forgetLink(relationship);
  for (const Relationship& r : removed) {
    index_->retainedLogic.forgetLink(r);
  }
  clearClosureCaches();
  return any;
}

// Deletes many links with one sweep over each predecessor's list, where single deletions would
// search the list once per request. Requests are resolved, grouped by predecessor with a counting
// sort, and then matched by binary search. The result has one flag per request, in the order of
// the requests.
std::vector<bool> Storepoint::deleteRelationships(std::span<const Relationship> relationships) {
  countActivityChange();
  countActivityRevision();
  if (retainedLogicCount() != 0) {
    noteSharedChange();
  }
  std::vector<bool> removed(relationships.size(), false);
  // The links to remove, grouped by predecessor in the order first named.
  struct DoomedLink {
    const Activity* successor;
    RelationshipType type;
    std::size_t request;
    // The request number is left out of the order on purpose, so that equal_range finds every
    // request naming the same successor and type.
    bool operator<(const DoomedLink& other) const {
      return std::tie(successor, type) < std::tie(other.successor, other.type);
    }
  };
  // Each predecessor's number in that order, and all links in one list by
  // predecessor number: no list per predecessor.
  struct GroupedLink {
    std::uint32_t group;
    DoomedLink link;
  };
  FlatHashMap<Activity*, std::uint32_t> groups;
  // The latest predecessors met, by address, in front of the map: a batch
  // names each predecessor in a few nearby requests, and a look-up in a map
  // of many thousands mostly misses the cache.
  struct RecentGroup {
    const Activity* predecessor = nullptr;
    std::uint32_t group = 0;
  };
  std::array<RecentGroup, 256> recent{};
  std::vector<Activity*> predecessors;
  std::vector<GroupedLink> grouped;
  grouped.reserve(relationships.size());
  // Per predecessor, where its links begin; then one more entry.
  std::vector<std::size_t> starts{0};
  StoredActivityMemo stored(*this);
  for (std::size_t i = 0; i < relationships.size(); ++i) {
    const Relationship& relationship = relationships[i];
    Activity* stored_predecessor = relationship.predecessor() ? stored.find(*relationship.predecessor()) : nullptr;
    Activity* stored_successor =
        stored_predecessor && relationship.successor() ? stored.find(*relationship.successor()) : nullptr;
    // The flag of such a request stays false. The slower look-up is repeated only for its log
    // message, and its result is not used.
    if (!stored_successor) {
      // Logs why.
      storedRelationshipEnds(relationship);
      continue;
    }
    // Two predecessors may share a place. The later one then overwrites the entry, and the earlier
    // one is found again through the map, so a clash costs time but never gives a wrong group.
    RecentGroup& memo = recent[activity_memo_place(stored_predecessor, recent.size())];
    if (memo.predecessor != stored_predecessor) {
      // A new predecessor gets the next free number, which is also its index in predecessors.
      const auto [group, added] =
          groups.try_emplace(stored_predecessor, static_cast<std::uint32_t>(predecessors.size()));
      if (added) {
        predecessors.push_back(stored_predecessor);
        // Grows together with predecessors, so starts always has one entry more than there are
        // groups.
        starts.push_back(0);
      }
      memo = RecentGroup{stored_predecessor, group->second};
    }
    // Counted one place further on, so that the running sum below yields where each group begins.
    ++starts[memo.group + 1];
    grouped.push_back(GroupedLink{memo.group, DoomedLink{stored_successor, relationships[i].type(), i}});
    index_->retainedLogic.forgetLink(relationships[i]);
  }
  // Counts to starts, then each link into its predecessor's range.
  for (std::size_t group = 1; group < starts.size(); ++group) {
    starts[group] += starts[group - 1];
  }
  std::vector<DoomedLink> placed(grouped.size());
  std::vector<const Activity*> doomedEnds;
  // A separate copy serves as the write positions, because the sweep below still needs the
  // untouched starts.
  std::vector<std::size_t> fill(starts.begin(), starts.end() - 1);
  for (const GroupedLink& entry : grouped) {
    placed[fill[entry.group]++] = entry.link;
  }
  for (std::size_t group = 0; group < predecessors.size(); ++group) {
    Activity* predecessor = predecessors[group];
    const std::span<DoomedLink> links(placed.data() + starts[group], placed.data() + starts[group + 1]);
    // Sorted by successor and type, as the equal_range below requires.
    std::sort(links.begin(), links.end());
    SuccessorList& held = predecessor->successors_;
    // The predicate also records what it removes. That works because remove_if applies it exactly
    // once to each link.
    const auto first = std::remove_if(held.begin(), held.end(), [&](const Successor& link) {
      auto [begin, end] = std::equal_range(links.begin(), links.end(), DoomedLink{link.activity, link.type, 0});
      if (begin == end) {
        return false;
      }
      // A link named twice is removed for the first naming, as one by one.
      removed[std::min_element(begin, end, [](const DoomedLink& a, const DoomedLink& b) {
                return a.request < b.request;
              })->request] = true;
      // The entry is forgotten with the stored link's own lag; the lag the request named was dealt
      // with while grouping.
      index_->retainedLogic.forgetLink(Relationship(predecessor, link.activity, link.type, link.lag, false));
      doomedEnds.push_back(link.activity);
      return true;
    });
    // Runs for every predecessor named, even if none of its links matched.
    predecessor->countChange();
    for (const Activity* end : doomedEnds) {
      stampChanged(*end);
    }
    // The vector is shared by all groups, so it is emptied here to keep one group's ends from
    // being stamped again with the next.
    doomedEnds.clear();
    // The notice goes out only when links were really erased.
    if (first != held.end()) {
      held.erase(first, held.end());
      predecessor->linksNotice_.changed();
    }
  }
  clearClosureCaches();
  return removed;
}

// Removes every link that ends at one of the targets and tells whether there was any. Retained
// logic and closure caches are left to the callers, which prune and clear them afterwards.
bool Storepoint::removeLinksInto(std::span<const Activity* const> targets) {
  if (targets.empty()) {
    return false;
  }
  bool removed = false;
  const ReverseLinks& reverse = index_->reverseLinks;
  // The index is read directly and not through reverseLinks(), which would build it when out of
  // date. Without a current index, or with more than 64 targets, the full pass below is taken.
  if (reverse.isCurrent(successorLinksEpoch_) && targets.size() <= 64) {
    // The index names the owners: no walk over every activity.
    std::vector<Activity*> owners;
    // The owners are copied out before anything is removed, since the removals change the very
    // links that the index describes.
    for (const Activity* target : targets) {
      const auto [first, last] = reverse.into(target);
      for (const ReverseLinks::Entry* entry = first; entry != last; ++entry) {
        owners.push_back(entry->owner);
      }
    }
    // An owner may link to several targets or to one target more than once; after this it is
    // visited once.
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (Activity* owner : owners) {
      for (const Activity* target : targets) {
        // The call stands on the left of the or, so it still runs once something has been removed.
        removed = owner->removeSuccessorsTo(target) || removed;
      }
    }
    return removed;
  }
  // One pass over every link.
  const std::unordered_set<const Activity*> doomed(targets.begin(), targets.end());
  for (const auto& owner : activities_) {
    SuccessorList& links = owner->successors_;
    const auto first = std::remove_if(links.begin(), links.end(),
                                      [&doomed](const Successor& link) { return doomed.contains(link.activity); });
    if (first != links.end()) {
      links.erase(first, links.end());
      removed = true;
    }
  }
  // The lists were edited directly in this pass, so the change is noted once for all of them.
  if (removed) {
    noteSuccessorLinksChanged();
  }
  return removed;
}

// Removes the links on both sides of an activity, first those into it and then its own. An unknown
// uuid returns false, though the change and revision are already counted.
bool Storepoint::deleteActivityRelationships(const boost::uuids::uuid& uuid) {
  countChange();
  countRevision();
  Activity* activity = getActivity(uuid);
  if (!activity) {
    return false;
  }
  const Activity* const targets[] = {activity};
  bool removed = removeLinksInto(targets);
  // As above, the call comes first in the or, so the activity's own links are cleared even when
  // links into it were found.
  removed = activity->clearSuccessors() || removed;
  index_->retainedLogic.prune(targets, RetainedLogic::Prune{true, true, true, true});
  clearClosureCaches();
  return removed;
}

// Works from the activity itself, without a uuid look-up, and leaves its outgoing links in place.
bool Storepoint::deleteRelationshipsTo(const Activity& activity) {
  countChange();
  countRevision();
  const Activity* const targets[] = {&activity};
  const bool removed = removeLinksInto(targets);
  index_->retainedLogic.prune(targets, RetainedLogic::Prune{true, true, false, true});
  clearClosureCaches();
  return removed;
}

// Removes only the links into the activity; those to its successors stay.
bool Storepoint::deletePredecessorRelationships(const boost::uuids::uuid& uuid) {
  countChange();
  countRevision();
  Activity* activity = getActivity(uuid);
  if (!activity) {
    return false;
  }
  const Activity* const targets[] = {activity};
  const bool removed = removeLinksInto(targets);
  index_->retainedLogic.prune(targets, RetainedLogic::Prune{false, true, false, true});
  clearClosureCaches();
  return removed;
}

// Removes only the links the activity itself holds, so no other list has to be walked.
bool Storepoint::deleteSuccessorRelationships(const boost::uuids::uuid& uuid) {
  countChange();
  Activity* activity = findActivity(uuid);
  if (!activity) {
    return false;
  }
  // The revision is counted only once the activity is found, while the change above is counted in
  // either case.
  countRevision();
  const Activity* const targets[] = {activity};
  const bool removed = activity->clearSuccessors();
  index_->retainedLogic.prune(targets, RetainedLogic::Prune{true, false, true, false});
  clearClosureCaches();
  return removed;
}

// ---- Queries ----

void Storepoint::collectRelationships(std::vector<Relationship>& list) const {
  // Counting first lets the list grow in a single step. Entries already in the list are kept, and
  // the new ones follow in storage order.
  std::size_t total = 0;
  for (const auto& activity : activities_) {
    total += activity->successorLinks().size();
  }
  list.reserve(list.size() + total);
  for (const auto& activity : activities_) {
    for (const Successor& link : activity->successorLinks()) {
      list.emplace_back(activity.get(), link.activity, link.type, link.lag, link.driving);
    }
  }
}

std::vector<Relationship> Storepoint::getRelationships() const {
  std::vector<Relationship> list;
  collectRelationships(list);
  return list;
}

// Lists the links into the activity through the reverse index instead of walking every activity.
std::vector<Relationship> Storepoint::getPredecessors(const Activity& activity) const {
  std::vector<Relationship> result;
  const auto [first, last] = reverseLinks().into(&activity);
  result.reserve(static_cast<std::size_t>(last - first));
  for (const ReverseLinks::Entry* entry = first; entry != last; ++entry) {
    // An entry holds the owner and the link's position in the owner's list. The position is right
    // only for a current index, which is why the entries come from reverseLinks().
    const Successor& link = entry->owner->successorLinks()[entry->link];
    result.emplace_back(entry->owner, link.activity, link.type, link.lag, link.driving);
  }
  return result;
}

std::vector<Predecessor> Storepoint::predecessorLinks(const Activity& activity) const {
  std::vector<Predecessor> result;
  predecessorLinks(activity, result);
  return result;
}

// Fills the caller's vector, dropping its former content, so a caller that asks for many
// activities can reuse one buffer.
void Storepoint::predecessorLinks(const Activity& activity, std::vector<Predecessor>& links) const {
  links.clear();
  const auto [first, last] = reverseLinks().into(&activity);
  links.reserve(static_cast<std::size_t>(last - first));
  for (const ReverseLinks::Entry* entry = first; entry != last; ++entry) {
    const Successor& link = entry->owner->successorLinks()[entry->link];
    links.push_back(Predecessor{entry->owner, link.type, link.lag, link.driving});
  }
}

std::size_t Storepoint::predecessorCount(const Activity& activity) const {
  const auto [first, last] = reverseLinks().into(&activity);
  return static_cast<std::size_t>(last - first);
}

// Goes through reverseLinks() like the other queries, so the first call after a change of links
// pays for the rebuild.
bool Storepoint::hasPredecessors(const Activity& activity) const { return reverseLinks().entered(&activity); }

// Lists the outgoing links of the given activities first, then every link into them. A link
// between two listed activities appears twice: with A and B listed, A to B comes once from each
// part. The pointers must not be null.
std::vector<Relationship> Storepoint::relationshipsOf(std::span<const Activity* const> activities) const {
  std::vector<Relationship> result;
  for (const Activity* activity : activities) {
    for (const Successor& link : activity->successorLinks()) {
      result.emplace_back(const_cast<Activity*>(activity), link.activity, link.type, link.lag, link.driving);
    }
  }
  const std::unordered_set<const Activity*> listed(activities.begin(), activities.end());
  for (const auto& owner : activities_) {
    for (const Successor& link : owner->successorLinks()) {
      if (listed.contains(link.activity)) {
        result.emplace_back(owner.get(), link.activity, link.type, link.lag, link.driving);
      }
    }
  }
  return result;
}

// Gives each link that touches a listed activity once, together with its position in its owner's
// list. A single walk tests both ends, so a link between two listed activities is not repeated.
std::vector<Storepoint::PlacedRelationship>
Storepoint::placedRelationshipsOf(std::span<const Activity* const> activities) const {
  std::vector<PlacedRelationship> result;
  const std::unordered_set<const Activity*> listed(activities.begin(), activities.end());
  for (const auto& owner : activities_) {
    const bool own = listed.contains(owner.get());
    const SuccessorList& links = owner->successorLinks();
    for (std::size_t i = 0; i < links.size(); ++i) {
      const Successor& link = links[i];
      if (own || listed.contains(link.activity)) {
        result.push_back(
            PlacedRelationship{i, Relationship(owner.get(), link.activity, link.type, link.lag, link.driving)});
      }
    }
  }
  return result;
}

// Finds for each relationship the position of the first link with the same successor and type in
// its predecessor's list. The list's size means not found, and a null predecessor leaves 0, so a
// caller has to tell these cases apart itself.
std::vector<std::size_t> Storepoint::linkIndexes(std::span<const Relationship> relationships) const {
  std::vector<std::size_t> result(relationships.size(), 0);
  // Short lists are searched; a long one is indexed once.
  constexpr std::size_t indexed_from = 32;
  struct LinkKey {
    const Activity* successor;
    RelationshipType type;
    bool operator==(const LinkKey&) const = default;
  };
  struct LinkKeyHash {
    std::size_t operator()(const LinkKey& key) const noexcept {
      return std::hash<const Activity*>{}(key.successor) * 31 + static_cast<std::size_t>(key.type);
    }
  };
  // Filled on demand, one inner map per long list, so further requests for the same predecessor
  // reuse it.
  std::unordered_map<const Activity*, std::unordered_map<LinkKey, std::size_t, LinkKeyHash>> indexed;
  for (std::size_t r = 0; r < relationships.size(); ++r) {
    const Activity* predecessor = relationships[r].predecessor();
    if (!predecessor) {
      continue;
    }
    const SuccessorList& links = predecessor->successorLinks();
    const LinkKey wanted{relationships[r].successor(), relationships[r].type()};
    // A list of 31 links is searched each time; one of 32 is indexed.
    if (links.size() < indexed_from) {
      const auto found = std::find_if(links.begin(), links.end(), [&wanted](const Successor& link) {
        return link.activity == wanted.successor && link.type == wanted.type;
      });
      result[r] = static_cast<std::size_t>(found - links.begin());
      continue;
    }
    auto [places, added] = indexed.try_emplace(predecessor);
    if (added) {
      places->second.reserve(links.size());
      for (std::size_t i = 0; i < links.size(); ++i) {
        // try_emplace keeps the first position when successor and type repeat, which matches what
        // find_if returns for short lists.
        places->second.try_emplace(LinkKey{links[i].activity, links[i].type}, i);
      }
    }
    const auto found = places->second.find(wanted);
    // Reports a missing link as the list's size, just as the short search does when it reaches the
    // end.
    result[r] = found == places->second.end() ? links.size() : found->second;
  }
  return result;
}

// Compares activities by address, not by uuid, so a copy of a successor does not match. If several
// links share successor and type, the first one is returned with its lag and driving flag.
std::optional<Relationship> Storepoint::findRelationship(const Activity* predecessor, const Activity* successor,
                                                         RelationshipType type) const {
  if (!predecessor || !successor) {
    return std::nullopt;
  }
  for (const Successor& link : predecessor->successorLinks()) {
    if (link.activity == successor && link.type == type) {
      return Relationship(const_cast<Activity*>(predecessor), link.activity, link.type, link.lag, link.driving);
    }
  }
  return std::nullopt;
}

bool Storepoint::hasRelationship(const Activity* predecessor, const Activity* successor,
                                 RelationshipType type) const {
  return findRelationship(predecessor, successor, type).has_value();
}

// True for a link in either direction. If both arguments are the same activity, only a link from
// it to itself counts.
bool Storepoint::areRelated(const Activity* a, const Activity* b) const {
  if (!a || !b) {
    return false;
  }
  const Activity* const pair[] = {a, b};
  return !relationships_between(pair).empty();
}

// Gives the links whose two ends are both listed, in the order of the list. Each link is taken
// from its predecessor's side only, so it appears once.
std::vector<Relationship> relationships_between(std::span<const Activity* const> activities) {
  std::vector<Relationship> result;
  const std::unordered_set<const Activity*> listed(activities.begin(), activities.end());
  std::unordered_set<const Activity*> done;
  for (const Activity* activity : activities) {
    // Skips nulls, and skips repeats so that an activity named twice does not give its links
    // twice.
    if (!activity || !done.insert(activity).second) {
      continue;
    }
    for (const Successor& link : activity->successorLinks()) {
      if (listed.contains(link.activity)) {
        result.emplace_back(const_cast<Activity*>(activity), link.activity, link.type, link.lag, link.driving);
      }
    }
  }
  return result;
}

// ---- Transitive closures ----

namespace {

// The storepoint's closure graph, built when the links or activities have
// changed since the last closure.
ClosureGraph& current_closure_graph(const ActivityIndex& index, const Storepoint::ActivityList& activities,
                                    std::uint64_t linksEpoch) {
  // Has to come before the built flag is read, so that a graph from an earlier epoch is not taken
  // for the current one.
  index.refreshClosures(linksEpoch);
  if (!index.closureGraph.built) {
    index.closureGraph.build(activities);
  }
  return index.closureGraph;
}

} // namespace

// Collects what can be reached from the activity, along successors when forward is true and along
// predecessors otherwise. An unknown uuid gives an empty list without touching the graph.
std::vector<const Activity*> Storepoint::closure(const boost::uuids::uuid& uuid, bool forward) const {
  const Activity* activity = getActivity(uuid);
  if (!activity) {
    return {};
  }
  ClosureGraph& graph = current_closure_graph(*index_, activities_, successorLinksEpoch_);
  return graph.reach(graph.slotOf(activity), forward);
}

// Turns read-only results into the storepoint's editable activities, keeping their order. An
// activity that editableActivity does not give back is left out, so the result can be shorter than
// the input.
std::vector<Activity*> Storepoint::editableActivities(std::span<const Activity* const> activities) {
  std::vector<Activity*> result;
  result.reserve(activities.size());
  for (const Activity* activity : activities) {
    if (Activity* held = editableActivity(activity)) {
      result.push_back(held);
    }
  }
  return result;
}

// The const form hands out the closure as it is; the form below passes the same closure through
// editableActivities.
std::vector<const Activity*> Storepoint::allPredecessors(const boost::uuids::uuid& uuid) const {
  return closure(uuid, false);
}

std::vector<Activity*> Storepoint::allPredecessors(const boost::uuids::uuid& uuid) {
  return editableActivities(closure(uuid, false));
}

std::vector<const Activity*> Storepoint::allSuccessors(const boost::uuids::uuid& uuid) const {
  return closure(uuid, true);
}

// Differs from the const form only in passing the closure through editableActivities.
std::vector<Activity*> Storepoint::allSuccessors(const boost::uuids::uuid& uuid) {
  return editableActivities(closure(uuid, true));
}

namespace {

// Walks once from all starting points together, which spares merging one closure per activity.
std::vector<const Activity*> closure_of_any(ClosureGraph& graph, std::span<const Activity* const> activities,
                                            bool forward) {
  std::vector<std::uint32_t> starts;
  starts.reserve(activities.size());
  for (const Activity* activity : activities) {
    // Nulls and activities without a slot in the graph are passed over, so they add nothing to the
    // result.
    const std::uint32_t slot = activity != nullptr ? graph.slotOf(activity) : ClosureGraph::no_slot;
    if (slot != ClosureGraph::no_slot) {
      starts.push_back(slot);
    }
  }
  return graph.reachAll(starts, forward);
}

} // namespace

// Brings the graph up to date first, so the slots looked up belong to the current links.
std::vector<const Activity*> Storepoint::allPredecessorsOfAny(std::span<const Activity* const> activities) const {
  return closure_of_any(current_closure_graph(*index_, activities_, successorLinksEpoch_), activities, false);
}

std::vector<const Activity*> Storepoint::allSuccessorsOfAny(std::span<const Activity* const> activities) const {
  return closure_of_any(current_closure_graph(*index_, activities_, successorLinksEpoch_), activities, true);
}

bool Storepoint::isOnLoop(const Activity& activity) const {
  ClosureGraph& graph = current_closure_graph(*index_, activities_, successorLinksEpoch_);
  const std::uint32_t slot = graph.slotOf(&activity);
  // An activity that the graph does not know is on no loop. The test also keeps no_slot from being
  // used as an index below.
  if (slot == ClosureGraph::no_slot) {
    return false;
  }
  // Loops are searched for on the first question only; later calls on the same graph read the
  // stored answer.
  if (!graph.loopsKnown) {
    graph.findLoops();
  }
  return graph.onLoop[slot];
}

std::vector<const Activity*> Storepoint::findLoop() const { return oneLoop(); }

// Runs the same search as the const form and then makes the result editable.
std::vector<Activity*> Storepoint::findLoop() { return editableActivities(oneLoop()); }

std::vector<const Activity*> Storepoint::oneLoop() const {
  // A network without a loop, nearly every one, is told so without building
  // the closure graph (unless it is built already), and then at once until
  // the next change; the graph names a loop.
  index_->refreshClosures(successorLinksEpoch_);
  if (!index_->knownLoopFree && !index_->closureGraph.built) {
    index_->knownLoopFree = !links_form_loop(activities_);
  }
  // Also catches the answer remembered from an earlier call, in which case neither the quick test
  // nor the graph is needed.
  if (index_->knownLoopFree) {
    return {};
  }
  ClosureGraph& graph = current_closure_graph(*index_, activities_, successorLinksEpoch_);
  // Walked from the activities in storage order: the slots the graph was
  // built from, unless the list has moved since.
  bool same_owners = graph.ownerSlots.size() == activities_.size();
  for (std::size_t i = 0; same_owners && i < activities_.size(); ++i) {
    same_owners = graph.activities[graph.ownerSlots[i]] == activities_[i].get();
  }
  std::vector<std::uint32_t> roots;
  // The roots are gathered only when the order has moved; otherwise the graph's own ownerSlots
  // serve without a copy.
  if (!same_owners) {
    roots.reserve(activities_.size());
    for (const auto& activity : activities_) {
      roots.push_back(graph.slotOf(activity.get()));
    }
  }
  const std::vector<std::uint32_t> loop =
      NetworkLoops(graph.successorOffsets, graph.successors).oneLoop(same_owners ? graph.ownerSlots : roots);
  // With the graph already built, the quick test above was skipped, so this is where a network
  // without a loop gets remembered.
  index_->knownLoopFree = loop.empty();
  std::vector<const Activity*> result;
  result.reserve(loop.size());
  // Translates slots back to activities, in the order in which the loop was found.
  for (const std::uint32_t slot : loop) {
    result.push_back(graph.activities[slot]);
  }
  return result;
}

} // namespace tvx
