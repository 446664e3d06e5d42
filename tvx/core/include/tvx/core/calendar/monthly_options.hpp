#pragma once

#include "tvx/core/calendar/non_work.hpp"

#include <cstdint>

namespace tvx {

// The options shared by the monthly and yearly rules: either a day of the
// month (`nth_dow` 0), optionally snapping to the end of the month, or the
// first to fifth occurrence of start's weekday in the month (`nth_dow` 1 to
// 5; 5 falls back to the fourth when the month has only four, so it means the
// last such weekday).
class MonthlyOptions : public NonWork {
public:
  bool snapsToEom() const { return snaps_to_eom_; }
  std::uint32_t nthDow() const { return nth_dow_; }

  bool setSnapsToEom(bool snaps);
  // Refused above 5. For 1 to 5 moves `start` to that occurrence of its
  // weekday in its month (which may move `until` too); notifies once.
  bool setNthDow(std::uint32_t nth);

  // The n-th (1 to 5, 5 meaning the last) given weekday (0 Sunday) of a month.
  static Date nthWeekdayOfMonth(int year, int month, int weekday, std::uint32_t nth);

protected:
  // An `nth_dow` above 5 is stored as 0.
  MonthlyOptions(Date first, Date end, std::int32_t interval, std::uint32_t count, bool snaps_to_eom,
                 std::uint32_t nth_dow);
  MonthlyOptions(const MonthlyOptions& other) = default;
  MonthlyOptions(MonthlyOptions&& other) noexcept = default;

  bool equals(const NonWork& other) const override;

  // The day of the month that the day-of-month mode gives in a month of the
  // given length, with snapping: start's day clipped to the month, and the
  // last day for a rule that starts on the last day of its month.
  std::uint32_t snappedDay(std::uint32_t last_day_of_month) const;
  bool startsOnLastDayOfMonth() const;

private:
  bool snaps_to_eom_;
  std::uint32_t nth_dow_;
};

} // namespace tvx
