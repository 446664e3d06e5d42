#pragma once

#include "tvx/core/expression/compiled_expression.hpp"
#include "tvx/core/expression/evaluation_result.hpp"

#include <optional>
#include <string_view>
#include <variant>

namespace tvx {

class Activity;
class Layout;

// An expression compiled in the activity context: filter bounds, bar points
// and labels, graph elements. Its text may name the members of the
// activity, its project, the layout and the storepoint alone, and the
// objects "This Activity", "Baseline", "This Project", "This Layout", "This
// Storepoint", "Baseline Storepoint" and "Previous Storepoint" by name.
class ActivityExpression : public CompiledExpression {
public:
  // The value for the activity shown in the layout (null: no layout, so no
  // baseline either). "Baseline" is the activity's counterpart in the
  // layout's baseline storepoint (null when it has none). Never throws: an
  // exception on the way becomes the error text.
  EvaluationResult evaluate(const Activity& activity, const Layout* layout) const;

  friend bool operator==(const ActivityExpression&, const ActivityExpression&) = default;
};

using ActivityExpressionResult = CompileResult<ActivityExpression>;
extern template ActivityExpressionResult compile_as<ActivityExpression>(std::string_view, std::string_view, ScopeChain);

// The text put in front of an activity expression before it is parsed, so
// that the members of the context objects can be named alone (91 characters).
std::string_view activity_expression_prelude();

// Compiles a text in the activity context: "Expression cannot be empty" for
// the empty text, the parser's message (columns count from the start of the
// prelude), or the checks' message. Never throws for bad text.
ActivityExpressionResult compile_activity_expression(std::string_view text);

// The compiled expression of a result, or nothing for an error.
std::optional<ActivityExpression> activity_expression_if_valid(const ActivityExpressionResult& result);

} // namespace tvx
