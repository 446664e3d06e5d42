/*
 * Checks the Gantt and network printouts from page counts down to single pixels. The tests print
 * the fixture's charts to PDF, directly or through the GTK printer, or draw a page on a memory
 * context as the preview does, and compare the result with the layout that the printout computed.
 * A printout must be prepared before its slices, page counts or page layouts mean anything; the
 * print helpers do that themselves, while tests that drive a printout by hand set its device
 * context and page sizes and then call OnPreparePrinting.
 */
#include "tvx/app/printing/diagram_printout.hpp"

#include "printing/chart_printout_fixture.hpp"

#include "tvx/app/printing/page_grid.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::PrintoutProject;

// Layouts are computed in units of 1/96 inch and pages are rasterised at 72 dpi, so a width of 300
// units covers 225 pixels.
constexpr double points_per_unit = 72.0 / 96.0;

// The printed frame's left and top edges lie 6 mm + 1/96 inch from the
// paper's (± 0.5 mm) on a page rasterised at 72 dpi.
void expect_frame_at_page_margins(cairo_surface_t* page) {
  // Comes to about 17.76 pixels with a tolerance of about 1.92, of which half a pixel allows for
  // rasterising. A first grey pixel from 16 to 19 passes.
  const double marginPt = (6.0 / 25.4 + 1.0 / 96.0) * 72.0;
  const double tolerance = 0.5 / 25.4 * 72.0 + 0.5;
  // Measured along the middle row and the middle column, well away from the frame's corners.
  EXPECT_NEAR(testing::first_frame_x(page, cairo_image_surface_get_height(page) / 2), marginPt, tolerance);
  EXPECT_NEAR(testing::first_frame_y(page, cairo_image_surface_get_width(page) / 2), marginPt, tolerance);
}

class DiagramPrintoutTest : public ::testing::Test {
protected:
  // Sixty activities, fitted to two pages across, with the title block on the first row of pages.
  // Both layouts get the same settings, and several page counts below depend on these numbers.
  DiagramPrintoutTest() : chart(60) {
    PageSettings settings = chart.gantt.pageSettings();
    settings.fit_pages = 2;
    settings.footer_pages = FooterPages::FirstPage;
    settings.description = "Printed by the printout tests";
    chart.gantt.setPageSettings(settings);
    chart.network.setPageSettings(settings);
  }

  // Beside the screenshots, kept for review.
  static std::string pdfPath(const std::string& name) {
    // Takes the path of the screenshot with this name and changes only the extension.
    return std::filesystem::path(tvx::testing::screenshot_path(name)).replace_extension(".pdf").string();
  }

  PrintoutProject chart;
};

