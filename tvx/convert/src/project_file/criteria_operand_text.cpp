/*
 * Converts a criteria operand, which is a literal value or an activity expression, to text and
 * back. Reading tries the literal first, then the expression, and gives none if neither fits.
 */
#include "tvx/convert/project_file/criteria_operand_text.hpp"

#include "tvx/convert/project_file/typed_value_text.hpp"
#include "tvx/core/expression/stored_expression.hpp"

namespace tvx {
namespace {

constexpr std::string_view older_expression_prefix = "Expression:";

} // namespace

std::string serialize_criteria_operand(const CriteriaValue& operand) {
  if (const auto* literal = std::get_if<IndirectData>(&operand)) {
    return serialize_v1(std::optional<IndirectData>(*literal));
  }
  return serialize_v1(std::get<ActivityExpression>(operand));
}

std::optional<CriteriaValue> deserialize_criteria_operand(std::string_view text) {
  if (std::optional<IndirectData> literal = deserialize_v1<IndirectData>(text)) {
    return CriteriaValue(std::in_place_index<0>, std::move(*literal));
  }
  std::optional<ActivityExpression> expression;
  // Older texts lack the start of the type name: Expression:x is tried as ActivityExpression:x. If
  // that does not read, the unchanged text is tried next.
  if (text.starts_with(older_expression_prefix)) {
    expression = deserialize_v1<ActivityExpression>("Activity" + std::string(text));
  }
  if (!expression) {
    expression = deserialize_v1<ActivityExpression>(text);
  }
  if (!expression) {
    return std::nullopt;
  }
  return CriteriaValue(std::in_place_index<1>, std::move(*expression));
}

} // namespace tvx
