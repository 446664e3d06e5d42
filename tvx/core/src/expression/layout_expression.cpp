#include "tvx/core/expression/layout_expression.hpp"

#include "tvx/core/expression/expression_parser.hpp"

namespace tvx {

EvaluationResult LayoutExpression::evaluate(const Layout& layout) const {
  static_cast<void>(layout);
  return error_result("Expressions cannot be evaluated yet");
}

LayoutExpressionResult compile_layout_expression(std::string_view text) {
  if (text.empty()) {
    return ExpressionParseError{"Expression cannot be empty"};
  }
  std::string fullText(layout_expression_prelude());
  fullText += text;
  // Parsed for its syntax errors; the semantic checks are still to come.
  ExpressionParseResult parsed = parse_expression(fullText);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    return ExpressionParseError{std::move(*error)};
  }
  return LayoutExpression(std::string(text), std::move(fullText));
}

std::string_view layout_expression_prelude() {
  return "with ([This Project]) with ([This Layout]) with ([This Storepoint]) ";
}

std::string_view node_type_name(const LayoutExpression& expression) {
  static_cast<void>(expression);
  return {};
}

} // namespace tvx
