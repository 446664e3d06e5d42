/*
 * Looks up a calendar by its unique ID and the minutes of a working day in a project file.
 */
#include "tvx/convert/mpp/project_file.hpp"

namespace mpp {

counted_ptr<mpp::calendar> find_calendar_by_uid(const project_file& file, std::int32_t uid) {
  // The calendars are keyed by name, so this is a linear search; null entries are skipped.
  for (const auto& [name, calendar] : file.calendars) {
    if (calendar && calendar->uid == uid) {
      return calendar;
    }
  }
  return {};
}

// Whole minutes only: 28800 seconds give 480.
std::int64_t minutes_per_day(const project_file& file) { return file.defaults.seconds_per_day.seconds / 60; }

} // namespace mpp
