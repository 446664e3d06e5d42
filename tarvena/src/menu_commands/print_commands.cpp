// File > Print and Print Preview of the active chart page, and its printout.

#include "tvx/app/menu_commands/chart_printout.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/main_frame_of.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/printing/diagram_printout.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/view/printout_title.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"

#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/printing/tarvena_preview_frame.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/weakref.h>

#include <fmt/format.h>

namespace tvx::app {
namespace {

constexpr const char* print_problem_text =
    "There was a problem printing. Ensure that your printer is installed and set up correctly and that you have a "
    "default printer.";
constexpr const char* preview_problem_text =
    "There was a problem creating the print preview. Ensure that your printer is installed and set up correctly and "
    "that you have a default printer.";

// The application's print settings; tests without the application share
// one of their own.
wxPrintData& shared_print_data() {
  // Returned by reference, because File > Print both starts from these settings and writes the
  // chosen ones back.
  if (TarvenaApp* app = tarvena_app(); app != nullptr && app->printData() != nullptr) {
    return *app->printData();
  }
  // Static, so settings stored during one call are still there for the next.
  static wxPrintData fallback;
  return fallback;
}

void show_print_problem(const char* text) { wxMessageBox(text, "Message", wxOK | wxCENTRE, nullptr); }

} // namespace

// Takes the first name that is not empty: title, path, then a fixed text. An empty title with the
// path plan.x and the layout Main gives "plan.x - Main".
std::string printout_title(std::string_view document_title, std::string_view document_path,
                           std::string_view layout_name) {
  std::string_view name = document_title;
  if (name.empty()) {
    name = document_path;
  }
  if (name.empty()) {
    name = "Tarvena Project";
  }
  return fmt::format("{} - {}", name, layout_name);
}

// The caller owns the returned printout. The result is null without a chart, project or layout,
// and for a window that is neither a Gantt nor a network chart, so callers must test it.
wxPrintout* create_chart_printout(CommandContext& context, wxPrintDialogData* data) {
  LayoutViewWindow* window = context.activeChart();
  Project* shown = context.project();
  if (window == nullptr || shown == nullptr || window->layout() == nullptr) {
    return nullptr;
  }
  // Without a document both texts stay empty, and printout_title falls back to its fixed name.
  const std::string path = context.document() != nullptr ? context.document()->GetFilename().utf8_string() : std::string();
  const std::string document_title = context.document() != nullptr ? context.document()->GetTitle().utf8_string() : std::string();
  const wxString title = wxString::FromUTF8(printout_title(document_title, path, window->layout()->getName()));
  if (auto* gantt = dynamic_cast<GanttWindow*>(window)) {
    const GanttWindowParameters& parameters = gantt->parameters();
    // The state points at the window's layout and groups and does not copy them, so those pointers
    // are good only as long as the window's data lives.
    GanttChartState chart;
    chart.layout = &gantt->ganttLayout();
    chart.groups = &parameters.groups;
    chart.levels = parameters.groupingKeys;
    chart.timescaleHeight = parameters.timescaleHeight;
    chart.columnsWidth = parameters.columnsWidth;
    chart.graphsShown = parameters.graphsShown;
    return new GanttDiagramPrintout(data, title, path, chart, *shown, gantt->imageCache());
  }
  if (auto* network = dynamic_cast<NetworkWindow*>(window)) {
    const NetworkWindowParameters& parameters = network->parameters();
    NetworkChartState chart;
    chart.layout = &network->networkLayout();
    chart.groups = &parameters.groups;
    chart.levels = parameters.groupingKeys;
    chart.timescaleHeight = parameters.timescaleHeight;
    return new NetworkDiagramPrintout(data, title, path, chart, *shown, nullptr);
  }
  return nullptr;
}

void file_print(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering File > Print");
  wxPrintDialogData data(shared_print_data());
  data.SetAllPages(true);
  data.EnableSelection(true);
  data.EnablePageNumbers(true);
  wxPrinter printer(&data);
  // wxPrinter keeps its own copy of the dialog data, so the printout is given the printer's copy
  // and not the local one; choices made in the print dialog end up there.
  std::unique_ptr<wxPrintout> printout(create_chart_printout(context, &printer.GetPrintDialogData()));
  // Without a printout the toolkit is not asked at all.
  if (printout == nullptr) {
    show_print_problem(print_problem_text);
  } else if (context.dialogs().print && context.dialogs().print(printer, context.dialogParent(), *printout)) {
    // The settings are stored only after the print hook returns true, so a cancelled or failed
    // print leaves the shared ones as they were.
    shared_print_data() = printer.GetPrintDialogData().GetPrintData();
  } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
    // A false result can also mean that the user cancelled. The message is shown only when the
    // toolkit reports an error.
    show_print_problem(print_problem_text);
  }
  TVX_LOG_INFO("Leaving File > Print");
}

void file_print_preview(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering File > Print Preview");
  wxPrintDialogData data(shared_print_data());
  wxPrintout* printing = create_chart_printout(context, &data);
  // wxPrintPreview takes two printouts, one to draw on the screen and one for printing from the
  // preview, and owns both once it is built.
  wxPrintout* preview_printout = create_chart_printout(context, &data);
  if (preview_printout == nullptr) {
    // No preview owns the first printout yet, so it is deleted by hand; deleting a null pointer
    // does nothing.
    delete printing;
    show_print_problem(preview_problem_text);
    return;
  }
  auto* preview = new wxPrintPreview(preview_printout, printing, &data);
  if (!preview->IsOk()) {
    // Deleting the preview also deletes both printouts, so they must not be deleted again here.
    delete preview;
    show_print_problem(preview_problem_text);
    return;
  }
  auto* preview_frame =
      new TarvenaPreviewFrame(&context, preview, main_frame_of(context), "Print Preview", wxDefaultPosition, wxSize(1280, 720));
  preview_frame->Centre(wxBOTH);
  preview_frame->InitializeWithModality(wxPreviewFrame_NonModal);
  preview_frame->Show();
  wxWindow* project_frame = context.dialogParent();
  if (project_frame != nullptr) {
    // The preview frame is non-modal and blocks no window itself, so the project frame is disabled
    // by hand while the preview is open.
    project_frame->Enable(false);
  }
  // The weak reference turns null if the project frame is destroyed first, so the close handler
  // does not touch a dead window.
  wxWeakRef<wxWindow> frame(project_frame);
  preview_frame->Bind(wxEVT_CLOSE_WINDOW, [frame](wxCloseEvent& event) {
    // Skip lets the frame's own close handling run after this handler; without it the event would
    // end here and the preview would stay open.
    event.Skip();
    if (frame) {
      frame->Enable(true);
    }
  });
  TVX_LOG_INFO("Leaving File > Print Preview");
}

} // namespace tvx::app
