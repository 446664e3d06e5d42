#include "tvx/core/expression/activity_expression.hpp"

#include "tvx/core/expression/expression_parser.hpp"

namespace tvx {

// Builds compiled expressions; the only code allowed to.
class ActivityExpressionCompiler {
public:
  static ActivityExpression make(std::string source, std::string fullText) {
    return ActivityExpression(std::move(source), std::move(fullText));
  }
};

std::string_view activity_expression_prelude() {
  return "with ([This Activity]) with ([This Project]) with ([This Layout]) with ([This Storepoint]) ";
}

ActivityExpressionResult compile_activity_expression(std::string_view text) {
  if (text.empty()) {
    return ExpressionParseError{"Expression cannot be empty"};
  }
  std::string fullText(activity_expression_prelude());
  fullText += text;
  // Parsed for its syntax errors; the semantic checks are still to come.
  ExpressionParseResult parsed = parse_expression(fullText);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    return ExpressionParseError{std::move(*error)};
  }
  return ActivityExpressionCompiler::make(std::string(text), std::move(fullText));
}

EvaluationResult ActivityExpression::evaluate(const Activity& activity, const Layout* layout) const {
  static_cast<void>(activity);
  static_cast<void>(layout);
  return error_result("Expressions cannot be evaluated yet");
}

std::string_view node_type_name(const ActivityExpression& expression) {
  static_cast<void>(expression);
  return {};
}

std::optional<ActivityExpression> activity_expression_if_valid(const ActivityExpressionResult& result) {
  if (const auto* expression = std::get_if<ActivityExpression>(&result)) {
    return *expression;
  }
  return std::nullopt;
}

} // namespace tvx
