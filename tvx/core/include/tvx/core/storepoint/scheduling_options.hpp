#pragma once

#include "tvx/core/relationship/out_of_sequence_logic.hpp"

#include <cstdint>

namespace tvx {

// Which dates progress is reported against.
enum class StatusOn : std::uint8_t {
  Master = 0,
  Current = 1,
};

// Whether the remaining work of an activity in progress may be split.
enum class ProgressContinuity : std::uint8_t {
  Contiguous = 0,
  Interruptible = 1,
};

// The calendar on which relationship lags are counted.
enum class LagCalendar : std::uint8_t {
  Successor = 0,
  Predecessor = 1,
  Default = 2,
  CalendarDays = 3,
};

// A storepoint's scheduling options, copied as a whole by their users. The
// scheduler interprets them; the storepoint only keeps them.
struct SchedulingOptions {
  StatusOn statusOn = StatusOn::Current;
  OutOfSequenceLogic outOfSequenceLogic = OutOfSequenceLogic::RetainedLogic;
  bool useActuals = true;
  bool useDataDate = false;
  bool useConstraints = true;
  ProgressContinuity progressContinuity = ProgressContinuity::Contiguous;
  LagCalendar lagCalendar = LagCalendar::Successor;
  std::int32_t computedEarlyDates = 1;

  friend bool operator==(const SchedulingOptions&, const SchedulingOptions&) = default;
};

} // namespace tvx
