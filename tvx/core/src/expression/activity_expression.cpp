#include "tvx/core/expression/activity_expression.hpp"

#include "context_bindings.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/expression/expression_context.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

namespace {

// The activity's counterpart in the layout's baseline: as a Gantt layout
// matches it, by UUID in any other layout; null when there is none.
const Activity* compared_activity(const Activity& activity, const Layout* layout) {
  const Storepoint* baseline = layout ? layout->getBaseline() : nullptr;
  if (!baseline) {
    return nullptr;
  }
  if (const auto* gantt = dynamic_cast<const GanttLayout*>(layout)) {
    return gantt->findComparedActivity(activity, *baseline);
  }
  return baseline->findActivity(activity.getUuid());
}

} // namespace

std::string_view activity_expression_prelude() { return activity_expression_context().prelude; }

ActivityExpressionResult compile_activity_expression(std::string_view text) {
  if (text.empty()) {
    return ExpressionParseError{"Expression cannot be empty"};
  }
  const ExpressionContext& context = activity_expression_context();
  return compile_as<ActivityExpression>(text, context.prelude, context_scope_chain(context));
}

std::optional<ActivityExpression> activity_expression_if_valid(const ActivityExpressionResult& result) {
  return expression_if_valid(result);
}

EvaluationResult ActivityExpression::evaluate(const Activity& activity, const Layout* layout) const {
  ValueScope bound;
  bound.bind("This Activity", TvxObject<const Activity>{&activity});
  bound.bind("Baseline", TvxObject<const Activity>{compared_activity(activity, layout)});
  bind_storepoint_context(bound, activity.getStorepoint(), layout);
  return evaluate_tree(root().get(), scopes(), bound, resolved_symbols(root()));
}

} // namespace tvx
