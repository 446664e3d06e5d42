/*
 * Evaluates an expression tree to a value or an error, using one chain of symbol scopes and one of
 * bound values. With-expressions and member accesses push onto both chains while their inner part
 * is evaluated. share_resolved_tree looks the names up beforehand and keeps the result in the
 * tree's deleter, and evaluate_tree walks the tree once with it. OpenedPrelude serves repeated
 * evaluation: it peels off the leading with-expressions and, from the second run on the same value
 * scope, uses bound nodes for the objects and the body. Both turn exceptions into error results
 * through guarded_evaluation.
 */
#include "tvx/core/expression/expression_evaluator.hpp"

#include "bound_evaluation.hpp"
#include "evaluation_steps.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/resource_data.hpp"
#include "tvx/core/activity_data/storepoint_data.hpp"
#include "tvx/core/expression/node_type_name.hpp"
#include "tvx/core/expression/object_data_getters.hpp"
#include "tvx/core/expression/operators/binary_operators.hpp"
#include "tvx/core/expression/operators/unary_operators.hpp"
#include "tvx/core/expression/value_from_activity_data.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace tvx {

EvaluationResult from_intrinsic(IntrinsicResult result) {
  if (auto* value = std::get_if<Value>(&result)) {
    return value_result(std::move(*value));
  }
  return error_result(std::move(std::get<EvaluateIntrinsicError>(result).message));
}

Value as_optional(Value value) {
  return std::visit(
      [&value]<class Held>(Held& held) -> Value {
        // Scalar<int>{3} becomes a Scalar<std::optional<int>> holding 3. A held type without a
        // value member, or one whose optional form Value cannot hold, falls through to the end.
        if constexpr (requires { held.value; }) {
          using Optional = Scalar<std::optional<decltype(held.value)>>;
          if constexpr (std::is_constructible_v<Value, Optional>) {
            return Optional{std::move(held.value)};
          }
        }
        // Nothing was moved out of held on this path, so the whole value can still be moved.
        return std::move(value);
      },
      value);
}

