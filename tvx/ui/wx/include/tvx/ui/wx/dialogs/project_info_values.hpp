#pragma once

// What the "Project Info" dialog shows and collects, and how its values go
// into the project: window-free, shared by the dialog and its opener.

#include "tvx/core/time/span.hpp"

#include <cstdint>
#include <string>

namespace tvx {
class DateFormat;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

struct ProjectInfoValues {
  std::string title;
  std::string description;
  // Days at 00:00 as the date pickers hold them.
  DateTime start;
  DateTime dataDate;
  std::int32_t idIncrement = 10;
  bool saveCompressed = false;
};

// The values the dialog starts from; a date that is not a date is kept so,
// and the dialog shows today for it.
ProjectInfoValues project_info_values_of(const Project& project, const Storepoint& storepoint);

// The stored finish when set, else the latest current finish of the
// activities, in the layout's date format; the format's text for
// not-a-date-time when neither is there.
std::string project_info_finish_text(const Storepoint& storepoint, const DateFormat& format);

// Writes the values after OK. Title and description as entered; the start
// and data date only when the chosen day is another day than the stored
// one, so an untouched picker keeps a time of day; a data date that is not
// a date is left alone.
void apply_project_info(Project& project, Storepoint& storepoint, const ProjectInfoValues& values);

} // namespace tvx::ui::wx
