#pragma once

#include "tvx/core/resource/resource_assignment.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tvx {

class Activity;
class Resource;
class Storepoint;

// A storepoint's resources and resource assignments, one assignment per
// (activity, resource) pair.
//
// The resources are kept in the order they were added; no two share a name
// (byte for byte) or a UUID. The assignments are kept twice, in two sorted
// arrays: by resource UUID and by activity UUID (the byte order of the
// UUIDs). Assignments with equal keys keep the order in which they were
// added, so the assignments of one resource, or of one activity, read in
// insertion order. Every assignment refers to a resource; callers add
// assignments whose handle is the library's own handle of that resource.
//
// The revision counts changes (one per resource added or removed, per
// assignment added, per call that removed assignments, per clear) and is
// added to the storepoint's own revision count. Refused operations count
// nothing.
//
// Copies are deep: a copied library holds copies of the resources (same
// UUIDs, new objects), and its assignments refer to those copies, so that
// editing one storepoint's resources never changes another's. The revision
// is copied.
//
// Look-ups of assignments are binary searches; adding or removing one moves
// the later elements of both arrays, so importers load many at once with
// addAssignments, and the deletion of many activities removes their
// assignments with one call. Resources are looked up by a linear scan (the
// list is expected to be short). No locking: used on the GUI thread.
class ResourceLibrary {
public:
  using ResourceHandle = std::shared_ptr<Resource>;
  // A run of assignments of one index, valid until the library next changes.
  using AssignmentRange = std::span<const ResourceAssignment>;

  ResourceLibrary() = default;
  ResourceLibrary(const ResourceLibrary& other);
  ResourceLibrary& operator=(const ResourceLibrary& other);
  ResourceLibrary(ResourceLibrary&&) noexcept = default;
  ResourceLibrary& operator=(ResourceLibrary&&) noexcept = default;
  ~ResourceLibrary() = default;

  // ---- Resources ----

  // The resources in the order they were added.
  const std::vector<ResourceHandle>& resources() const { return resources_; }

  // Appends the resource (one revision). A resource whose name or UUID is
  // already present is refused: logged "Attempt to add resource '{}' that has
  // already been added", false, nothing changed. A null handle is refused
  // (logged).
  bool addResource(ResourceHandle resource);
  // The same at a position of the list (the end when beyond it): what
  // undoing a removal needs to put a resource back where it stood.
  bool insertResource(std::size_t index, ResourceHandle resource);
  // The same for many resources at once, in order, in time linear in their
  // number; each refused one is logged as by addResource. Returns the number
  // added.
  std::size_t addResources(std::vector<ResourceHandle> resources);

  // Removes the resource with the handle's UUID and every assignment of it
  // (one revision). False, with nothing changed, when there is none.
  bool removeResource(const ResourceHandle& resource);
  // The same for many resources in one pass over each index (one revision
  // per resource removed). Returns the number removed.
  std::size_t removeResources(std::span<const ResourceHandle> resources);

  // The first resource whose name equals the text: byte for byte when exact,
  // else ignoring letter case (same length, characters equal upper-cased).
  // Null when none.
  ResourceHandle getResourceByName(std::string_view name, bool exact) const;
  // The first resource with the UUID; null when none.
  ResourceHandle getResource(const boost::uuids::uuid& uuid) const;

  // ---- Assignments ----

  // Every assignment ordered by resource UUID.
  const std::vector<ResourceAssignment>& assignmentsByResource() const { return byResource_; }
  // Every assignment ordered by activity UUID.
  const std::vector<ResourceAssignment>& assignmentsByActivity() const { return byActivity_; }

  // The resource's assignments in insertion order (by its UUID). Empty for
  // a null handle, and for a UUID that no resource of the list has.
  AssignmentRange assignmentsOf(const ResourceHandle& resource) const;
  AssignmentRange assignmentsOf(const boost::uuids::uuid& resource) const;
  // The activity's assignments in insertion order.
  AssignmentRange assignmentsOfActivity(const boost::uuids::uuid& activity) const;

