/*
 * Binds a syntax tree once to the scopes it will run in, then evaluates it repeatedly without
 * looking names up again. Construction walks the tree and gives each node a kind along with what
 * that kind needs: a literal, a slot, function pointers or child nodes. Evaluation goes through
 * run, which calls compute directly or, for a constant node, by way of a remembered result.
 * Children run first and return pointers to values, and keep stores what a node derives from them
 * in its own result_. A null pointer means failure, with the error in result_, which fail copies
 * from child to parent. A node left as Kind::Tree, or one whose name or object is missing at run
 * time, is evaluated from the syntax tree instead.
 */
#include "bound_evaluation.hpp"

#include "evaluation_steps.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace tvx {

ValueSlot::ValueSlot(const ValueScopeChain& chain, std::string_view name, std::string_view ownerType) {
  // Scopes are searched from the innermost outwards and the first hit ends both loops, since the
  // outer one also stops once scope_ is set. With x bound in the first and third of three scopes,
  // the slot refers to the third.
  for (auto scope = chain.rbegin(); scope != chain.rend() && !scope_; ++scope) {
    // A scope of the wrong type is skipped whole; one of the right type that lacks the name does
    // not end the search, which goes on outwards.
    if (!ownerType.empty() && (*scope)->name != ownerType) {
      continue;
    }
    const auto& values = (*scope)->values;
    for (std::size_t index = 0; index < values.size(); ++index) {
      if (values[index].first == name) {
        scope_ = *scope;
        // The position is stored, not the address of the value, so the slot survives a
        // reallocation of the vector but not a reordering of its entries.
        index_ = index;
        break;
      }
    }
  }
}

// read() picks these slots by number and gives each its own object type, so the order of the names
// here and the indices there must change together.
BoundDataContext::BoundDataContext(const ValueScopeChain& chain)
    : slots_{ValueSlot(chain, "This Activity"), ValueSlot(chain, "This Project"), ValueSlot(chain, "This Storepoint"),
             ValueSlot(chain, "This Layout"), ValueSlot(chain, "This Resource")} {}

DataContext BoundDataContext::read() const {
  return DataContext{bound_object<const Activity>(slots_[0].read()), bound_object<Project>(slots_[1].read()),
                     bound_object<Storepoint>(slots_[2].read()), bound_object<Layout>(slots_[3].read()),
                     bound_object<Resource>(slots_[4].read())};
}

namespace {

// Recovers the operator's tag from the node type. The primary template has no body, so using it
// with a type that is neither operator template fails to compile.
template <class Node>
struct operator_of;
template <class Tag>
struct operator_of<BinaryOperator<Tag>> {
  using type = Tag;
};
template <class Tag>
struct operator_of<UnaryOperator<Tag>> {
  using type = Tag;
};

// Fixes the tag at compile time so that an overload of apply_operator becomes one plain function
// address, which a node can store and call without visiting the syntax tree.
template <class Tag>
EvaluationResult apply_binary(const Value& left, const Value& right) {
  return apply_operator(Tag{}, left, right);
}

// Instantiated only for tags that have a decide_operator overload; the constructor tests for one
// before taking this address.
template <class Tag>
BinaryTruth decide_binary(const Value& left, const Value& right) {
  return decide_operator(Tag{}, left, right);
}

template <class Tag>
EvaluationResult apply_unary(const Value& operand) {
  return apply_operator(Tag{}, operand);
}

} // namespace

