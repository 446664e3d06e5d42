/*
 * Compiles text into a layout expression and evaluates it against a given layout. Compilation uses
 * the prelude and scope chain of one shared context, while evaluation binds that layout's values
 * afresh on each call.
 */
#include "tvx/core/expression/layout_expression.hpp"

#include "context_bindings.hpp"

#include "tvx/core/expression/expression_context.hpp"
#include "tvx/core/layout/layout.hpp"

namespace tvx {

std::string_view layout_expression_prelude() { return layout_expression_context().prelude; }

LayoutExpressionResult compile_layout_expression(std::string_view text) {
  if (text.empty()) {
    return ExpressionParseError{"Expression cannot be empty"};
  }
  const ExpressionContext& context = layout_expression_context();
  return compile_as<LayoutExpression>(text, context.prelude, context_scope_chain(context));
}

std::optional<LayoutExpression> layout_expression_if_valid(const LayoutExpressionResult& result) {
  return expression_if_valid(result);
}

EvaluationResult LayoutExpression::evaluate(const Layout& layout) const {
  ValueScope bound;
  // The layout and its storepoint must be bound before the tree is evaluated, since evaluation
  // reads from this scope.
  bind_storepoint_context(bound, layout.getStorepoint(), &layout);
  return evaluate_tree(root().get(), scopes(), bound, resolved_symbols(root()));
}

} // namespace tvx
