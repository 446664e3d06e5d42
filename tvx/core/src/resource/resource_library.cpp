/*
 * Holds the resource list and two sorted copies of the assignments: one ordered by resource UUID,
 * one by activity UUID. Look-ups binary-search the index that suits the question, so a change to
 * assignments must reach both indexes and keep both sorted. Additions refuse a null resource, a
 * non-finite allocation and an (activity, resource) pair already held, and the look-ups rely on
 * this when they dereference resources. Successful changes advance a revision counter, while
 * refused calls leave it alone. Bulk methods give the results of repeated single calls but search
 * or sort once for the whole batch.
 */
#include "tvx/core/resource/resource_library.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/uuid/uuid_hash.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tvx {

namespace {

using Uuid = boost::uuids::uuid;
using UuidSet = std::unordered_set<Uuid, boost::hash<Uuid>>;

// Orders assignments by the UUID of their resource; also compares an
// assignment with a bare resource UUID.
struct ByResource {
  // Both sides must have a resource, since the handles are dereferenced unchecked; additions
  // refuse assignments without one.
  bool operator()(const ResourceAssignment& a, const ResourceAssignment& b) const {
    return a.resource->uuid() < b.resource->uuid();
  }
  bool operator()(const ResourceAssignment& a, const Uuid& key) const { return a.resource->uuid() < key; }
  bool operator()(const Uuid& key, const ResourceAssignment& a) const { return key < a.resource->uuid(); }
};

// Orders assignments by the UUID of their activity.
struct ByActivity {
  // Assignments of one activity compare equal whatever their resource, so an activity forms one
  // run in the index, with its resources in order of addition.
  bool operator()(const ResourceAssignment& a, const ResourceAssignment& b) const { return a.activity < b.activity; }
  bool operator()(const ResourceAssignment& a, const Uuid& key) const { return a.activity < key; }
  bool operator()(const Uuid& key, const ResourceAssignment& a) const { return key < a.activity; }
};

// The index must already be sorted by the same ordering. The span points into the vector, so it is
// valid only until that index next changes; an unknown key gives an empty span.
template <class Less>
std::span<const ResourceAssignment> equal_run(const std::vector<ResourceAssignment>& index, const Uuid& key) {
  const auto [first, last] = std::equal_range(index.begin(), index.end(), key, Less{});
  return {first, last};
}

// The activity's first assignment of the resource in the activity index.
std::vector<ResourceAssignment>::const_iterator find_pair(const std::vector<ResourceAssignment>& by_activity,
                                                          const Uuid& activity, const Uuid& resource) {
  // The binary search narrows to the activity's run; within it resources are unsorted, so the
  // resource is found by a linear scan.
  const auto [first, last] = std::equal_range(by_activity.begin(), by_activity.end(), activity, ByActivity{});
  const auto found = std::find_if(first, last, [&resource](const ResourceAssignment& a) {
    return a.resource->uuid() == resource;
  });
  // A miss gives the end of the whole index, not of the run, so that callers can compare the
  // result with end().
  return found == last ? by_activity.end() : found;
}

// Infinity and NaN are refused here as well as a null resource; zero and negative allocations
// pass.
bool is_addable(const ResourceAssignment& assignment) {
  return assignment.resource && std::isfinite(assignment.allocation);
}

// Compares byte by byte in the current C locale, so a multi-byte character is not folded as a
// whole. The casts matter because toupper is undefined for negative char values.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

} // namespace

// ---- Copying ----

ResourceLibrary::ResourceLibrary(const ResourceLibrary& other) { *this = other; }

