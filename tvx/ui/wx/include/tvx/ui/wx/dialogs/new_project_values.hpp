#pragma once

// What the "New Project" dialog collects and how a new project is built from
// it: window-free, shared by the dialog and the document's creation.

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <string>

namespace tvx {
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

struct NewProjectValues {
  std::string title;       // UTF-8 as entered; empty gives "New Project"
  std::string description; // UTF-8
  std::string calendar = "5 Day";
  // The picked day; not a date gives today (the picker always holds one).
  boost::gregorian::date start;
};

// The default calendars a new storepoint gets, in the dialog's order.
inline constexpr const char* new_project_calendar_names[] = {"5 Day", "6 Day", "7 Day"};

// Fills a new, empty project: title, description, default filters and
// graphs, the storepoint "Planned" with the default calendars and the chosen
// one as its default, the default layout, start and data date at the picked
// day's 00:00, the starter content and, when there is a "Color" code, the
// first layout's bars coloured by it. Returns the new storepoint (null when
// the project refused it).
Storepoint* create_new_project(Project& project, const NewProjectValues& values);

} // namespace tvx::ui::wx
