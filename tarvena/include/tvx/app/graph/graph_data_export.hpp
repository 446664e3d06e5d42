#pragma once

// Writes the data behind a timescaled graph into an .xlsx workbook: the
// combined sheets "Histograms" and "Curves" (one row per element, one column
// per period), or one "Profile n" sheet per element repeating the Gantt
// chart's rows and columns with each activity's period values and a total
// row. No window.

#include "tvx/core/time/base_unit.hpp"

#include <cstdint>
#include <filesystem>

namespace tvx {
class GanttLayout;
class Graph;
class Project;
} // namespace tvx

namespace tvx::xl {
class Book;
}

namespace tvx::app {

enum class GraphExportKind : std::int32_t {
  Combined = 0,
  PerActivity = 1,
};

// Sheets whose cells reach this count get no fitted column widths.
inline constexpr std::int64_t graph_export_fit_limit = 562'500;
// More cells than this in one export are logged as a warning first.
inline constexpr std::int64_t graph_export_warning_cells = 50'000'000;

// Writes the graph's data for the activities the layout shows to the path
// (through a temporary file in its folder, so that a failure leaves the file
// that was there). False, logged, for a null graph, for a path not ending in
// ".xlsx" (nothing is written: only .xlsx workbooks are) and for a workbook
// that could not be written.
bool export_graph_data(const std::filesystem::path& path, const Graph* graph, Project& project, GanttLayout& layout,
                       BaseUnit histogramUnit, BaseUnit curveUnit, GraphExportKind kind);

// The two layouts, into a book made in the normal write mode.
bool export_combined_graph_data(xl::Book& book, const Graph& graph, Project& project, GanttLayout& layout,
                                BaseUnit histogramUnit, BaseUnit curveUnit);
bool export_per_activity_graph_data(xl::Book& book, const Graph& graph, Project& project, GanttLayout& layout,
                                    BaseUnit histogramUnit, BaseUnit curveUnit);

} // namespace tvx::app
