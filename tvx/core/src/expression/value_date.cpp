/*
 * Reads a date out of a value or an evaluation result.
 */
#include "tvx/core/expression/value_date.hpp"

namespace tvx {

std::optional<DateTime> value_date(const Value& value) {
  if (const auto* date = std::get_if<Scalar<DateTime>>(&value)) {
    return date->value;
  }
  // An empty optional date gives nullopt, the same answer as an error or another type.
  if (const auto* optional = std::get_if<Scalar<std::optional<DateTime>>>(&value)) {
    return optional->value;
  }
  return std::nullopt;
}

std::optional<DateTime> value_date(const EvaluationResult& result) {
  if (is_error(result)) {
    return std::nullopt;
  }
  return value_date(std::get<Value>(result));
}

} // namespace tvx
