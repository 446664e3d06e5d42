#include "tvx/core/filter/expression_criteria.hpp"

namespace tvx {

std::unique_ptr<Criteria> ExpressionCriteria::clone() const { return std::make_unique<ExpressionCriteria>(*this); }

CriteriaResult ExpressionCriteria::passes(const Activity& /*activity*/, const DataContext& /*context*/) const {
  // Not evaluating yet: the expression evaluator is still to come, so no
  // activity passes.
  return false;
}

bool ExpressionCriteria::equals(const Criteria& other) const {
  const auto* expression = dynamic_cast<const ExpressionCriteria*>(&other);
  return expression != nullptr && expression_ == expression->expression_;
}

} // namespace tvx
