/*
 * Works out what the storepoint dialogs show, without touching a window: list order, button
 * states, labels, default names and start dates. A header click updates a StorepointListSort, and
 * storepoint_list_order then applies its comparator and direction. Most texts use the layout's
 * name and date format, while storepoint_locale_date_text follows the C locale.
 */
#include "tvx/ui/wx/dialogs/storepoint_dialog_rules.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/storepoint/storepoint_order.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/ui/wx/widgets/choice_entry_texts.hpp"

#include <fmt/format.h>

#include <boost/date_time/posix_time/conversion.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

namespace tvx::ui::wx {

namespace {

// Column 0 sorts by name and 1 by data date; every other value falls back to creation time.
StorepointLess storepoint_sort_comparator(std::int32_t column) {
  switch (column) {
  case 0:
    return StorepointLess{&tvx::storepoint_name_less};
  case 1:
    return StorepointLess{&tvx::storepoint_data_date_less};
  default:
    return StorepointLess{&tvx::storepoint_creation_time_less};
  }
}

char storepoint_upper_ascii(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

} // namespace

StorepointListSort::StorepointListSort() : comparator(storepoint_sort_comparator(2)) {}

// Clicking the current column flips the direction, while another column keeps it: from column 2
// descending, a click on 0 gives names descending. Values outside 0 to 2 change nothing.
void StorepointListSort::clickColumn(std::int32_t clicked) {
  if (clicked < 0 || clicked > 2) {
    return;
  }
  if (column == clicked) {
    ascending = !ascending;
  }
  comparator = storepoint_sort_comparator(clicked);
  column = clicked;
}

// The pointers returned are borrowed from the project and last only as long as it keeps those
// storepoints.
std::vector<Storepoint*> storepoint_list_order(const Project& project, const StorepointListSort& sort) {
  std::vector<Storepoint*> order;
  order.reserve(project.storepoints().size());
  for (const auto& storepoint : project.storepoints()) {
    order.push_back(storepoint.get());
  }
  // Stable here too, so that storepoints of one creation time keep the
  // project's order and the list does not shuffle between refills.
  std::stable_sort(order.begin(), order.end(), StorepointLess{&tvx::storepoint_creation_time_less});
  const StorepointLess less = sort.comparator;
  if (sort.ascending) {
    std::stable_sort(order.begin(), order.end(), less);
  } else {
    // Swapping the arguments, instead of reversing the sorted list, leaves ties in the order of
    // the first pass, so equal names do not turn around with the direction.
    std::stable_sort(order.begin(), order.end(), [less](const Storepoint* a, const Storepoint* b) { return less(b, a); });
  }
  return order;
}

StorepointManageButtons storepoint_manage_buttons(std::size_t rows, std::size_t selected, bool updateSelected,
                                                  bool trackingNewest) {
  StorepointManageButtons buttons;
  const bool one = rows > 0 && selected == 1;
  // At least one storepoint must remain: of 3 rows, 2 selected can be removed but 3 cannot.
  buttons.remove = rows > 1 && selected >= 1 && selected < rows && !updateSelected;
  buttons.rename = one;
  // Choosing an active storepoint by hand is off while the newest one is tracked.
  buttons.makeActive = one && !trackingNewest;
  buttons.baseline = one;
  return buttons;
}

// Avoids doubling the word: "Main" gets " layout", while "Layout 2" gets nothing. Only the name's
// characters are upper-cased for the comparison, so the search word has to be in capitals.
std::string storepoint_layout_suffix(std::string_view layoutName) {
  static constexpr std::string_view word = "LAYOUT";
  const auto found = std::search(layoutName.begin(), layoutName.end(), word.begin(), word.end(),
                                 [](char a, char b) { return storepoint_upper_ascii(a) == b; });
  return found == layoutName.end() ? " layout" : "";
}

// Compares by UUID, not by address. The active check comes first, so a storepoint that is also the
// baseline is described as active; one that is neither gives an empty text.
std::string storepoint_role_text(const Storepoint& storepoint, const Layout& layout) {
  const std::string& name = layout.getName();
  if (layout.getStorepoint() != nullptr && layout.getStorepoint()->getUuid() == storepoint.getUuid()) {
    return fmt::format("Active storepoint for {}{}", name, storepoint_layout_suffix(name));
  }
  if (layout.getBaseline() != nullptr && layout.getBaseline()->getUuid() == storepoint.getUuid()) {
    return fmt::format("Baseline for {}{}", name, storepoint_layout_suffix(name));
  }
  return {};
}

std::string track_newest_label(const Layout& layout) {
  const std::string& name = layout.getName();
  return fmt::format("Always make the newest storepoint the active storepoint for {}{}", name,
                     storepoint_layout_suffix(name));
}

std::string default_storepoint_name(const Project& project, std::string_view initialName) {
  if (initialName == "Planned") {
    return "Update 1";
  }
  return project.uniqueStorepointName(initialName);
}

DateTime blank_storepoint_start(DateTime activeStart, const Calendar* calendar) {
  DateTime start = activeStart;
  // A special value such as not-a-date cannot serve as a start, so today takes its place.
  if (start.is_special()) {
    start = DateTime(local_today());
  }
  if (calendar != nullptr) {
    const DateTime moved = calendar->addWorkingTime(start, BaseSpan{});
    // If the calendar finds no usable time, the unshifted start is kept.
    if (!moved.is_special()) {
      start = moved;
    }
  }
  // Drops the time of day, so a start at 08:00 becomes midnight of that date.
  return DateTime(start.date());
}

std::string storepoint_list_date_text(const Layout& layout, DateTime time) {
  return std::string(layout.dateFormat().formatDate(time.date()));
}

std::string storepoint_creation_text(const Layout& layout, DateTime time) {
  std::string text = storepoint_list_date_text(layout, time);
  // A special value has no time of day to print, so the date text stands alone.
  if (time.is_special()) {
    return text;
  }
  const boost::posix_time::time_duration day = time.time_of_day();
  // Pads to two digits, so five past nine reads 09:05.
  return fmt::format("{} {:02}:{:02}", text, day.hours(), day.minutes());
}

std::string storepoint_list_label(const Storepoint& storepoint, const Layout& layout) {
  // A long name keeps its start and end, so that the creation time stays
  // in view in a cell that cuts at its end.
  return fmt::format("{} ({})", choice_entry_texts({storepoint.getName()}).front(),
                     storepoint_creation_text(layout, storepoint.getCreationTime()));
}

std::string storepoint_locale_date_text(DateTime time, bool withTimeOfDay) {
  // to_tm throws for special values, so they have to be caught before the conversion.
  if (time.is_special()) {
    return {};
  }
  const std::tm parts = boost::posix_time::to_tm(time);
  std::array<char, 128> text{};
  // strftime returns 0 when the text does not fit the buffer, which makes the result an empty
  // string instead of a cut one.
  const std::size_t length = std::strftime(text.data(), text.size(), withTimeOfDay ? "%c" : "%x", &parts);
  return std::string(text.data(), length);
}

} // namespace tvx::ui::wx
