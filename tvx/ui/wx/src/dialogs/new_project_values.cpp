/*
 * Fills a project with its default filters, graphs and layout and a first storepoint, then applies
 * the values the user entered. It returns that storepoint, or null if the project refused it; the
 * title, description and defaults set by then remain.
 */
#include "tvx/ui/wx/dialogs/new_project_values.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/project/starter_content.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tvx::ui::wx {

Storepoint* create_new_project(Project& project, const NewProjectValues& values) {
  project.setTitle(values.title.empty() ? std::string("New Project") : values.title);
  project.setDescription(values.description);
  project.addDefaultFilters();
  project.addDefaultGraphs();
  Storepoint* storepoint = project.createStorepoint("Planned", true);
  // The first calendar becomes the default for now; the lookup by name further down replaces it
  // when it succeeds.
  if (storepoint != nullptr && !storepoint->calendars().empty()) {
    storepoint->setDefaultCalendar(storepoint->calendars().front().get());
  }
  project.addDefaultLayoutIfNecessary();
  if (storepoint == nullptr) {
    TVX_LOG_ERROR("The new project refused its first storepoint");
    return nullptr;
  }
  // Exact, case-sensitive; an unknown name keeps the first calendar.
  if (Calendar* calendar = storepoint->getCalendar(values.calendar)) {
    storepoint->setDefaultCalendar(calendar);
  } else {
    TVX_LOG_WARN("No calendar named \"{}\" in a new storepoint", values.calendar);
  }
  // A special date, such as not-a-date-time, becomes today. A ptime made from a date alone is
  // midnight, so the start and data dates agree exactly.
  const boost::posix_time::ptime start(values.start.is_special() ? local_today() : values.start);
  storepoint->setStartDate(start);
  storepoint->setDataDate(start);
  populate_new_storepoint(*storepoint);
  for (const ActivityCode& code : storepoint->activityCodes()) {
    // The first code with this exact name colours the bars of the first layout. Without such a
    // code, a layout or a timescaling, the setting is left alone.
    if (code.name() == "Color") {
      if (!project.layouts().empty()) {
        if (Timescaling* timescaling = get_timescaling(*project.layouts().front())) {
          timescaling->color_bars_by_code = code.uuid();
        }
      }
      break;
    }
  }
  return storepoint;
}

} // namespace tvx::ui::wx
