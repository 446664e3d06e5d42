#pragma once

#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/expression/ast_node.hpp"
#include "tvx/core/expression/evaluation_result.hpp"
#include "tvx/core/expression/symbol_scope.hpp"

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {

// Values bound for one step of an evaluation: the context objects of an
// entry, the arguments of a call, or "self" of the object a with-expression
// or member access opened (then `name` is the object's type name). Names
// are views of texts that outlive the evaluation.
struct ValueScope {
  std::string_view name;
  boost::container::small_vector<std::pair<std::string_view, Value>, 8> values;

  // Appends the pair; false (the value dropped) when the name is bound
  // already: the first value bound to a name wins.
  bool bind(std::string_view valueName, Value value);
};

// The value scopes of an evaluation, innermost last.
using ValueScopeChain = boost::container::small_vector<const ValueScope*, 8>;

// The value bound to the name in the innermost of the last `limit` scopes
// that binds it; null when none does.
const Value* find_value(const ValueScopeChain& chain, std::string_view name, std::int32_t limit = unlimited_scopes);

// "self" of the innermost scope opened for an object of the type; null when
// there is none.
const Value* find_self(const ValueScopeChain& chain, std::string_view typeName);

// The objects bound to "This Activity", "This Project", "This Storepoint",
// "This Layout" and "This Resource", each null unless bound to an object of
// its kind.
DataContext make_data_context(const ValueScopeChain& chain);

// The value of a symbol met by name, with the chains of the node that met
// it: a member read on "self", a function called with the arguments bound
// in the value scopes, a method on "self", a bound value or a computed one.
// `data`, when given, holds the context objects of the evaluation, found once
// at its entry instead of at every member read.
EvaluationResult evaluate_symbol(const ScopeChain& scopes, const ValueScopeChain& valueScopes, const Symbol& symbol,
                                 const DataContext* data = nullptr);

// The symbols that the names, calls, with-expressions and member accesses
// of a checked tree resolve to in the chain it was checked with, found once
// when it is compiled so that evaluations look nodes up by address instead
// of names through the scopes. The tree must outlive it.
class ResolvedSymbols {
public:
  ResolvedSymbols() = default;
  ResolvedSymbols(const AstNode& root, const ScopeChain& scopes);

  // The symbol the node resolved to; null for another node, or a name that
  // did not resolve.
  const Symbol* find(const AstNode& node) const;

private:
  std::vector<std::pair<const AstNode*, const Symbol*>> entries_;
};

// The tree of a compiled expression with its names resolved: the
// resolution travels with the shared tree, so copies share it too.
std::shared_ptr<const AstNode> share_resolved_tree(std::unique_ptr<AstNode> root, const ScopeChain& scopes);

// The resolution of a tree shared by share_resolved_tree; null for any
// other tree.
const ResolvedSymbols* resolved_symbols(const std::shared_ptr<const AstNode>& root);

// Evaluates a checked tree. `With`, `Dot` and method calls extend both
// chains and restore them before they return; `limit` is the number of
// scopes a name may be looked up in (1 for the member side of a dot). The
// first error ends the evaluation. Operators may throw on values out of
// every range (the entries of the compiled expressions turn that into an
// error text).
struct evaluate_ast_visitor {
  ScopeChain* scopes;
  ValueScopeChain* value_scopes;
  std::int32_t limit = unlimited_scopes;
  // The tree's names resolved beforehand; null to look every name up.
  const ResolvedSymbols* resolved = nullptr;
  // The context objects bound at the entry (make_data_context of its
  // bound values); null to find them in the value scopes at each read.
  const DataContext* data = nullptr;

  EvaluationResult operator()(const AstNode& node) const;
};

// Evaluates the tree with the chain and the one scope of bound values, and
// turns an exception into its error text ("Date out of range" for a date
// outside the calendar's years): what every entry calls. A null root (an
// expression that was never compiled) gives "Expression cannot be empty".
EvaluationResult evaluate_tree(const AstNode* root, const ScopeChain& scopes, const ValueScope& bound,
                               const ResolvedSymbols* resolved = nullptr) noexcept;

// A compiled tree whose leading with-expressions (a context's prelude,
// which opens the members of the context objects, and any the text starts
// with) are prepared once for many evaluations: their member scopes are
// found when it is made, and an evaluation only binds the objects they
// open before it evaluates what they enclose. The result is that of
// evaluate_tree with the same arguments. The tree, chain and resolution
// must outlive it; one evaluation at a time.
class OpenedPrelude {
public:
  OpenedPrelude(const AstNode* root, const ScopeChain& scopes, const ResolvedSymbols* resolved);
  ~OpenedPrelude();
  OpenedPrelude(OpenedPrelude&& other) noexcept;
  OpenedPrelude& operator=(OpenedPrelude&&) = delete;

  EvaluationResult evaluate(const ValueScope& bound) noexcept;
  // The same, for a caller that vouches that `bound` is the scope it
  // evaluated last and still binds the same names in the same order (only
  // the values changed): its names are not compared again.
  EvaluationResult evaluateWithSameNames(const ValueScope& bound) noexcept;

private:
  // The objects the prelude opens and what it encloses, bound to the value
  // scopes of an evaluation (BoundNode), with the chains they are evaluated
  // in, made again for another scope of bound values; null while the scope
  // has been evaluated only once.
  struct Bound;
  Bound* bindTo(const ValueScope& bound, bool sameNames);
  EvaluationResult evaluate(const ValueScope& bound, bool sameNames) noexcept;

  struct Opening {
    const AstNode* object = nullptr;
    const Scope* members = nullptr;
    ValueScope self;
  };

  const AstNode* root_;
  const AstNode* body_ = nullptr;
  ScopeChain scopes_;
  const ResolvedSymbols* resolved_;
  boost::container::small_vector<Opening, 4> openings_;
  std::unique_ptr<Bound> bound_;
  const ValueScope* firstEntry_ = nullptr;
};

} // namespace tvx
