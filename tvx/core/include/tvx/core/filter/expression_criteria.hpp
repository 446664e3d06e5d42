#pragma once

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/deep_path_expression.hpp"

#include <optional>

namespace tvx {

// Passes the activities for which a boolean activity expression is true.
class ExpressionCriteria final : public Criteria {
public:
  explicit ExpressionCriteria(ActivityExpression expression);

  const ActivityExpression& expression() const { return expression_; }

  std::unique_ptr<Criteria> clone() const override;
  // The expression's bool for the activity under the context's layout. An
  // evaluation error gives "expression evaluation error" after the warning
  // "Error evaluating expression: {}"; a value of another kind gives
  // "expression evaluation did not evaluate to a boolean value" after the
  // warning "Expression did not evaluate to bool".
  //
  // A deep-path expression (deep_path_expression_text) whose activity the
  // context's storepoint holds is answered from the relationship closure
  // directly, with the same result; within a filter pass the closure is
  // gathered once, so a pass stays linear.
  CriteriaResult passes(const Activity& activity, const DataContext& context) const override;
  bool equals(const Criteria& other) const override;
  // What a deep-path expression names; nothing for any other expression.
  const std::optional<DeepPathExpression>& deepPath() const { return deepPath_; }
  // The activity a deep-path expression names, in the storepoint; null for
  // another expression or an activity the storepoint lacks.
  const Activity* deepPathActivity(const Storepoint& storepoint) const;
  // The expression's source text.
  std::string humanReadableString(const Layout& layout, const Storepoint& storepoint,
                                  const Project& project) const override;

private:
  std::optional<bool> deepPathMember(const Activity& activity, const DataContext& context) const;

  ActivityExpression expression_;
  std::optional<DeepPathExpression> deepPath_;
};

} // namespace tvx
