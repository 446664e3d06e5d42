/*
 * Compiles expression text in three stages: the prelude and the text are parsed as one string, the
 * tree is analysed against a scope chain, and the tree is then shared together with its resolved
 * names. The first stage that fails ends the compile and its error is the result. The project and
 * resource entry points take their prelude and scopes from a context, while the one-argument form
 * uses the global scope alone.
 */
#include "tvx/core/expression/compiled_expression.hpp"

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/layout_expression.hpp"

#include "tvx/core/expression/expression_context.hpp"
#include "tvx/core/expression/expression_evaluator.hpp"
#include "tvx/core/expression/expression_parser.hpp"
#include "tvx/core/expression/global_scope.hpp"
#include "tvx/core/expression/node_type_name.hpp"
#include "tvx/core/expression/semantic_analysis.hpp"


namespace tvx {

std::string ExpressionParseError::typedText() const { return parse_error_in_typed_text(text, preludeLength); }

std::string_view node_type_name(const CompiledExpression& expression) {
  return expression.root() ? node_type_name(*expression.root()) : std::string_view{};
}

template <class Kind>
CompileResult<Kind> compile_as(std::string_view text, std::string_view prelude, ScopeChain scopes) {
  if (text.empty()) {
    return ExpressionParseError{"Expression cannot be empty"};
  }
  Kind compiled;
  compiled.source_ = std::string(text);
  compiled.fullText_.reserve(prelude.size() + text.size());
  compiled.fullText_.append(prelude).append(text);
  // The parser sees prelude and text joined, so a parse error carries the prelude's length, which
  // typedText() needs to relate the error to the typed part.
  ExpressionParseResult parsed = parse_expression(compiled.fullText_);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    return ExpressionParseError{std::move(*error), prelude.size()};
  }
  auto& root = std::get<std::unique_ptr<AstNode>>(parsed);
  if (SemanticResult checked = analyse_expression(*root, scopes); auto* error = std::get_if<SemanticError>(&checked)) {
    return ExpressionSemanticError{std::move(error->message)};
  }
  // Resolution is keyed by node address and reads node types, so it runs on the tree as analysis
  // leaves it. The scopes are still read here and may be moved only afterwards.
  compiled.root_ = share_resolved_tree(std::move(root), scopes);
  compiled.scopes_ = std::move(scopes);
  return compiled;
}

// The template's body is in this source file, so a kind used elsewhere needs an instantiation here
// to link.
template CompileResult<Expression> compile_as<Expression>(std::string_view, std::string_view, ScopeChain);
template CompileResult<ProjectExpression> compile_as<ProjectExpression>(std::string_view, std::string_view,
                                                                        ScopeChain);
template CompileResult<ResourceExpression> compile_as<ResourceExpression>(std::string_view, std::string_view,
                                                                          ScopeChain);
template ActivityExpressionResult compile_as<ActivityExpression>(std::string_view, std::string_view, ScopeChain);
template LayoutExpressionResult compile_as<LayoutExpression>(std::string_view, std::string_view, ScopeChain);

ExpressionResult compile_expression(std::string_view text, std::string_view prelude, ScopeChain scopes) {
  return compile_as<Expression>(text, prelude, std::move(scopes));
}

ExpressionResult compile_expression(std::string_view text) {
  return compile_as<Expression>(text, {}, ScopeChain{global_scope()});
}

ProjectExpressionResult compile_project_expression(std::string_view text) {
  // compile_as makes the same test; returning here keeps an empty text from building the context.
  if (text.empty()) {
    return ExpressionParseError{"Expression cannot be empty"};
  }
  const ExpressionContext& context = project_expression_context();
  return compile_as<ProjectExpression>(text, context.prelude, context_scope_chain(context));
}

ResourceExpressionResult compile_resource_expression(std::string_view text) {
  if (text.empty()) {
    return ExpressionParseError{"Expression cannot be empty"};
  }
  const ExpressionContext& context = resource_expression_context();
  return compile_as<ResourceExpression>(text, context.prelude, context_scope_chain(context));
}

} // namespace tvx