// Makes a deep copy: resources are cloned, and the assignments of both indexes are pointed at the
// clones, so the two libraries share no Resource object.
ResourceLibrary& ResourceLibrary::operator=(const ResourceLibrary& other) {
  if (this == &other) {
    return *this;
  }
  std::vector<ResourceHandle> resources;
  resources.reserve(other.resources_.size());
  // Maps each source resource to its clone. Both indexes go through this one map, so an assignment
  // refers to the same clone in either index and in the resource list.
  std::unordered_map<const Resource*, ResourceHandle> copies;
  copies.reserve(other.resources_.size());
  for (const ResourceHandle& resource : other.resources_) {
    auto copy = std::make_shared<Resource>(*resource);
    copies.emplace(resource.get(), copy);
    resources.push_back(std::move(copy));
  }
  // An assignment whose resource is not in the list (callers should not add
  // one) gets a copy of its own, shared by the assignments that refer to it.
  auto copy_of = [&copies](const ResourceHandle& resource) -> ResourceHandle {
    if (!resource) {
      return nullptr;
    }
    // Inserts a null handle if the resource is new to the map; the clone is made only in that case
    // and fills the slot.
    auto [it, inserted] = copies.try_emplace(resource.get());
    if (inserted) {
      it->second = std::make_shared<Resource>(*resource);
    }
    return it->second;
  };
  auto copy_assignments = [&copy_of](const std::vector<ResourceAssignment>& source) {
    // The vector is copied in its source order and only the handles are swapped, so nothing is
    // sorted again.
    std::vector<ResourceAssignment> result = source;
    for (ResourceAssignment& assignment : result) {
      assignment.resource = copy_of(assignment.resource);
    }
    return result;
  };
  byResource_ = copy_assignments(other.byResource_);
  byActivity_ = copy_assignments(other.byActivity_);
  resources_ = std::move(resources);
  // The copy takes over the source's revision instead of advancing its own.
  revision_ = other.revision_;
  return *this;
}

// Adding in unsigned arithmetic avoids signed overflow: 2147483647 plus 1 becomes -2147483648. A
// count of 0 leaves the revision as it was.
void ResourceLibrary::countRevisions(std::size_t count) {
  // The counter wraps rather than overflowing.
  revision_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(revision_) + static_cast<std::uint32_t>(count));
}

// ---- Resources ----

std::vector<ResourceLibrary::ResourceHandle>::const_iterator
ResourceLibrary::findResource(const boost::uuids::uuid& uuid) const {
  // The list keeps the order of insertion and is not sorted by UUID, so this is a linear scan.
  return std::find_if(resources_.begin(), resources_.end(),
                      [&uuid](const ResourceHandle& resource) { return resource->uuid() == uuid; });
}

bool ResourceLibrary::addResource(ResourceHandle resource) {
  return insertResource(resources_.size(), std::move(resource));
}

// Refuses a resource if either its name or its UUID is taken. Names are compared exactly here, so
// "Crane" and "crane" can both be held.
bool ResourceLibrary::insertResource(std::size_t index, ResourceHandle resource) {
  if (!resource) {
    TVX_LOG_ERROR("Attempt to add a resource that does not exist");
    return false;
  }
  const bool taken = std::any_of(resources_.begin(), resources_.end(), [&resource](const ResourceHandle& held) {
    return held->name() == resource->name() || held->uuid() == resource->uuid();
  });
  if (taken) {
    TVX_LOG_ERROR("Attempt to add resource '{}' that has already been added", resource->name());
    return false;
  }
  // An index past the end is clamped: with 3 resources held, index 10 appends at position 3.
  resources_.insert(resources_.begin() + static_cast<std::ptrdiff_t>(std::min(index, resources_.size())),
                    std::move(resource));
  countRevisions(1);
  return true;
}

// Appends in the given order and skips what cannot be added, without giving up the rest. The sets
// replace a scan of the list for each new resource, and as they grow with the batch, the first of
// two clashing newcomers wins.
std::size_t ResourceLibrary::addResources(std::vector<ResourceHandle> resources) {
  std::unordered_set<std::string_view> names;
  UuidSet uuids;
  names.reserve(resources_.size() + resources.size());
  uuids.reserve(resources_.size() + resources.size());
  for (const ResourceHandle& held : resources_) {
    names.insert(held->name());
    uuids.insert(held->uuid());
  }
  resources_.reserve(resources_.size() + resources.size());
  std::size_t added = 0;
  for (ResourceHandle& resource : resources) {
    if (!resource) {
      TVX_LOG_ERROR("Attempt to add a resource that does not exist");
      continue;
    }
    if (names.contains(resource->name()) || uuids.contains(resource->uuid())) {
      TVX_LOG_ERROR("Attempt to add resource '{}' that has already been added", resource->name());
      continue;
    }
    // The name stays where it is: the handle moves, not the resource.
    names.insert(resource->name());
    uuids.insert(resource->uuid());
    resources_.push_back(std::move(resource));
    ++added;
  }
  // Advances by the number added, as single calls would; a batch with nothing added leaves the
  // revision unchanged.
  countRevisions(added);
  return added;
}

