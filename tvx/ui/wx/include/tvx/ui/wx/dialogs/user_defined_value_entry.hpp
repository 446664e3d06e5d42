#pragma once

// The values of user-defined fields as the field pane's rows show and take
// them, by the field's type: texts, dates, span counts in the project's base
// unit, percents as hundreds, currency as units, booleans and numbers.

#include "tvx/core/time/span.hpp"
#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/core/values/user_defined_value.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tvx {
class ExplicitActivityView;
}

namespace tvx::ui::wx {

// What a row holds: nothing (unspecified), a text, a date (not-a-date-time
// for "no date"), a whole number, a number or a boolean.
using UdfEntry = std::variant<std::monostate, std::string, DateTime, std::int64_t, double, bool>;

// The row's form of a stored value: the text, the date, the span's count
// (unit not shown), the percent times 100, the thousandths divided by 1000,
// the boolean, the number.
UdfEntry udf_entry_of(const UserDefinedValue& value);

// The value to store for what the user entered in a row of the type;
// nothing when the entry clears the field (unspecified, an empty text, no
// date). Throws std::invalid_argument for an entry the type cannot take and
// std::out_of_range for a duration count beyond 32 bits.
std::optional<UserDefinedValue> udf_value_from_entry(UserDefinedType type, const UdfEntry& entry, BaseUnit unit);

// Whether two activities' values of a field differ: one held and one not,
// different types, or different values (texts byte for byte, durations by
// count and unit, percents and numbers as doubles).
bool udf_values_differ(const UserDefinedValue* a, const UserDefinedValue* b);

// For each field, the value all members of the view share, or nothing when
// one differs or all lack it (the comparison stops at the first
// difference).
std::vector<std::optional<UserDefinedValue>> shared_udf_values(const ExplicitActivityView& members,
                                                               const std::vector<const UserDefinedField*>& fields);

} // namespace tvx::ui::wx
