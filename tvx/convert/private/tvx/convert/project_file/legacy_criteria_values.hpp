#pragma once

// The values of the criteria of older files' filters.

#include "tvx/core/filter/indirect_data.hpp"

#include <boost/date_time/posix_time/ptime.hpp>

#include <string>
#include <variant>

namespace tvx {

using LegacyCriteriaValue = std::variant<std::string, double, boost::posix_time::ptime>;

// The value as text: text as it stands, a number as "%f" ("2.500000"), a
// date-time as its ISO extended text.
std::string legacy_criteria_value_to_text(const LegacyCriteriaValue& value);
// The value as an operand of the same kind: text, real number or date-time.
IndirectData legacy_criteria_value_to_operand(const LegacyCriteriaValue& value);

} // namespace tvx
