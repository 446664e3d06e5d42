#pragma once

#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/core/values/percent.hpp"
#include "tvx/core/values/user_defined_field_type.hpp"

#include <string>
#include <variant>

namespace tvx {

// The value of one user-defined field. The alternative index is the field's
// UserDefinedFieldType: text, date-time, duration, percent, currency,
// boolean, number.
using UserDefinedValue =
    std::variant<std::string, DateTime, BaseSpan, percent_t, currency_t, bool, double>;

static_assert(std::variant_size_v<UserDefinedValue> == user_defined_field_type_count);

// The type a value belongs to.
inline UserDefinedFieldType user_defined_value_type(const UserDefinedValue& value) {
  return static_cast<UserDefinedFieldType>(value.index());
}

// The plain text of a value: the text itself; an ISO 8601 extended date-time
// ("2024-03-01T08:00:00"); the span text ("3 days"); percent_to_str;
// currency_to_decimal_str; "1" or "0"; a number with 17 significant digits
// ("0.10000000000000001", "nan", "-inf"). Throws std::bad_variant_access for
// a valueless value.
std::string user_defined_value_to_string(const UserDefinedValue& value);

} // namespace tvx