namespace {

EvaluationResult unresolved_symbol_error(std::string_view name) {
  return error_result(fmt::format("Could not resolve symbol '{}'", name));
}

EvaluationResult not_a_function(std::string_view name) {
  return error_result(fmt::format("'{}' is not a built-in function", name));
}

EvaluationResult no_self(std::string_view typeName) {
  return error_result(fmt::format("Internal Error: no 'self' of type '{}'", typeName));
}

// Reads a member of the object that "self" of the owner type holds. `read`
// gives the datum of the member for the object.
template <class Object, class Read>
EvaluationResult member_read(const ValueScopeChain& chain, std::string_view owner, std::string_view objectName,
                             std::string_view type, Read&& read) {
  const Value* self = find_self(chain, owner);
  if (!self) {
    return no_self(owner);
  }
  // A 'self' of another kind or with a null object, such as the baseline of a layout that has
  // none, ends in an error here; read takes a reference and must not be reached with null.
  const auto* object = std::get_if<TvxObject<Object>>(self);
  if (!object || !object->object) {
    return error_result(
        fmt::format("Internal Error: 'self' is not a TvxObject<{}> for type '{}'", objectName, owner));
  }
  return value_result(to_value(read(*object->object), type));
}

// A function's body with the arguments bound under its parameter names.
EvaluationResult evaluate_function(const FunctionSymbol& function, const ValueScopeChain& chain) {
  const auto& names = function.parameter_names;
  const Value* arguments[3] = {};
  // The variant's index is the number of parameters: alternative 2 takes two values. Names and
  // index must agree, or the switch below would dereference null arguments.
  if (names.size() != function.callable.index() || names.size() > 3) {
    return not_a_function(function.name);
  }
  for (std::size_t index = 0; index < names.size(); ++index) {
    // A bare function name also gets here, through evaluate_symbol with the whole value chain. Its
    // parameters are then usually unbound, and the result is this error.
    arguments[index] = find_value(chain, names[index]);
    if (!arguments[index]) {
      return not_a_function(function.name);
    }
  }
  switch (function.callable.index()) {
  case 0:
    return from_intrinsic(std::get<0>(function.callable)());
  case 1:
    return from_intrinsic(std::get<1>(function.callable)(*arguments[0]));
  case 2:
    return from_intrinsic(std::get<2>(function.callable)(*arguments[0], *arguments[1]));
  default:
    return from_intrinsic(std::get<3>(function.callable)(*arguments[0], *arguments[1], *arguments[2]));
  }
}

// A method's body on the "self" of the innermost scope of its owner type.
EvaluationResult evaluate_method(const ScopeChain& scopes, const ValueScopeChain& chain, const MethodSymbol& method) {
  // The innermost scope that has the method's name decides the owner type, so a method of the same
  // name further out is passed over.
  const Scope* owner = nullptr;
  for (auto scope = scopes.rbegin(); scope != scopes.rend() && !owner; ++scope) {
    if ((*scope)->symbols.contains(method.name)) {
      owner = *scope;
    }
  }
  if (!owner) {
    return error_result(fmt::format("Internal Error: no 'self' type information for {}", method.name));
  }
  // The search goes by the owner's type name and so passes over the scopes of other types that lie
  // further in.
  const Value* self = find_self(chain, owner->name);
  if (!self) {
    return no_self(owner->name);
  }
  // Alternative 0 takes 'self' alone and alternative 1 takes one argument besides, so just the
  // first parameter name is looked up.
  if (method.callable.index() == 0) {
    return from_intrinsic(std::get<0>(method.callable)(*self));
  }
  const Value* argument = method.parameter_names.empty() ? nullptr : find_value(chain, method.parameter_names[0]);
  if (!argument) {
    return not_a_function(method.name);
  }
  return from_intrinsic(std::get<1>(method.callable)(*self, *argument));
}

// Keeps a scope and a value scope at the inner ends of the chains for its
// own lifetime.
class OpenedObject {
public:
  OpenedObject(ScopeChain& scopes, const Scope* members, ValueScopeChain& values, const ValueScope* self)
      : scopes_(scopes), values_(values) {
    scopes_.push_back(members);
    values_.push_back(self);
  }
  // Runs on early returns and exceptions alike, so the shared chains get back the length they had
  // before the object was opened.
  ~OpenedObject() {
    scopes_.pop_back();
    values_.pop_back();
  }
  OpenedObject(const OpenedObject&) = delete;
  OpenedObject& operator=(const OpenedObject&) = delete;

private:
  ScopeChain& scopes_;
  ValueScopeChain& values_;
};

// One node with the visitor's chains and limit.
struct NodeEvaluator {
  const evaluate_ast_visitor& visitor;
  const AstNode& node;

  // A child is searched without a limit unless the caller sets one. The limit of 1 from a member
  // access thus applies to the member node itself and not to the arguments of a method call there.
  EvaluationResult child(const AstNode& childNode, std::int32_t limit = unlimited_scopes) const {
    return evaluate_ast_visitor{visitor.scopes, visitor.value_scopes, limit, visitor.resolved, visitor.data}(childNode);
  }

  // The symbol of this node's name: resolved beforehand, or looked up.
  const Symbol* symbol_named(std::string_view name) const {
    // The table holds one symbol per node: for a name or call its own symbol, for a Dot or With
    // the struct type it opens. A node that is not in it is looked up by name.
    if (visitor.resolved) {
      if (const Symbol* symbol = visitor.resolved->find(node)) {
        return symbol;
      }
    }
    return find_symbol(*visitor.scopes, name, visitor.limit);
  }

  EvaluationResult operator()(const bool& literal) const { return value_result(Scalar<bool>{literal}); }
  EvaluationResult operator()(const int& literal) const { return value_result(Scalar<int>{literal}); }
  EvaluationResult operator()(const double& literal) const { return value_result(Scalar<double>{literal}); }
  EvaluationResult operator()(const std::string& literal) const { return value_result(Scalar<std::string>{literal}); }
  EvaluationResult operator()(const BaseSpan& literal) const { return value_result(Scalar<BaseSpan>{literal}); }

  EvaluationResult operator()(const Identifier& name) const {
    const Symbol* symbol = symbol_named(name.name);
    if (!symbol) {
      return unresolved_symbol_error(name.name);
    }
    return evaluate_symbol(*visitor.scopes, *visitor.value_scopes, *symbol, visitor.data);
  }

