#pragma once

#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/expression/expression_evaluator.hpp"
#include "tvx/core/expression/operators/binary_operators.hpp"
#include "tvx/core/expression/value_from_activity_data.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tvx {

// The chains an evaluation has reached at a node, and what it found at its
// entry: what a bound node hands to the evaluator of trees for the nodes it
// does not bind.
struct BoundEnvironment {
  ScopeChain* scopes;
  ValueScopeChain* values;
  const ResolvedSymbols* resolved;
  const DataContext* data;
};

// Where a name is bound in a chain of value scopes, found once: valid while
// the scopes of the chain bind the same names in the same order (the
// values may change), which whoever keeps the slot checks.
class ValueSlot {
public:
  ValueSlot() = default;
  // The innermost binding of the name (find_value); `self` of the innermost
  // scope opened for the type when `ownerType` is given (find_self).
  ValueSlot(const ValueScopeChain& chain, std::string_view name, std::string_view ownerType = {});

  // The value bound there; null when the name was bound nowhere.
  const Value* read() const { return scope_ ? &scope_->values[index_].second : nullptr; }

private:
  const ValueScope* scope_ = nullptr;
  std::size_t index_ = 0;
};

// The context objects of an entry (make_data_context), read through slots.
class BoundDataContext {
public:
  BoundDataContext() = default;
  explicit BoundDataContext(const ValueScopeChain& chain);

  DataContext read() const;

private:
  std::array<ValueSlot, 5> slots_;
};

// A node of a resolved tree bound to the chains it is evaluated in: each
// name is found once, as the slot of its value, the member getter and
// conversion of its symbol or the body of its function, so that an
// evaluation reads slots and calls what was found without looking names up.
// Nodes whose outcome depends on more than that (member accesses and
// with-expressions within, methods, a name that did not resolve, an
// object that is missing) go to the evaluator of trees, so every value and
// error is that of evaluate_ast_visitor. An operator or built-in function
// over literals alone is computed once. The tree, scopes and value scopes
// must outlive it; one evaluation at a time.
class BoundNode {
public:
  BoundNode(const AstNode& node, const ResolvedSymbols* resolved, const ScopeChain& scopes,
            const ValueScopeChain& values);

  EvaluationResult evaluate(const BoundEnvironment& environment) const;

  // Evaluates the node without copying its value: the value where it is
  // kept (a literal, a bound value, a constant once computed, or the node's
  // own result, valid until the node is evaluated again); null when the
  // evaluation failed, and then error() holds the error.
  const Value* run(const BoundEnvironment& environment) const {
    if (!constant_) {
      return compute(environment);
    }
    return constant(environment);
  }
  const EvaluationResult& error() const { return result_; }
  // Whether the node reads its value where the values it was bound to
  // keep it, and so never fails nor looks at the chains.
  bool readsSlot() const { return kind_ == Kind::BoundValue && slot_.read(); }
  // For a member of an activity: the value whose member it reads; null for
  // any other node.
  const Value* memberOwner() const { return kind_ == Kind::ActivityMember ? slot_.read() : nullptr; }

private:
  enum class Kind : std::uint8_t { Literal, ActivityMember, BoundValue, Binary, Unary, Cast, NonNull, Function, Tree };

  const Value* compute(const BoundEnvironment& environment) const;
  const Value* constant(const BoundEnvironment& environment) const;
  // Keeps the result as the node's own: its value, or null for an error.
  const Value* keep(EvaluationResult&& result) const;
  const Value* keep(Value&& value) const;
  const Value* keep(bool truth) const;
  // Takes the error of a child that failed.
  const Value* fail(const BoundNode& child) const;
  EvaluationResult tree(const BoundEnvironment& environment) const;
  const Value* activityMember(const BoundEnvironment& environment) const;
  const Value* function(const BoundEnvironment& environment) const;
  void bindFunction(const Call& call, const Symbol* symbol, const ResolvedSymbols* resolved, const ScopeChain& scopes,
                    const ValueScopeChain& values);

  Kind kind_ = Kind::Tree;
  const AstNode* node_;
  Value literal_;
  ValueSlot slot_;
  ActivityDataTag tag_;
  // The reader of a field of the activity table, found once; null for
  // other data, read through activity_data_get.
  ActivityFieldReader read_ = nullptr;
  ValueConversion conversion_;
  EvaluationResult (*binary_)(const Value&, const Value&) = nullptr;
  // A boolean operator's truth, kept as the node's boolean without
  // building a result; null for the other operators.
  BinaryTruth (*decide_)(const Value&, const Value&) = nullptr;
  EvaluationResult (*unary_)(const Value&) = nullptr;
  std::string_view type_;
  const FunctionSymbol* function_ = nullptr;
  bool optionalResult_ = false;
  // Computed over literals alone: kept in result_ once computed.
  bool constant_ = false;
  mutable bool computed_ = false;
  // The last result computed here, reused by the next evaluation so that
  // values are assigned in place rather than built and moved up the tree.
  mutable EvaluationResult result_;
  std::vector<BoundNode> children_;
};

} // namespace tvx