TEST_F(DiagramPrintoutTest, AGanttChartPrintsTwoSlicesAndGraphPagesOnTwoColumns) {
  const std::string path = pdfPath("gantt_printout");
  GanttDiagramPrintout printout(nullptr, "Plan - Gantt", "/projects/plan.tqd", chart.ganttChart(), chart.project,
                                nullptr);
  // Printing also prepares the job, so the slices and page counts below exist only after this
  // line.
  ASSERT_TRUE(testing::print_job_to_pdf(printout.job(), path));
  ASSERT_EQ(printout.job().slices().size(), 2U) << "sixty rows take two pages down";
  // Two slices and one graph page make three pages down; two columns across give six pages. They
  // are numbered down each column, so 1 to 3 are the first column, 4 to 6 the second, and 3 and 6
  // are its graph pages.
  EXPECT_EQ(printout.pagesDown(), 3);
  EXPECT_EQ(printout.pagesAcross(), 2);
  EXPECT_TRUE(printout.isGraphPage(3));
  EXPECT_TRUE(printout.isGraphPage(6));
  EXPECT_TRUE(printout.isDiagramPage(4));

  const testing::PdfInfo info = testing::pdf_info(path);
  EXPECT_EQ(info.pages, 6);
  EXPECT_NEAR(info.widthPt, 841.89, 1.0);
  EXPECT_NEAR(info.heightPt, 595.28, 1.0);

  // The title block ("first page": the top row of pages) only on 1A and 1B.
  for (int page = 1; page <= 6; ++page) {
    const std::string text = testing::pdf_page_text(path, page);
    // Pages 1 and 4 are the tops of the two columns.
    const bool titleBlock = page == 1 || page == 4;
    EXPECT_EQ(text.find("Start Date:") != std::string::npos, titleBlock) << "page " << page;
    EXPECT_NE(text.find("Page " + printout.pageLabel(page)), std::string::npos) << "page " << page;
  }

  // Page 1: the frame's left edge lies 6 mm + 1/96 inch from the paper's.
  render::cairo::SurfaceHandle first(testing::pdf_page_png(path, 1, "gantt_printout_page_1"));
  ASSERT_TRUE(first);
  expect_frame_at_page_margins(first.get());

  // Each frame at its computed rectangle: the side frame's right edge is the
  // chart frame's left edge (the column table's width from the body's left).
  const PrintedPageLayout& layout = printout.pageLayoutFor(1);
  ASSERT_TRUE(layout.side.has_value());
  const double tableRight = (layout.side->table.x + layout.side->table.width) * points_per_unit;
  // Twenty units, or 15 pixels, below the table's top edge.
  const int y = static_cast<int>((layout.side->table.y + 20.0) * points_per_unit);
  int x = static_cast<int>(std::lround(tableRight)) - 1;
  bool found = false;
  // Tries the rounded position and one pixel to either side, since the line may fall on a
  // neighbouring pixel when rasterised. A pixel counts when it is darker than 200 and its red
  // equals its blue.
  for (int dx = 0; dx <= 2 && !found; ++dx) {
    const auto c = tvx::testing::pixel_rgb(first.get(), x + dx, y);
    found = c.red < 200 && c.red == c.blue;
  }
  EXPECT_TRUE(found) << "no frame line near x " << tableRight;

  // A page of the second column starts the timescale at the body's left.
  render::cairo::SurfaceHandle fourth(testing::pdf_page_png(path, 4, "gantt_printout_page_4"));
  ASSERT_TRUE(fourth);
  EXPECT_FALSE(printout.pageLayoutFor(4).side.has_value());
  render::cairo::SurfaceHandle graph(testing::pdf_page_png(path, 3, "gantt_printout_page_3"));
  ASSERT_TRUE(graph);
}

TEST_F(DiagramPrintoutTest, APreviewPageMatchesThePrintedRaster) {
  const std::string path = pdfPath("gantt_preview_compare");
  {
    GanttDiagramPrintout printout(nullptr, "Plan - Gantt", "", chart.ganttChart(), chart.project, nullptr);
    ASSERT_TRUE(testing::print_job_to_pdf(printout.job(), path));
  }
  render::cairo::SurfaceHandle printed(testing::pdf_page_png(path, 2, "gantt_preview_compare_pdf"));
  ASSERT_TRUE(printed);
  const int width = cairo_image_surface_get_width(printed.get());
  const int height = cairo_image_surface_get_height(printed.get());

  // As the preview does: a memory context of the page at screen size.
  GanttDiagramPrintout preview(nullptr, "Plan - Gantt", "", chart.ganttChart(), chart.project, nullptr);
  // The bitmap has exactly the size of the rasterised PDF page, so pixel positions can be compared
  // one to one.
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  preview.SetDC(&dc);
  preview.SetPPIScreen(96, 96);
  // The page of 297 by 210 mm is about 842 by 595 pixels at 72 dpi, so resolution, pixel size and
  // millimetre size agree with each other.
  preview.SetPPIPrinter(72, 72);
  preview.SetPageSizePixels(width, height);
  preview.SetPageSizeMM(297, 210);
  // Called by hand, as no preview window or printer is there to do it; OnPrintPage relies on the
  // pages prepared here.
  preview.OnPreparePrinting();
  ASSERT_TRUE(preview.OnPrintPage(2));
  // The bitmap is taken out of the context before saving, as wxWidgets requires before a selected
  // bitmap is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  const std::string shot = tvx::testing::screenshot_path("gantt_preview_page_2");
  ASSERT_TRUE(bitmap.SaveFile(shot, wxBITMAP_TYPE_PNG));
  render::cairo::SurfaceHandle shown(tvx::testing::read_png(shot));
  ASSERT_TRUE(shown);
  for (const int row : {height / 3, height / 2}) {
    const int pdfX = testing::first_frame_x(printed.get(), row);
    // Without this check two images that both lack a frame would agree, as each search would
    // return -1.
    ASSERT_GE(pdfX, 0);
    EXPECT_NEAR(testing::first_frame_x(shown.get(), row), pdfX, 1) << "row " << row;
  }
  for (const int column : {width / 3, width / 2}) {
    const int pdfY = testing::first_frame_y(printed.get(), column);
    ASSERT_GE(pdfY, 0);
    EXPECT_NEAR(testing::first_frame_y(shown.get(), column), pdfY, 1) << "column " << column;
  }
}

