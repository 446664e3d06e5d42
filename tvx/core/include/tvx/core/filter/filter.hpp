#pragma once

#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/utilities/change_count.hpp"

#include <boost/uuid/uuid.hpp>

#include <memory>
#include <string>

namespace tvx {

class Activity;

// A named activity filter with its identity and its criteria tree, which it
// owns exclusively. Copies own copies of the tree.
class Filter {
public:
  // A filter with a fresh random UUID and no criteria.
  explicit Filter(std::string name);
  // A filter with the given UUID and no criteria (file reader, dialogs).
  Filter(std::string name, const boost::uuids::uuid& uuid);
  // A copy of the source's criteria under another name and a fresh UUID.
  Filter(std::string name, const Filter& source);
  // Same name, same UUID and a clone of the criteria.
  Filter(const Filter& other);
  Filter& operator=(const Filter& other);
  Filter(Filter&&) noexcept = default;
  Filter& operator=(Filter&& other) noexcept;
  ~Filter();

  const std::string& getName() const { return name_; }
  void setName(std::string name) {
    name_ = std::move(name);
    changes_.count();
  }
  const boost::uuids::uuid& getUuid() const { return uuid_; }

  // The criteria tree, or null.
  const Criteria* criteria() const { return criteria_.get(); }
  // Replaces the tree (null for none); the previous tree is destroyed.
  void setCriteria(std::unique_ptr<Criteria> criteria);

  // The tree's outcome; a filter without criteria passes every activity.
  CriteriaResult passes(const Activity& activity, const DataContext& context) const;

  // The project links the filters it holds to its change count, which every
  // change of the filter then counts.
  void linkChangeCount(ChangeCount* owner) { changes_.link(owner); }

private:
  std::string name_;
  boost::uuids::uuid uuid_;
  std::unique_ptr<Criteria> criteria_;
  ChangeCountLink changes_;
};

} // namespace tvx
