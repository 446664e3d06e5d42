#pragma once

#include "tvx/core/calendar/calendar.hpp"

namespace tvx {

// The calendars the whole program shares, owned by no storepoint and without
// rules, so every unit of time is working on them. Like every calendar they
// are used on one thread at a time (the user-interface thread or the
// scheduler's run).

// "<blank>": the default calendar of a storepoint whose calendars were
// cleared, and a placeholder for importers.
Calendar& blank_calendar();

// "7 day calendar": the always-working calendar on which the scheduler times
// complete activities.
Calendar& seven_day_calendar();

} // namespace tvx