  template <class Tag>
  EvaluationResult operator()(const BinaryOperator<Tag>& binary) const {
    // Both sides are evaluated for And and Or too, so an error on the right is the result even
    // when the left value would decide alone.
    EvaluationResult left = child(*binary.left);
    if (is_error(left)) {
      return left;
    }
    EvaluationResult right = child(*binary.right);
    if (is_error(right)) {
      return right;
    }
    return apply_operator(Tag{}, std::get<Value>(left), std::get<Value>(right));
  }

  template <class Tag>
  EvaluationResult operator()(const UnaryOperator<Tag>& unary) const {
    EvaluationResult operand = child(*unary.operand);
    if (is_error(operand)) {
      return operand;
    }
    return apply_operator(Tag{}, std::get<Value>(operand));
  }

  EvaluationResult operator()(const ImplicitCast& cast) const {
    EvaluationResult operand = child(*cast.operand);
    if (is_error(operand)) {
      return operand;
    }
    return evaluate_implicit_cast(std::get<Value>(operand), cast.type);
  }

  EvaluationResult operator()(const AssertNonNull& assertion) const {
    EvaluationResult operand = child(*assertion.operand);
    if (is_error(operand)) {
      return operand;
    }
    return evaluate_assert_non_null(std::get<Value>(operand));
  }

  EvaluationResult operator()(const Call& call) const {
    const Symbol* symbol = symbol_named(call.name);
    if (!symbol) {
      return unresolved_symbol_error(call.name);
    }
    const FunctionSymbol* function = nullptr;
    const MethodSymbol* method = nullptr;
    // call.overload picks one entry of an overload set; an index past its end falls through to
    // not_a_function.
    if (const auto* one = std::get_if<FunctionSymbol>(symbol)) {
      function = one;
    } else if (const auto* set = std::get_if<FunctionOverloadSet>(symbol); set && call.overload < set->overloads.size()) {
      function = &set->overloads[call.overload];
    } else if (const auto* oneMethod = std::get_if<MethodSymbol>(symbol)) {
      method = oneMethod;
    } else if (const auto* methods = std::get_if<MethodOverloadSet>(symbol);
               methods && call.overload < methods->overloads.size()) {
      method = &methods->overloads[call.overload];
    } else {
      return not_a_function(call.name);
    }
    // Exactly one of function and method is set at this point, since the last branch above has
    // returned.
    const auto& names = function ? function->parameter_names : method->parameter_names;
    const std::size_t count = call.arguments.size();
    if (names.size() != count) {
      return error_result(fmt::format("function '{}' expects {} arguments, {} given", call.name, names.size(), count));
    }
    // Stored last argument first: position k binds parameter count-1-k, so
    // the last written argument is the first evaluated.
    ValueScope arguments;
    for (std::size_t position = 0; position < count; ++position) {
      EvaluationResult argument = child(*call.arguments[position]);
      if (is_error(argument)) {
        return argument;
      }
      // For f(a, b, c) the stored order is c, b, a: position 0 holds c and binds names[2],
      // position 2 holds a and binds names[0].
      arguments.bind(names[count - 1 - position], std::get<Value>(std::move(argument)));
    }
    EvaluationResult result;
    if (function) {
      // A function sees its arguments and nothing of the caller's bindings.
      const ValueScopeChain own{&arguments};
      result = evaluate_function(*function, own);
    } else {
      // A method finds its 'self' in the caller's chain, so its arguments are pushed on top of
      // that chain and come off right after the call.
      visitor.value_scopes->push_back(&arguments);
      result = evaluate_method(*visitor.scopes, *visitor.value_scopes, *method);
      visitor.value_scopes->pop_back();
    }
    // A call typed optional gives an optional value even when the body
    // answers with a plain one, so that a null check after it holds.
    if (!is_error(result) && call.type.ends_with('?')) {
      return value_result(as_optional(std::get<Value>(std::move(result))));
    }
    return result;
  }

