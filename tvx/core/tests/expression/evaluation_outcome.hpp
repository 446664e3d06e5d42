#pragma once

// What an expression gave in a test: a value, or the exact text of its
// compile or evaluation error, with the one comparison the tables use.

#include "tvx/core/expression/compiled_expression.hpp"
#include "tvx/core/expression/evaluation_result.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tvx::testing {

struct Outcome {
  std::optional<Value> value;
  std::string error;
};

// A text value.
inline Value text_value(std::string_view text) { return Scalar<std::string>{std::string(text)}; }

Outcome value_of(Value value);
Outcome error_of(std::string text);
Outcome outcome_of(EvaluationResult result);

// The parse or semantic error text of a compile result; empty when it
// compiled.
template <class Kind>
std::optional<std::string> compile_error(const CompileResult<Kind>& compiled) {
  if (const auto* parse = std::get_if<ExpressionParseError>(&compiled)) {
    return parse->text;
  }
  if (const auto* semantic = std::get_if<ExpressionSemanticError>(&compiled)) {
    return semantic->text;
  }
  return std::nullopt;
}

// Fails the test, naming the text, unless the outcomes agree.
void expect_outcome(const Outcome& actual, const Outcome& expected, const std::string& text);

} // namespace tvx::testing
