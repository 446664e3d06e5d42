/*
 * Holds pending calendar changes and writes them to the storepoint in one go, along with the rules
 * for reading and changing work days. Each entry pairs a working copy with the storepoint calendar
 * it came from, or with none if it is new. Editing touches only the copies, the list of removals
 * and the default mark. apply_calendar_creator then removes, overwrites and adds calendars, sets
 * the default and leaves the edits empty.
 */
#include "tvx/ui/wx/dialogs/calendar_creator_edits.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/work_mask.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx::ui::wx {
namespace {

// A calendar has no rename: a renamed working copy is rebuilt with the same
// rules.
void rename_calendar_copy(std::unique_ptr<Calendar>& copy, const std::string& name) {
  // The old calendar keeps its own rules, so each is cloned. Replacing copy destroys that calendar
  // and ends the life of pointers into it.
  auto renamed = std::make_unique<Calendar>(name);
  for (const std::unique_ptr<NonWork>& rule : copy->nonWork()) {
    renamed->addNonWork(rule->clone());
  }
  copy = std::move(renamed);
}

DateTime calendar_creator_midnight(Date day) { return DateTime(day); }

// The range stops one microsecond before the next midnight, so a rule that starts the following
// day does not count.
bool calendar_rule_covers(const NonWork& rule, Date day) {
  return rule.intersects(DateTime(day), DateTime(day) + boost::posix_time::hours(24) - boost::posix_time::microsec(1));
}

} // namespace

CalendarCreatorEdits::CalendarCreatorEdits(Storepoint& storepoint) : storepoint_(&storepoint) {
  const Calendar* storepointDefault = storepoint.getDefaultCalendar();
  for (const std::unique_ptr<Calendar>& calendar : storepoint.calendars()) {
    auto entry = std::make_unique<Entry>();
    entry->copy = std::make_unique<Calendar>(*calendar);
    entry->source = calendar.get();
    // The comparison uses the original, since the copy has a different address.
    if (calendar.get() == storepointDefault) {
      markedDefault_ = entry.get();
    }
    entries_.push_back(std::move(entry));
  }
  // If no entry is the storepoint's default, the first one is marked, and applying will make it
  // the default.
  if (markedDefault_ == nullptr && !entries_.empty()) {
    markedDefault_ = entries_.front().get();
  }
}

CalendarCreatorEdits::~CalendarCreatorEdits() = default;

CalendarCreatorEdits::Entry& CalendarCreatorEdits::addCalendar() {
  auto entry = std::make_unique<Entry>();
  entry->copy = std::make_unique<Calendar>("New Calendar");
  entries_.push_back(std::move(entry));
  return *entries_.back();
}

CalendarCreatorEdits::Entry& CalendarCreatorEdits::copyCalendar(const Entry& original) {
  auto entry = std::make_unique<Entry>();
  entry->copy = std::make_unique<Calendar>(*original.copy);
  entries_.push_back(std::move(entry));
  return *entries_.back();
}

bool CalendarCreatorEdits::removeCalendar(const Entry& entry) {
  if (isMarkedDefault(entry)) {
    return false;
  }
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const std::unique_ptr<Entry>& each) { return each.get() == &entry; });
  if (found == entries_.end()) {
    return false;
  }
  // Only calendars the storepoint already has need removing there; a new one just disappears with
  // its entry. The erase destroys the entry, so the caller's reference is dead once this returns
  // true.
  if ((*found)->source != nullptr) {
    removals_.push_back((*found)->source);
  }
  entries_.erase(found);
  return true;
}

bool CalendarCreatorEdits::markDefault(const Entry& entry) {
  if (isMarkedDefault(entry)) {
    return false;
  }
  markedDefault_ = &entry;
  return true;
}

bool CalendarCreatorEdits::renameCalendar(Entry& entry, const std::string& name) {
  if (name.empty()) {
    return false;
  }
  if (entry.copy->name() != name) {
    rename_calendar_copy(entry.copy, name);
  }
  return true;
}

std::string CalendarCreatorEdits::duplicateNameReport() const {
  // A vector keeps the names in order of first use. For "A", "B", "A" the counts are A 2 and B 1,
  // and the report has the single line "A is used by 2 calendars".
  std::vector<std::pair<std::string, int>> counts;
  for (const std::unique_ptr<Entry>& entry : entries_) {
    const std::string& name = entry->copy->name();
    const auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& each) { return each.first == name; });
    if (found == counts.end()) {
      counts.emplace_back(name, 1);
    } else {
      ++found->second;
    }
  }
  std::string lines;
  for (const auto& [name, count] : counts) {
    if (count > 1) {
      lines += (lines.empty() ? "" : "\n") + name + " is used by " + std::to_string(count) + " calendars";
    }
  }
  if (lines.empty()) {
    return {};
  }
  return "Calendar names must be unique.  Please rename calendars with the following names:\n\n" + lines;
}

