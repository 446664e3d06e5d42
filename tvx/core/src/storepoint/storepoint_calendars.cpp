// The storepoint's calendars and its default calendar.

#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx {

// Owns the storepoint's calendars and keeps the default calendar usable as they come and go.
// Calendars are matched by address when removed or made default, and by address or name when
// added, so adding never puts a second calendar with a listed name in the list. An accepted
// calendar is linked to the storepoint's change counter. Activities and the default refer to
// calendars by plain pointer, so removing or clearing redirects those pointers before the calendar
// object is destroyed.
bool Storepoint::addCalendar(std::unique_ptr<Calendar> calendar) {
  countChange();
  if (!calendar) {
    return false;
  }
  const bool present = std::any_of(calendars_.begin(), calendars_.end(), [&](const std::unique_ptr<Calendar>& c) {
    return c.get() == calendar.get() || c->name() == calendar->name();
  });
  if (present) {
    TVX_LOG_ERROR("Attempt to add calendar '{}' to activity manager twice", calendar->name());
    // The list already owns it when it is the same object.
    if (std::any_of(calendars_.begin(), calendars_.end(),
                    [&](const std::unique_ptr<Calendar>& c) { return c.get() == calendar.get(); })) {
      static_cast<void>(calendar.release());
    }
    return false;
  }
  calendar->linkChangeCount(&changes_);
  calendars_.push_back(std::move(calendar));
  countRevision();
  return true;
}

bool Storepoint::removeCalendar(const Calendar* calendar) {
  countChange();
  const auto it = std::find_if(calendars_.begin(), calendars_.end(),
                               [calendar](const std::unique_ptr<Calendar>& c) { return c.get() == calendar; });
  if (it == calendars_.end()) {
    TVX_LOG_ERROR("Attempt to remove unknown calendar: '{}'", calendar ? calendar->name() : std::string());
    return false;
  }
  // Ownership moves to a local so the calendar outlives its list entry: its address is still
  // compared below, and activities may point at it until the loop has redirected them.
  std::unique_ptr<Calendar> removed = std::move(*it);
  removed->linkChangeCount(nullptr);
  calendars_.erase(it);
  if (defaultCalendar_ == removed.get() || calendars_.empty()) {
    // An activity always has a calendar to work on: with no calendar left,
    // the blank calendar (every unit working) is the default.
    defaultCalendar_ = calendars_.empty() ? &blank_calendar() : calendars_.front().get();
  }
  for (const auto& activity : activities_) {
    if (activity->getOwnCalendar() == removed.get()) {
      // The blank calendar is passed on as null, any other default as itself. With A and B listed
      // and A the default, removing A makes B the default and gives B to the activities that had
      // A.
      activity->setCalendar(defaultCalendar_ == &blank_calendar() ? nullptr : defaultCalendar_);
    }
  }
  return true;
}

bool Storepoint::setDefaultCalendar(Calendar* calendar) {
  countChange();
  if (!calendar) {
    return false;
  }
  // Compared by address, so another calendar object that merely shares a listed name is refused.
  const bool held = std::any_of(calendars_.begin(), calendars_.end(),
                                [calendar](const std::unique_ptr<Calendar>& c) { return c.get() == calendar; });
  if (!held) {
    TVX_LOG_ERROR("Attempting to set default calendar to an unknown calendar");
    return false;
  }
  defaultCalendar_ = calendar;
  countRevision();
  return true;
}

const Calendar* Storepoint::getCalendar(std::string_view name) const {
  const auto it = std::find_if(calendars_.begin(), calendars_.end(),
                               [name](const std::unique_ptr<Calendar>& c) { return c->name() == name; });
  return it == calendars_.end() ? nullptr : it->get();
}

bool Storepoint::hasCalendarNamed(std::string_view name) const { return getCalendar(name) != nullptr; }

void Storepoint::clearCalendars() {
  countChange();
  for (const auto& activity : activities_) {
    // Activities drop their pointers first, because clearing the list destroys the calendars.
    activity->setCalendar(nullptr);
  }
  defaultCalendar_ = &blank_calendar();
  calendars_.clear();
}

} // namespace tvx
