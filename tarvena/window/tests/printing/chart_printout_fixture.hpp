#pragma once

// A project with one storepoint of related activities, a Gantt layout and a
// network layout showing it, and the chart states the printouts read; plus
// printing to a PDF file through GTK's "Print to File" printer and reading
// the file back with poppler's tools.

#include "tvx/app/printing/diagram_print_job.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"

#include <cairo.h>

#include <wx/cmndata.h>

class wxPrintout;

#include <memory>
#include <string>
#include <vector>


namespace tvx::app::testing {

struct PrintoutProject {
  explicit PrintoutProject(int activityCount);

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout gantt;
  NetworkLayout network;
  std::vector<const Activity*> activities;
  GroupNode ganttGroups;
  GroupNode networkGroups;

  GanttChartState ganttChart() const;
  NetworkChartState networkChart();
};

// Prints every page of the job on a cairo PDF surface of A4 landscape paper
// at 72 points to the inch (device scale 0.75), as the printer's context
// does at its own resolution.
bool print_job_to_pdf(DiagramPrintJob& job, const std::string& path);

// Prints the printout through the toolkit's GTK printer without a dialog,
// exported to the PDF file (GTK's print operation with its export action,
// run where the print dialog would show); false when the printer reported
// an error or wrote no file.
bool print_with_toolkit_to_pdf(wxPrintout& printout, const std::string& path, wxPrintOrientation orientation);

struct PdfInfo {
  int pages = 0;
  double widthPt = 0.0;
  double heightPt = 0.0;
};
PdfInfo pdf_info(const std::string& path);
// The text of one page (pdftotext).
std::string pdf_page_text(const std::string& path, int page);
// Page p rasterised at 72 dpi (pdftoppm) and kept as a screenshot of that
// name; null on failure.
cairo_surface_t* pdf_page_png(const std::string& path, int page, const std::string& screenshot);

// The first x from the left in row y whose pixel is the printed frame grey
// (128 ± 24 in each channel, channels equal within 8); -1 when none.
int first_frame_x(cairo_surface_t* surface, int y);
// The same for a column, from the top.
int first_frame_y(cairo_surface_t* surface, int x);

} // namespace tvx::app::testing
