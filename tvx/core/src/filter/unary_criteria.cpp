#include "tvx/core/filter/unary_criteria.hpp"

namespace tvx {

std::unique_ptr<Criteria> UnaryCriteria::clone() const { return std::make_unique<UnaryCriteria>(*this); }

CriteriaResult UnaryCriteria::passes(const Activity& /*activity*/, const DataContext& /*context*/) const {
  // Not evaluating yet: the field getters are still to come, so no activity
  // passes.
  return false;
}

bool UnaryCriteria::equals(const Criteria& other) const {
  const auto* unary = dynamic_cast<const UnaryCriteria*>(&other);
  return unary != nullptr && tag_ == unary->tag_ && operator_ == unary->operator_;
}

} // namespace tvx
