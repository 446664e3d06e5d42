/*
 * Compiles the texts of bars into activity expressions and evaluates them, logging a warning where
 * either step fails. Callers get the compile result unchanged, or an empty value when evaluation
 * fails. The legacy part turns an old label field name into expression text and sends it through
 * the same compile step.
 */
#include "tvx/core/layout/bar_expression.hpp"

#include "tvx/core/utilities/log.hpp"

#include <array>
#include <utility>

namespace tvx {

ActivityExpressionResult bar_expression_from_string(std::string_view text) {
  ActivityExpressionResult result = compile_activity_expression(text);
  // Alternative 2 is the one result not warned about, so this test depends on the order of the
  // variant's types. The exact text "description" is let through without a warning.
  if (result.index() != 2 && text != "description") {
    TVX_LOG_WARN("Could not create bar expression from string '{}'.", text);
  }
  return result;
}

// The returned pointer refers into result and is valid only as long as result is.
const Value* bar_expression_value(const EvaluationResult& result) {
  if (const auto* error = std::get_if<EvaluationError>(&result)) {
    TVX_LOG_WARN("Error evaluating expression: {}", error->message);
    return nullptr;
  }
  return &std::get<Value>(result);
}

std::optional<Value> evaluate_bar_expression(const ActivityExpression& expression, const Activity& activity,
                                             const Layout* layout) {
  EvaluationResult result = expression.evaluate(activity, layout);
  if (bar_expression_value(result) == nullptr) return std::nullopt;
  // Moved out of the local result, which the const pointer from the check above would not allow.
  return std::get<Value>(std::move(result));
}

namespace legacy {

namespace {

// The label fields of older bars and the expression each became.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> label_fields{{
    {"Id", "[Id]"},
    {"Description", "[Description]"},
    {"Early Start", "[Current Start]"},
    {"Early Finish", "[Current Finish]"},
    {"Late Start", "[Late Start]"},
    {"Late Finish", "[Late Finish]"},
    {"Activity Type", "[Activity Type]"},
    {"Budgeted Cost", "[Budgeted Cost]"},
    {"Cost To Date", "[Cost To Date]"},
    {"Calendar", "[Calendar]"},
    {"Cost Account", "[Cost Account]"},
    {"Free Float", "[Free Float]"},
    {"Total Float", "[Total Float]"},
    {"Original Duration", "[Original Duration]"},
    {"Remaining Duration", "[Remaining Duration]"},
    {"Percent Complete", "[At Completion Percent Complete]"},
    {"Storepoint", "[Storepoint]"},
}};

} // namespace

std::optional<ActivityExpression> bar_label_expression(std::string_view name) {
  // Answered before the lookup, so nothing is compiled and no warning is logged.
  if (name == "None") {
    return std::nullopt;
  }
  std::string_view text;
  for (const auto& [field, expression] : label_fields) {
    // Names must match exactly: "Early Start" gives "[Current Start]".
    if (field == name) {
      text = expression;
    }
  }
  return activity_expression_if_valid(bar_expression_from_string(text));
}

} // namespace legacy

} // namespace tvx
