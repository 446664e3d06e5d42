#pragma once

// The days that the dates of a Microsoft Project task stand for. The model
// works in whole days. MPX dates are days already: a start is its day, a
// finish the end of its day. Microsoft Project XML dates carry a time of
// day, which is read as the XER import reads it: a finish at or before the
// first working hour of its day (a midnight in particular) is the end of
// the previous working day, a start at or after the last working hour is
// the start of the next working day. The working hours are those of the
// task's calendar in the file, else the file's default start and finish
// times.

#include "tvx/convert/mpp/duration.hpp"
#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/convert/xer/xer_work_hours.hpp"
#include "tvx/core/time/span.hpp"

#include <optional>
#include <unordered_map>

namespace mpp {
struct calendar;
struct project_file;
} // namespace mpp

namespace tvx {

class Calendar;

class MppTaskDays {
public:
  MppTaskDays(const mpp::project_file& file, MpxmlFormat format);

  // 00:00 of the day a start stands for; empty for no date (0) and for a
  // date the project cannot hold (logged). `calendar` is the task's
  // calendar in the file (null for the project's), `steps` the storepoint
  // calendar that steps to the next working day (null: the next day).
  std::optional<DateTime> startDay(mpp::date value, const mpp::calendar* calendar, Calendar* steps);
  // The end (00:00 of the following day) of the day a finish stands for.
  std::optional<DateTime> finishNext(mpp::date value, const mpp::calendar* calendar, Calendar* steps);
  // Whether the date lies at or after the last working hour of its day: a
  // milestone there marks the end of that day. Never for MPX.
  bool atDayEnd(mpp::date value, const mpp::calendar* calendar);

private:
  const XerWorkHours* hoursOf(const mpp::calendar* calendar);

  const mpp::project_file& file_;
  MpxmlFormat format_;
  XerWorkHours defaultHours_;
  std::unordered_map<const mpp::calendar*, XerWorkHours> hours_;
  XerDaySteps steps_;
};

} // namespace tvx
