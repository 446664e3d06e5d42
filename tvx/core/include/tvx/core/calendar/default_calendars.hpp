#pragma once

#include "tvx/core/calendar/calendar.hpp"

#include <memory>
#include <vector>

namespace tvx {

// The three calendars offered for a new storepoint, in this order: "5 Day"
// (Sunday and Saturday off), "6 Day" (Sunday off) and "7 Day" (no rules).
std::vector<std::unique_ptr<Calendar>> default_calendars();

} // namespace tvx
