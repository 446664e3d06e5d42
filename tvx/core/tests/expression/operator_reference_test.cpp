/*
 * Checks the table that describes the binary operators: their order, and for some of them the
 * operand and result types listed. Each entry pairs a symbol with its signatures, which the two
 * small search helpers look through.
 */
#include "tvx/core/expression/operator_reference.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvx {
namespace {

// All three types must match within one signature, and left and right are not interchangeable.
bool takes(const OperatorReference& entry, std::string_view left, std::string_view right, std::string_view result) {
  return std::any_of(entry.signatures.begin(), entry.signatures.end(), [&](const OperatorSignature& signature) {
    return signature.left == left && signature.right == right && signature.result == result;
  });
}

TEST(OperatorReference, EveryOperatorInBindingOrderWithWhatItTakes) {
  const std::vector<OperatorReference> reference = binary_operator_reference();
  std::vector<std::string> symbols;
  for (const OperatorReference& entry : reference) {
    symbols.emplace_back(entry.symbol);
    EXPECT_FALSE(entry.signatures.empty()) << entry.symbol;
  }
  // The order is compared too, from the tightest binding, "*", to the loosest, "||".
  EXPECT_EQ(symbols, (std::vector<std::string>{"*", "/", "+", "-", "<", "<=", ">", ">=", "contains", "in", "=", "!=",
                                               "&&", "||"}));
  // The symbol must be in the table, because the search result is dereferenced directly. The
  // reference returned points into the local vector.
  const auto of = [&reference](std::string_view symbol) -> const OperatorReference& {
    return *std::find_if(reference.begin(), reference.end(),
                         [symbol](const OperatorReference& entry) { return entry.symbol == symbol; });
  };
  // The logical operators take two plain booleans and nothing else.
  ASSERT_EQ(of("&&").signatures.size(), 1u);
  EXPECT_TRUE(takes(of("&&"), "bool", "bool", "bool"));
  EXPECT_TRUE(takes(of("+"), "date", "span", "date"));
  EXPECT_TRUE(takes(of("-"), "integer", "span", "span"));
  EXPECT_FALSE(takes(of("+"), "string", "bool", "string"));
  EXPECT_TRUE(takes(of(">="), "date", "date", "bool"));
  // The two membership operators mirror each other: "contains" has the list on the left, "in" has
  // it on the right.
  EXPECT_TRUE(takes(of("contains"), "[__activity_type]", "__activity_type", "bool"));
  EXPECT_TRUE(takes(of("in"), "__activity_type", "[__activity_type]", "bool"));
}

} // namespace
} // namespace tvx