// The resource is matched by UUID, so a different object with the same UUID removes the held one.
// Its assignments go too, but the revision advances only by 1.
bool ResourceLibrary::removeResource(const ResourceHandle& resource) {
  if (!resource) {
    return false;
  }
  // A copy is taken because the erasures below may destroy the handle the argument refers to.
  const Uuid uuid = resource->uuid();
  const auto held = findResource(uuid);
  if (held == resources_.end()) {
    return false;
  }
  const auto [first, last] = std::equal_range(byResource_.begin(), byResource_.end(), uuid, ByResource{});
  byResource_.erase(first, last);
  // This index is ordered by activity, so the resource's assignments are scattered through it and
  // the whole index is scanned.
  std::erase_if(byActivity_, [&uuid](const ResourceAssignment& a) { return a.resource->uuid() == uuid; });
  resources_.erase(held);
  countRevisions(1);
  return true;
}

// Each container is filtered in one pass, however many resources go. Null and unknown handles are
// skipped, and a resource given twice counts once in the set, hence once in the result and the
// revision.
std::size_t ResourceLibrary::removeResources(std::span<const ResourceHandle> resources) {
  UuidSet doomed;
  for (const ResourceHandle& resource : resources) {
    if (resource && findResource(resource->uuid()) != resources_.end()) {
      doomed.insert(resource->uuid());
    }
  }
  if (doomed.empty()) {
    return 0;
  }
  const auto gone = [&doomed](const ResourceAssignment& a) { return doomed.contains(a.resource->uuid()); };
  std::erase_if(byResource_, gone);
  std::erase_if(byActivity_, gone);
  std::erase_if(resources_, [&doomed](const ResourceHandle& r) { return doomed.contains(r->uuid()); });
  countRevisions(doomed.size());
  return doomed.size();
}

// Returns the first match in list order. Without exact, several held names may differ only in
// case, and the earliest of them wins.
ResourceLibrary::ResourceHandle ResourceLibrary::getResourceByName(std::string_view name, bool exact) const {
  for (const ResourceHandle& resource : resources_) {
    if (exact ? resource->name() == name : same_ignoring_case(resource->name(), name)) {
      return resource;
    }
  }
  return nullptr;
}

ResourceLibrary::ResourceHandle ResourceLibrary::getResource(const boost::uuids::uuid& uuid) const {
  const auto held = findResource(uuid);
  return held == resources_.end() ? nullptr : *held;
}

// ---- Assignment look-ups ----

ResourceLibrary::AssignmentRange ResourceLibrary::assignmentsOf(const ResourceHandle& resource) const {
  // This overload does not check that the resource is in the list, unlike the one taking a UUID.
  // The range it returns is a view that a later change to the assignments invalidates.
  if (!resource) {
    return {};
  }
  return equal_run<ByResource>(byResource_, resource->uuid());
}

ResourceLibrary::AssignmentRange ResourceLibrary::assignmentsOf(const boost::uuids::uuid& resource) const {
  // A UUID missing from the resource list gives an empty range even if an assignment refers to
  // such a resource.
  if (findResource(resource) == resources_.end()) {
    return {};
  }
  return equal_run<ByResource>(byResource_, resource);
}

ResourceLibrary::AssignmentRange ResourceLibrary::assignmentsOfActivity(const boost::uuids::uuid& activity) const {
  return equal_run<ByActivity>(byActivity_, activity);
}

