#pragma once

#include "tvx/core/calendar/work_mask.hpp"
#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/time/span.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tvx {

class NonWork;

// Called with its context and the rule after every accepted change of a rule.
using NonWorkListenerFunction = void (*)(void* context, const NonWork& rule);

// A rule of a calendar that declares whole days non-working: a recurrence
// from the date of `start`, strictly before the date of `until`, every
// `interval` recurrence units, limited to `count` occurrences (0: no limit).
// Rules are owned by one calendar, which listens to every change so that it
// can drop its cached answers.
class NonWork {
public:
  virtual ~NonWork() = default;
  NonWork& operator=(const NonWork&) = delete;
  NonWork& operator=(NonWork&&) = delete;

  // A new rule of the same type with every field equal and no listeners.
  virtual std::unique_ptr<NonWork> clone() const = 0;

  // Whether a non-working day of the rule overlaps the period from `first` to
  // `last`, both inclusive. A single instant overlaps the day that holds it.
  virtual bool intersects(DateTime first, DateTime last) const = 0;

  // One bit per date from the date of `first` up to, not including, the date
  // of the instant after `last`, set when the rule makes that day
  // non-working (the reverse of a calendar's work masks).
  WorkMask nonWorkPeriods(DateTime first, DateTime last) const;

  // The rule's non-working days within [first, last], each as a day period, in
  // date order; at most `count` of them when count is not 0.
  std::vector<boost::posix_time::time_period> occurrences(DateTime first, DateTime last) const;

  // The days [first, end) (Julian day numbers) outside which the rule makes
  // no day non-working, so that filling a long range of days asks each rule
  // only about the days it can reach. The whole line of days when the rule
  // cannot tell.
  struct DayReach {
    std::int64_t first;
    std::int64_t end;
  };
  virtual DayReach dayReach() const;

  // Rules whose non-working days fall every `step` days, on `first` and the
  // days a multiple of `step` from it, within their dayReach: a fill walks
  // those days instead of asking about each day. None for other rules.
  struct DayStride {
    std::int64_t first;
    std::int64_t step;
  };
  virtual std::optional<DayStride> dayStride() const { return std::nullopt; }

  // Same concrete type and equal fields; listeners are not compared.
  bool operator==(const NonWork& other) const { return equals(other); }

  BaseUnit unit() const { return unit_; }
  bool notificationsSuppressed() const { return suppressed_; }
  DateTime start() const { return start_; }
  DateTime until() const { return until_; }
  std::int32_t interval() const { return interval_; }
  std::uint32_t count() const { return count_; }

  // Setters return true when the value is accepted (an unchanged value is
  // accepted without notifying) and false when refused (nothing changes).
  // Moves `until` to start plus one day when it would lie before that.
  bool setStart(DateTime start);
  // Refused before start plus one day.
  bool setUntil(DateTime until);
  // Refused for 0 and negative values.
  bool setInterval(std::int32_t interval);
  bool setCount(std::uint32_t count);

  // Listeners are called in the order they were added.
  void addListener(void* context, NonWorkListenerFunction function);
  // Removes every listener with this context.
  void removeListener(const void* context);
  std::size_t listenerCount() const { return listeners_.size(); }

protected:
  // `interval` is stored as its absolute value (0 as 1); `until` is moved to
  // start plus one day when it lies before that.
  NonWork(DateTime start, DateTime until, std::int32_t interval, std::uint32_t count);
  // Copies every field and starts without listeners.
  NonWork(const NonWork& other);
  // Takes the listeners over.
  NonWork(NonWork&& other) noexcept;

  // The equality of the shared fields, without a test of the type.
  virtual bool equals(const NonWork& other) const;

  // Calls every listener unless notifications are suppressed.
  void notify() const;

  // Suppresses notifications while a setter changes a second field on its
  // own behalf.
  class NotificationSuppressor {
  public:
    explicit NotificationSuppressor(NonWork& rule) : rule_(rule) { rule_.suppressed_ = true; }
    ~NotificationSuppressor() { rule_.suppressed_ = false; }
    NotificationSuppressor(const NotificationSuppressor&) = delete;
    NotificationSuppressor& operator=(const NotificationSuppressor&) = delete;

  private:
    NonWork& rule_;
  };

  // Day numbers (Julian day numbers of the Gregorian dates) of time points;
  // the infinities map beyond every real day.
  static std::int64_t dayNumberOf(DateTime t);
  static DateTime midnightOf(std::int64_t dayNumber);
  // Whether the day period of the day overlaps [first, last].
  static bool dayOverlaps(std::int64_t dayNumber, DateTime first, DateTime last);
  // The days start's date + k * step (k = 0, 1, ...) within the limits of
  // `until` and `count`: whether one of them overlaps [first, last].
  bool intersectsEvery(DateTime first, DateTime last, std::int64_t stepDays) const;
  // The reach of the days intersectsEvery can find with this step.
  DayReach dayReachEvery(std::int64_t stepDays) const;

private:
  struct Listener {
    void* context;
    NonWorkListenerFunction function;
  };

  BaseUnit unit_ = BaseUnit::Days;
  bool suppressed_ = false;
  DateTime start_;
  DateTime until_;
  std::int32_t interval_ = 1;
  std::uint32_t count_ = 0;
  std::vector<Listener> listeners_;
};

} // namespace tvx
