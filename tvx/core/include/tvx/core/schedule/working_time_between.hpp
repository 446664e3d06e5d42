#pragma once

#include "tvx/core/time/span.hpp"

namespace tvx {

class Calendar;

// The calendar's working time from one instant to another, counted in whole
// units of `unit`: negative when `to` lies before `from`, zero when either is
// a special value. In Days and longer units it is the calendar's working
// duration, which counts whole days between the two dates. In units shorter
// than a day the parts of the first and the last day are counted too, so that
// Monday 04:00 to Monday 08:00 on a working Monday is 4 hours, not 0: floats
// and lag reductions of a storepoint kept in hours or minutes need that
// precision.
BaseSpan working_time_between(Calendar& calendar, DateTime from, DateTime to, BaseUnit unit);

} // namespace tvx
