#pragma once

#include "tvx/core/time/span.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <vector>

namespace tvx {

class Calendar;

// A calendar's working-time arithmetic for the length of one scheduling run.
// Every question gives exactly the calendar's own answer (Calendar's
// operations of the same names); questions in Days about midnights, the
// questions of a storepoint kept in days, are answered in constant time from
// a table of the calendar's working days over a window of about 45 years
// around the first such question, and every other question goes to the
// calendar. The table is read from the calendar once its origin is set, so
// the run changes nothing the calendar would not have changed itself. The
// calendar must not change while the run lasts.
class ScheduleCalendar {
public:
  explicit ScheduleCalendar(Calendar& calendar) : calendar_(&calendar) {}

  Calendar& calendar() const { return *calendar_; }

  DateTime addWorkingTime(DateTime t, BaseSpan n) {
    DateTime result;
    return n.unit == BaseUnit::Days && fastAdd(t, n.count, 0, result) ? result : slowAddWorkingTime(t, n);
  }
  DateTime finishFromStart(DateTime t, BaseSpan n) {
    DateTime result;
    return n.unit == BaseUnit::Days && fastAdd(t, std::int64_t{n.count} - 1, 1, result) ? result
                                                                                         : slowFinishFromStart(t, n);
  }
  DateTime nextWorkingStart(DateTime t, BaseUnit unit) { return addWorkingTime(t, BaseSpan{0, unit}); }
  DateTime nextWorkingEnd(DateTime t, BaseUnit unit) {
    DateTime result;
    return unit == BaseUnit::Days && fastAdd(t, 0, 1, result) ? result : slowNextWorkingEnd(t, unit);
  }
  DateTime previousWorkingEnd(DateTime t, BaseUnit unit);
  // working_time_between on this calendar.
  BaseSpan workingTimeBetween(DateTime from, DateTime to, BaseUnit unit);

private:
  enum class Table : std::uint8_t { Unread, Ready, Unusable };

  // Ticks from the table's first midnight; false for a special value.
  bool offsetTicks(DateTime t, std::int64_t& ticks) {
    if (t.is_special() || (table_ != Table::Ready && !read(t))) {
      return false;
    }
    ticks = (t - first_).ticks();
    return true;
  }

  // For a midnight in Days: the start (plus `days_after` days) of the
  // working day n working days after the first working day on or after t;
  // false when the table cannot answer.
  bool fastAdd(DateTime t, std::int64_t n, int days_after, DateTime& result) {
    std::int64_t ticks = 0;
    if (!offsetTicks(t, ticks) || ticks < 0 || ticks % ticks_per_day != 0) {
      return false;
    }
    const std::int64_t day = ticks / ticks_per_day;
    if (day >= days_) {
      return false;
    }
    const std::int64_t target = before_[static_cast<std::size_t>(day)] + n;
    if (target < 0 || target >= static_cast<std::int64_t>(working_.size())) {
      return false;
    }
    result = first_ + boost::posix_time::microseconds(
                          (std::int64_t{working_[static_cast<std::size_t>(target)]} + days_after) * ticks_per_day);
    return true;
  }

  // Reads the table once the calendar has its origin; whether it can answer.
  bool read(DateTime t);
  DateTime slowAddWorkingTime(DateTime t, BaseSpan n);
  DateTime slowFinishFromStart(DateTime t, BaseSpan n);
  DateTime slowNextWorkingEnd(DateTime t, BaseUnit unit);

  Calendar* calendar_;
  Table table_ = Table::Unread;
  // The table: its first midnight, its number of days, the working days
  // before each of its days (one entry more than days) and its working days
  // (as offsets from the first day) in order.
  DateTime first_;
  std::int64_t days_ = 0;
  std::vector<std::int32_t> before_;
  std::vector<std::int32_t> working_;
};

} // namespace tvx
