/*
 * Turns a page's print range choices into concrete start and finish times, and maps anchors to
 * display names and back. The two range methods read project-based anchors from the storepoint and
 * "Today" from the clock, so a result can change from one day to the next. Both custom dates start
 * as today's midnight, so a custom range has real dates before it is edited.
 */
#include "tvx/core/layout/page_settings.hpp"

#include "tvx/core/activity_data/storepoint_data.hpp"
#include "tvx/core/layout/default_logo.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/enum_table.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <array>

namespace tvx {

namespace {

// Rows are looked up by enum value, so their order has to follow PrintRangeAnchor.
constexpr std::array<std::string_view, 5> anchor_names{"Project Start", "Project Finish", "Data Date", "Today",
                                                       "Custom"};
boost::posix_time::ptime today_midnight() { return boost::posix_time::ptime(local_today()); }

} // namespace

std::string_view print_range_anchor_name(PrintRangeAnchor anchor) {
  const std::string_view* name = enum_table_row(anchor_names, anchor);
  return name ? *name : anchor_names[1];
}

PrintRangeAnchor print_range_anchor_from_name(std::string_view name) {
  const std::optional<PrintRangeAnchor> anchor =
      enum_table_find<PrintRangeAnchor>(anchor_names, [name](std::string_view row) { return row == name; });
  // The match is exact, so "today" in lower case ends up as Custom.
  return anchor.value_or(PrintRangeAnchor::Custom);
}

PageSettings::PageSettings()
    : custom_start(today_midnight()), custom_finish(today_midnight()), second_logo_image(default_logo_bytes()) {}

boost::posix_time::ptime PageSettings::rangeStart(const Storepoint& storepoint) const {
  switch (range_start) {
  case PrintRangeAnchor::ProjectStart:
    return storepoint.getStartDate();
  case PrintRangeAnchor::DataDate:
    return storepoint.getDataDate();
  case PrintRangeAnchor::Today:
    return today_midnight();
  default:
    // ProjectFinish has no case here, so as a start anchor it uses the custom date, just as Custom
    // does.
    return custom_start;
  }
}

boost::posix_time::ptime PageSettings::rangeFinish(const Storepoint& storepoint) const {
  switch (range_finish) {
  case PrintRangeAnchor::ProjectFinish:
    return storepoint_finish(storepoint);
  case PrintRangeAnchor::DataDate:
    return storepoint.getDataDate();
  case PrintRangeAnchor::Today:
    return today_midnight();
  default:
    // ProjectStart lands here in the same way when chosen as the finish.
    return custom_finish;
  }
}


} // namespace tvx
