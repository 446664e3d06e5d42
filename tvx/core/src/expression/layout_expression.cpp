#include "tvx/core/expression/layout_expression.hpp"

namespace tvx {

ExpressionOutcome LayoutExpression::evaluate(const Layout& layout) const {
  static_cast<void>(layout);
  return std::string("Expressions cannot be evaluated yet");
}

LayoutExpressionResult compile_layout_expression(std::string_view text) {
  if (text.empty()) {
    return ExpressionParseError{"Expression cannot be empty"};
  }
  return ExpressionParseError{"Expressions cannot be parsed yet"};
}

std::string_view node_type_name(const LayoutExpression& expression) {
  static_cast<void>(expression);
  return {};
}

} // namespace tvx
