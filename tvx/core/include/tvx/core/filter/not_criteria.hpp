#pragma once

#include "tvx/core/filter/criteria.hpp"

#include <memory>

namespace tvx {

// The negation of one criterion, which it owns.
class NotCriteria final : public Criteria {
public:
  explicit NotCriteria(std::unique_ptr<Criteria> negated) : negated_(std::move(negated)) {}

  const Criteria* negated() const { return negated_.get(); }

  std::unique_ptr<Criteria> clone() const override;
  // The child's flag inverted; the child's error unchanged.
  CriteriaResult passes(const Activity& activity, const DataContext& context) const override;
  bool equals(const Criteria& other) const override;
  std::string humanReadableString(const Layout& layout, const Storepoint& storepoint,
                                  const Project& project) const override;

private:
  std::unique_ptr<Criteria> negated_;
};

} // namespace tvx
