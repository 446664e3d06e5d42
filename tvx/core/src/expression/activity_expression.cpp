#include "tvx/core/expression/activity_expression.hpp"

namespace tvx {

// Builds compiled expressions; the only code allowed to.
class ActivityExpressionCompiler {
public:
  static ActivityExpression make(std::string_view text) {
    std::string source(text);
    std::string fullText(activity_expression_prelude());
    fullText += source;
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
  // Not parsed or checked yet: the expression language is still to come.
  return ActivityExpressionCompiler::make(text);
}

std::optional<ActivityExpression> activity_expression_if_valid(const ActivityExpressionResult& result) {
  if (const auto* expression = std::get_if<ActivityExpression>(&result)) {
    return *expression;
  }
  return std::nullopt;
}

} // namespace tvx
