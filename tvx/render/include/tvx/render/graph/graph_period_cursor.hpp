#pragma once

// Walking the periods of a graph's data over a range of time, one unit at a
// time, and the automatic unit of a graph's periods.

#include "tvx/core/layout/graph_element_data.hpp"
#include "tvx/core/time/span.hpp"

#include <cstdint>
#include <span>
#include <utility>

namespace tvx::render {

// The periods of one data record (or of several, from the earliest start)
// that meet a range of time, starting one unit before it and ending one
// unit after it.
struct GraphPeriodCursor {
  DateTime current{boost::posix_time::not_a_date_time};
  // The period of `current`, counted from the (earliest) data start.
  std::int32_t index = 0;
  DateTime end{boost::posix_time::not_a_date_time};
  BaseUnit unit = BaseUnit::Days;

  bool valid() const { return !current.is_special() && !end.is_special() && current < end; }
  // One unit on; a step beyond the calendar ends the walk.
  void step();

  static GraphPeriodCursor over(std::pair<DateTime, DateTime> range, const TimescaledGraphElementData& data);
  static GraphPeriodCursor overAll(std::pair<DateTime, DateTime> range,
                                   std::span<const TimescaledGraphElementData* const> list);
  // The value of the data in the period that starts at the cursor's time;
  // 0 outside its periods.
  static double valueOf(const GraphPeriodCursor& cursor, const TimescaledGraphElementData& data);
  // Whether the data has a value of its own in that period.
  static bool hasValueAt(const GraphPeriodCursor& cursor, const TimescaledGraphElementData& data);
};

// The time point moved by whole units; not-a-date-time when that leaves the
// calendar.
DateTime plus_units(const DateTime& t, std::int32_t count, BaseUnit unit);

// The shortest unit, from the base unit up, whose first period after the
// project start is more than 8 pixels wide per bar (count bars side by
// side); years when none is.
BaseUnit graph_auto_unit(std::int32_t count, BaseUnit baseUnit, const DateTime& projectStart, double pixelsPerDay);

// Graph data exists for days, weeks, months and years only: finer units
// become days, anything beyond becomes years.
BaseUnit graph_data_unit(BaseUnit unit);

} // namespace tvx::render
