/*
 * Lists, for each binary operator, the operand type pairs it accepts and the type each pair gives.
 * It asks operator_result_type about every pair of value kind names, so the list follows the type
 * rules without a table of its own.
 */
#include "tvx/core/expression/operator_reference.hpp"

#include "operator_type_rules.hpp"

#include "tvx/core/expression/value_type_names.hpp"

#include <array>

namespace tvx {

std::vector<OperatorReference> binary_operator_reference() {
  // The order here is the order of the result. The length must match the entries: a larger one
  // would leave null pointers that the loop dereferences.
  const std::array<const BinaryOperatorRule*, 14> rules{
      &binary_operator_rule<Multiply>,    &binary_operator_rule<Divide>,
      &binary_operator_rule<Add>,         &binary_operator_rule<Subtract>,
      &binary_operator_rule<LessThan>,    &binary_operator_rule<LessThanOrEqualTo>,
      &binary_operator_rule<GreaterThan>, &binary_operator_rule<GreaterThanOrEqualTo>,
      &binary_operator_rule<Contains>,    &binary_operator_rule<In>,
      &binary_operator_rule<Equals>,      &binary_operator_rule<DoesNotEqual>,
      &binary_operator_rule<And>,         &binary_operator_rule<Or>,
  };
  std::vector<OperatorReference> reference;
  reference.reserve(rules.size());
  for (const BinaryOperatorRule* rule : rules) {
    OperatorReference entry{rule->symbol, {}};
    for (const std::string_view left : value_kind_type_names) {
      for (const std::string_view right : value_kind_type_names) {
        const std::string_view result = operator_result_type(*rule, left, right);
        if (!result.empty()) {
          entry.signatures.push_back({left, right, result});
        }
      }
    }
    reference.push_back(std::move(entry));
  }
  return reference;
}

} // namespace tvx
