#include "tvx/app/commands/resources_manip_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/uuid/uuid.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <utility>

namespace tvx::app {

namespace {

constexpr ViewUpdateFlags resources_manip_flags = view_update::reorganize;

template <typename Range, typename Name>
std::string resources_manip_names(const Range& range, Name name) {
  std::vector<std::string> names;
  for (const auto& item : range) {
    names.push_back(name(item));
  }
  return fmt::format("{}", fmt::join(names, ", "));
}

void resources_manip_exchange(Resource& held, Resource& copy) {
  Resource previous(held);
  held = copy;
  copy = previous;
}

} // namespace

ResourcesManipCommand::ResourcesManipCommand(CommandHost* host, const Storepoint* storepoint,
                                             ResourceSet newResources, ResourceSet deletedResources,
                                             ResourceEdits modifiedResources)
    : TarvenaCommand(host, storepoint, nullptr, "Resources modification"), newResources_(std::move(newResources)),
      deletedResources_(std::move(deletedResources)), modifiedResources_(std::move(modifiedResources)) {}

void ResourcesManipCommand::setNewAssignments(std::vector<ResourceAssignment> assignments) {
  newAssignments_ = std::move(assignments);
}

bool ResourcesManipCommand::Do() {
  const CommandBanner banner("Resources Manip Command");
  const auto resourceName = [](const ResourcePointer& r) { return r ? r->name() : std::string(); };
  TVX_LOG_INFO("- New Resources: {}", resources_manip_names(newResources_, resourceName));
  TVX_LOG_INFO("- New Assignments: {}", resources_manip_names(newAssignments_, [&](const ResourceAssignment& a) {
                 return resourceName(a.resource);
               }));
  TVX_LOG_INFO("- Deleted Resources: {}", resources_manip_names(deletedResources_, resourceName));
  TVX_LOG_INFO("- Modified Resources: {}",
               resources_manip_names(modifiedResources_, [&](const auto& edit) { return resourceName(edit.first); }));
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ResourcesManipCommand do");
  if (!storepoint) {
    return false;
  }
  if (newResources_.empty() && deletedResources_.empty() && modifiedResources_.empty() && newAssignments_.empty()) {
    TVX_LOG_INFO("No resource was changed");
    banner.dashes();
    return false;
  }
  ResourceLibrary& library = storepoint->resources();
  removed_.clear();
  added_.clear();
  addedAssignments_.clear();
  // Deletions first, so that a new resource may take a deleted one's name.
  for (const ResourcePointer& resource : deletedResources_) {
    const std::vector<ResourcePointer>& list = library.resources();
    const auto held = std::find_if(list.begin(), list.end(), [&resource](const ResourcePointer& r) {
      return resource && r->uuid() == resource->uuid();
    });
    if (held == list.end()) {
      continue;
    }
    const ResourceLibrary::AssignmentRange assignments = library.assignmentsOf(resource);
    removed_.push_back(RemovedResource{*held, static_cast<std::size_t>(held - list.begin()),
                                       {assignments.begin(), assignments.end()}});
  }
  std::sort(removed_.begin(), removed_.end(),
            [](const RemovedResource& a, const RemovedResource& b) { return a.index < b.index; });
  for (const RemovedResource& removed : removed_) {
    library.removeResource(removed.resource);
  }
  // In one batch (one at a time compares each with every resource held);
  // the ones the library took are the ones after those it held.
  const std::size_t held = library.resources().size();
  library.addResources(std::vector<ResourcePointer>(newResources_.begin(), newResources_.end()));
  added_.assign(library.resources().begin() + static_cast<std::ptrdiff_t>(held), library.resources().end());
  // Only assignments of resources the library took: one of a refused
  // resource would name a resource outside the library. Added in one batch
  // (one at a time would move the library's sorted lists once each), which
  // says which it took.
  const std::unordered_set<const Resource*> addedResources = [this] {
    std::unordered_set<const Resource*> pointers;
    pointers.reserve(added_.size());
    for (const ResourcePointer& resource : added_) {
      pointers.insert(resource.get());
    }
    return pointers;
  }();
  std::vector<ResourceAssignment> candidates;
  candidates.reserve(newAssignments_.size());
  for (const ResourceAssignment& assignment : newAssignments_) {
    if (!addedResources.contains(assignment.resource.get())) {
      TVX_LOG_INFO("Assignment of a resource that was not added skipped");
      continue;
    }
    candidates.push_back(assignment);
  }
  std::vector<bool> taken;
  library.addAssignments(candidates, &taken);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (taken[i]) {
      addedAssignments_.push_back(candidates[i]);
    }
  }
  for (const auto& [held, copy] : modifiedResources_) {
    resources_manip_exchange(*held, *copy);
  }
  documentChanged(resources_manip_flags, "resources manipulation command do");
  banner.dashes();
  return true;
}

bool ResourcesManipCommand::Undo() {
  const CommandBanner banner("Resources Manip Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ResourcesManipCommand undo");
  if (!storepoint) {
    return false;
  }
  ResourceLibrary& library = storepoint->resources();
  for (const auto& [held, copy] : modifiedResources_) {
    resources_manip_exchange(*held, *copy);
  }
  // A resource the command added takes its assignments with it: the ones
  // the command added (later commands that added more are undone first).
  library.removeResources(added_);
  // Back at their former places, lowest first, so each index holds again.
  for (const RemovedResource& removed : removed_) {
    library.insertResource(removed.index, removed.resource);
    library.addAssignments(removed.assignments);
  }
  documentChanged(resources_manip_flags, "resources manipulation command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
