/*
 * Turns a history of file paths into the rows of the recent projects list. collect_recent_projects
 * drops paths that cannot be found or probed, reads each remaining file's write time and sorts it
 * into a date group through group_for. Group borders are local midnights, worked out from the
 * `now` the caller passes in, so one list is judged against one moment. History order is kept
 * within the result, and a file that fails is logged and skipped without losing the rest.
 */
#include "tvx/app/main_recent_projects.hpp"

#include "tvx/app_utilities/crash/exception_forwarding.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"

#include <sys/stat.h>

#include <ctime>
#include <exception>

namespace tvx::app {
namespace {

using RecentSystemTime = std::chrono::system_clock::time_point;

// Local midnight of `tm`'s date moved by the given days and months; the day
// is clamped to the last day of the month reached.
RecentSystemTime recent_local_midnight(std::tm date, int day_shift, int month_shift) {
  date.tm_hour = 0;
  date.tm_min = 0;
  date.tm_sec = 0;
  // A negative value makes mktime work out daylight saving for the new date; the flag copied from
  // today could put midnight an hour off.
  date.tm_isdst = -1;
  if (month_shift != 0) {
    const int day = date.tm_mday;
    // Moving the month from day 1 avoids spilling over: 31 March with the month lowered by one
    // would be 31 February, which mktime turns into a day in March.
    date.tm_mday = 1;
    date.tm_mon += month_shift;
    std::tm first = date;
    std::mktime(&first); // normalises year and month
    std::tm next = first;
    next.tm_mon += 1;
    // Day 0 of a month is the day before its first, so for February this is 0 March, giving 28 or
    // 29.
    next.tm_mday = 0; // the last day of `first`'s month
    next.tm_isdst = -1;
    std::mktime(&next);
    date = first;
    // For 31 March and a shift of -1 this is min(31, 28) = 28 in a common year.
    date.tm_mday = std::min(day, next.tm_mday);
    date.tm_isdst = -1;
  }
  // The day may drop below 1 here, and the mktime below normalises it: 3 March minus 7 is day -4,
  // which is 24 February in a common year.
  date.tm_mday += day_shift;
  return std::chrono::system_clock::from_time_t(std::mktime(&date));
}

// Used for the log only. The text is in local time and carries no zone mark.
std::string recent_iso_local(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// 100-nanosecond ticks since 1601-01-01, as the write time was logged.
long long recent_file_ticks(const struct timespec& written) {
  // Seconds between the two epochs. They are added before scaling, so a file written at 1970-01-01
  // 00:00 UTC gives 116444736000000000 ticks; nanoseconds below a full 100 are cut off.
  constexpr long long seconds_1601_to_1970 = 11644473600LL;
  return (static_cast<long long>(written.tv_sec) + seconds_1601_to_1970) * 10'000'000LL + written.tv_nsec / 100;
}

} // namespace

std::string_view recent_group_label(RecentGroup group) {
  switch (group) {
  case RecentGroup::Today:
    return "Today";
  case RecentGroup::Yesterday:
    return "Yesterday";
  case RecentGroup::ThisWeek:
    return "This Week";
  case RecentGroup::ThisMonth:
    return "This Month";
  case RecentGroup::Older:
    break;
  }
  return "Older";
}

// Tests run from the newest border to the oldest and the first match wins, so their order matters.
// For a `now` of 15 May 10:00 the borders are 15 May, 14 May, 8 May and 15 April, each at 00:00. A
// write time in the future counts as Today.
RecentGroup group_for(RecentSystemTime now, RecentSystemTime written) {
  const std::time_t now_seconds = std::chrono::system_clock::to_time_t(now);
  std::tm today{};
  localtime_r(&now_seconds, &today);
  if (written >= recent_local_midnight(today, 0, 0)) {
    return RecentGroup::Today;
  }
  if (written >= recent_local_midnight(today, -1, 0)) {
    return RecentGroup::Yesterday;
  }
  // The week is the seven days before today, not the calendar week.
  if (written >= recent_local_midnight(today, -7, 0)) {
    return RecentGroup::ThisWeek;
  }
  if (written >= recent_local_midnight(today, 0, -1)) {
    return RecentGroup::ThisMonth;
  }
  return RecentGroup::Older;
}

std::string recent_project_label(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::string::size_type dot = name.rfind('.');
  // A leading dot is part of the name: ".plan" stays whole, while "plan.v2.tqd" becomes "plan.v2".
  if (dot == std::string::npos || dot == 0) {
    return name;
  }
  return name.substr(0, dot);
}

std::vector<RecentProject> collect_recent_projects(const std::vector<std::string>& history, RecentSystemTime now) {
  std::vector<std::string> existing;
  for (const std::string& path : history) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Paths that cannot name an existing file are dropped silently, as a stale history entry is
    // normal. Other errors, such as denied access, are logged below and dropped too.
    if (status.type() == std::filesystem::file_type::not_found || (error && error == std::errc::no_such_file_or_directory) ||
        (error && (error == std::errc::not_a_directory || error == std::errc::filename_too_long ||
                   error == std::errc::invalid_argument))) {
      continue;
    }
    if (error) {
      TVX_LOG_WARN("Could not probe if file exists '{}': {}", path, error.message());
      continue;
    }
    existing.push_back(path);
  }

  TVX_LOG_INFO("Populating recent projects list");
  std::vector<RecentProject> projects;
  for (const std::string& path : existing) {
    // The try is inside the loop so that an exception costs only the one row.
    try {
      TVX_LOG_INFO("- Recent project: '{}'", path);
      RecentProject project;
      project.path = path;
      project.label = recent_project_label(path);
      TVX_LOG_INFO("  Retrieving last write time");
      struct stat info {};
      // The file can vanish after the first pass, so a failure here is expected and skips the row.
      if (::stat(path.c_str(), &info) != 0) {
        const std::error_code error(errno, std::generic_category());
        TVX_LOG_WARN("Could not get last write time for file '{}': {}", path, error.message());
        continue;
      }
      TVX_LOG_INFO("  Last write time since epoch: {}", recent_file_ticks(info.st_mtim));
      TVX_LOG_INFO("  Last write timestamp: {}", static_cast<long long>(info.st_mtim.tv_sec));
      TVX_LOG_INFO("  Last write datetime: {}", recent_iso_local(info.st_mtim.tv_sec));
      // Seconds and nanoseconds are added separately to keep the fraction that from_time_t alone
      // would lose.
      project.written = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec) +
                        std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::nanoseconds(info.st_mtim.tv_nsec));
      TVX_LOG_INFO("- Adding '{}'", path);
      project.group = group_for(now, project.written);
      projects.push_back(std::move(project));
    } catch (const std::exception& exception) {
      TVX_LOG_WARN("std::exception while adding recent project list item: {}", exception.what());
      crash::forward_exception_to_sentry();
    } catch (...) {
      TVX_LOG_WARN("unknown while adding recent project list item");
      crash::forward_exception_to_sentry();
    }
  }
  return projects;
}

RecentSystemTime recent_projects_now() {
  const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
  const boost::posix_time::ptime now = universal_now();
  // Microseconds since 1970 in UTC, the same base as the write times, so the two can be compared
  // directly.
  return RecentSystemTime(std::chrono::microseconds((now - epoch).total_microseconds()));
}

} // namespace tvx::app
