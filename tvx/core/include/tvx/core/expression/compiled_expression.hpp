#pragma once

#include "tvx/core/expression/ast_node.hpp"
#include "tvx/core/expression/symbol_scope.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tvx {

// A text that did not parse (or was empty), with the parser's message. The
// message counts its column in the parsed text, the context's prelude
// included (as logs and stored diagnostics have it); typedText() counts it
// in the text the user typed, for the windows that show it.
struct ExpressionParseError {
  std::string text;
  std::size_t preludeLength = 0;
  std::string typedText() const;
  friend bool operator==(const ExpressionParseError&, const ExpressionParseError&) = default;
};

// A text that parsed but failed the checks, with the check's message.
struct ExpressionSemanticError {
  std::string text;
  friend bool operator==(const ExpressionSemanticError&, const ExpressionSemanticError&) = default;
};

// What every compiled expression holds: the text as given (shown, edited
// and stored), the text parsed (the context's prelude followed by it), the
// checked tree, shared by all copies and never changed, and the chain of
// scopes its names were resolved in (outermost first; the scopes live as
// long as the program). The five kinds derive from it so that an expression
// of one context cannot stand where another is expected.
class CompiledExpression {
public:
  const std::string& source() const { return source_; }
  const std::string& fullText() const { return fullText_; }
  const std::shared_ptr<const AstNode>& root() const { return root_; }
  const ScopeChain& scopes() const { return scopes_; }

  // Equal when both texts are equal, byte for byte; trees and chains are
  // not compared.
  friend bool operator==(const CompiledExpression& left, const CompiledExpression& right) {
    return left.source_ == right.source_ && left.fullText_ == right.fullText_;
  }

protected:
  CompiledExpression() = default;

private:
  template <class Kind>
  friend std::variant<ExpressionParseError, ExpressionSemanticError, Kind>
  compile_as(std::string_view text, std::string_view prelude, ScopeChain scopes);

  std::string source_;
  std::string fullText_;
  std::shared_ptr<const AstNode> root_;
  ScopeChain scopes_;
};

// The result type of a compiled expression, the type name of its root:
// "date", "span", "integer?" and so on.
std::string_view node_type_name(const CompiledExpression& expression);

// An expression of built-in names only, without a context.
class Expression : public CompiledExpression {
  friend bool operator==(const Expression&, const Expression&) = default;
};

// An expression of a project (the project's members opened).
class ProjectExpression : public CompiledExpression {
  friend bool operator==(const ProjectExpression&, const ProjectExpression&) = default;
};

// An expression of a resource shown in a layout.
class ResourceExpression : public CompiledExpression {
  friend bool operator==(const ResourceExpression&, const ResourceExpression&) = default;
};

// The outcome of compiling: 0 parse error, 1 semantic error, 2 the compiled
// expression.
template <class Kind>
using CompileResult = std::variant<ExpressionParseError, ExpressionSemanticError, Kind>;

using ExpressionResult = CompileResult<Expression>;
using ProjectExpressionResult = CompileResult<ProjectExpression>;
using ResourceExpressionResult = CompileResult<ResourceExpression>;

// Compiles a text of any kind: "Expression cannot be empty" for the empty
// text (a text of blanks goes on to the parser), the parser's message, or
// the semantic pass's message. The parsed text is the prelude followed by
// the text, and names resolve in the chain. Never throws for a bad text.
template <class Kind>
CompileResult<Kind> compile_as(std::string_view text, std::string_view prelude, ScopeChain scopes);

extern template CompileResult<Expression> compile_as<Expression>(std::string_view, std::string_view, ScopeChain);
extern template CompileResult<ProjectExpression> compile_as<ProjectExpression>(std::string_view, std::string_view,
                                                                               ScopeChain);
extern template CompileResult<ResourceExpression> compile_as<ResourceExpression>(std::string_view, std::string_view,
                                                                                 ScopeChain);

// The general form: names resolve in the given chain behind the prelude.
ExpressionResult compile_expression(std::string_view text, std::string_view prelude, ScopeChain scopes);
// Built-in names only, no prelude: stored plain expressions and fixed dates.
ExpressionResult compile_expression(std::string_view text);
// The project context: "This Project" with its members opened.
ProjectExpressionResult compile_project_expression(std::string_view text);
// The resource context: the resource, project, layout and storepoint.
ResourceExpressionResult compile_resource_expression(std::string_view text);

// The compiled expression of a result, or nothing for an error.
template <class Kind>
std::optional<Kind> expression_if_valid(const CompileResult<Kind>& result) {
  if (const auto* expression = std::get_if<Kind>(&result)) {
    return *expression;
  }
  return std::nullopt;
}

inline std::optional<Expression> plain_expression_if_valid(const ExpressionResult& result) {
  return expression_if_valid(result);
}
inline std::optional<ProjectExpression> project_expression_if_valid(const ProjectExpressionResult& result) {
  return expression_if_valid(result);
}
inline std::optional<ResourceExpression> resource_expression_if_valid(const ResourceExpressionResult& result) {
  return expression_if_valid(result);
}

} // namespace tvx
