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
// a table of the calendar's working days, and every other question goes to
// the calendar. The table starts as a window of about 14 years around the
// first such question and grows, by at least its own length, whenever a
// question reaches outside it, so that a run whose dates reach decades back
// or a century ahead still answers from it. The table is read from the
// calendar once its origin is set, so the run changes nothing the calendar
// would not have changed itself. The calendar must not change while the run
// lasts.
//
// The fast paths are inlined into the passes, which ask millions of these
// questions a run.
class ScheduleCalendar {
public:
  explicit ScheduleCalendar(Calendar& calendar) : calendar_(&calendar) {}

  Calendar& calendar() const { return *calendar_; }

  [[gnu::always_inline]] DateTime addWorkingTime(DateTime t, BaseSpan n) {
    DateTime result;
    return n.unit == BaseUnit::Days && fastAdd(t, n.count, 0, result) ? result : slowAddWorkingTime(t, n);
  }
  [[gnu::always_inline]] DateTime finishFromStart(DateTime t, BaseSpan n) {
    DateTime result;
    return n.unit == BaseUnit::Days && fastAdd(t, std::int64_t{n.count} - 1, 1, result) ? result
                                                                                         : slowFinishFromStart(t, n);
  }
  [[gnu::always_inline]] DateTime nextWorkingStart(DateTime t, BaseUnit unit) { return addWorkingTime(t, BaseSpan{0, unit}); }
  [[gnu::always_inline]] DateTime nextWorkingEnd(DateTime t, BaseUnit unit) {
    DateTime result;
    return unit == BaseUnit::Days && fastAdd(t, 0, 1, result) ? result : slowNextWorkingEnd(t, unit);
  }
  [[gnu::always_inline]] DateTime previousWorkingEnd(DateTime t, BaseUnit unit) {
    std::int64_t day = 0;
    DateTime result;
    return unit == BaseUnit::Days && tableDay(t, day) && previousEndInTable(t, day, result)
               ? result
               : slowPreviousWorkingEnd(t, unit);
  }
  // working_time_between on this calendar.
  [[gnu::always_inline]] BaseSpan workingTimeBetween(DateTime from, DateTime to, BaseUnit unit) {
    if (unit == BaseUnit::Days && table_ == Table::Ready) {
      // Whole days between the two dates, as the calendar counts them: the
      // working days before one date less those before the other. The
      // counts of the special values lie at the ends of the count's range,
      // far outside every table.
      const std::int64_t a = dateOf(from);
      const std::int64_t b = dateOf(to);
      if (a >= 0 && b >= 0 && a <= days_ && b <= days_) {
        return BaseSpan{before_[static_cast<std::size_t>(b)] - before_[static_cast<std::size_t>(a)], unit};
      }
    }
    return slowWorkingTimeBetween(from, to, unit);
  }

private:
  enum class Table : std::uint8_t { Unread, Ready, Unusable };

  // The table's day of a midnight, counted from its first day (negative
  // before it); false for a special value or a time within a day, or when
  // there is no table.
  [[gnu::always_inline]] bool tableDay(DateTime t, std::int64_t& day) {
    if (t.is_special() || (table_ != Table::Ready && !read(t))) {
      return false;
    }
    const std::int64_t ticks = tick_count(t) - first_count_;
    const std::int64_t whole = ticks / ticks_per_day;
    if (ticks - whole * ticks_per_day != 0) {
      return false;
    }
    day = whole;
    return true;
  }

  // The table's day of an ordinary instant (rounded toward its first day),
  // the table's day of its date (the day of its midnight_of), and the
  // instant of a table day's midnight.
  std::int64_t dayOf(DateTime t) const { return (tick_count(t) - first_count_) / ticks_per_day; }
  std::int64_t dateOf(DateTime t) const { return tick_count(t) / ticks_per_day - first_date_; }
  DateTime midnightOf(std::int64_t day) const { return from_tick_count(first_count_ + day * ticks_per_day); }

