#pragma once

// A project just made or imported has layouts nobody has sized yet: their
// ID columns are widened to the project's IDs and their date columns to
// actual dates, as the chart will draw them. Projects read from their own
// files keep the widths they were saved with.

namespace tvx {
class Project;
}

namespace tvx::app {

// Widens the ID columns of the project's Gantt layouts to the longest ID and
// the columns of dates marked actual to the widest actual date, measured in
// the fonts and metrics of the desktop's chart windows.
void fit_columns_to_values(Project& project);

} // namespace tvx::app
