#pragma once

// What the "Update" (begin update) and "Update on Schedule" dialogs propose,
// show and refuse: window-free, shared by the dialogs, the Schedule menu
// that submits their commands, and their tests.

#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/time/span.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tvx {
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// ---- Begin update ----

// "Update 1" after "Planned" (or the project's next free name when a
// storepoint already bears it); otherwise the next free name after the
// current storepoint's.
std::string begin_update_storepoint_name(const Project& project);
// The refusal of a name, in the user's words; nothing when it may be used.
std::optional<std::string> begin_update_name_refusal(const Project& project, const std::string& name);
// The later of today and the data date (a day at 00:00).
DateTime begin_update_first_date(const Storepoint& storepoint, Date today);

// Where the picked day lies between the storepoint's start and end, counted
// in days (so no span overflows): disabled with range 100 and value 0 when
// a date is missing or the picked day lies before the start.
struct BeginUpdateGauge {
  bool enabled = false;
  int range = 100;
  int value = 0;
};
BeginUpdateGauge begin_update_gauge(const Storepoint& storepoint, DateTime picked);

// ---- Update on schedule ----

enum class UpdateOnScheduleWay { Today, AfterDataDate, PickedDate };

// The data date moved by the count of units; nothing when the result lies
// outside the dates the program can hold or there is no data date.
std::optional<DateTime> update_on_schedule_after(const Storepoint& storepoint, std::int32_t count, BaseUnit unit);
// The new data date of the chosen way; nothing when it is not a valid date.
std::optional<DateTime> update_on_schedule_date(const Storepoint& storepoint, UpdateOnScheduleWay way, Date today,
                                                std::int32_t count, BaseUnit unit, DateTime picked);

} // namespace tvx::ui::wx
