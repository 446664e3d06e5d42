#pragma once

#include "tvx/core/expression/ast_node.hpp"
#include "tvx/core/expression/symbol_scope.hpp"

#include <string>
#include <string_view>
#include <variant>

namespace tvx {

// Why an expression failed the checks: the text the user sees.
struct SemanticError {
  std::string message;

  friend bool operator==(const SemanticError&, const SemanticError&) = default;
};

// 0 the type name of the node analysed, 1 the first error found.
using SemanticResult = std::variant<std::string_view, SemanticError>;

// Checks a parsed expression against the symbols of its scope chain, depth
// first, left before right. It records the type name of every non-literal
// node in the node, wraps optional operands of arithmetic in AssertNonNull
// and integers beside spans or percents in ImplicitCast (when the operator
// does not take the integer as it stands), and records the overload a call
// chose. It stops at the first error. The tree is changed in place either
// way; a tree that failed is to be discarded, and a tree is analysed once.
//
// A with-scope adds its object's members to the chain while its body is
// analysed and removes them afterwards; the chain is left as it was given.
struct semantic_ast_visitor {
  ScopeChain* scopes;

  SemanticResult operator()(const bool&) const;
  SemanticResult operator()(const int&) const;
  SemanticResult operator()(const double&) const;
  SemanticResult operator()(const std::string&) const;
  SemanticResult operator()(const BaseSpan&) const;
  SemanticResult operator()(Identifier& node) const;
  template <class Tag>
  SemanticResult operator()(BinaryOperator<Tag>& node) const;
  template <class Tag>
  SemanticResult operator()(UnaryOperator<Tag>& node) const;
  SemanticResult operator()(ImplicitCast& node) const;
  SemanticResult operator()(AssertNonNull& node) const;
  SemanticResult operator()(Call& node) const;
  SemanticResult operator()(Dot& node) const;
  SemanticResult operator()(With& node) const;

  // Analyses a node owned by the tree.
  SemanticResult analyse(AstNode& node) const;
};

// Analyses a whole tree against the chain (outermost scope first).
SemanticResult analyse_expression(AstNode& root, ScopeChain& scopes);

} // namespace tvx
