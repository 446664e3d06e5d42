// Edits of many activities or links at once that give the results of the
// one-by-one operations in linear time: activities put back at their places,
// and relationships created without a network search per link.

#include "tvx/core/storepoint/storepoint.hpp"

#include "activity_index.hpp"
#include "batch_link_index.hpp"
#include "stored_activity_memo.hpp"

#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>
#include <unordered_map>

namespace tvx {

namespace {

// The most activities, and passes over the links, the quick check below
// spends before it leaves the answer to the full order.
constexpr std::size_t few_batch_ancestors = 16;
constexpr std::size_t few_ancestor_passes = 4;

bool batch_ancestor_among(const std::vector<const Activity*>& ancestors, const Activity* activity) {
  return std::find(ancestors.begin(), ancestors.end(), activity) != ancestors.end();
}

// Whether a link of the batch may close a loop, answered without ordering
// the whole network when the batch's stored predecessors and every activity
// leading to them are few (a fill linking many activities to a couple of
// predecessors): a link closes a loop only when its successor leads back to
// its predecessor, so only when the successor is one of those. A successor
// that is not the stored activity is refused before any loop search.
// Nothing when they are many.
template <typename FindStored>
std::optional<bool> batch_closes_loop_through_few(const Storepoint::ActivityList& activities,
                                                  std::span<const Relationship> relationships,
                                                  FindStored findStored) {
  std::vector<const Activity*> named;
  std::vector<const Activity*> ancestors;
  for (const Relationship& relationship : relationships) {
    if (!relationship.predecessor() || !relationship.successor() ||
        batch_ancestor_among(named, relationship.predecessor())) {
      continue;
    }
    named.push_back(relationship.predecessor());
    const Activity* stored = findStored(*relationship.predecessor());
    if (stored && !batch_ancestor_among(ancestors, stored)) {
      ancestors.push_back(stored);
    }
    if (named.size() > few_batch_ancestors) {
      return std::nullopt;
    }
  }
  // Whatever leads to them through the held links (the batch's own links
  // start at them). Backwards, so that a network stored in its order
  // gives up a chain in one pass.
  for (std::size_t pass = 0;; ++pass) {
    if (pass == few_ancestor_passes) {
      return std::nullopt;
    }
    const std::size_t known = ancestors.size();
    for (auto owner = activities.rbegin(); owner != activities.rend(); ++owner) {
      const Activity* activity = owner->get();
      const SuccessorList& links = activity->successorLinks();
      if (std::any_of(links.begin(), links.end(),
                      [&](const Successor& link) { return batch_ancestor_among(ancestors, link.activity); }) &&
          !batch_ancestor_among(ancestors, activity)) {
        ancestors.push_back(activity);
        if (ancestors.size() > few_batch_ancestors) {
          return std::nullopt;
        }
      }
    }
    if (ancestors.size() == known) {
      break;
    }
  }
  return std::any_of(relationships.begin(), relationships.end(), [&](const Relationship& relationship) {
    return relationship.predecessor() && batch_ancestor_among(ancestors, relationship.successor());
  });
}

} // namespace

std::optional<std::size_t> Storepoint::prepareAdmission(Activity& activity) {
  countChange();
  countRevision();
  clearClosureCaches();
  // The ID is hashed once, for the check and the entry.
  const std::size_t id_hash = ActivityIdTable::hashOf(activity.getId());
  if (index_->byId.find(activity.getId(), id_hash)) {
    TVX_LOG_ERROR("Activity '{}' ({}) not created. An activity with this ID already exists", activity.getId(),
                  cached_uuid_to_string(activity.getUuid()));
    return std::nullopt;
  }
  if (index_->byUuid.find(activity.getUuid())) {
    TVX_LOG_ERROR("Activity '{}' ({}) not created. An activity with this uuid already exists", activity.getId(),
                  cached_uuid_to_string(activity.getUuid()));
    return std::nullopt;
  }
  activity.setStorepoint(this);
  defaultDates(activity);
  return id_hash;
}

Activity* Storepoint::admitActivity(Activity&& activity) {
  const std::optional<std::size_t> id_hash = prepareAdmission(activity);
  if (!id_hash) {
    return nullptr;
  }
  return placeAdmitted(activityArena_.hold(std::move(activity)), *id_hash);
}

Activity* Storepoint::admitActivity(ArenaActivityPtr activity) {
  if (!activity) {
    return nullptr;
  }
  if (activity.get_deleter().arena != &activityArena_) {
    // Made in another storepoint's room: moved into one of ours.
    return admitActivity(std::move(*activity));
  }
  const std::optional<std::size_t> id_hash = prepareAdmission(*activity);
  if (!id_hash) {
    return nullptr;
  }
  return placeAdmitted(std::move(activity), *id_hash);
}

Activity* Storepoint::placeAdmitted(ArenaActivityPtr held, std::size_t idHash) {
  Activity* stored = held.get();
  stored->linksNotice_.hold(&successorLinksEpoch_);
  noteSuccessorLinksChanged();
  // The list keeps the activity until it is placed.
  activities_.push_back(std::move(held));
  try {
    index_->insertDates(stored);
    index_->byId.insert(stored, idHash);
    index_->byUuid.insert(stored->getUuid(), stored);
  } catch (...) {
    index_->byId.erase(stored->getId());
    index_->byUuid.erase(stored->getUuid());
    activities_.pop_back();
    throw;
  }
  if (stored->getCostAccount().is_nil()) {
    stored->setCostAccount(costAccounts_.uuid());
  }
  // New here: a change of the storepoint as a whole, from which on the
  // activity tells its own changes.
  stampChanged(*stored);
  noteSharedChange();
  return stored;
}

std::vector<Activity*> Storepoint::insertActivitiesAt(std::vector<PlacedActivity> entries) {
  std::vector<Activity*> stored;
  stored.reserve(entries.size());
  const std::size_t held = activities_.size();
  activities_.reserve(held + entries.size());
  for (PlacedActivity& entry : entries) {
    stored.push_back(admitActivity(std::move(entry.activity)));
  }
  // The admitted activities sit after the held ones, in entry order: merge
  // them into their places in one pass.
  ActivityList merged;
  merged.reserve(activities_.size());
  std::size_t next_held = 0;
  std::size_t next_new = held;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!stored[i]) {
      continue;
    }
    while (next_held < held && merged.size() < entries[i].index) {
      merged.push_back(std::move(activities_[next_held++]));
    }
    merged.push_back(std::move(activities_[next_new++]));
  }
  while (next_held < held) {
    merged.push_back(std::move(activities_[next_held++]));
  }
  activities_ = std::move(merged);
  for (Activity* activity : stored) {
    if (activity) {
      notifyActivityAdded(activity);
    }
  }
  return stored;
}