bool apply_calendar_creator(Storepoint& storepoint, CalendarCreatorEdits& edits) {
  if (&storepoint != edits.storepoint_) {
    TVX_LOG_ERROR("Calendar changes applied to another storepoint than their own");
    return false;
  }
  if (!edits.duplicateNameReport().empty()) {
    return false;
  }
  // Activities of a removed calendar go to the default the removal leaves;
  // the marked default is set last.
  for (Calendar* removed : edits.removals_) {
    storepoint.removeCalendar(removed);
  }
  edits.removals_.clear();
  Calendar* markedSource = nullptr;
  std::string markedName;
  for (const std::unique_ptr<CalendarCreatorEdits::Entry>& entry : edits.entries_) {
    const bool marked = edits.isMarkedDefault(*entry);
    // Assigning into the existing calendar keeps its address, so pointers to it remain valid. An
    // entry without a source is added as a new calendar.
    if (entry->source != nullptr) {
      *entry->source = *entry->copy;
      if (marked) {
        markedSource = entry->source;
      }
    } else {
      if (marked) {
        markedName = entry->copy->name();
      }
      storepoint.addCalendar(std::make_unique<Calendar>(*entry->copy));
    }
  }
  // Remembered before the reset below. A marked calendar that was just added has no source
  // pointer, so it is looked up by name, which the duplicate check above has made unambiguous.
  const bool hadMarked = edits.markedDefault_ != nullptr;
  edits.entries_.clear();
  edits.markedDefault_ = nullptr;
  if (markedSource == nullptr && hadMarked) {
    markedSource = storepoint.getCalendar(markedName);
  }
  if (markedSource != nullptr) {
    storepoint.setDefaultCalendar(markedSource);
  }
  return true;
}

// Only InternalWeekly rules clear a weekday; days off from other rules do not show here. No rules
// gives seven times true, while a null calendar gives seven times false.
std::array<bool, 7> calendar_work_days(const Calendar* calendar) {
  std::array<bool, 7> works{};
  if (calendar == nullptr) {
    return works;
  }
  works.fill(true);
  for (const std::unique_ptr<NonWork>& rule : calendar->nonWork()) {
    if (const auto* weekly = dynamic_cast<const InternalWeekly*>(rule.get()); weekly != nullptr && weekly->weekday() < 7) {
      works.at(weekly->weekday()) = false;
    }
  }
  return works;
}

bool set_calendar_work_day(Calendar& calendar, int weekday, bool nonWorking) {
  if (weekday < 0 || weekday > 6) {
    return false;
  }
  std::array<bool, 7> works = calendar_work_days(&calendar);
  // The change is tried on the array first. If only Saturday still works, clearing weekday 6
  // leaves no true value, and the calendar is refused the rule and stays unchanged.
  if (nonWorking) {
    works.at(static_cast<std::size_t>(weekday)) = false;
    if (std::none_of(works.begin(), works.end(), [](bool each) { return each; })) {
      return false;
    }
    calendar.addNonWork(std::make_unique<InternalWeekly>(static_cast<std::uint16_t>(weekday)));
    return true;
  }
  for (const std::unique_ptr<NonWork>& rule : calendar.nonWork()) {
    if (const auto* weekly = dynamic_cast<const InternalWeekly*>(rule.get());
        weekly != nullptr && weekly->weekday() == weekday) {
      // The loop ends right after the removal, as the rules it walks have just changed.
      calendar.removeNonWork(weekly);
      break;
    }
  }
  return true;
}

bool calendar_day_is_non_working(const Calendar& calendar, Date day) {
  const DateTime start = calendar_creator_midnight(day);
  return calendar.isNonWorking(start, start + boost::posix_time::hours(24) - boost::posix_time::microsec(1),
                               BaseUnit::Days);
}

void toggle_calendar_day(Calendar& calendar, Date day) {
  if (calendar_day_is_non_working(calendar, day)) {
    // Covering rules are collected first, so that none is removed while the loop is still walking
    // them. Each goes as a whole, which also frees the other days it covered.
    std::vector<const NonWork*> covering;
    for (const std::unique_ptr<NonWork>& rule : calendar.nonWork()) {
      if (calendar_rule_covers(*rule, day)) {
        covering.push_back(rule.get());
      }
    }
    for (const NonWork* rule : covering) {
      calendar.removeNonWork(rule);
    }
    return;
  }
  calendar.addNonWork(std::make_unique<Daily>(day, Date(boost::gregorian::pos_infin), 1, 1));
}

// InternalWeekly rules are skipped because the work day boxes manage them. If several other rules
// cover the day, the first one is returned.
const NonWork* calendar_recurrence_at(const Calendar& calendar, Date day) {
  for (const std::unique_ptr<NonWork>& rule : calendar.nonWork()) {
    if (dynamic_cast<const InternalWeekly*>(rule.get()) == nullptr && calendar_rule_covers(*rule, day)) {
      return rule.get();
    }
  }
  return nullptr;
}

// Element 0 is day 1. For February 2024 the period runs from 1 February to 1 March and the result
// has 29 elements. A set bit in the mask means working, and a day beyond the end of the mask
// counts as non-working.
std::vector<bool> calendar_month_non_working(const Calendar& calendar, int year, int month) {
  const Date first(static_cast<unsigned short>(year), static_cast<unsigned short>(month), 1);
  const Date next = first.end_of_month() + boost::gregorian::days(1);
  const WorkMask mask = calendar.workMask(Period(DateTime(first), DateTime(next), BaseUnit::Days));
  const auto days = static_cast<std::size_t>(first.end_of_month().day());
  std::vector<bool> nonWorking(days, false);
  for (std::size_t day = 0; day < days; ++day) {
    nonWorking[day] = day >= mask.size() || !mask.bits()[day];
  }
  return nonWorking;
}

} // namespace tvx::ui::wx
