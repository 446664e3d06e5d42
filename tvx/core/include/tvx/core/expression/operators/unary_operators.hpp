#pragma once

// The operators over one evaluated operand: unary minus and plus, and the two
// the type check inserts, the implicit cast and the null assertion. Each
// gives a value or an error text; only a valueless operand throws
// std::bad_variant_access.

#include "tvx/core/expression/evaluation_result.hpp"
#include "tvx/core/expression/value.hpp"

#include <string_view>

namespace tvx {

// Unary minus of an integer, number, span or currency, plain or optional (an
// optional gives the plain kind; an empty one "Cannot use unary '-' with
// null operand"). The smallest integer or amount has no negation: "Integer
// overflow".
EvaluationResult evaluate_negate(const Value& operand);

// Unary plus: the operand unchanged, whatever its kind.
EvaluationResult evaluate_positive(const Value& operand);

// The operand converted to the target type: an integer to "span" (that many
// days) or "percent" (n percent), an optional integer to "span?" or
// "percent?" (empty stays empty). Anything else: "Internal error: Invalid
// implicit cast".
EvaluationResult evaluate_implicit_cast(const Value& operand, std::string_view target);

// The value of an optional operand as its plain kind; "Value is empty" when
// it holds none.
EvaluationResult evaluate_assert_non_null(const Value& operand);

} // namespace tvx