TEST_F(DiagramPrintoutTest, ANetworkDiagramPrintsItsBandsWithTheLinesColumn) {
  const std::string path = pdfPath("network_printout");
  NetworkDiagramPrintout printout(nullptr, "Plan - Network", "/projects/plan.tqd", chart.networkChart(),
                                  chart.project, nullptr);
  ASSERT_TRUE(testing::print_job_to_pdf(printout.job(), path));
  ASSERT_GE(printout.job().slices().size(), 1U);
  const testing::PdfInfo info = testing::pdf_info(path);
  EXPECT_EQ(info.pages, printout.pageCount());
  // Two pages across for each slice, with no row of graph pages as the Gantt chart has.
  EXPECT_EQ(printout.pageCount(), static_cast<std::int64_t>(printout.job().slices().size()) * 2);
  const PrintedPageLayout& first = printout.pageLayoutFor(1);
  ASSERT_TRUE(first.side.has_value());
  // The side table of a network is a fixed 40 units wide and has no column headers, unlike the
  // Gantt chart's column table.
  EXPECT_DOUBLE_EQ(first.side->table.width, 40.0);
  EXPECT_TRUE(first.side->headers.empty());
  render::cairo::SurfaceHandle page(testing::pdf_page_png(path, 1, "network_printout_page_1"));
  ASSERT_TRUE(page);
  EXPECT_NE(testing::pdf_page_text(path, 1).find("Start Date:"), std::string::npos);
}

// Through the toolkit's GTK printer and its printer device context: on
// portrait and on landscape paper the frame lies at the page-setup margin
// from the paper's edges.
TEST_F(DiagramPrintoutTest, TheToolkitsPrinterPrintsOnItsOwnDeviceContext) {
  const std::string portraitPath = pdfPath("gantt_toolkit_printout_portrait");
  {
    GanttDiagramPrintout printout(nullptr, "Plan - Gantt", "/projects/plan.tqd", chart.ganttChart(), chart.project,
                                  nullptr);
    ASSERT_TRUE(testing::print_with_toolkit_to_pdf(printout, portraitPath, wxPORTRAIT));
    const testing::PdfInfo info = testing::pdf_info(portraitPath);
    // The number of portrait pages is taken from the printout, because the narrower paper divides
    // the chart differently from the landscape case.
    EXPECT_EQ(info.pages, printout.pageCount());
    EXPECT_NEAR(info.widthPt, 595.28, 1.0);
    EXPECT_NEAR(info.heightPt, 841.89, 1.0);
    render::cairo::SurfaceHandle first(testing::pdf_page_png(portraitPath, 1, "gantt_toolkit_printout_portrait_1"));
    ASSERT_TRUE(first);
    expect_frame_at_page_margins(first.get());
    EXPECT_NE(testing::pdf_page_text(portraitPath, 1).find("Start Date:"), std::string::npos);
  }
  const std::string landscapePath = pdfPath("gantt_toolkit_printout");
  GanttDiagramPrintout printout(nullptr, "Plan - Gantt", "/projects/plan.tqd", chart.ganttChart(), chart.project,
                                nullptr);
  ASSERT_TRUE(testing::print_with_toolkit_to_pdf(printout, landscapePath, wxLANDSCAPE));
  const testing::PdfInfo info = testing::pdf_info(landscapePath);
  // The same chart on the same landscape paper gives the six pages that the directly printed job
  // has.
  EXPECT_EQ(info.pages, 6);
  EXPECT_NEAR(info.widthPt, 841.89, 1.0);
  EXPECT_NEAR(info.heightPt, 595.28, 1.0);
  render::cairo::SurfaceHandle first(testing::pdf_page_png(landscapePath, 1, "gantt_toolkit_printout_page_1"));
  ASSERT_TRUE(first);
  expect_frame_at_page_margins(first.get());
}

