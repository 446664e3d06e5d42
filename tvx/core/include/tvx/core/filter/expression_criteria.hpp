#pragma once

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/criteria.hpp"

namespace tvx {

// Passes the activities for which a boolean activity expression is true.
class ExpressionCriteria final : public Criteria {
public:
  explicit ExpressionCriteria(ActivityExpression expression) : expression_(std::move(expression)) {}

  const ActivityExpression& expression() const { return expression_; }

  std::unique_ptr<Criteria> clone() const override;
  CriteriaResult passes(const Activity& activity, const DataContext& context) const override;
  bool equals(const Criteria& other) const override;

private:
  ActivityExpression expression_;
};

} // namespace tvx
