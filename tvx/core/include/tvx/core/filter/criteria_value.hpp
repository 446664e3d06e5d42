#pragma once

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/indirect_data.hpp"

#include <variant>

namespace tvx {

// The right operand of a binary criterion and the bounds of a ranged one: a
// literal value (0) or an activity expression evaluated for the activity
// under test (1). Held by value and copied with its criterion; equal when the
// same alternative holds equal contents.
using CriteriaValue = std::variant<IndirectData, ActivityExpression>;

} // namespace tvx
