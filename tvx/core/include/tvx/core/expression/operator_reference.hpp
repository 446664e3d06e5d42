#pragma once

// The binary operators of the expression language as the type check knows
// them, for reference pages: each operator with every pair of operand types
// it takes and the type it gives. Read from the same rules the type check
// and the evaluator use, so the list is complete.

#include <string_view>
#include <vector>

namespace tvx {

struct OperatorSignature {
  std::string_view left;
  std::string_view right;
  std::string_view result;
};

struct OperatorReference {
  std::string_view symbol;
  std::vector<OperatorSignature> signatures;
};

// Tightest binding first: * /, + -, < <= > >= contains in, = !=, &&, ||.
// Within an operator, by the left then the right type in value kind order.
std::vector<OperatorReference> binary_operator_reference();

} // namespace tvx