std::vector<std::size_t> Storepoint::activityIndexes(std::span<const Activity* const> activities) const {
  std::unordered_map<const Activity*, std::size_t> wanted;
  wanted.reserve(activities.size());
  for (const Activity* activity : activities) {
    wanted.emplace(activity, activities_.size());
  }
  for (std::size_t i = 0; i < activities_.size(); ++i) {
    const auto it = wanted.find(activities_[i].get());
    if (it != wanted.end()) {
      it->second = i;
    }
  }
  std::vector<std::size_t> indexes;
  indexes.reserve(activities.size());
  for (const Activity* activity : activities) {
    indexes.push_back(wanted.at(activity));
  }
  return indexes;
}

bool Storepoint::batchMayCloseLoop(std::span<const Relationship> relationships) const {
  if (const std::optional<bool> closes = batch_closes_loop_through_few(
          activities_, relationships, [this](const Activity& named) { return findActivity(named.getUuid()); })) {
    return *closes;
  }
  // Kahn's order over the held activities with every held link and every
  // link of the batch between held activities: when it orders them all, the
  // network stays free of loops whichever links the checks accept.
  const std::size_t count = activities_.size();
  FlatHashMap<const Activity*, std::uint32_t> slot;
  slot.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    slot.try_emplace(activities_[i].get(), static_cast<std::uint32_t>(i));
  }
  std::vector<std::uint32_t> edge_count(count + 1, 0);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
  for (std::size_t i = 0; i < count; ++i) {
    for (const Successor& link : activities_[i]->successorLinks()) {
      const auto to = slot.find(link.activity);
      if (to != slot.end()) {
        edges.emplace_back(static_cast<std::uint32_t>(i), to->second);
      }
    }
  }
  for (const Relationship& relationship : relationships) {
    if (!relationship.predecessor() || !relationship.successor()) {
      continue;
    }
    const Activity* predecessor = findActivity(relationship.predecessor()->getUuid());
    const auto from = slot.find(predecessor);
    const auto to = slot.find(relationship.successor());
    if (from != slot.end() && to != slot.end()) {
      edges.emplace_back(from->second, to->second);
    }
  }
  for (const auto& edge : edges) {
    ++edge_count[edge.first + 1];
  }
  for (std::size_t i = 0; i < count; ++i) {
    edge_count[i + 1] += edge_count[i];
  }
  std::vector<std::uint32_t> targets(edges.size());
  std::vector<std::uint32_t> fill(edge_count.begin(), edge_count.end() - 1);
  std::vector<std::uint32_t> in_degree(count, 0);
  for (const auto& edge : edges) {
    targets[fill[edge.first]++] = edge.second;
    ++in_degree[edge.second];
  }
  std::vector<std::uint32_t> ready;
  ready.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (in_degree[i] == 0) {
      ready.push_back(i);
    }
  }
  std::size_t ordered = 0;
  while (!ready.empty()) {
    const std::uint32_t node = ready.back();
    ready.pop_back();
    ++ordered;
    for (std::uint32_t e = edge_count[node]; e < edge_count[node + 1]; ++e) {
      if (--in_degree[targets[e]] == 0) {
        ready.push_back(targets[e]);
      }
    }
  }
  return ordered != count;
}