// Each chart kind writes its own log lines: the network printout has no page
// banners and tells a page it lacks before logging the device again.
TEST_F(DiagramPrintoutTest, EachChartKindLogsItsOwnLines) {
  struct Case {
    const char* name;
    std::vector<std::string> expected;
  };
  // Page 99 does not exist: the Gantt printout announces it but logs no completion line, and the
  // network printout logs no banner for either page.
  const Case cases[] = {
      {"gantt",
       {"Preparing Printout --------------------------------------",
        "Printout preparation complete ---------------------------",
        "Printing page 1 ........................................",
        "Page 1 printing complete ...............................",
        "Printing page 99 ........................................"}},
      {"network", {"Preparing printout", "Printout preparation complete"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    std::unique_ptr<DiagramPrintout> printout;
    if (std::string(each.name) == "gantt") {
      printout = std::make_unique<GanttDiagramPrintout>(nullptr, "Plan", "", chart.ganttChart(), chart.project,
                                                        nullptr);
    } else {
      printout = std::make_unique<NetworkDiagramPrintout>(nullptr, "Plan", "", chart.networkChart(), chart.project,
                                                          nullptr);
    }
    // The bitmap may be smaller than the page, because the layout works from the page sizes set
    // below and not from the bitmap.
    wxBitmap bitmap(100, 100, 24);
    wxMemoryDC dc(bitmap);
    printout->SetDC(&dc);
    printout->SetPPIPrinter(72, 72);
    printout->SetPageSizePixels(842, 595);
    printout->SetPageSizeMM(297, 210);
    tvx::testing::LogCapture capture;
    printout->OnPreparePrinting();
    EXPECT_TRUE(printout->OnPrintPage(1));
    // Marks where the lines of the preparation and of page 1 end, so that those written for page
    // 99 can be counted alone.
    const std::size_t afterFirstPage = capture.texts().size();
    EXPECT_FALSE(printout->OnPrintPage(99));
    const std::vector<std::string> texts = capture.texts();
    // The lines that frame the preparation and the pages, not the device's.
    std::vector<std::string> framing;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(framing), [](const std::string& text) {
      // Leaving out the first letter matches both "Printout" and "printout". A line starting with
      // "Page " is kept unless it starts with "Page size", which belongs to the device's lines.
      return text.find("rintout") != std::string::npos || text.rfind("Printing page", 0) == 0 ||
             (text.rfind("Page ", 0) == 0 && text.rfind("Page size", 0) != 0);
    });
    EXPECT_EQ(framing, each.expected);
    const bool banners = std::string(each.name) == "gantt";
    // For the missing page the Gantt printout writes seven lines, the banner and the device's
    // lines, and the network printout none.
    EXPECT_EQ(texts.size() - afterFirstPage, banners ? 7U : 0U) << "a page past the end";
  }
}

TEST_F(DiagramPrintoutTest, APrintoutWithoutRowsHasNoPages) {
  // No activities means no rows, so the preparation yields neither slices nor a graph page, and
  // page 1 is refused by both HasPage and OnPrintPage.
  PrintoutProject empty(0);
  GanttDiagramPrintout printout(nullptr, "Empty", "", empty.ganttChart(), empty.project, nullptr);
  wxBitmap bitmap(100, 100, 24);
  wxMemoryDC dc(bitmap);
  printout.SetDC(&dc);
  printout.SetPPIPrinter(72, 72);
  printout.SetPageSizePixels(842, 595);
  printout.SetPageSizeMM(297, 210);
  printout.OnPreparePrinting();
  EXPECT_EQ(printout.pageCount(), 0);
  EXPECT_FALSE(printout.HasPage(1));
  EXPECT_FALSE(printout.OnPrintPage(1));
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(maxPage, 0);
}

} // namespace
} // namespace tvx::app
