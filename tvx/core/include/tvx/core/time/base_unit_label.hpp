#pragma once

#include "tvx/core/time/base_unit.hpp"

#include <string_view>

namespace tvx {

// The capitalised plural name of a unit, as labels, settings and files show
// it: "Seconds", "Minutes", "Hours", "Days", "Weeks", "Months", "Years";
// empty for any other value.
std::string_view base_unit_label(BaseUnit unit);

} // namespace tvx
