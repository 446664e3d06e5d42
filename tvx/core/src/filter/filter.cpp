/*
 * Holds a name, a UUID and an optional criteria tree, and applies the tree to activities. Copies
 * clone the tree, so each filter owns its criteria; a plain copy keeps the UUID, while a copy
 * under a new name gets a fresh one. Assignments and setCriteria() count a change.
 */
#include "tvx/core/filter/filter.hpp"

#include "tvx/core/utilities/uuid.hpp"

namespace tvx {

namespace {

std::unique_ptr<Criteria> clone_of(const Criteria* criteria) { return criteria ? criteria->clone() : nullptr; }

} // namespace

Filter::Filter(std::string name) : name_(std::move(name)), uuid_(generate_uuid()) {}

Filter::Filter(std::string name, const boost::uuids::uuid& uuid) : name_(std::move(name)), uuid_(uuid) {}

Filter::Filter(std::string name, const Filter& source)
    : name_(std::move(name)), uuid_(generate_uuid()), criteria_(clone_of(source.criteria_.get())) {}

Filter::Filter(const Filter& other)
    : name_(other.name_), uuid_(other.uuid_), criteria_(clone_of(other.criteria_.get())) {}

// The clone is made before a member is touched, so if cloning throws, this filter stays as it was.
Filter& Filter::operator=(const Filter& other) {
  if (this != &other) {
    auto criteria = clone_of(other.criteria_.get());
    name_ = other.name_;
    uuid_ = other.uuid_;
    criteria_ = std::move(criteria);
    changes_.count();
  }
  return *this;
}

Filter& Filter::operator=(Filter&& other) noexcept {
  name_ = std::move(other.name_);
  uuid_ = other.uuid_;
  criteria_ = std::move(other.criteria_);
  changes_.count();
  return *this;
}

Filter::~Filter() = default;

void Filter::setCriteria(std::unique_ptr<Criteria> criteria) {
  criteria_ = std::move(criteria);
  changes_.count();
}

CriteriaResult Filter::passes(const Activity& activity, const DataContext& context) const {
  // A filter without criteria lets every activity through.
  if (!criteria_) {
    return true;
  }
  return criteria_->passes(activity, context);
}

} // namespace tvx
