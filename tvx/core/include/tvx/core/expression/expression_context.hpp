#pragma once

#include "tvx/core/expression/symbol_scope.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tvx {

// Whether the prelude of a context opens an object's members (so that a
// member can be named alone) or the object is reached by its name only.
enum class ContextVisibility : std::int32_t {
  Implicit = 0,
  Explicit = 1,
};

// A named object that a context offers to its expressions.
struct ContextObject {
  std::string_view name;
  std::string_view type_name;
  ContextVisibility visibility = ContextVisibility::Implicit;
};

// The prelude put in front of a context's texts and the scope of its named
// objects.
struct ExpressionContext {
  std::string prelude;
  std::unique_ptr<Scope> scope;
};

// One typed symbol per object, in list order, and the prelude "with ([name])
// " for every implicit object, in list order.
ExpressionContext build_context_scope(std::span<const ContextObject> objects);

// The four contexts, built on first use (thread-safe) and kept for the run:
// project (prelude of 22 characters), layout (68), activity (91) and
// resource (91).
const ExpressionContext& project_expression_context();
const ExpressionContext& layout_expression_context();
const ExpressionContext& activity_expression_context();
const ExpressionContext& resource_expression_context();

// The chain a context's texts compile in: the global names, the object
// types, the context's scope.
ScopeChain context_scope_chain(const ExpressionContext& context);

} // namespace tvx
