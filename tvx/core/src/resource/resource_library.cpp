#include "tvx/core/resource/resource_library.hpp"

#include "tvx/core/resource/resource.hpp"

#include <boost/uuid/uuid_hash.hpp>

#include <algorithm>
#include <unordered_map>

namespace tvx {

namespace {

struct ByResourceKey {
  bool operator()(const ResourceAssignment& a, const ResourceAssignment& b) const {
    return a.resource->uuid() < b.resource->uuid();
  }
};

struct ByActivityKey {
  bool operator()(const ResourceAssignment& a, const ResourceAssignment& b) const {
    return a.activity < b.activity;
  }
};

} // namespace

ResourceLibrary::ResourceLibrary(const ResourceLibrary& other) { *this = other; }

ResourceLibrary& ResourceLibrary::operator=(const ResourceLibrary& other) {
  if (this == &other) {
    return *this;
  }
  std::vector<std::shared_ptr<Resource>> resources;
  resources.reserve(other.resources_.size());
  std::unordered_map<const Resource*, std::shared_ptr<Resource>> copies;
  copies.reserve(other.resources_.size());
  for (const std::shared_ptr<Resource>& resource : other.resources_) {
    auto copy = std::make_shared<Resource>(*resource);
    copies.emplace(resource.get(), copy);
    resources.push_back(std::move(copy));
  }
  // An assignment whose resource is not in the list (callers should not add
  // one) gets a copy of its own, shared by the assignments that refer to it.
  auto copy_of = [&copies](const std::shared_ptr<Resource>& resource) -> std::shared_ptr<Resource> {
    if (!resource) {
      return nullptr;
    }
    auto [it, inserted] = copies.try_emplace(resource.get());
    if (inserted) {
      it->second = std::make_shared<Resource>(*resource);
    }
    return it->second;
  };
  auto copy_assignments = [&copy_of](const std::vector<ResourceAssignment>& source) {
    std::vector<ResourceAssignment> result = source;
    for (ResourceAssignment& assignment : result) {
      assignment.resource = copy_of(assignment.resource);
    }
    return result;
  };
  byResource_ = copy_assignments(other.byResource_);
  byActivity_ = copy_assignments(other.byActivity_);
  resources_ = std::move(resources);
  revision_ = other.revision_;
  return *this;
}

void ResourceLibrary::appendResource(std::shared_ptr<Resource> resource) {
  resources_.push_back(std::move(resource));
  ++revision_;
}

void ResourceLibrary::insertAssignment(const ResourceAssignment& assignment) {
  byResource_.insert(std::upper_bound(byResource_.begin(), byResource_.end(), assignment, ByResourceKey{}),
                     assignment);
  byActivity_.insert(std::upper_bound(byActivity_.begin(), byActivity_.end(), assignment, ByActivityKey{}),
                     assignment);
  ++revision_;
}

void ResourceLibrary::removeAssignmentsOf(const boost::uuids::uuid& activity) {
  ResourceAssignment key;
  key.activity = activity;
  const auto [first, last] = std::equal_range(byActivity_.begin(), byActivity_.end(), key, ByActivityKey{});
  if (first == last) {
    return;
  }
  byActivity_.erase(first, last);
  std::erase_if(byResource_, [&activity](const ResourceAssignment& a) { return a.activity == activity; });
}

} // namespace tvx