  // previousWorkingEnd in Days for the midnight t, the table's day `day`: t
  // when the day before it works, else the end of the last working day
  // before that; false when the table holds neither that day nor (the day
  // not working) a working day before it.
  bool previousEndInTable(DateTime t, std::int64_t day, DateTime& result) const {
    if (day < 1 || day > days_) {
      return false;
    }
    const auto before = static_cast<std::size_t>(day - 1);
    if (before_[before + 1] != before_[before]) {
      result = t;
      return true;
    }
    if (before_[before] > 0) {
      result = midnightOf(std::int64_t{working_[static_cast<std::size_t>(before_[before] - 1)]} + 1);
      return true;
    }
    return false;
  }

  // Whether the table answers for the day: it lies in the table, and so do
  // the first working day on or after it and the working day n working days
  // after that one.
  bool answers(std::int64_t day, std::int64_t n) const {
    if (day < 0 || day >= days_) {
      return false;
    }
    const std::int64_t first_working = before_[static_cast<std::size_t>(day)];
    const auto working = static_cast<std::int64_t>(working_.size());
    return first_working < working && first_working + n >= 0 && first_working + n < working;
  }

  // For a midnight in Days: the start (plus `days_after` days) of the
  // working day n working days after the first working day on or after t;
  // false when the table cannot answer, even grown.
  [[gnu::always_inline]] bool fastAdd(DateTime t, std::int64_t n, int days_after, DateTime& result) {
    if (table_ == Table::Ready) {
      // A midnight inside the table, counted without sign: a day before the
      // table, and a special value, whose count lies at an end of the
      // count's range, come out beyond its end.
      const std::uint64_t ticks = static_cast<std::uint64_t>(tick_count(t)) - static_cast<std::uint64_t>(first_count_);
      const std::uint64_t day = ticks / ticks_per_day;
      if (ticks - day * ticks_per_day == 0 && day < static_cast<std::uint64_t>(days_)) {
        const std::int64_t first_working = before_[day];
        const auto working = static_cast<std::int64_t>(working_.size());
        const std::int64_t target = first_working + n;
        if (first_working < working && target >= 0 && target < working) {
          result = midnightOf(std::int64_t{working_[static_cast<std::size_t>(target)]} + days_after);
          return true;
        }
      }
    }
    return addFromTable(t, n, days_after, result);
  }
  // fastAdd once the table is read and grown as the question needs.
  bool addFromTable(DateTime t, std::int64_t n, int days_after, DateTime& result);

  // Grows the table until it answers for the midnight t (n as for answers);
  // false when it cannot. `day` is t's day in the table afterwards.
  bool growFor(DateTime t, std::int64_t n, std::int64_t& day);
  // Grows the table to cover the days from `from` to `to` (table days, to
  // exclusive, clipped to the supported dates) and more; false when it did
  // not grow.
  bool grow(std::int64_t from, std::int64_t to);
  // Makes the table the calendar's working days from `first` to `end`
  // (day numbers); false, leaving the table as it was, when it cannot.
  bool build(std::int64_t first, std::int64_t end);
  // Reads the table once the calendar has its origin; whether it can answer.
  bool read(DateTime t);
  DateTime slowAddWorkingTime(DateTime t, BaseSpan n);
  DateTime slowFinishFromStart(DateTime t, BaseSpan n);
  DateTime slowNextWorkingEnd(DateTime t, BaseUnit unit);
  DateTime slowPreviousWorkingEnd(DateTime t, BaseUnit unit);
  BaseSpan slowWorkingTimeBetween(DateTime from, DateTime to, BaseUnit unit);

  Calendar* calendar_;
  Table table_ = Table::Unread;
  // Cleared when a larger table would not give the calendar's answers.
  bool growable_ = true;
  // The table: its first midnight (as a tick count, and that count in
  // days) and that day's number, its number of
  // days, the working days before each of its days (one entry more than
  // days) and its working days (as offsets from the first day) in order.
  std::int64_t first_count_ = 0;
  std::int64_t first_date_ = 0;
  std::int64_t first_day_ = 0;
  std::int64_t days_ = 0;
  std::vector<std::int32_t> before_;
  std::vector<std::int32_t> working_;
};

} // namespace tvx
