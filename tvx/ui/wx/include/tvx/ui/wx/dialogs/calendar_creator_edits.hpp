#pragma once

// The "Calendar Creator" dialog's private working copies of a storepoint's
// calendars, the calendar marked as default and the calendars to remove, and
// how they are applied to the storepoint on OK: window-free, shared by the
// dialog and its tests. Nothing reaches the storepoint before apply.

#include "tvx/core/time/span.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tvx {
class Calendar;
class NonWork;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

class CalendarCreatorEdits {
public:
  struct Entry {
    std::unique_ptr<Calendar> copy;
    // The storepoint calendar the copy was made from; null for a calendar
    // created in the dialog.
    Calendar* source = nullptr;
  };

  // One entry per calendar of the storepoint, in its order; the marked
  // default is the storepoint's default, or the first calendar without one.
  explicit CalendarCreatorEdits(Storepoint& storepoint);
  ~CalendarCreatorEdits();
  CalendarCreatorEdits(const CalendarCreatorEdits&) = delete;
  CalendarCreatorEdits& operator=(const CalendarCreatorEdits&) = delete;

  Storepoint& storepoint() const { return *storepoint_; }
  const std::vector<std::unique_ptr<Entry>>& entries() const { return entries_; }
  const std::vector<Calendar*>& removals() const { return removals_; }
  const Entry* markedDefault() const { return markedDefault_; }
  bool isMarkedDefault(const Entry& entry) const { return &entry == markedDefault_; }

  // A new calendar "New Calendar" in which every day works.
  Entry& addCalendar();
  // A new calendar copying the entry's working copy with its edits so far.
  Entry& copyCalendar(const Entry& entry);
  // False for the marked default; a storepoint calendar goes to the removal
  // list. The entry is destroyed.
  bool removeCalendar(const Entry& entry);
  // False when the entry already is the marked default.
  bool markDefault(const Entry& entry);
  // False for an empty name.
  bool renameCalendar(Entry& entry, const std::string& name);

  // Empty when every name is unique; otherwise the report of the repeated
  // names (in the order of their first occurrence).
  std::string duplicateNameReport() const;

private:
  friend bool apply_calendar_creator(Storepoint& storepoint, CalendarCreatorEdits& edits);

  Storepoint* storepoint_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Calendar*> removals_;
  const Entry* markedDefault_ = nullptr;
};

// Applies the edits to their storepoint in one pass: removals, then each
// working copy onto its source (which keeps its identity) or added as a new
// calendar, then the marked default. Refuses (false, nothing changed) while
// a name is repeated or the edits are another storepoint's. The edits are
// emptied.
bool apply_calendar_creator(Storepoint& storepoint, CalendarCreatorEdits& edits);

// ---- Work days and non-working days of one working copy ----

// Whether each weekday works (Sunday first): no weekday rule for it.
std::array<bool, 7> calendar_work_days(const Calendar* calendar);
// Adds or removes the weekday rule; refuses (false) a seventh non-working
// weekday.
bool set_calendar_work_day(Calendar& calendar, int weekday, bool nonWorking);
// Whether the day is non-working in the calendar.
bool calendar_day_is_non_working(const Calendar& calendar, Date day);
// A non-working day becomes working by removing every rule that covers it;
// a working day gets a one-day rule.
void toggle_calendar_day(Calendar& calendar, Date day);
// The first rule other than a weekday rule that covers the day, or null.
const NonWork* calendar_recurrence_at(const Calendar& calendar, Date day);
// Per day of the month (index day - 1): true when non-working.
std::vector<bool> calendar_month_non_working(const Calendar& calendar, int year, int month);

} // namespace tvx::ui::wx