  // A copy of the activity's first assignment of the resource; empty when
  // there is none.
  std::optional<ResourceAssignment> getAssignment(const boost::uuids::uuid& activity,
                                                  const boost::uuids::uuid& resource) const;

  // Adds the assignment to both indexes, after the assignments with equal
  // keys (one revision). False, with nothing changed, when the activity
  // already has an assignment of that resource, when the assignment has no
  // resource, and when its allocation is not a finite number (both logged).
  // Neither the resource nor the activity is checked otherwise.
  bool addAssignment(const ResourceAssignment& assignment);
  // The same for many assignments at once, with the result of adding them
  // one by one in their order (the same refusals, one revision per
  // assignment added), in time O(M + k log k) for k new assignments and M
  // held ones: the new ones are appended, sorted once, and merged into
  // each index. Refusals for a missing resource or allocation are logged
  // once per call with their number. Returns the number added; `added`,
  // when given, says for each assignment in order whether it was.
  std::size_t addAssignments(std::vector<ResourceAssignment> assignments, std::vector<bool>* added = nullptr);

  // Removes the first assignment of the key's resource for the key's
  // activity (only those two fields of the key count) from both indexes
  // (one revision). False, with nothing changed, when there is none.
  bool removeAssignment(const ResourceAssignment& key);
  bool removeAssignment(const boost::uuids::uuid& activity, const ResourceHandle& resource);
  // The resource is looked up by UUID in the list; false when it is not there.
  bool removeAssignment(const boost::uuids::uuid& activity, const boost::uuids::uuid& resource);

  // Overwrites the assignment of `to`'s activity and resource with `to`, in
  // place in both indexes, so it keeps its position among the assignments
  // of its resource and of its activity (one revision). False, with nothing
  // changed, when there is none, when `to` has no resource or its
  // allocation is not a finite number.
  bool replaceAssignment(const ResourceAssignment& to);

  // Removes every assignment of the activity from both indexes; one revision
  // when any was removed.
  void removeAssignmentsOf(const boost::uuids::uuid& activity);
  // The same for many activities in one pass over each index (one revision
  // when any was removed).
  void removeAssignmentsOf(std::span<const boost::uuids::uuid> activities);

  // Empties the resources and both indexes (one revision).
  void clear();

  // ---- Clipboard and exports ----

  // Replaces this library's contents with copies of the source's resources
  // and assignments that concern the given activities (all of them when the
  // list is empty): the source's assignments in resource order, each
  // referring to a new copy of its resource (same UUID and fields) made once;
  // resources without a copied assignment are left out. Counts one revision
  // for the clearing and one per assignment copied. Nothing happens when the
  // source is this library.
  void copyForActivities(const ResourceLibrary& source, std::span<const Activity* const> activities);

  // The largest units per base unit of the resource's assignments, by the
  // at-completion duration of their activities in the storepoint (Base: the
  // allocation; Total: the allocation divided by the duration's count, or by
  // 1 when it is 0); 0.0 without assignments. An assignment whose activity
  // the storepoint does not hold is logged ("Could not get activity from
  // assignment") and left out.
  double peakPerBaseAssignment(const ResourceHandle& resource, const Storepoint& storepoint) const;

  std::int32_t revision() const { return revision_; }

private:
  void countRevisions(std::size_t count);
  std::vector<ResourceHandle>::const_iterator findResource(const boost::uuids::uuid& uuid) const;
  // Appends assignments that are known to be new, valid and distinct, then
  // restores the order of both indexes; one revision each.
  void mergeNewAssignments(std::vector<ResourceAssignment> fresh);

  std::vector<ResourceHandle> resources_;
  std::vector<ResourceAssignment> byResource_;
  std::vector<ResourceAssignment> byActivity_;
  std::int32_t revision_ = 0;
};

} // namespace tvx