BoundNode::BoundNode(const AstNode& node, const ResolvedSymbols* resolved, const ScopeChain& scopes,
                     const ValueScopeChain& values)
    : node_(&node) {
  // Without resolved symbols, identifiers and calls find nothing and stay Kind::Tree, while
  // literals and operators still bind.
  const Symbol* symbol = resolved ? resolved->find(node) : nullptr;
  const auto bindChildren = [&]() {
    for_each_child(node, [&](const std::unique_ptr<AstNode>& child) {
      // Children are kept in the order for_each_child visits them, and compute relies on that
      // order when it takes children_[0] as the left operand and children_[1] as the right.
      children_.emplace_back(*child, resolved, scopes, values);
    });
  };
  std::visit(
      [&]<class Node>(const Node& kind) {
        if constexpr (std::is_same_v<Node, bool> || std::is_same_v<Node, int> || std::is_same_v<Node, double> ||
                      std::is_same_v<Node, std::string> || std::is_same_v<Node, BaseSpan>) {
          kind_ = Kind::Literal;
          literal_ = Scalar<Node>{kind};
        } else if constexpr (std::is_same_v<Node, Identifier>) {
          if (const auto* member = symbol ? std::get_if<ActivitySymbol>(symbol) : nullptr) {
            kind_ = Kind::ActivityMember;
            // The slot holds the activity object, not the member: the member is read from
            // whichever object is there at each evaluation.
            slot_ = ValueSlot(values, "self", "__activity_type");
            tag_ = member->tag;
            if (const auto* target = std::get_if<ActivityDataTarget>(&tag_)) {
              const ActivityField* field = find_activity_field(*target);
              read_ = field ? field->read : nullptr;
            }
            conversion_ = value_conversion(member->type);
          } else if (const auto* typed = symbol ? std::get_if<TypedSymbol>(symbol) : nullptr) {
            kind_ = Kind::BoundValue;
            // A name with no binding leaves the slot empty, and compute then asks the evaluator of
            // trees for the outcome.
            slot_ = ValueSlot(values, typed->name);
          }
        } else if constexpr (requires { kind.left; }) {
          kind_ = Kind::Binary;
          using Tag = typename operator_of<Node>::type;
          binary_ = apply_binary<Tag>;
          if constexpr (requires(const Value& value) { decide_operator(Tag{}, value, value); }) {
            decide_ = decide_binary<Tag>;
          }
          bindChildren();
        } else if constexpr (std::is_same_v<Node, ImplicitCast>) {
          // Casts and null assertions are matched before the general operand test, because
          // operator_of has no definition for them.
          kind_ = Kind::Cast;
          // type_ is only a view, so the characters behind kind.type have to stay alive as long as
          // this node.
          type_ = kind.type;
          bindChildren();
        } else if constexpr (std::is_same_v<Node, AssertNonNull>) {
          kind_ = Kind::NonNull;
          bindChildren();
        } else if constexpr (requires { kind.operand; }) {
          kind_ = Kind::Unary;
          unary_ = apply_unary<typename operator_of<Node>::type>;
          bindChildren();
        } else if constexpr (std::is_same_v<Node, Call>) {
          bindFunction(kind, symbol, resolved, scopes, values);
        }
      },
      node.variant());
  // Operators and built-in functions see nothing but their operands and
  // arguments, so over literals alone they give one value (or error).
  constant_ = !children_.empty() && kind_ != Kind::Tree &&
              std::all_of(children_.begin(), children_.end(),
                          [](const BoundNode& child) { return child.kind_ == Kind::Literal || child.constant_; });
}

void BoundNode::bindFunction(const Call& call, const Symbol* symbol, const ResolvedSymbols* resolved,
                             const ScopeChain& scopes, const ValueScopeChain& values) {
  const FunctionSymbol* function = symbol ? std::get_if<FunctionSymbol>(symbol) : nullptr;
  // The call carries the index of its chosen overload. An index outside the set selects nothing,
  // and the call stays with the evaluator of trees.
  if (const auto* set = symbol ? std::get_if<FunctionOverloadSet>(symbol) : nullptr;
      set && call.overload < set->overloads.size()) {
    function = &set->overloads[call.overload];
  }
  if (!function) {
    return;
  }
  // Only a call the evaluator of trees would make with each argument under
  // its own parameter name binds: the right count, at most three, and no
  // name twice (a second would be dropped).
  const auto& names = function->parameter_names;
  const std::size_t count = call.arguments.size();
  // The position of the callable's alternative equals its number of parameters, so this comparison
  // is what makes the std::get calls in function() succeed.
  if (names.size() != count || function->callable.index() != count || count > 3) {
    return;
  }
  for (std::size_t first = 0; first < count; ++first) {
    for (std::size_t second = first + 1; second < count; ++second) {
      if (names[first] == names[second]) {
        return;
      }
    }
  }
  // The kind changes only after the last check. An earlier return leaves Kind::Tree and no
  // children, so the whole call is evaluated from the syntax tree.
  kind_ = Kind::Function;
  function_ = function;
  optionalResult_ = call.type.ends_with('?');
  for (const auto& argument : call.arguments) {
    children_.emplace_back(*argument, resolved, scopes, values);
  }
}

EvaluationResult BoundNode::tree(const BoundEnvironment& environment) const {
  // Starts from the syntax node itself, so children already bound below this node are not used and
  // their results are left alone.
  return evaluate_ast_visitor{environment.scopes, environment.values, unlimited_scopes, environment.resolved,
                              environment.data}(*node_);
}

const Value* BoundNode::keep(EvaluationResult&& result) const {
  result_ = std::move(result);
  return std::get_if<Value>(&result_);
}

const Value* BoundNode::keep(Value&& value) const {
  if (Value* held = std::get_if<Value>(&result_)) {
    *held = std::move(value);
    // Assigning in place keeps the address of the held value; only a previous error makes the
    // emplace below necessary.
    return held;
  }
  return &result_.emplace<Value>(std::move(value));
}

const Value* BoundNode::keep(bool truth) const {
  if (Value* held = std::get_if<Value>(&result_)) {
    if (auto* boolean = std::get_if<Scalar<bool>>(held)) {
      // When the last result was also a plain boolean, as for a comparison run repeatedly, only
      // the flag is written.
      boolean->value = truth;
      return held;
    }
  }
  return &result_.emplace<Value>(Scalar<bool>{truth});
}

