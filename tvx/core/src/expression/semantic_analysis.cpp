/*
 * Finds the type of every node in an expression tree, or stops at the first error.
 * analyse_expression starts a visitor at the root; operators, calls and member accesses analyse
 * their children first, then derive their own type and store it in the node. Names are looked up
 * in a scope chain that the visitor holds by pointer and that With lengthens while its body is
 * analysed. The tree is also rewritten on the way: operands may be wrapped in AssertNonNull or
 * ImplicitCast, so the caller's tree can differ afterwards, even when the analysis fails.
 */
#include "tvx/core/expression/semantic_analysis.hpp"

#include "operator_type_rules.hpp"

#include "tvx/core/expression/node_type_name.hpp"
#include "tvx/core/expression/symbol_type_name.hpp"
#include "tvx/core/expression/value_type_names.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstddef>
#include <memory>
#include <utility>

namespace tvx {

namespace {

// Alternative 1 of the result is the error, the index that failed() tests; alternative 0 is a type
// name.
SemanticResult failure(std::string message) {
  return SemanticResult{std::in_place_index<1>, SemanticError{std::move(message)}};
}

bool failed(const SemanticResult& result) { return result.index() == 1; }

std::string unresolved_symbol_text(std::string_view name) { return fmt::format("Could not resolve symbol '{}'", name); }

// Replaces an optional operand by a null assertion of it.
void assert_non_null(std::unique_ptr<AstNode>& operand) {
  // An operand of type "date?" becomes an AssertNonNull of type "date" that owns the old node; a
  // type without the mark leaves the operand alone.
  const std::string_view type = node_type_name(*operand);
  if (type.ends_with('?')) {
    operand = std::make_unique<AstNode>(AssertNonNull{std::move(operand), strip_question_mark(type)});
  }
}

// After the operator refused the operand types: an integer beside a span
// (or a percent) is converted to the other side's type, right operand
// first, when the operator accepts the converted pair. True when it did,
// with the node's type written.
template <class Tag>
bool convert_integer_operand(BinaryOperator<Tag>& node) {
  const BinaryOperatorRule& rule = binary_operator_rule<Tag>;
  const std::string_view left = node_type_name(*node.left);
  const std::string_view right = node_type_name(*node.right);
  std::unique_ptr<AstNode>* converted = &node.right;
  // An empty target means there is no cast to the other side's type, an empty result that the
  // operator refuses the converted pair. Either one moves on to the left operand.
  std::string_view target = integer_cast_target(right, left);
  std::string_view result = target.empty() ? std::string_view{} : operator_result_type(rule, left, target);
  if (result.empty()) {
    converted = &node.left;
    target = integer_cast_target(left, right);
    result = target.empty() ? std::string_view{} : operator_result_type(rule, target, right);
  }
  // Nothing has been replaced up to here, so the caller can still report the refusal with the
  // types it read earlier.
  if (result.empty()) {
    return false;
  }
  *converted = std::make_unique<AstNode>(ImplicitCast{std::move(*converted), target});
  node.type = result;
  return true;
}

// The type of argument `position` as written (the call stores them last
// first).
std::string_view argument_type(const Call& call, std::size_t position) {
  // With three arguments, position 0 reads index 2 and position 2 reads index 0. The position must
  // be below the argument count, or the unsigned subtraction wraps round.
  return node_type_name(*call.arguments[call.arguments.size() - 1 - position]);
}

// The first parameter whose type the argument at its position does not
// have exactly; the parameter count when all match. The counts must agree.
std::size_t first_mismatch(const Call& call, const std::vector<std::string_view>& parameterTypes) {
  std::size_t position = 0;
  // Type names are compared exactly: an integer argument is not cast to fit a number parameter,
  // unlike the operands of a binary operator.
  while (position < parameterTypes.size() && argument_type(call, position) == parameterTypes[position]) {
    ++position;
  }
  return position;
}

// A call of one signature (a function or a method).
template <class Callable>
SemanticResult check_signature(Call& call, const Signature<Callable>& signature) {
  const std::size_t count = signature.parameter_types.size();
  // The counts are settled before first_mismatch runs, since it indexes the arguments by parameter
  // position.
  if (call.arguments.size() != count) {
    // Only the function branch reads parameter_names; for methods it is discarded at compile time,
    // so their signatures need no such member.
    if constexpr (std::is_same_v<Callable, FunctionCallable>) {
      return failure(fmt::format("function '{}' expects {} arguments ({}), {} given", call.name, count,
                                 fmt::join(signature.parameter_names, ", "), call.arguments.size()));
    } else {
      return failure(
          fmt::format("function '{}' expects {} arguments, {} given", call.name, count, call.arguments.size()));
    }
  }
  if (const std::size_t position = first_mismatch(call, signature.parameter_types); position < count) {
    // The reported position counts from zero: a wrong second argument is named as parameter 1.
    return failure(fmt::format("function '{}' expects type '{}' for parameter {}, '{}' given", call.name,
                               signature.parameter_types[position], position, argument_type(call, position)));
  }
  call.overload = 0;
  call.type = signature.result_type;
  return call.type;
}

// A call of an overload set: the first signature that the arguments match
// exactly.
template <class OverloadSet>
SemanticResult choose_overload(Call& call, const OverloadSet& set) {
  for (std::size_t index = 0; index < set.overloads.size(); ++index) {
    const auto& signature = set.overloads[index];
    // The count test must stay on the left of the &&, as first_mismatch relies on equal counts.
    // When several overloads match, the earliest in the set wins; a call without arguments matches
    // an overload without parameters, as 0 == 0.
    if (signature.parameter_types.size() == call.arguments.size() &&
        first_mismatch(call, signature.parameter_types) == call.arguments.size()) {
      call.overload = static_cast<std::uint32_t>(index);
      call.type = signature.result_type;
      return call.type;
    }
  }
  return failure(fmt::format("No overload of '{}' matches argument types", call.name));
}

// Analyses the node naming an object and finds the member scope of its
// type; the node's error, or the error for a type that has no members.
std::variant<const Scope*, SemanticError> object_members(const semantic_ast_visitor& visitor, AstNode& object) {
  // The object has to be analysed first, because this writes the type that the lookup below uses
  // as a name.
  if (SemanticResult result = visitor.analyse(object); failed(result)) {
    return std::get<SemanticError>(std::move(result));
  }
  const std::string_view type = node_type_name(object);
  // The type's name is itself looked up as a symbol, so a struct's members are reachable only if
  // its StructSymbol is in the chain under that name. The returned scope stays owned by that
  // symbol.
  const Symbol* symbol = find_symbol(*visitor.scopes, type, unlimited_scopes);
  if (const auto* structure = symbol ? std::get_if<StructSymbol>(symbol) : nullptr) {
    return structure->members.get();
  }
  return SemanticError{fmt::format("Cannot access members of type {}; the type has no members", type)};
}

// Keeps a scope at the inner end of a chain for its own lifetime.
class OpenedScope {
public:
  // Keeps a reference, so the chain must outlive this object. The destructor removes whatever
  // scope is last, so anything pushed meanwhile has to be popped before it runs.
  OpenedScope(ScopeChain& scopes, const Scope* scope) : scopes_(scopes) { scopes_.push_back(scope); }
  ~OpenedScope() { scopes_.pop_back(); }
  // A copy would pop a second time for a single push.
  OpenedScope(const OpenedScope&) = delete;
  OpenedScope& operator=(const OpenedScope&) = delete;

private:
  ScopeChain& scopes_;
};

} // namespace

// Calls the operator() for the alternative the node holds. Parents come back through here for
// their children, so the recursion is as deep as the tree.
SemanticResult semantic_ast_visitor::analyse(AstNode& node) const { return std::visit(*this, node.variant()); }

// The five literal kinds take their names by position, so value_kind_type_names must keep the
// order bool, int, double, string, span.
SemanticResult semantic_ast_visitor::operator()(const bool&) const { return value_kind_type_names[0]; }
SemanticResult semantic_ast_visitor::operator()(const int&) const { return value_kind_type_names[1]; }
SemanticResult semantic_ast_visitor::operator()(const double&) const { return value_kind_type_names[2]; }
SemanticResult semantic_ast_visitor::operator()(const std::string&) const { return value_kind_type_names[3]; }
SemanticResult semantic_ast_visitor::operator()(const BaseSpan&) const { return value_kind_type_names[4]; }

SemanticResult semantic_ast_visitor::operator()(Identifier& node) const {
  // The innermost scope is searched first, so inside a With body a member hides an outer symbol of
  // the same name.
  const Symbol* symbol = find_symbol(*scopes, node.name, unlimited_scopes);
  if (!symbol) {
    return failure(unresolved_symbol_text(node.name));
  }
  // Function and method symbols have a type name too, so a bare function name is not an error at
  // this point.
  node.type = *symbol_type_name(*symbol);
  return node.type;
}

template <class Tag>
SemanticResult semantic_ast_visitor::operator()(BinaryOperator<Tag>& node) const {
  const BinaryOperatorRule& rule = binary_operator_rule<Tag>;
  // The left side goes first, so its error is the one reported when both sides are wrong.
  if (SemanticResult left = analyse(*node.left); failed(left)) {
    return left;
  }
  if (SemanticResult right = analyse(*node.right); failed(right)) {
    return right;
  }
  if constexpr (std::is_same_v<Tag, Divide>) {
    // Catches only a literal integer zero: x / 0 fails here, while x / (1 - 1) passes this test
    // because its right node is an operator.
    if (const int* divisor = std::get_if<int>(&node.right->variant()); divisor && *divisor == 0) {
      return failure("Divide by zero");
    }
  }
  // Must come before the types are read below, since wrapping an operand changes its type. The
  // other families see a type such as "date?" with its mark.
  if (rule.family == OperatorFamily::arithmetic) {
    assert_non_null(node.left);
    assert_non_null(node.right);
  }
  const std::string_view left = node_type_name(*node.left);
  const std::string_view right = node_type_name(*node.right);
  if (const std::string_view result = operator_result_type(rule, left, right); !result.empty()) {
    node.type = result;
    return node.type;
  }
  // Logical operators get no integer conversion and go straight to the refusal.
  if (rule.family != OperatorFamily::logical && convert_integer_operand(node)) {
    return node.type;
  }
  // For arithmetic these are the types after the null assertions, so the message shows them
  // without the question mark.
  return failure(operator_refusal(rule, left, right));
}

template <class Tag>
SemanticResult semantic_ast_visitor::operator()(UnaryOperator<Tag>& node) const {
  const UnaryOperatorRule& rule = unary_operator_rule<Tag>;
  if (SemanticResult operand = analyse(*node.operand); failed(operand)) {
    return operand;
  }
  // No null assertion is added for a unary operator; an optional operand's type reaches the rule
  // with its mark.
  const std::string_view operand = node_type_name(*node.operand);
  const std::string_view result = unary_result_type(rule, operand);
  if (result.empty()) {
    return failure(unary_refusal(rule, operand));
  }
  node.type = result;
  return node.type;
}

// This analysis inserts such nodes itself, so a tree in which it has placed one cannot be analysed
// a second time.
SemanticResult semantic_ast_visitor::operator()(ImplicitCast&) const {
  return failure("Internal Error: Found ImplicitCast during semantic analysis");
}

SemanticResult semantic_ast_visitor::operator()(AssertNonNull&) const {
  return failure("Internal Error: Found AssertNonNull during semantic analysis");
}

SemanticResult semantic_ast_visitor::operator()(Call& node) const {
  // Runs in stored order, so of two faulty arguments the one written last is reported. An
  // argument's error also comes before an unresolved function name.
  for (auto& argument : node.arguments) {
    if (SemanticResult result = analyse(*argument); failed(result)) {
      return result;
    }
  }
  const Symbol* symbol = find_symbol(*scopes, node.name, unlimited_scopes);
  if (!symbol) {
    return failure(unresolved_symbol_text(node.name));
  }
  // Chooses the check by the kind of symbol found; a name bound to anything but a function, a
  // method or a set of them is refused.
  return std::visit(
      [&node](const auto& callee) -> SemanticResult {
        using Callee = std::decay_t<decltype(callee)>;
        if constexpr (std::is_same_v<Callee, FunctionSymbol> || std::is_same_v<Callee, MethodSymbol>) {
          return check_signature(node, callee);
        } else if constexpr (std::is_same_v<Callee, FunctionOverloadSet> ||
                             std::is_same_v<Callee, MethodOverloadSet>) {
          return choose_overload(node, callee);
        } else {
          return failure(fmt::format("'{}' is not a function", node.name));
        }
      },
      *symbol);
}

SemanticResult semantic_ast_visitor::operator()(Dot& node) const {
  auto members = object_members(*this, *node.object);
  if (auto* error = std::get_if<SemanticError>(&members)) {
    return std::move(*error);
  }
  // The member sees the object's members and nothing else.
  ScopeChain memberScopes{std::get<const Scope*>(members)};
  // A separate visitor over a one-scope chain leaves the outer chain untouched. Arguments of a
  // method call in the member position are resolved in that chain as well.
  if (SemanticResult member = semantic_ast_visitor{&memberScopes}.analyse(*node.member); failed(member)) {
    return member;
  }
  node.type = node_type_name(*node.member);
  return node.type;
}

SemanticResult semantic_ast_visitor::operator()(With& node) const {
  auto members = object_members(*this, *node.scope);
  if (auto* error = std::get_if<SemanticError>(&members)) {
    return std::move(*error);
  }
  {
    // The members go on top of the existing chain, so the body sees them first and the outer names
    // after them. Leaving the block takes them off again, on the error return too.
    const OpenedScope opened(*scopes, std::get<const Scope*>(members));
    if (SemanticResult body = analyse(*node.body); failed(body)) {
      return body;
    }
  }
  node.type = node_type_name(*node.body);
  return node.type;
}

SemanticResult analyse_expression(AstNode& root, ScopeChain& scopes) { return semantic_ast_visitor{&scopes}.analyse(root); }

// The template bodies exist only in this source file, so these instantiations provide them to
// other sources. A new operator tag needs its own line here.
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<Or>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<And>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<Equals>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<DoesNotEqual>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<GreaterThan>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<GreaterThanOrEqualTo>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<LessThan>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<LessThanOrEqualTo>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<Contains>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<In>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<Add>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<Subtract>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<Multiply>&) const;
template SemanticResult semantic_ast_visitor::operator()(BinaryOperator<Divide>&) const;
template SemanticResult semantic_ast_visitor::operator()(UnaryOperator<Negate>&) const;
template SemanticResult semantic_ast_visitor::operator()(UnaryOperator<Positive>&) const;

} // namespace tvx
