/*
 * Builds three starter calendars and passes their ownership to the caller: one with Saturday and
 * Sunday off, one with only Sunday off, and one to which no rule is added.
 */
#include "tvx/core/calendar/default_calendars.hpp"

#include "tvx/core/calendar/internal_weekly.hpp"

namespace tvx {

namespace {

// Weekdays count from Sunday as 0, as in the date library.
constexpr std::uint16_t sunday = 0;
constexpr std::uint16_t saturday = 6;

} // namespace

std::vector<std::unique_ptr<Calendar>> default_calendars() {
  std::vector<std::unique_ptr<Calendar>> calendars;
  auto five_day = std::make_unique<Calendar>("5 Day");
  five_day->addNonWork(std::make_unique<InternalWeekly>(sunday));
  five_day->addNonWork(std::make_unique<InternalWeekly>(saturday));
  calendars.push_back(std::move(five_day));
  auto six_day = std::make_unique<Calendar>("6 Day");
  six_day->addNonWork(std::make_unique<InternalWeekly>(sunday));
  calendars.push_back(std::move(six_day));
  calendars.push_back(std::make_unique<Calendar>("7 Day"));
  return calendars;
}

} // namespace tvx
