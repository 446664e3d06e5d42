#pragma once

// The toolkit's side of the chart printouts: wxPrintout subclasses that
// wxPrinter (File > Print) and wxPrintPreview (File > Print Preview) drive.
// GridPrintout is the grid of pages the preview's control bar walks;
// DiagramPrintout runs a print job (diagram_print_job.hpp) on the cairo
// context of the printer's or the preview's device context.

#include "tvx/app/printing/diagram_print_job.hpp"

#include <wx/print.h>

#include <cstdint>
#include <memory>
#include <string>

class wxPrintDialogData;

namespace tvx::app {

class GridPrintout : public wxPrintout {
public:
  explicit GridPrintout(const wxString& title) : wxPrintout(title) {}

  virtual std::int64_t pagesDown() const = 0;
  virtual std::int64_t pagesAcross() const = 0;
  virtual std::int64_t pageCount() const = 0;

  PagePosition pagePosition(std::int64_t page) const { return page_position(page, pagesDown()); }
  std::int64_t pageAt(std::int64_t row, std::int64_t column) const { return page_at(row, column, pagesDown()); }
  std::string pageLabel(std::int64_t page) const { return page_label(page, pagesDown()); }
};

// The log lines that tell one chart kind's printout from the other's.
struct PrintoutLogLines {
  const char* preparing;
  const char* prepared;
  // Whether each printed page is framed by "Printing page" and "Page ...
  // printing complete" lines.
  bool pageBanners;
};

class DiagramPrintout : public GridPrintout {
public:
  // The margins are the page setup's, in millimetres (left, top, right,
  // bottom in the geometry; the paper size is read from the device).
  DiagramPrintout(wxPrintDialogData* printDialogData, const wxString& title, std::unique_ptr<DiagramPrintJob> job,
                  const PrintPageGeometry& margins, const PrintoutLogLines& logLines);
  ~DiagramPrintout() override;

  void OnPreparePrinting() override;
  bool OnPrintPage(int page) override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

  std::int64_t pagesDown() const override { return job_->pagesDown(); }
  std::int64_t pagesAcross() const override { return job_->pagesAcross(); }
  std::int64_t pageCount() const override { return job_->pageCount(); }
  const PrintedPageLayout& pageLayoutFor(std::int64_t page) const { return job_->pageLayoutFor(page); }

  DiagramPrintJob& job() { return *job_; }
  // Layout units to device pixels at zoom 1, from the last preparation or page.
  double deviceScale() const { return deviceScale_; }

private:
  void logDevice(bool withZoom);

  wxPrintDialogData* printDialogData_;
  std::unique_ptr<DiagramPrintJob> job_;
  PrintPageGeometry margins_;
  PrintoutLogLines logLines_;
  double deviceScale_ = 1.0;
};

// The text service of a printout: the toolkit's cairo text measurement.
std::unique_ptr<render::PlatformSpecifics> printout_text_service();

class GanttDiagramPrintout final : public DiagramPrintout {
public:
  GanttDiagramPrintout(wxPrintDialogData* printDialogData, const wxString& title, const std::string& documentPath,
                       const GanttChartState& chart, const Project& project, render::ImageCache* imageCache,
                       const PrintPageGeometry& margins = {});

  bool isGraphPage(std::int64_t page) const { return gantt_->isGraphPage(page); }
  bool isDiagramPage(std::int64_t page) const { return gantt_->isDiagramPage(page); }

private:
  GanttPrintJob* gantt_;
};

class NetworkDiagramPrintout final : public DiagramPrintout {
public:
  NetworkDiagramPrintout(wxPrintDialogData* printDialogData, const wxString& title, const std::string& documentPath,
                         const NetworkChartState& chart, const Project& project, render::ImageCache* imageCache,
                         const PrintPageGeometry& margins = {});
};

} // namespace tvx::app
