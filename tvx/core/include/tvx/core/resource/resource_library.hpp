#pragma once

#include "tvx/core/resource/resource_assignment.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace tvx {

class Resource;

// A storepoint's resources and resource assignments. The assignments are
// kept twice, sorted by resource UUID and by activity UUID; assignments with
// equal keys keep the order in which they were added. The revision counts
// changes and is added to the storepoint's own revision count.
//
// Copies are deep: a copied library holds copies of the resources (same
// UUIDs, new objects), and its assignments refer to those copies, so that
// editing one storepoint's resources never changes another's.
class ResourceLibrary {
public:
  ResourceLibrary() = default;
  ResourceLibrary(const ResourceLibrary& other);
  ResourceLibrary& operator=(const ResourceLibrary& other);
  ResourceLibrary(ResourceLibrary&&) noexcept = default;
  ResourceLibrary& operator=(ResourceLibrary&&) noexcept = default;
  ~ResourceLibrary() = default;

  const std::vector<std::shared_ptr<Resource>>& resources() const { return resources_; }
  // Every assignment ordered by resource UUID.
  const std::vector<ResourceAssignment>& assignmentsByResource() const { return byResource_; }
  // Every assignment ordered by activity UUID.
  const std::vector<ResourceAssignment>& assignmentsByActivity() const { return byActivity_; }

  // Appends a resource; counts a revision. (No duplicate check yet.)
  void appendResource(std::shared_ptr<Resource> resource);
  // Inserts an assignment into both indexes after its equal keys; counts a
  // revision. The assignment must refer to a resource.
  void insertAssignment(const ResourceAssignment& assignment);

  // Removes every assignment of the activity from both indexes. Counts no
  // revision of its own (deleting the activity counts one in the storepoint).
  void removeAssignmentsOf(const boost::uuids::uuid& activity);

  std::int32_t revision() const { return revision_; }

private:
  std::vector<std::shared_ptr<Resource>> resources_;
  std::vector<ResourceAssignment> byResource_;
  std::vector<ResourceAssignment> byActivity_;
  std::int32_t revision_ = 0;
};

} // namespace tvx