const Value* BoundNode::fail(const BoundNode& child) const {
  // Copied: a constant child keeps its error for the next evaluation.
  result_ = child.result_;
  return nullptr;
}

const Value* BoundNode::activityMember(const BoundEnvironment& environment) const {
  const Value* self = slot_.read();
  const Activity* activity = bound_object<const Activity>(self);
  if (!activity) {
    // No object to read: the evaluator of trees words the error.
    return keep(tree(environment));
  }
  // The context is copied so that the activity can be replaced for this read without changing the
  // one the other nodes share.
  DataContext context = *environment.data;
  context.activity = activity;
  // A field is read as activity_data_get reads it, without finding it again.
  return keep(conversion_(read_ ? read_(*activity, context) : activity_data_get(tag_, context)));
}

const Value* BoundNode::function(const BoundEnvironment& environment) const {
  // Arguments are stored last first and evaluated in that order; the
  // argument at position k is parameter count-1-k.
  const std::size_t count = children_.size();
  std::array<const Value*, 3> arguments{};
  for (std::size_t position = 0; position < count; ++position) {
    const Value* argument = children_[position].run(environment);
    if (!argument) {
      // The first failure ends the call. As the last argument runs first, its error wins when
      // several arguments would fail.
      return fail(children_[position]);
    }
    // With three arguments, position 0 fills arguments[2] and position 2 fills arguments[0], which
    // restores parameter order for the call.
    arguments[count - 1 - position] = argument;
  }
  const Value* result = nullptr;
  switch (count) {
  case 0: result = keep(from_intrinsic(std::get<0>(function_->callable)())); break;
  case 1: result = keep(from_intrinsic(std::get<1>(function_->callable)(*arguments[0]))); break;
  case 2: result = keep(from_intrinsic(std::get<2>(function_->callable)(*arguments[0], *arguments[1]))); break;
  default:
    result = keep(from_intrinsic(std::get<3>(function_->callable)(*arguments[0], *arguments[1], *arguments[2])));
    break;
  }
  if (optionalResult_ && result) {
    Value& held = std::get<Value>(result_);
    // The value is replaced inside result_, so the pointer already in result still refers to it.
    held = as_optional(std::move(held));
  }
  return result;
}

EvaluationResult BoundNode::evaluate(const BoundEnvironment& environment) const {
  const Value* value = run(environment);
  if (!value) {
    return result_;
  }
  // Only a value this node computed for itself may be moved out, since the next evaluation
  // overwrites it. A constant must keep its value for later calls, and literals and bound values
  // live elsewhere, so those are copied.
  if (!constant_ && value == std::get_if<Value>(&result_)) {
    return value_result(std::move(std::get<Value>(result_)));
  }
  return value_result(*value);
}

const Value* BoundNode::constant(const BoundEnvironment& environment) const {
  // Kept only once computed: an exception leaves it to the next evaluation,
  // which throws it again, as it comes when it comes.
  if (!computed_) {
    const Value* value = compute(environment);
    computed_ = true;
    return value;
  }
  // Null here means that the remembered outcome is an error, still held in result_.
  return std::get_if<Value>(&result_);
}

const Value* BoundNode::compute(const BoundEnvironment& environment) const {
  switch (kind_) {
  case Kind::Literal: return &literal_;
  case Kind::ActivityMember: return activityMember(environment);
  case Kind::BoundValue:
    if (const Value* value = slot_.read()) {
      return value;
    }
    return keep(tree(environment));
  case Kind::Binary: {
    const Value* left = children_[0].run(environment);
    if (!left) {
      return fail(children_[0]);
    }
    // The right operand runs only if the left succeeded. Each node has its own result_, so this
    // does not overwrite what left points to.
    const Value* right = children_[1].run(environment);
    if (!right) {
      return fail(children_[1]);
    }
    if (decide_) {
      // An undecided truth falls through to binary_, which builds the full result from the same
      // two values without running the children again.
      if (const BinaryTruth truth = decide_(*left, *right); truth != BinaryTruth::undecided) {
        return keep(truth == BinaryTruth::yes);
      }
    }
    return keep(binary_(*left, *right));
  }
  case Kind::Unary:
  case Kind::Cast:
  case Kind::NonNull: {
    const Value* operand = children_[0].run(environment);
    if (!operand) {
      return fail(children_[0]);
    }
    if (kind_ == Kind::Unary) {
      return keep(unary_(*operand));
    }
    if (kind_ == Kind::Cast) {
      return keep(evaluate_implicit_cast(*operand, type_));
    }
    return keep(evaluate_assert_non_null(*operand));
  }
  case Kind::Function: return function(environment);
  case Kind::Tree: break;
  }
  return keep(tree(environment));
}

} // namespace tvx
