#include "tvx/core/filter/binary_criteria.hpp"

namespace tvx {

std::unique_ptr<Criteria> BinaryCriteria::clone() const { return std::make_unique<BinaryCriteria>(*this); }

CriteriaResult BinaryCriteria::passes(const Activity& /*activity*/, const DataContext& /*context*/) const {
  // Not evaluating yet: the field getters and the comparisons by value kind
  // are still to come, so no activity passes.
  return false;
}

bool BinaryCriteria::equals(const Criteria& other) const {
  const auto* binary = dynamic_cast<const BinaryCriteria*>(&other);
  return binary != nullptr && tag_ == binary->tag_ && operator_ == binary->operator_ && value_ == binary->value_;
}

} // namespace tvx
