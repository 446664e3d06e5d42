#pragma once

#include "tvx/core/expression/value.hpp"

#include <string>
#include <utility>
#include <variant>

namespace tvx {

// Why an evaluation failed: a complete text for a person, passed unchanged
// from the node where it arose to the caller.
struct EvaluationError {
  std::string message;

  friend bool operator==(const EvaluationError&, const EvaluationError&) = default;
};

// What evaluating an expression gives: the value (index 0) or the error
// (index 1). Nothing else is ever produced.
using EvaluationResult = std::variant<Value, EvaluationError>;

inline EvaluationResult value_result(Value value) { return EvaluationResult{std::in_place_index<0>, std::move(value)}; }
inline EvaluationResult error_result(std::string message) {
  return EvaluationResult{std::in_place_index<1>, EvaluationError{std::move(message)}};
}

inline bool is_error(const EvaluationResult& result) { return result.index() == 1; }

} // namespace tvx
