/*
 * Works out the values for starting an update and for moving a schedule's data date: a suggested
 * storepoint name and the reason to refuse one, the earliest date to offer, a progress gauge, and
 * the resulting date. The functions keep no state and change nothing; they read a Project or
 * Storepoint and return a value. Special date values, such as not-a-date, are filtered out before
 * any date arithmetic, and failure comes back as an empty optional or a disabled gauge.
 */
#include "tvx/ui/wx/dialogs/schedule_update_values.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace tvx::ui::wx {
namespace {

bool project_has_storepoint_named(const Project& project, std::string_view name) {
  return std::any_of(project.storepoints().begin(), project.storepoints().end(),
                     [&](const auto& storepoint) { return storepoint->getName() == name; });
}

// Whole days since 1970-01-01; the calendar day, whatever the time zone.
std::int64_t begin_update_day_number(DateTime instant) {
  return (instant.date() - Date(1970, 1, 1)).days();
}

} // namespace

std::string begin_update_storepoint_name(const Project& project) {
  const Storepoint* current = project.currentStorepoint();
  const std::string name = current != nullptr ? current->getName() : std::string();
  // The match is exact. From "Planned" the first suggestion is "Update 1" itself when it is free;
  // from another storepoint the current name is the base for the unique name.
  if (name == "Planned") {
    return project_has_storepoint_named(project, "Update 1") ? project.uniqueStorepointName("Update 1")
                                                             : std::string("Update 1");
  }
  return project.uniqueStorepointName(name);
}

// An empty result means the name is accepted; otherwise the text is the message to show.
std::optional<std::string> begin_update_name_refusal(const Project& project, const std::string& name) {
  if (name.empty()) {
    return std::string("A storepoint must have a name.");
  }
  if (project_has_storepoint_named(project, name)) {
    return fmt::format("A storepoint named \"{}\" already exists.", name);
  }
  return std::nullopt;
}

DateTime begin_update_first_date(const Storepoint& storepoint, Date today) {
  const DateTime day(today);
  const DateTime dataDate = storepoint.getDataDate();
  // When the data date is today at 08:00 it wins over today's midnight, so the result can carry a
  // time of day.
  return dataDate.is_special() ? day : std::max(day, dataDate);
}

BeginUpdateGauge begin_update_gauge(const Storepoint& storepoint, DateTime picked) {
  BeginUpdateGauge gauge;
  const DateTime start = storepoint.getStartDate();
  DateTime end = storepoint.getFinishDate();
  // A storepoint without a usable finish of its own falls back to the project finish, which may be
  // special too and is tested below.
  if (end.is_special()) {
    end = storepoint.projectFinish();
  }
  if (start.is_special() || end.is_special() || picked.is_special()) {
    return gauge;
  }
  // The finish is a last instant: the end is the next day's midnight.
  end = DateTime((end + boost::posix_time::microsec(1)).date());
  const std::int64_t span = begin_update_day_number(end) - begin_update_day_number(start);
  // Picks past the end are held at the full span. With a start on 1 January and a finish at the
  // last microsecond of 10 January, the end becomes 11 January and the span 10; a pick on 4
  // January gives 3, one on 20 January gives 10. A pick before the start goes negative and leaves
  // the gauge disabled.
  const std::int64_t position = std::min(begin_update_day_number(picked) - begin_update_day_number(start), span);
  if (span < 0 || position < 0) {
    return gauge;
  }
  gauge.enabled = true;
  gauge.range = static_cast<int>(span);
  gauge.value = static_cast<int>(position);
  return gauge;
}

std::optional<DateTime> update_on_schedule_after(const Storepoint& storepoint, std::int32_t count, BaseUnit unit) {
  const DateTime dataDate = storepoint.getDataDate();
  if (dataDate.is_special()) {
    return std::nullopt;
  }
  try {
    const DateTime moved = add_span(dataDate, BaseSpan{count, unit});
    if (moved.is_special()) {
      return std::nullopt;
    }
    return moved;
  } catch (const std::exception&) {
    // Beyond the dates the program can hold.
    return std::nullopt;
  }
}

std::optional<DateTime> update_on_schedule_date(const Storepoint& storepoint, UpdateOnScheduleWay way, Date today,
                                                std::int32_t count, BaseUnit unit, DateTime picked) {
  switch (way) {
  case UpdateOnScheduleWay::Today:
    return DateTime(today);
  case UpdateOnScheduleWay::AfterDataDate:
    return update_on_schedule_after(storepoint, count, unit);
  case UpdateOnScheduleWay::PickedDate:
    break;
  }
  // Reached for PickedDate, the one way that uses the picked value.
  if (picked.is_special()) {
    return std::nullopt;
  }
  return picked;
}

} // namespace tvx::ui::wx
