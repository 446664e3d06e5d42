#pragma once

#include "tvx/core/time/base_unit.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx {

// The noun that follows a count: singular for 1 and -1, plural otherwise;
// lower case or capitalised. Empty for an out-of-range unit.
std::string_view base_unit_noun(BaseUnit unit, bool lower_case, std::int32_t count);

// The word of a periodic total ("Daily", "By Minutes"); empty for an
// out-of-range unit.
std::string_view base_unit_frequency_name(BaseUnit unit);

// A unit word matched by its stem ("days", "Hour", "Monthly"); at most seven
// characters, only the first letter may be upper case.
std::optional<BaseUnit> base_unit_from_string(std::string_view text);

// One of the letters "d", "w", "m", "y" (days, weeks, months, years).
std::optional<BaseUnit> base_unit_from_letter(std::string_view text);

} // namespace tvx
