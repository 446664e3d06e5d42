#include "tvx/core/filter/binary_ranged_criteria.hpp"

namespace tvx {

std::unique_ptr<Criteria> BinaryRangedCriteria::clone() const {
  return std::make_unique<BinaryRangedCriteria>(*this);
}

CriteriaResult BinaryRangedCriteria::passes(const Activity& /*activity*/, const DataContext& /*context*/) const {
  // Not evaluating yet: the field getters and the expression evaluator are
  // still to come, so no activity passes.
  return false;
}

bool BinaryRangedCriteria::equals(const Criteria& other) const {
  const auto* ranged = dynamic_cast<const BinaryRangedCriteria*>(&other);
  return ranged != nullptr && tag_ == ranged->tag_ && operator_ == ranged->operator_ &&
         lower_ == ranged->lower_ && upper_ == ranged->upper_;
}

} // namespace tvx
