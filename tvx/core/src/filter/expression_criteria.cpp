/*
 * A criterion whose expression has to evaluate to a boolean for the activity. On construction the
 * source text is checked for the deep path form; where it has that form and the named activity is
 * found, membership is answered from the pass's sets or the storepoint without evaluating
 * anything. Otherwise the expression is evaluated, and an error or a non-boolean result becomes a
 * CriteriaError that points to this criterion.
 */
#include "tvx/core/filter/expression_criteria.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <functional>

namespace tvx {

// Members are initialised in declaration order, so expression_ has to be declared before
// deepPath_, which parses its source.
ExpressionCriteria::ExpressionCriteria(ActivityExpression expression)
    : expression_(std::move(expression)), deepPath_(parse_deep_path_expression(expression_.source())) {}

std::unique_ptr<Criteria> ExpressionCriteria::clone() const { return std::make_unique<ExpressionCriteria>(*this); }

const Activity* ExpressionCriteria::deepPathActivity(const Storepoint& storepoint) const {
  if (!deepPath_) {
    return nullptr;
  }
  return std::visit(
      [&storepoint](const auto& key) -> const Activity* {
        if constexpr (std::is_same_v<std::decay_t<decltype(key)>, std::string>) {
          return storepoint.findActivityById(key);
        } else {
          return storepoint.findActivity(key);
        }
      },
      deepPath_->activity);
}

// An empty result does not mean "not a member": it tells passes() that the shortcut does not apply
// and the expression has to be evaluated.
std::optional<bool> ExpressionCriteria::deepPathMember(const Activity& activity, const DataContext& context) const {
  const Storepoint* storepoint = context.storepoint ? context.storepoint : activity.getStorepoint();
  if (!deepPath_ || !storepoint) {
    return std::nullopt;
  }
  const Activity* named = deepPathActivity(*storepoint);
  if (!named) {
    return std::nullopt;
  }
  const bool predecessors = deepPath_->direction == DeepPathDirection::Predecessors;
  // Within a pass the reached set is kept, so further activities cost one lookup; without a pass
  // the whole reach is computed for this single answer.
  if (context.filterPass) {
    return predecessors ? context.filterPass->isDeepPredecessor(*named, activity)
                        : context.filterPass->isDeepSuccessor(*named, activity);
  }
  const std::vector<const Activity*> reached =
      predecessors ? storepoint->allPredecessors(named->getUuid()) : storepoint->allSuccessors(named->getUuid());
  // Members are compared by address, so a like activity object from another storepoint does not
  // count.
  return std::find(reached.begin(), reached.end(), &activity) != reached.end();
}

CriteriaResult ExpressionCriteria::passes(const Activity& activity, const DataContext& context) const {
  if (const std::optional<bool> member = deepPathMember(activity, context)) {
    return *member;
  }
  const EvaluationResult result = evaluate_criteria_expression(expression_, activity, context);
  if (const auto* error = std::get_if<EvaluationError>(&result)) {
    TVX_LOG_WARN("Error evaluating expression: {}", error->message);
    return CriteriaError{"expression evaluation error", this};
  }
  // The result has to be exactly Scalar<bool>; a number is not converted to a truth value.
  if (const auto* flag = std::get_if<Scalar<bool>>(&std::get<Value>(result))) {
    return flag->value;
  }
  TVX_LOG_WARN("Expression did not evaluate to bool");
  return CriteriaError{"expression evaluation did not evaluate to a boolean value", this};
}

bool ExpressionCriteria::equals(const Criteria& other) const {
  const auto* expression = dynamic_cast<const ExpressionCriteria*>(&other);
  return expression != nullptr && expression_ == expression->expression_;
}

std::string ExpressionCriteria::humanReadableString(const Layout& /*layout*/, const Storepoint& /*storepoint*/,
                                                    const Project& /*project*/) const {
  return expression_.source();
}

} // namespace tvx
