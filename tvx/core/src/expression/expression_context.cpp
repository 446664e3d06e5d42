/*
 * Lists the objects that expressions of each context can name and builds from each list a symbol
 * scope and a prelude of with-expressions. The prelude goes before the typed text at compile time,
 * which opens the members of implicit objects, while explicit objects are only known by name. Each
 * context is built once, on first use, and is then shared by reference.
 */
#include "tvx/core/expression/expression_context.hpp"

#include "tvx/core/expression/expression_object_types.hpp"
#include "tvx/core/expression/global_scope.hpp"

#include <fmt/format.h>

#include <array>

namespace tvx {

namespace {

// The names must equal those bound at evaluation, for instance by bind_storepoint_context, because
// the values are found by name.
constexpr ContextObject this_project{"This Project", "__project_type", ContextVisibility::Implicit};
constexpr ContextObject this_layout{"This Layout", "__layout_type", ContextVisibility::Implicit};
constexpr ContextObject this_storepoint{"This Storepoint", "__storepoint_type", ContextVisibility::Implicit};
constexpr ContextObject baseline_storepoint{"Baseline Storepoint", "__storepoint_type", ContextVisibility::Explicit};
constexpr ContextObject previous_storepoint{"Previous Storepoint", "__storepoint_type", ContextVisibility::Explicit};

constexpr std::array project_objects{this_project};
// Array order is the nesting order of the prelude: the first implicit object becomes the outermost
// with-expression.
constexpr std::array layout_objects{this_project, this_layout, this_storepoint, baseline_storepoint,
                                    previous_storepoint};
constexpr std::array activity_objects{
    ContextObject{"This Activity", "__activity_type", ContextVisibility::Implicit},
    ContextObject{"Baseline", "__activity_type", ContextVisibility::Explicit},
    this_project,
    this_layout,
    this_storepoint,
    baseline_storepoint,
    previous_storepoint};
constexpr std::array resource_objects{
    ContextObject{"This Resource", "__resource_type", ContextVisibility::Implicit},
    this_project,
    this_layout,
    this_storepoint,
    baseline_storepoint,
    previous_storepoint};

} // namespace

ExpressionContext build_context_scope(std::span<const ContextObject> objects) {
  ExpressionContext context{std::string(), std::make_unique<Scope>()};
  for (const ContextObject& object : objects) {
    insert_symbol(*context.scope, TypedSymbol{object.name, object.type_name});
    if (object.visibility == ContextVisibility::Implicit) {
      // For layout_objects this gives "with ([This Project]) with ([This Layout]) with ([This
      // Storepoint]) ". The final space separates the prelude from the typed text.
      fmt::format_to(std::back_inserter(context.prelude), "with ([{}]) ", object.name);
    }
  }
  return context;
}

const ExpressionContext& project_expression_context() {
  static const ExpressionContext context = build_context_scope(project_objects);
  return context;
}

const ExpressionContext& layout_expression_context() {
  static const ExpressionContext context = build_context_scope(layout_objects);
  return context;
}

const ExpressionContext& activity_expression_context() {
  static const ExpressionContext context = build_context_scope(activity_objects);
  return context;
}

const ExpressionContext& resource_expression_context() {
  static const ExpressionContext context = build_context_scope(resource_objects);
  return context;
}

ScopeChain context_scope_chain(const ExpressionContext& context) {
  // The chain runs from the outermost scope to the innermost and holds a plain pointer to the
  // context's scope, so the context must outlive it. The static contexts above last until the
  // program ends.
  return ScopeChain{global_scope(), expression_object_types(), context.scope.get()};
}

} // namespace tvx