  // Evaluates `inner` with the members of the object's type opened and the
  // object bound as "self".
  EvaluationResult opened(const AstNode& object, const AstNode& inner, std::int32_t innerLimit) const {
    // Evaluated before anything is opened, so names inside the object expression are resolved in
    // the outer chain.
    EvaluationResult value = child(object);
    if (is_error(value)) {
      return value;
    }
    const std::string_view type = node_type_name(object);
    const Symbol* symbol = symbol_named(type);
    const auto* structure = symbol ? std::get_if<StructSymbol>(symbol) : nullptr;
    if (!structure) {
      return error_result(fmt::format("Cannot access members of type {}; the type has no members", type));
    }
    // The scope is named after the object's type, because find_self searches by that name.
    ValueScope self{type, {}};
    self.bind("self", std::get<Value>(std::move(value)));
    // The chain keeps a pointer to self. opening is declared later and so destroyed first, which
    // takes the pointer off the chain before self ends.
    const OpenedObject opening(*visitor.scopes, structure->members.get(), *visitor.value_scopes, &self);
    return child(inner, innerLimit);
  }

  // With the limit of 1, the b in a.b is looked for in the opened scope alone and never further
  // out. The body of a with-expression sees the whole chain.
  EvaluationResult operator()(const Dot& dot) const { return opened(*dot.object, *dot.member, 1); }
  EvaluationResult operator()(const With& with) const { return opened(*with.scope, *with.body, unlimited_scopes); }
};

} // namespace

// The first binding of a name stays: a second bind of the same name returns false and drops the
// new value.
bool ValueScope::bind(std::string_view valueName, Value value) {
  for (const auto& [bound, ignored] : values) {
    if (bound == valueName) {
      return false;
    }
  }
  values.emplace_back(valueName, std::move(value));
  return true;
}

const Value* find_value(const ValueScopeChain& chain, std::string_view name, std::int32_t limit) {
  // The limit counts scopes from the innermost outwards, so 1 searches the innermost alone and 0
  // finds nothing.
  for (auto scope = chain.rbegin(); scope != chain.rend() && limit > 0; ++scope, --limit) {
    for (const auto& [bound, value] : (*scope)->values) {
      if (bound == name) {
        return &value;
      }
    }
  }
  return nullptr;
}

// A scope with the right type name but no 'self' does not end the search, which goes on outwards.
const Value* find_self(const ValueScopeChain& chain, std::string_view typeName) {
  for (auto scope = chain.rbegin(); scope != chain.rend(); ++scope) {
    if ((*scope)->name == typeName) {
      for (const auto& [bound, value] : (*scope)->values) {
        if (bound == "self") {
          return &value;
        }
      }
    }
  }
  return nullptr;
}

namespace {

template <class Object>
const Object* object_named(const ValueScopeChain& chain, std::string_view name) {
  return bound_object<Object>(find_value(chain, name));
}

} // namespace

// A name that is unbound or holds another kind gives null, so a chain that binds only "This
// Project" leaves the other four fields null.
DataContext make_data_context(const ValueScopeChain& chain) {
  return DataContext{object_named<const Activity>(chain, "This Activity"), object_named<Project>(chain, "This Project"),
                     object_named<Storepoint>(chain, "This Storepoint"), object_named<Layout>(chain, "This Layout"),
                     object_named<Resource>(chain, "This Resource")};
}