std::optional<ResourceAssignment> ResourceLibrary::getAssignment(const boost::uuids::uuid& activity,
                                                                 const boost::uuids::uuid& resource) const {
  const auto found = find_pair(byActivity_, activity, resource);
  if (found == byActivity_.end()) {
    return std::nullopt;
  }
  // Returned by value, so the result outlives later changes to the index.
  return *found;
}

// ---- Adding assignments ----

bool ResourceLibrary::addAssignment(const ResourceAssignment& assignment) {
  if (!assignment.resource) {
    TVX_LOG_ERROR("Attempt to add a resource assignment without a resource");
    return false;
  }
  if (!std::isfinite(assignment.allocation)) {
    TVX_LOG_ERROR("Attempt to add an assignment of resource '{}' whose units are not a finite number",
                  assignment.resource->name());
    return false;
  }
  // A pair already held is refused without a log entry, and its stored values stay;
  // replaceAssignment is the way to change them.
  if (find_pair(byActivity_, assignment.activity, assignment.resource->uuid()) != byActivity_.end()) {
    return false;
  }
  // Inserting at the upper bound places the newcomer after held assignments with the same key, so
  // each run keeps its order of addition.
  byResource_.insert(std::upper_bound(byResource_.begin(), byResource_.end(), assignment, ByResource{}),
                     assignment);
  byActivity_.insert(std::upper_bound(byActivity_.begin(), byActivity_.end(), assignment, ByActivity{}),
                     assignment);
  countRevisions(1);
  return true;
}

// If added is given, it receives one flag for each input, in input order. With (B, R) already
// held, the input (A, R), (A, R), (B, R) gives the flags 1, 0, 0 and returns 1.
std::size_t ResourceLibrary::addAssignments(std::vector<ResourceAssignment> assignments, std::vector<bool>* added) {
  // Which assignments would be added one by one: the first of each
  // (activity, resource) pair, unless the library already holds the pair.
  std::vector<std::size_t> order;
  order.reserve(assignments.size());
  std::size_t unusable = 0;
  for (std::size_t i = 0; i < assignments.size(); ++i) {
    if (is_addable(assignments[i])) {
      order.push_back(i);
    } else {
      ++unusable;
    }
  }
  // Sorts positions, not assignments, so that repeats become neighbours while the input order
  // stays available for the flags and the merge.
  std::sort(order.begin(), order.end(), [&assignments](std::size_t a, std::size_t b) {
    const ResourceAssignment& x = assignments[a];
    const ResourceAssignment& y = assignments[b];
    if (x.activity != y.activity) {
      return x.activity < y.activity;
    }
    if (x.resource->uuid() != y.resource->uuid()) {
      return x.resource->uuid() < y.resource->uuid();
    }
    // The sort is not stable by itself; this tie-break puts the earliest input of a pair first,
    // and that is the one kept.
    return a < b;
  });
  std::vector<char> keep(assignments.size(), 0);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const ResourceAssignment& candidate = assignments[order[k]];
    // Comparing with the direct neighbour is enough even for three or more repeats, as they are
    // all adjacent.
    const bool repeats = k > 0 && assignments[order[k - 1]].activity == candidate.activity &&
                         assignments[order[k - 1]].resource->uuid() == candidate.resource->uuid();
    if (!repeats) {
      keep[order[k]] =
          find_pair(byActivity_, candidate.activity, candidate.resource->uuid()) == byActivity_.end();
    }
  }
  if (added != nullptr) {
    added->assign(keep.begin(), keep.end());
  }
  std::vector<ResourceAssignment> fresh;
  fresh.reserve(order.size());
  // Collects in input order, not sorted order, because the merge keeps that order among equal
  // keys.
  for (std::size_t i = 0; i < assignments.size(); ++i) {
    if (keep[i]) {
      fresh.push_back(std::move(assignments[i]));
    }
  }
  if (unusable > 0) {
    TVX_LOG_ERROR("Refused {} resource assignments without a resource or whose units are not a finite number",
                  unusable);
  }
  const std::size_t count = fresh.size();
  mergeNewAssignments(std::move(fresh));
  return count;
}

