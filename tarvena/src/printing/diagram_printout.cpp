/*
 * Connects the print callbacks of wxWidgets to a print job that does the layout and the drawing.
 * The framework first calls the prepare callback, which gives the job the page geometry in
 * millimetres, and then asks for pages one by one. A page is drawn through the cairo context of
 * the device context, at a scale worked out from the device just before. The Gantt and network
 * variants differ in the job they create and in how they log.
 */
#include "tvx/app/printing/diagram_printout.hpp"

#include "tvx/core/utilities/log.hpp"
#include "tvx/render/platform/platform_specifics.hpp"
#include "tvx/ui/wx/cairo_for_dc.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"
#include "tvx/ui/wx/image_decoding.hpp"

#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/dcprint.h>

#include <limits>

namespace tvx::app {

namespace {

constexpr int printout_screen_ppi = 96;

// The printable area is measured from the paper's corner. GTK's print
// context may put the origin at the imageable area's corner instead (with
// landscape paper the toolkit's own correction misses it by the difference
// of two margins); the context's translation is undone so that the origin
// is the paper's corner, its scale kept.
void move_origin_to_paper_corner(cairo_t* context) {
  cairo_matrix_t matrix;
  cairo_get_matrix(context, &matrix);
  // Only an unrotated, unmirrored context with a real offset is changed. The test for positive
  // scales also keeps the divisions below away from zero.
  if (matrix.xy == 0.0 && matrix.yx == 0.0 && matrix.xx > 0.0 && matrix.yy > 0.0 &&
      (matrix.x0 != 0.0 || matrix.y0 != 0.0)) {
    // cairo_translate works in user units, so the device offset is divided by the scale: with xx =
    // 2 and x0 = 30 the shift is -15, and 2 * -15 + 30 brings the offset to 0.
    cairo_translate(context, -matrix.x0 / matrix.xx, -matrix.y0 / matrix.yy);
  }
}

// Runs the drawing on the device context's own cairo context, or, for a
// device context without one, on an image blitted onto it.
template <typename Draw>
void with_printout_context(wxDC& dc, Draw&& draw) {
  if (cairo_t* context = ui::wx::cairo_for_dc(dc)) {
    // Only a wxPrinterDC has its origin moved; other device contexts, such as the memory one
    // behind a preview, keep their translation.
    const bool printer = dynamic_cast<wxPrinterDC*>(&dc) != nullptr;
    // Save and restore keep the moved origin, and whatever state the drawing sets, from reaching
    // later users of this context.
    cairo_save(context);
    if (printer) {
      move_origin_to_paper_corner(context);
    }
    draw(context);
    cairo_restore(context);
    return;
  }
  TVX_LOG_WARN("The print device context has no cairo context: the page is drawn as an image");
  ui::wx::DirectCairoPaint paint;
  draw(paint.begin(dc));
  paint.end();
}

// wxWidgets counts pages in int, so larger 64-bit counts are capped at the int maximum instead of
// wrapping to a negative number.
int printout_page_number(std::int64_t page) {
  return static_cast<int>(std::min<std::int64_t>(page, std::numeric_limits<int>::max()));
}

} // namespace

std::unique_ptr<render::PlatformSpecifics> printout_text_service() {
  return ui::wx::create_platform_specifics();
}

DiagramPrintout::DiagramPrintout(wxPrintDialogData* printDialogData, const wxString& title,
                                 std::unique_ptr<DiagramPrintJob> job, const PrintPageGeometry& margins,
                                 const PrintoutLogLines& logLines)
    : GridPrintout(title), printDialogData_(printDialogData), job_(std::move(job)), margins_(margins),
      logLines_(logLines) {}

DiagramPrintout::~DiagramPrintout() = default;

// Does more than log: it sets deviceScale_, which OnPrintPage passes to the job, so it has to run
// before a page is drawn.
void DiagramPrintout::logDevice(bool withZoom) {
  int ppiX = 0;
  int ppiY = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  TVX_LOG_INFO("Printer PPI: {},{}", ppiX, ppiY);
  TVX_LOG_INFO("Screen PPI:  {},{}", printout_screen_ppi, printout_screen_ppi);
  wxDC* dc = GetDC();
  // Without a device context the size is 0x0 and the scale can come out as 0; OnPrintPage returns
  // before using it in that case.
  const wxSize dcSize = dc != nullptr ? dc->GetSize() : wxSize();
  TVX_LOG_INFO("Device context size: {}x{}", dcSize.x, dcSize.y);
  int pageWidth = 0;
  int pageHeight = 0;
  GetPageSizePixels(&pageWidth, &pageHeight);
  TVX_LOG_INFO("Page size: {}x{} pixels", pageWidth, pageHeight);
  // The ratio of context width to page width adapts the printer scale to a smaller preview. At 600
  // PPI a context as wide as the page gives 600 / 96 = 6.25, and one half as wide gives 3.125. An
  // unknown page width falls back to 1.0.
  deviceScale_ = pageWidth > 0 ? static_cast<double>(ppiX) * dcSize.x / (static_cast<double>(pageWidth) * 96.0) : 1.0;
  TVX_LOG_INFO("Device scaling factor: {}", deviceScale_);
  const double zoom = printed_zoom(job_->layout().pageSettings());
  if (withZoom) {
    TVX_LOG_INFO("Zoom factor: {}", zoom);
  }
  TVX_LOG_INFO("Scale: {}", zoom * deviceScale_);
}

void DiagramPrintout::OnPreparePrinting() {
  TVX_LOG_INFO("{}", logLines_.preparing);
  logDevice(true);
  // The margins come from the constructor, while the paper size is known only from the device, so
  // a copy is completed here and margins_ stays as it was.
  PrintPageGeometry geometry = margins_;
  int widthMm = 0;
  int heightMm = 0;
  GetPageSizeMM(&widthMm, &heightMm);
  geometry.pageWidthMm = widthMm;
  geometry.pageHeightMm = heightMm;
  if (wxDC* dc = GetDC()) {
    with_printout_context(*dc, [&](cairo_t* context) { job_->prepare(geometry, context); });
  } else {
    // The job is still prepared without a device context, and then has to cope with a null cairo
    // context.
    job_->prepare(geometry, nullptr);
  }
  TVX_LOG_INFO("{}", logLines_.prepared);
}

bool DiagramPrintout::OnPrintPage(int page) {
  // With banners on, the page is announced and the device logged before the page is checked; with
  // them off, a page that does not exist returns at once and leaves no log lines.
  if (logLines_.pageBanners) {
    TVX_LOG_INFO("Printing page {} ........................................", page);
  } else if (!job_->hasPage(page)) {
    return false;
  }
  logDevice(false);
  wxDC* dc = GetDC();
  if (dc == nullptr || !job_->hasPage(page)) {
    return false;
  }
  bool printed = false;
  with_printout_context(*dc, [&](cairo_t* context) { printed = job_->printPage(page, context, deviceScale_); });
  if (logLines_.pageBanners) {
    TVX_LOG_INFO("Page {} printing complete ...............................", page);
  }
  // wxWidgets takes false as a request to stop the print job, so the job's own result is passed
  // on.
  return printed;
}

bool DiagramPrintout::HasPage(int page) {
  return job_->hasPage(page);
}

// Offers the whole range as both the limits and the default selection. With no pages the maximum
// is 0, below the minimum of 1.
void DiagramPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  const int count = printout_page_number(pageCount());
  *minPage = 1;
  *maxPage = count;
  *pageFrom = 1;
  *pageTo = count;
}