EvaluationResult evaluate_symbol(const ScopeChain& scopes, const ValueScopeChain& valueScopes, const Symbol& symbol,
                                 const DataContext* data) {
  // evaluate_tree passes a context it has collected once; without one, each storepoint, activity
  // or resource read collects it from the chain again.
  const auto entry_context = [&]() { return data ? *data : make_data_context(valueScopes); };
  return std::visit(
      [&](const auto& kind) -> EvaluationResult {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ProjectSymbol>) {
          return member_read<Project>(valueScopes, "__project_type", "Project", kind.type,
                                      [&](const Project& project) { return data_get_fn(kind.tag)(&project); });
        } else if constexpr (std::is_same_v<Kind, LayoutSymbol>) {
          return member_read<Layout>(valueScopes, "__layout_type", "Layout", kind.type,
                                     [&](const Layout& layout) { return data_get_fn(kind.tag)(&layout); });
        } else if constexpr (std::is_same_v<Kind, StorepointSymbol>) {
          return member_read<Storepoint>(valueScopes, "__storepoint_type", "Storepoint", kind.type,
                                         [&](const Storepoint& storepoint) {
                                           // A copy, because the replaced storepoint holds for
                                           // this read alone. In a read on [Baseline Storepoint]
                                           // the context's storepoint is the baseline, while
                                           // project and layout stay those of the entry. The
                                           // activity and resource branches work the same way.
                                           DataContext context = entry_context();
                                           context.storepoint = &storepoint;
                                           return storepoint_data_get(kind.tag, context);
                                         });
        } else if constexpr (std::is_same_v<Kind, ActivitySymbol>) {
          return member_read<const Activity>(valueScopes, "__activity_type", "const Activity", kind.type,
                                             [&](const Activity& activity) {
                                               DataContext context = entry_context();
                                               context.activity = &activity;
                                               return activity_data_get(kind.tag, context);
                                             });
        } else if constexpr (std::is_same_v<Kind, ResourceSymbol>) {
          return member_read<Resource>(valueScopes, "__resource_type", "Resource", kind.type,
                                       [&](const Resource& resource) {
                                         DataContext context = entry_context();
                                         context.resource = &resource;
                                         return resource_data_get(kind.tag, context);
                                       });
        } else if constexpr (std::is_same_v<Kind, FunctionSymbol>) {
          return evaluate_function(kind, valueScopes);
        } else if constexpr (std::is_same_v<Kind, FunctionOverloadSet>) {
          return error_result("Internal error: Cannot evaluate a function overload set");
        } else if constexpr (std::is_same_v<Kind, MethodSymbol>) {
          return evaluate_method(scopes, valueScopes, kind);
        } else if constexpr (std::is_same_v<Kind, MethodOverloadSet>) {
          return error_result("Internal error: Cannot evaluate a method overload set");
        } else if constexpr (std::is_same_v<Kind, StructSymbol>) {
          return error_result("Internal Error: Cannot evaluate a struct");
        } else if constexpr (std::is_same_v<Kind, TypedSymbol>) {
          // The symbol carries only name and type, so the value comes from the chain. A name that
          // is not bound is an error, while a bound null object is returned as a value.
          if (const Value* value = find_value(valueScopes, kind.name)) {
            return value_result(*value);
          }
          return error_result(fmt::format("Internal Error: no value bound for '{}'", kind.name));
        } else {
          // A symbol kind added to the variant without a branch above stops the build here.
          static_assert(std::is_same_v<Kind, ComputedValueSymbol>);
          return from_intrinsic(kind.compute());
        }
      },
      symbol);
}

namespace {

// Walks a tree as the evaluator does, growing the chain at each
// with-expression and member access, and records what each name resolves
// to.
class NameResolver {
public:
  NameResolver(ScopeChain& scopes, std::vector<std::pair<const AstNode*, const Symbol*>>& entries)
      : scopes_(scopes), entries_(entries) {}

  // The limit must be the one the evaluator has at the same node. A different one would record a
  // symbol that a search by name would not find, and evaluation would change depending on whether
  // the table is used.
  void walk(const AstNode& node, std::int32_t limit) {
    std::visit(
        [&](const auto& kind) {
          using Kind = std::decay_t<decltype(kind)>;
          if constexpr (std::is_same_v<Kind, Identifier> || std::is_same_v<Kind, Call>) {
            record(node, find_symbol(scopes_, kind.name, limit));
            for_each_child(node, [&](const std::unique_ptr<AstNode>& child) { walk(*child, unlimited_scopes); });
          } else if constexpr (std::is_same_v<Kind, Dot>) {
            open(node, *kind.object, *kind.member, limit, 1);
          } else if constexpr (std::is_same_v<Kind, With>) {
            open(node, *kind.scope, *kind.body, limit, unlimited_scopes);
          } else {
            for_each_child(node, [&](const std::unique_ptr<AstNode>& child) { walk(*child, unlimited_scopes); });
          }
        },
        node.variant());
  }

private:
  void record(const AstNode& node, const Symbol* symbol) {
    // An unresolved name gets no entry; the evaluator then searches for it again and reports the
    // error itself.
    if (symbol) {
      entries_.emplace_back(&node, symbol);
    }
  }

  void open(const AstNode& node, const AstNode& object, const AstNode& inner, std::int32_t limit,
            std::int32_t innerLimit) {
    // Walked before the type's members are pushed, as NodeEvaluator::opened evaluates the object
    // in the outer chain.
    walk(object, unlimited_scopes);
    const Symbol* symbol = find_symbol(scopes_, node_type_name(object), limit);
    const auto* structure = symbol ? std::get_if<StructSymbol>(symbol) : nullptr;
    // The inner part is not walked, because evaluation ends with an error at this node before it
    // gets there.
    if (!structure) {
      return;
    }
    // Stored under the Dot or With node itself, which is the node opened() asks about through
    // symbol_named.
    record(node, symbol);
    scopes_.push_back(structure->members.get());
    walk(inner, innerLimit);
    scopes_.pop_back();
  }

