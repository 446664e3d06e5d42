#pragma once

#include "tvx/core/expression/evaluation_result.hpp"
#include "tvx/core/expression/value.hpp"
#include "tvx/core/time/span.hpp"

#include <optional>

namespace tvx {

// The date of a date-time value, or of an optional date-time that holds
// one; nothing for every other kind.
std::optional<DateTime> value_date(const Value& value);

// The same for an evaluation's outcome; nothing for an error.
std::optional<DateTime> value_date(const EvaluationResult& result);

} // namespace tvx