// The caller must already have dropped repeats and held pairs, as nothing is checked here. Only
// the new tail is sorted and then merged with the sorted part, which is cheaper than one insertion
// for each assignment.
void ResourceLibrary::mergeNewAssignments(std::vector<ResourceAssignment> fresh) {
  if (fresh.empty()) {
    return;
  }
  // Stable sorts and merges: the new assignments follow the held ones with
  // equal keys and keep their own order among themselves.
  const auto held_by_activity = static_cast<std::ptrdiff_t>(byActivity_.size());
  // The boundary is kept as an offset because this insertion may reallocate and invalidate
  // iterators. The elements are copied, since the resource index still needs them.
  byActivity_.insert(byActivity_.end(), fresh.begin(), fresh.end());
  std::stable_sort(byActivity_.begin() + held_by_activity, byActivity_.end(), ByActivity{});
  std::inplace_merge(byActivity_.begin(), byActivity_.begin() + held_by_activity, byActivity_.end(), ByActivity{});

  const auto held_by_resource = static_cast<std::ptrdiff_t>(byResource_.size());
  const std::size_t added = fresh.size();
  byResource_.insert(byResource_.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
  std::stable_sort(byResource_.begin() + held_by_resource, byResource_.end(), ByResource{});
  std::inplace_merge(byResource_.begin(), byResource_.begin() + held_by_resource, byResource_.end(), ByResource{});
  countRevisions(added);
}

// ---- Removing assignments ----

bool ResourceLibrary::removeAssignment(const ResourceAssignment& key) {
  if (!key.resource) {
    return false;
  }
  // Only the activity and the resource's UUID identify the assignment; the allocation and other
  // fields of the key are ignored.
  const Uuid resource = key.resource->uuid();
  const auto [first, last] = std::equal_range(byResource_.begin(), byResource_.end(), resource, ByResource{});
  const auto in_resources =
      std::find_if(first, last, [&key](const ResourceAssignment& a) { return a.activity == key.activity; });
  if (in_resources == last) {
    return false;
  }
  byResource_.erase(in_resources);
  const auto in_activities = find_pair(byActivity_, key.activity, resource);
  if (in_activities != byActivity_.end()) {
    byActivity_.erase(in_activities);
  }
  countRevisions(1);
  return true;
}

// Overwrites the values of a held pair and never adds one. The pair is the sort key of both
// indexes, so writing in place keeps them sorted.
bool ResourceLibrary::replaceAssignment(const ResourceAssignment& to) {
  if (!is_addable(to)) {
    return false;
  }
  const Uuid resource = to.resource->uuid();
  const auto in_activities = find_pair(byActivity_, to.activity, resource);
  if (in_activities == byActivity_.end()) {
    return false;
  }
  const auto [first, last] = std::equal_range(byResource_.begin(), byResource_.end(), resource, ByResource{});
  const auto in_resources =
      std::find_if(first, last, [&to](const ResourceAssignment& a) { return a.activity == to.activity; });
  // Both positions are known before either is written, so a miss leaves the two indexes untouched.
  if (in_resources == last) {
    return false;
  }
  *in_resources = to;
  // find_pair gives a const iterator, so its position is turned into an index to write through.
  byActivity_[static_cast<std::size_t>(in_activities - byActivity_.begin())] = to;
  countRevisions(1);
  return true;
}

bool ResourceLibrary::removeAssignment(const boost::uuids::uuid& activity, const ResourceHandle& resource) {
  ResourceAssignment key;
  key.activity = activity;
  key.resource = resource;
  return removeAssignment(key);
}

bool ResourceLibrary::removeAssignment(const boost::uuids::uuid& activity, const boost::uuids::uuid& resource) {
  // Only a resource in the list can be named by UUID here; the overload taking a handle has no
  // such condition.
  const auto held = findResource(resource);
  if (held == resources_.end()) {
    return false;
  }
  return removeAssignment(activity, *held);
}

// However many assignments the activity had, the revision advances by 1, and not at all if it had
// none.
void ResourceLibrary::removeAssignmentsOf(const boost::uuids::uuid& activity) {
  const auto [first, last] = std::equal_range(byActivity_.begin(), byActivity_.end(), activity, ByActivity{});
  if (first == last) {
    return;
  }
  byActivity_.erase(first, last);
  // The resource index is not ordered by activity, so it needs a full scan.
  std::erase_if(byResource_, [&activity](const ResourceAssignment& a) { return a.activity == activity; });
  countRevisions(1);
}

void ResourceLibrary::removeAssignmentsOf(std::span<const boost::uuids::uuid> activities) {
  if (activities.empty() || byActivity_.empty()) {
    return;
  }
  // A single activity takes the sorted look-up in the activity index instead of a hash set and a
  // scan of that index.
  if (activities.size() == 1) {
    removeAssignmentsOf(activities.front());
    return;
  }
  const UuidSet doomed(activities.begin(), activities.end());
  const auto removed =
      std::erase_if(byActivity_, [&doomed](const ResourceAssignment& a) { return doomed.contains(a.activity); });
  if (removed == 0) {
    return;
  }
  std::erase_if(byResource_, [&doomed](const ResourceAssignment& a) { return doomed.contains(a.activity); });
  countRevisions(1);
}

// Advances the revision even if the library was already empty.
void ResourceLibrary::clear() {
  resources_.clear();
  byResource_.clear();
  byActivity_.clear();
  countRevisions(1);
}

// ---- Clipboard and exports ----

void ResourceLibrary::copyForActivities(const ResourceLibrary& source, std::span<const Activity* const> activities) {
  // Copying from itself would clear the source before it is read.
  if (&source == this) {
    return;
  }
  UuidSet wanted;
  wanted.reserve(activities.size());
  for (const Activity* activity : activities) {
    if (activity) {
      wanted.insert(activity->getUuid());
    }
  }
  clear();
  // Each source resource is copied once, when its first wanted assignment
  // is met; walking the resource index gives them in UUID order.
  std::unordered_map<Uuid, ResourceHandle, boost::hash<Uuid>> copies;
  std::vector<ResourceAssignment> fresh;
  for (const ResourceAssignment& assignment : source.byResource_) {
    // An empty set selects everything, so an empty list of activities, or one holding only null
    // pointers, copies the assignments of all activities.
    if (!wanted.empty() && !wanted.contains(assignment.activity)) {
      continue;
    }
    // A refused resource leaves its null handle in the map, so its later assignments are skipped
    // without trying, and logging, again.
    auto [copy, first_use] = copies.try_emplace(assignment.resource->uuid());
    if (first_use) {
      auto made = std::make_shared<Resource>(*assignment.resource);
      if (addResource(made)) {
        copy->second = std::move(made);
      }
    }
    if (!copy->second) {
      continue; // refused (logged): the source broke the name rule
    }
    ResourceAssignment copied;
    copied.activity = assignment.activity;
    copied.resource = copy->second;
    copied.fixedType = assignment.fixedType;
    copied.allocation = assignment.allocation;
    copied.accrueAt = assignment.accrueAt;
    fresh.push_back(std::move(copied));
  }
  addAssignments(std::move(fresh));
}

// Finds the largest allocation for one base unit among the resource's assignments. The peak starts
// at 0, so a null resource, one without assignments or one with only negative allocations gives 0.
double ResourceLibrary::peakPerBaseAssignment(const ResourceHandle& resource, const Storepoint& storepoint) const {
  double peak = 0.0;
  for (const ResourceAssignment& assignment : assignmentsOf(resource)) {
    const Activity* activity = storepoint.getActivity(assignment.activity);
    if (!activity) {
      TVX_LOG_ERROR("Could not get activity from assignment");
      continue;
    }
    double per_base = assignment.allocation;
    // Other fixed types hold an allocation for the whole activity, so it is spread over the
    // at-completion duration: 40 over a count of 5 gives 8. A count of 0 divides by 1 and leaves
    // 40.
    if (assignment.fixedType != ResourceAssignment::FixedType::Base) {
      const std::int32_t count = activity->getAtCompletionDuration().count;
      per_base /= count == 0 ? 1.0 : static_cast<double>(count);
    }
    // A NaN never wins.
    peak = std::max(peak, per_base);
  }
  return peak;
}

} // namespace tvx