  ScopeChain& scopes_;
  std::vector<std::pair<const AstNode*, const Symbol*>>& entries_;
};

} // namespace

ResolvedSymbols::ResolvedSymbols(const AstNode& root, const ScopeChain& scopes) {
  // The walk pushes and pops scopes, so it works on a copy of the caller's chain.
  ScopeChain chain = scopes;
  NameResolver(chain, entries_).walk(root, unlimited_scopes);
  // Sorted by node address for the binary search in find. The walk records a node at most once, so
  // an address is never there twice.
  std::sort(entries_.begin(), entries_.end());
}

const Symbol* ResolvedSymbols::find(const AstNode& node) const {
  const auto entry = std::lower_bound(entries_.begin(), entries_.end(), &node,
                                      [](const auto& pair, const AstNode* key) { return pair.first < key; });
  // lower_bound gives the first address that is not smaller, which may belong to another node, so
  // equality is tested as well.
  return entry != entries_.end() && entry->first == &node ? entry->second : nullptr;
}

namespace {

// Deletes a shared tree and keeps its resolution alive as long as the tree.
struct ResolvedTreeDeleter {
  std::shared_ptr<const ResolvedSymbols> resolved;

  void operator()(const AstNode* root) const { delete root; }
};

} // namespace

std::shared_ptr<const AstNode> share_resolved_tree(std::unique_ptr<AstNode> root, const ScopeChain& scopes) {
  // The table refers to nodes by address. It stays right because release() below hands over the
  // same nodes without moving them.
  auto resolved = std::make_shared<const ResolvedSymbols>(*root, scopes);
  // If the shared_ptr cannot allocate its control block, it calls the deleter on the pointer, so
  // the released tree is not leaked.
  return std::shared_ptr<const AstNode>(root.release(), ResolvedTreeDeleter{std::move(resolved)});
}

const ResolvedSymbols* resolved_symbols(const std::shared_ptr<const AstNode>& root) {
  // Null for a tree shared with another deleter; such a tree has no table, and its names are
  // looked up during evaluation.
  const auto* deleter = std::get_deleter<ResolvedTreeDeleter>(root);
  return deleter ? deleter->resolved.get() : nullptr;
}

EvaluationResult evaluate_ast_visitor::operator()(const AstNode& node) const {
  return std::visit(NodeEvaluator{*this, node}, node.variant());
}


EvaluationResult evaluate_tree(const AstNode* root, const ScopeChain& scopes, const ValueScope& bound,
                               const ResolvedSymbols* resolved) noexcept {
  if (!root) {
    return error_result("Expression cannot be empty");
  }
  return guarded_evaluation([&] {
    // Evaluation pushes onto both chains, so they are local to the call and the caller's scopes
    // stay as they were.
    ScopeChain chain = scopes;
    ValueScopeChain values{&bound};
    // Only the entry binds the context objects, so they are found once.
    const DataContext data = make_data_context(values);
    return evaluate_ast_visitor{&chain, &values, unlimited_scopes, resolved, &data}(*root);
  });
}

OpenedPrelude::OpenedPrelude(const AstNode* root, const ScopeChain& scopes, const ResolvedSymbols* resolved)
    : root_(root), scopes_(scopes), resolved_(resolved) {
  // Peels with-expressions off the root: "with ([This Project]) x" gives one opening and x as the
  // body. Without a table the loop does not run and the root itself is the body.
  const AstNode* node = root;
  while (node && resolved) {
    const auto* with = std::get_if<With>(&node->variant());
    const Symbol* symbol = with ? resolved->find(*node) : nullptr;
    const auto* structure = symbol ? std::get_if<StructSymbol>(symbol) : nullptr;
    if (!structure) {
      // The first node that is no with-expression opening an object type
      // is evaluated whole, as is the error it may give.
      break;
    }
    // openings_ may relocate while it grows, so pointers to its elements are taken later, in
    // bindTo and evaluate, once it is complete.
    Opening& opening = openings_.emplace_back();
    opening.object = with->scope.get();
    opening.members = structure->members.get();
    opening.self.name = node_type_name(*with->scope);
    // The empty 'self' creates the slot now; evaluation just assigns to values.front(), and the
    // slot keeps its address.
    opening.self.bind("self", Value{});
    node = with->body.get();
  }
  body_ = node;
}