int Storepoint::changeRelationshipType(const Relationship& relationship, RelationshipType type) {
  countChange();
  if (!relationship.predecessor() || !relationship.successor()) {
    TVX_LOG_ERROR("changeRelationshipType attempted on relationship with a null activity");
    return 3;
  }
  Activity* predecessor = findActivity(relationship.predecessor()->getUuid());
  if (!predecessor) {
    TVX_LOG_ERROR("changeRelationshipType attempted on activity that could not be found: {}",
                  relationship.predecessor()->getId());
    return 3;
  }
  const Activity* successor = relationship.successor();
  SuccessorList& links = predecessor->successors_;
  const auto link = std::find_if(links.begin(), links.end(), [&](const Successor& s) {
    return s.activity == successor && s.type == relationship.type();
  });
  if (link == links.end()) {
    TVX_LOG_WARN("No relationship {} from '{}' to '{}' to change", relationship_type_name(relationship.type()),
                 predecessor->getId(), successor->getId());
    return 1;
  }
  if (type == relationship.type()) {
    return 4;
  }
  if (std::any_of(links.begin(), links.end(),
                  [&](const Successor& s) { return s.activity == successor && s.type == type; })) {
    TVX_LOG_WARN("Successor '{}' {} already exists for Activity '{}' ({})", successor->getId(),
                 relationship_type_name(type), cached_uuid_to_string(predecessor->getUuid()), predecessor->getId());
    return 2;
  }
  if (predecessor->getType() == ActivityType::Hammock ||
      !contains(valid_relationship_types(predecessor->getType(), successor->getType()), type)) {
    TVX_LOG_WARN("Relationship type {} isn't valid for '{}' ({}) to '{}' ({}).", relationship_type_name(type),
                 predecessor->getId(), activity_type_name(predecessor->getType()), successor->getId(),
                 activity_type_name(successor->getType()));
    return 5;
  }
  index_->retainedLogic.forgetLink(
      Relationship(predecessor, link->activity, link->type, link->lag, false));
  link->type = type;
  predecessor->countChange();
  // The link keeps its place: the reverse index stays good.
  const bool reverse_current = index_->reverseLinks.isCurrent(successorLinksEpoch_);
  predecessor->linksNotice_.changed();
  if (reverse_current) {
    index_->reverseLinks.epoch = successorLinksEpoch_;
  }
  clearClosureCaches();
  countRevision();
  return 4;
}

std::vector<int> Storepoint::createRelationships(std::span<const Relationship> relationships) {
  const bool search = batchMayCloseLoop(relationships);
  std::vector<int> results;
  results.reserve(relationships.size());
  BatchLinkIndex links;
  StoredActivityMemo stored(*this);
  for (const Relationship& relationship : relationships) {
    results.push_back(createRelationshipChecked(relationship, true, search, &links, &stored));
  }
  return results;
}

std::vector<int> Storepoint::insertRelationshipsAt(std::span<const PlacedRelationship> entries) {
  // Ascending places: each entry finds the links before it in place.
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
  }
  std::stable_sort(order.begin(), order.end(),
                   [&entries](std::size_t a, std::size_t b) { return entries[a].index < entries[b].index; });
  std::vector<int> results(entries.size(), 3);
  BatchLinkIndex links;
  StoredActivityMemo stored(*this);
  for (const std::size_t i : order) {
    results[i] = createRelationshipChecked(entries[i].relationship, false, false, &links, &stored, entries[i].index);
  }
  return results;
}

} // namespace tvx
