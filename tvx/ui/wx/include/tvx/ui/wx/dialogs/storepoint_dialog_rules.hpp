#pragma once

// The window-free rules of the storepoint dialogs: the order of their lists
// and its column clicks, the role texts and the track-newest label, the
// default name of a new storepoint and the dates of a blank one.

#include "tvx/core/time/span.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class Calendar;
class Layout;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

using StorepointLess = bool (*)(const Storepoint*, const Storepoint*);

// The sort state of a storepoint list: columns 0 name, 1 data date and
// 2 creation time; initially creation time, newest first.
struct StorepointListSort {
  StorepointLess comparator;
  std::int32_t column = 2;
  bool ascending = false;

  StorepointListSort();
  // A click on a column: the same column again reverses the direction,
  // another sortable one keeps it; other columns change nothing.
  void clickColumn(std::int32_t clicked);
};

// The storepoints in list order: oldest creation time first, then stably by
// the comparator (reversed when descending), so ties stay oldest first both
// ways.
std::vector<Storepoint*> storepoint_list_order(const Project& project, const StorepointListSort& sort);

// The management dialog's buttons for n rows of which s are selected.
// Delete also needs a row left unselected (the project keeps a storepoint)
// and no selected update storepoint (update mode keeps its storepoint).
struct StorepointManageButtons {
  bool remove = false;
  bool rename = false;
  bool makeActive = false;
  bool baseline = false;
};
StorepointManageButtons storepoint_manage_buttons(std::size_t rows, std::size_t selected, bool updateSelected,
                                                  bool trackingNewest);

// "" when the layout's name contains "layout" in any case, else " layout".
std::string storepoint_layout_suffix(std::string_view layoutName);
// "Active storepoint for {}{}", "Baseline for {}{}" or "".
std::string storepoint_role_text(const Storepoint& storepoint, const Layout& layout);
std::string track_newest_label(const Layout& layout);

// "Update 1" for a storepoint named exactly "Planned", else the project's
// unique name after it.
std::string default_storepoint_name(const Project& project, std::string_view initialName);

// Start and data date of a blank storepoint: the active storepoint's start
// (today when it is not a date) moved to the next working time of the
// calendar (unmoved without one), at 00:00.
DateTime blank_storepoint_start(DateTime activeStart, const Calendar* calendar);

// A list cell: the date part of the time in the layout's date format.
std::string storepoint_list_date_text(const Layout& layout, DateTime time);

// A creation-time cell: the date as above and the time of day ("14:05"),
// so that storepoints made on one day read apart; the date alone for an
// unset or infinite value.
std::string storepoint_creation_text(const Layout& layout, DateTime time);

// A storepoint in a drop-down list or a cell of its own: "{name} ({creation
// text})", a long name shortened in its middle (choice_entry_texts).
// Storepoints made from one project often share a long name that the
// control cuts, and only the creation time tells them apart.
std::string storepoint_list_label(const Storepoint& storepoint, const Layout& layout);

// The date ("%x") or the date and time of day ("%c") in the C library's
// LC_TIME, which the application takes from the environment; "" for an
// unset or infinite value.
std::string storepoint_locale_date_text(DateTime time, bool withTimeOfDay);

} // namespace tvx::ui::wx