namespace {

// Equal texts; the same characters without comparing them when both are
// views of one text, as names bound again from the same literal are.
bool same_text(std::string_view left, std::string_view right) {
  return (left.data() == right.data() && left.size() == right.size()) || left == right;
}

} // namespace

// What is prepared for one value scope, reused for as long as that scope stays at its address with
// the same names and the openings have not moved.
struct OpenedPrelude::Bound {
  const ValueScope* entry = nullptr;
  // The openings' address at binding time. The bound nodes hold pointers into the openings, so a
  // different address calls for a new binding.
  const Opening* openings = nullptr;
  // The entry's names when it was bound: its slots hold while they stay.
  std::string_view entryName;
  std::vector<std::string_view> entryNames;
  BoundDataContext data;
  std::vector<BoundNode> objects;
  std::optional<BoundNode> body;
  // The chains the body is evaluated in, kept from one evaluation to the
  // next; when an object is not read from a slot, its opening and those
  // after it are pushed again.
  ScopeChain chain;
  ValueScopeChain values;
  // Set when every object node reads a slot; evaluate then uses the result of run() without
  // testing it for null.
  bool openedFromSlots = false;
  // When the body reads a member of one opened object and nothing else
  // (a bar's "[Early Start]"): that object's opening; the others' objects
  // are not read.
  std::optional<std::size_t> ownerOpening;
};

// Defaulted here, where Bound is a complete type, as deleting it requires.
OpenedPrelude::~OpenedPrelude() = default;

// The bound nodes point at the openings' scopes, which a move relocates:
// the moved prelude binds afresh.
OpenedPrelude::OpenedPrelude(OpenedPrelude&& other) noexcept
    : root_(other.root_), body_(other.body_), scopes_(std::move(other.scopes_)), resolved_(other.resolved_),
      openings_(std::move(other.openings_)) {}

OpenedPrelude::Bound* OpenedPrelude::bindTo(const ValueScope& bound, bool sameNames) {
  // sameNames is the caller's word that the scope still has the same names in the same order,
  // which saves the comparison below. If it does not hold, slots are read that belong to other
  // names.
  if (bound_ && bound_->entry == &bound && bound_->openings == openings_.data() && sameNames) {
    return bound_.get();
  }
  // An equal address is not enough, since the scope there may have been filled anew with other
  // names. The names are therefore compared one by one, in order.
  if (bound_ && bound_->entry == &bound && bound_->openings == openings_.data() && bound_->entryName == bound.name &&
      std::equal(bound_->entryNames.begin(), bound_->entryNames.end(), bound.values.begin(), bound.values.end(),
                 [](std::string_view name, const auto& value) { return same_text(name, value.first); })) {
    return bound_.get();
  }
  // Binding costs more than one evaluation by name: a scope of values is
  // bound at its second evaluation, so one-off evaluations never pay it.
  if (firstEntry_ != &bound) {
    // The first call for a scope notes its address and returns null, and the next call binds it.
    // Calls that alternate between two unbound scopes overwrite the note each time and so never
    // bind.
    firstEntry_ = &bound;
    return nullptr;
  }
  auto made = std::make_unique<Bound>();
  made->entry = &bound;
  made->openings = openings_.data();
  made->entryName = bound.name;
  for (const auto& [name, value] : bound.values) {
    made->entryNames.push_back(name);
  }
  ScopeChain chain = scopes_;
  ValueScopeChain values{&bound};
  made->data = BoundDataContext(values);
  made->objects.reserve(openings_.size());
  // Follows the order of evaluation: each object is bound in a chain that holds just the openings
  // before it, and then its own opening is pushed for the next.
  for (Opening& opening : openings_) {
    made->objects.emplace_back(*opening.object, resolved_, chain, values);
    chain.push_back(opening.members);
    values.push_back(&opening.self);
  }
  made->body.emplace(*body_, resolved_, chain, values);
  // Both chains now hold all openings: scopes_.size() + openings_.size() scopes and 1 +
  // openings_.size() value scopes, the lengths that evaluate restores.
  made->chain = std::move(chain);
  made->values = std::move(values);
  made->openedFromSlots = std::all_of(made->objects.begin(), made->objects.end(),
                                      [](const BoundNode& object) { return object.readsSlot(); });
  if (const Value* owner = made->body->memberOwner(); owner && made->openedFromSlots) {
    for (std::size_t index = 0; index < openings_.size(); ++index) {
      // Compared by address: each opening's self holds one value, so front() is the slot a member
      // would be read from. Without a match ownerOpening stays empty and all objects are read.
      if (owner == &openings_[index].self.values.front().second) {
        made->ownerOpening = index;
      }
    }
  }
  // Replaced once the new binding is complete, so an exception while binding leaves the previous
  // one in place.
  bound_ = std::move(made);
  return bound_.get();
}