// The base is constructed first and owns the job; gantt_ is only a typed pointer to that same
// object. The downcast holds because this constructor itself creates the GanttPrintJob.
GanttDiagramPrintout::GanttDiagramPrintout(wxPrintDialogData* printDialogData, const wxString& title,
                                           const std::string& documentPath, const GanttChartState& chart,
                                           const Project& project, render::ImageCache* imageCache,
                                           const PrintPageGeometry& margins)
    : DiagramPrintout(printDialogData, title,
                      std::make_unique<GanttPrintJob>(chart, project, documentPath, imageCache, printout_text_service()),
                      margins,
                      {"Preparing Printout --------------------------------------",
                       "Printout preparation complete ---------------------------", true}),
      gantt_(static_cast<GanttPrintJob*>(&job())) {}

NetworkDiagramPrintout::NetworkDiagramPrintout(wxPrintDialogData* printDialogData, const wxString& title,
                                               const std::string& documentPath, const NetworkChartState& chart,
                                               const Project& project, render::ImageCache* imageCache,
                                               const PrintPageGeometry& margins)
    : DiagramPrintout(printDialogData, title,
                      std::make_unique<NetworkPrintJob>(chart, project, documentPath, imageCache,
                                                        printout_text_service()),
                      margins, {"Preparing printout", "Printout preparation complete", false}) {}

} // namespace tvx::app
