#pragma once

// A sample project described by tables, and the one builder that makes a
// project of any such description: the activities of a baseline storepoint
// with their codes, calendars, resources and logic, scheduled; then a copy
// of it as the current storepoint, progressed to its data date and
// scheduled again, so that the layout compares the update with the
// baseline.

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <memory>
#include <span>

namespace tvx {
class Project;
}

namespace tvx::samples {

struct SampleResource {
  const char* name;
  // 0 labour, 1 non-labour, 2 material.
  int type;
  const char* units;
  // Price of one unit for one day.
  double rate_per_day;
};

struct SampleCode {
  const char* name;
  // The values in library order, separated by "|".
  const char* values;
};

// One activity. Lists are texts:
// - codes: one value per code of the description, in its order, separated
//   by "|" (an empty value assigns none);
// - predecessors, separated by blanks: "ID" (finish to start), "ID:SS",
//   "ID:FF:2" (type, lag in days; a negative lag is a lead); a milestone
//   gets the type its end allows, as relating in the chart gives it;
// - resources, separated by ", ": "Name*units", units per day.
struct SampleActivity {
  const char* id;
  const char* description;
  // Days; 0 is a milestone: a start milestone when nothing precedes it,
  // else a finish milestone.
  int duration;
  // The index of the calendar in the description's list.
  int calendar;
  const char* codes;
  const char* predecessors;
  const char* resources;
  // The progress at the update's data date: 'F' finished as planned, 'L'
  // finished `slip` days late, 'S' started with `remaining` days left,
  // ' ' not started.
  char progress;
  int slip;
  int remaining;
};

struct SampleCalendar {
  const char* name;
  // Sunday off, and Saturday off too when true.
  bool five_day;
  // Non-working days besides the weekends.
  std::span<const boost::gregorian::date> holidays;
};

struct SampleDescription {
  const char* title;
  const char* description;
  boost::gregorian::date start;
  boost::gregorian::date data_date;
  std::span<const SampleCalendar> calendars;
  std::span<const SampleCode> codes;
  // The code the Gantt layout groups its rows by.
  const char* grouped_by;
  std::span<const SampleResource> resources;
  std::span<const SampleActivity> activities;
};

// The project of the description: a "Baseline" storepoint and its copy
// "Update 1", the current storepoint, both scheduled; the default filters,
// graphs and Gantt layout, comparing the update with the baseline.
std::unique_ptr<Project> build_sample(const SampleDescription& description);

} // namespace tvx::samples