EvaluationResult OpenedPrelude::evaluate(const ValueScope& bound) noexcept { return evaluate(bound, false); }

EvaluationResult OpenedPrelude::evaluateWithSameNames(const ValueScope& bound) noexcept {
  return evaluate(bound, true);
}

EvaluationResult OpenedPrelude::evaluate(const ValueScope& bound, bool sameNames) noexcept {
  // A null root gets its error text from evaluate_tree.
  if (!body_ || !root_) {
    return evaluate_tree(root_, scopes_, bound, resolved_);
  }
  return guarded_evaluation([&] {
    Bound* program = bindTo(bound, sameNames);
    if (program && program->openedFromSlots) {
      // Each object is read where the entry binds it: the chains stay
      // whole (less what an exception left pushed), the objects are
      // assigned again.
      program->chain.resize(scopes_.size() + openings_.size());
      // The 1 is the entry's own scope, which lies below the openings.
      program->values.resize(1 + openings_.size());
      const DataContext data = program->data.read();
      const BoundEnvironment environment{&program->chain, &program->values, resolved_, &data};
      if (const std::optional<std::size_t> owner = program->ownerOpening) {
        // The other openings keep whatever an earlier run left in them, which is harmless because
        // the body reads this object alone.
        openings_[*owner].self.values.front().second = *program->objects[*owner].run(environment);
        return program->body->evaluate(environment);
      }
      for (std::size_t index = 0; index < openings_.size(); ++index) {
        openings_[index].self.values.front().second = *program->objects[index].run(environment);
      }
      return program->body->evaluate(environment);
    }
    ScopeChain ownChain;
    ValueScopeChain ownValues;
    // The rest is written once for both cases: with a binding it works on the kept chains, without
    // one on the local pair.
    ScopeChain& chain = program ? program->chain : ownChain;
    ValueScopeChain& values = program ? program->values : ownValues;
    if (program) {
      // What the last evaluation pushed goes, also after an exception.
      chain.resize(scopes_.size());
      values.resize(1);
    } else {
      chain = scopes_;
      values.push_back(&bound);
    }
    // Taken after values has been set to the entry scope alone, because make_data_context searches
    // that chain.
    const DataContext data = program ? program->data.read() : make_data_context(values);
    const BoundEnvironment environment{&chain, &values, resolved_, &data};
    // Holds pointers to the chains and not copies, so it sees each opening the loop below pushes.
    const evaluate_ast_visitor byName{&chain, &values, unlimited_scopes, resolved_, &data};
    // Each object is found in the chain its with-expression opens it in,
    // as a walk of the whole tree would find it.
    for (std::size_t index = 0; index < openings_.size(); ++index) {
      Opening& opening = openings_[index];
      Value& self = opening.self.values.front().second;
      if (program) {
        // Most objects are read where the entry binds them, and assigned
        // over the object of the same kind the previous evaluation opened.
        const BoundNode& objectNode = program->objects[index];
        const Value* object = objectNode.run(environment);
        if (!object) {
          // The openings pushed so far stay on the kept chains; the resize at the start of the
          // next evaluation removes them.
          return objectNode.error();
        }
        self = *object;
      } else {
        EvaluationResult object = byName(*opening.object);
        if (is_error(object)) {
          return object;
        }
        self = std::get<Value>(std::move(object));
      }
      // Pushed after the object has been evaluated, so an object can use the openings before it
      // but not its own members.
      chain.push_back(opening.members);
      values.push_back(&opening.self);
    }
    return program ? program->body->evaluate(environment) : byName(*body_);
  });
}

} // namespace tvx
