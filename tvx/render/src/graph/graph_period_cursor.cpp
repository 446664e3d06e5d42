/*
 * Walks the periods of graph data that a visible date range touches, and picks the time unit in
 * which a graph counts. A cursor holds a time and an index that step together by one unit,
 * starting at the first period in or just before the view. Dates that are special or leave the
 * calendar's range end in an invalid cursor or a value of 0 instead of an exception.
 */
#include "tvx/render/graph/graph_period_cursor.hpp"

#include "tvx/render/time/time_scale.hpp"

#include <algorithm>
#include <stdexcept>

namespace tvx::render {
namespace {

constexpr double widest_unseen_period = 8.0;

// The end of the data's periods: its start plus its count of units.
DateTime data_end(const TimescaledGraphElementData& data) {
  return plus_units(data.firstPeriodStart(), static_cast<std::int32_t>(data.periods().size()), data.unit());
}

GraphPeriodCursor cursor_over(std::pair<DateTime, DateTime> range, DateTime start, DateTime end, BaseUnit unit) {
  GraphPeriodCursor cursor;
  cursor.unit = unit;
  // The range grows by a unit on both sides, so periods cut by the edges of the view are included.
  const DateTime lo = floor_to_unit(unit, plus_units(range.first, -1, unit));
  // The range ends a microsecond before a day. Adding it back first makes month steps exact: the
  // last microsecond of January 31 becomes February 1, and then March 1.
  const DateTime hi = plus_units(range.second + boost::posix_time::microseconds(1), 1, unit);
  // Without overlap the cursor is returned as constructed, and callers test it with valid().
  if (start.is_special() || end.is_special() || lo.is_special() || hi.is_special() || end < lo || hi < start) {
    return cursor;
  }
  cursor.end = std::min(end, hi);
  cursor.current = std::max(lo, start);
  // When the data starts inside the range the count is negative and becomes 0, which matches
  // current standing at the start. Daily data from January 1 with lo on January 10 begins at index
  // 9.
  cursor.index = std::max(0, span_between(start, lo, unit).count);
  return cursor;
}

// The period of the data at the cursor's time; -1 outside its periods.
std::int32_t period_at(const GraphPeriodCursor& cursor, const TimescaledGraphElementData& data) {
  // The index is worked out from the time, because an overAll cursor counts from the earliest
  // start of its list. At January 7 such a cursor from January 1 has index 6, but data starting on
  // January 5 is in its period 2.
  const DateTime start = data.firstPeriodStart();
  if (start.is_special() || !cursor.valid() || cursor.current < start || data_end(data) < cursor.current) {
    return -1;
  }
  const std::int32_t i = span_between(start, cursor.current, data.unit()).count;
  // A cursor exactly at the data's end passes the time test above and is turned away here, as i
  // then equals the count.
  return i >= 0 && static_cast<std::size_t>(i) < data.periods().size() ? i : -1;
}

} // namespace

DateTime plus_units(const DateTime& t, std::int32_t count, BaseUnit unit) {
  if (t.is_special()) {
    return t;
  }
  // Leaving the supported dates throws; the result becomes a special time that callers can test
  // for.
  try {
    return add_span(t, BaseSpan{count, unit});
  } catch (const std::exception&) {
    return DateTime(boost::posix_time::not_a_date_time);
  }
}

// Both must move together, since the drawing code places by current and reads values by index.
void GraphPeriodCursor::step() {
  current = plus_units(current, 1, unit);
  ++index;
}

GraphPeriodCursor GraphPeriodCursor::over(std::pair<DateTime, DateTime> range, const TimescaledGraphElementData& data) {
  return cursor_over(range, data.firstPeriodStart(), data_end(data), data.unit());
}

GraphPeriodCursor GraphPeriodCursor::overAll(std::pair<DateTime, DateTime> range,
                                             std::span<const TimescaledGraphElementData* const> list) {
  DateTime start(boost::posix_time::not_a_date_time);
  DateTime end(boost::posix_time::not_a_date_time);
  BaseUnit unit = BaseUnit::Days;
  for (const TimescaledGraphElementData* data : list) {
    if (data->firstPeriodStart().is_special()) {
      continue;
    }
    const DateTime ownEnd = data_end(*data);
    start = start.is_special() ? data->firstPeriodStart() : std::min(start, data->firstPeriodStart());
    end = end.is_special() ? ownEnd : (ownEnd.is_special() ? end : std::max(end, ownEnd));
    // The last record's unit is kept, so the list must share one unit.
    unit = data->unit();
  }
  return cursor_over(range, start, end, unit);
}

double GraphPeriodCursor::valueOf(const GraphPeriodCursor& cursor, const TimescaledGraphElementData& data) {
  const std::int32_t i = period_at(cursor, data);
  return i >= 0 ? data.totalAt(i) : 0.0;
}

bool GraphPeriodCursor::hasValueAt(const GraphPeriodCursor& cursor, const TimescaledGraphElementData& data) {
  const std::int32_t i = period_at(cursor, data);
  return i >= 0 && data.hasValueAt(i);
}

// Returns the first unit from baseUnit up whose period gives each of count bars more than 8
// pixels. At 2 pixels a day, 7 days give 14 for one bar but 4.7 for three, which need a longer
// unit: 31 days give 20.7.
BaseUnit graph_auto_unit(std::int32_t count, BaseUnit baseUnit, const DateTime& projectStart, double pixelsPerDay) {
  const double divisor = count > 1 ? static_cast<double>(count) : 1.0;
  auto u = static_cast<std::uint8_t>(baseUnit);
  for (; u <= static_cast<std::uint8_t>(BaseUnit::Years); ++u) {
    const DateTime next = plus_units(projectStart, 1, static_cast<BaseUnit>(u));
    if (projectStart.is_special() || next.is_special()) {
      continue;
    }
    const auto days = static_cast<double>(next.date().day_number()) -
                      static_cast<double>(projectStart.date().day_number());
    if (days * pixelsPerDay / divisor > widest_unseen_period) {
      return static_cast<BaseUnit>(u);
    }
  }
  return BaseUnit::Years;
}

// Clamps to the units from Days to Years, the range that data_of in the timescaled graph indexes.
BaseUnit graph_data_unit(BaseUnit unit) {
  if (unit < BaseUnit::Days) {
    return BaseUnit::Days;
  }
  return unit > BaseUnit::Years ? BaseUnit::Years : unit;
}

} // namespace tvx::render
