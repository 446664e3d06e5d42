/*
 * Checks an expression text against the program's real global scope and object types plus a small
 * fixed context, and reports its type or the overload that was picked. Both entry points run the
 * same check, which parses first and analyses only a text that parsed. The analysis records the
 * overload in the Call nodes of the tree, so the number can be read from the tree only after the
 * check succeeded.
 */
#include "expression/builtin_scope_chain.hpp"

#include "tvx/core/expression/expression_object_types.hpp"
#include "tvx/core/expression/expression_parser.hpp"
#include "tvx/core/expression/global_scope.hpp"
#include "tvx/core/expression/semantic_analysis.hpp"
#include "tvx/core/expression/symbol_scope.hpp"

namespace tvx::testing {

namespace {

const Scope& context_scope() {
  // Built on the first call and kept for the whole run, so the scope chains may hold its address.
  static const Scope scope = [] {
    Scope made;
    insert_symbol(made, TypedSymbol{"This Activity", "__activity_type"});
    insert_symbol(made, TypedSymbol{"This Storepoint", "__storepoint_type"});
    insert_symbol(made, TypedSymbol{"This Project", "__project_type"});
    insert_symbol(made, TypedSymbol{"This Layout", "__layout_type"});
    insert_symbol(made, TypedSymbol{"This Resource", "__resource_type"});
    return made;
  }();
  return scope;
}

struct Checked {
  ExpressionParseResult parsed;
  SemanticResult result;
};

Checked check(std::string_view text) {
  // The empty SemanticError is a placeholder that stays when parsing fails. Callers therefore have
  // to look at parsed before they trust result.
  Checked checked{parse_expression(text), SemanticError{}};
  if (checked.parsed.index() == 0) {
    // Scopes go from outermost to innermost, so the context comes last.
    ScopeChain chain{global_scope(), expression_object_types(), &context_scope()};
    checked.result = analyse_expression(*std::get<0>(checked.parsed), chain);
  }
  return checked;
}

const Call* first_call(const AstNode& node) {
  // The node itself is tested before its children: in max(min(1, 2), 3) the call to max is found,
  // not the one to min.
  if (const auto* call = std::get_if<Call>(&node)) {
    return call;
  }
  const Call* found = nullptr;
  for_each_child(node, [&](const std::unique_ptr<AstNode>& child) {
    // The visit cannot be stopped early, so once a call is found the remaining children are passed
    // over; without this test a later sibling would replace the first call.
    if (!found) {
      found = first_call(*child);
    }
  });
  return found;
}

} // namespace

std::string builtin_checked_type(std::string_view text) {
  const Checked checked = check(text);
  // The parse error has to be handled first, because after one the semantic result is just the
  // placeholder with no message.
  if (const auto* error = std::get_if<std::string>(&checked.parsed)) {
    return "parse error: " + *error;
  }
  if (const auto* error = std::get_if<SemanticError>(&checked.result)) {
    return "error: " + error->message;
  }
  return std::string(std::get<std::string_view>(checked.result));
}

int builtin_chosen_overload(std::string_view text) {
  const Checked checked = check(text);
  // Index 0 is the success alternative in both variants: the tree in parsed, the type name in
  // result.
  if (checked.parsed.index() != 0 || checked.result.index() != 0) {
    return -1;
  }
  const Call* call = first_call(*std::get<0>(checked.parsed));
  return call ? static_cast<int>(call->overload) : -1;
}

} // namespace tvx::testing
