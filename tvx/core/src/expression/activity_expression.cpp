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

ExpressionOutcome ActivityExpression::evaluate(const Activity& activity, const Layout* layout) const {
  static_cast<void>(activity);
  static_cast<void>(layout);
  return std::string("Expressions cannot be evaluated yet");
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
