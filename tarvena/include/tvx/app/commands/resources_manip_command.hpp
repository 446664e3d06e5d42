#pragma once

// Applies what the Resource Library dialog changed, as one undo step:
// resources deleted (with their assignments), resources added with the
// assignments made for them, and resources edited in place.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/resource/resource_assignment.hpp"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tvx {
class Resource;
}

namespace tvx::app {

class ResourcesManipCommand : public TarvenaCommand {
public:
  using ResourcePointer = std::shared_ptr<Resource>;
  using ResourceSet = std::unordered_set<ResourcePointer>;
  // Library resource to its edited copy (same UUID).
  using ResourceEdits = std::unordered_map<ResourcePointer, ResourcePointer>;

  ResourcesManipCommand(CommandHost* host, const Storepoint* storepoint, ResourceSet newResources,
                        ResourceSet deletedResources, ResourceEdits modifiedResources);

  void setNewAssignments(std::vector<ResourceAssignment> assignments);

  // False when the storepoint is gone and when nothing was changed in the
  // dialog (nothing enters the history).
  bool Do() override;
  bool Undo() override;

private:
  struct RemovedResource {
    ResourcePointer resource;
    std::size_t index = 0;
    std::vector<ResourceAssignment> assignments;
  };

  ResourceSet newResources_;
  ResourceSet deletedResources_;
  ResourceEdits modifiedResources_;
  std::vector<ResourceAssignment> newAssignments_;
  // Undo data of the last Do: the deleted resources by their former place
  // (ascending), with their assignments; the resources and assignments the
  // library took.
  std::vector<RemovedResource> removed_;
  std::vector<ResourcePointer> added_;
  std::vector<ResourceAssignment> addedAssignments_;
};

} // namespace tvx::app
