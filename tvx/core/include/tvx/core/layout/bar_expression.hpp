#pragma once

#include "tvx/core/expression/activity_expression.hpp"

#include <optional>
#include <string_view>

namespace tvx {

class Activity;
class Layout;

// Compiles the start, finish or label expression of a bar in the activity
// context. A text that does not compile is logged as a warning, "Could not
// create bar expression from string '{}'." (except the text "description",
// which older files hold and which is never logged); the caller decides
// what to do with the error.
ActivityExpressionResult bar_expression_from_string(std::string_view text);

// The value of a bar expression for the activity drawn in the layout;
// nothing (logged as a warning, "Error evaluating expression: {}") when the
// evaluation fails.
// The value of an evaluated bar expression, or null (logged as
// evaluate_bar_expression logs it) for an error. A pass that evaluates an
// expression once and uses it for several bars calls this at each use, so
// that every use reports its error.
const Value* bar_expression_value(const EvaluationResult& result);

std::optional<Value> evaluate_bar_expression(const ActivityExpression& expression, const Activity& activity,
                                             const Layout* layout);

namespace legacy {

// The label expression of a field name of an older bar label ("Early
// Start" gives "[Current Start]"); nothing for "None", and nothing (logged
// as for a text that does not compile, with an empty text) for a name that
// is not a label field. Names compare exactly.
std::optional<ActivityExpression> bar_label_expression(std::string_view name);

} // namespace legacy

} // namespace tvx
