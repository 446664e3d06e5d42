// File > Print and Print Preview of the active chart page.

#include "tvx/app/project_view.hpp"

#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/printing/tarvena_preview_frame.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/weakref.h>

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
  // Both the application and its print data must exist; otherwise the static below serves, which
  // keeps its settings between calls.
  if (TarvenaApp* app = tarvena_app(); app != nullptr && app->printData() != nullptr) {
    return *app->printData();
  }
  static wxPrintData fallback;
  return fallback;
}

void show_print_problem(const char* text) { wxMessageBox(text, "Message", wxOK | wxCENTRE, nullptr); }

} // namespace

void ProjectView::onFilePrint(wxCommandEvent&) {
  TVX_LOG_INFO("Entering File > Print");
  wxPrintDialogData data(shared_print_data());
  data.SetAllPages(true);
  data.EnableSelection(true);
  data.EnablePageNumbers(true);
  wxPrinter printer(&data);
  // The printer holds its own copy of the dialog data. The printout gets that copy and not the
  // local one, so it refers to the data the print dialog changes, such as the page range.
  std::unique_ptr<wxPrintout> printout(createPrintout(&printer.GetPrintDialogData()));
  // Without a printout the toolkit is not asked at all.
  if (printout == nullptr) {
    show_print_problem(print_problem_text);
  } else if (dialogs_.print && dialogs_.print(printer, frame_, *printout)) {
    // Settings are kept only after a successful print, ready for the next print or preview.
    shared_print_data() = printer.GetPrintDialogData().GetPrintData();
  } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
    // A cancelled print dialog also ends without success but is no error, so it shows no message.
    show_print_problem(print_problem_text);
  }
  TVX_LOG_INFO("Leaving File > Print");
}

void ProjectView::onFilePrintPreview(wxCommandEvent&) {
  TVX_LOG_INFO("Entering File > Print Preview");
  wxPrintDialogData data(shared_print_data());
  // The preview needs two printouts, one to draw on screen and one to send to the printer.
  wxPrintout* printing = createPrintout(&data);
  wxPrintout* preview_printout = createPrintout(&data);
  if (preview_printout == nullptr) {
    // No preview object has taken this printout over yet, so it is freed here.
    delete printing;
    show_print_problem(preview_problem_text);
    return;
  }
  auto* preview = new wxPrintPreview(preview_printout, printing, &data);
  if (!preview->IsOk()) {
    // The preview owns both printouts by now and deletes them with itself.
    delete preview;
    show_print_problem(preview_problem_text);
    return;
  }
  auto* preview_frame =
      new TarvenaPreviewFrame(this, preview, mainFrameOfView(*this), "Print Preview", wxDefaultPosition, wxSize(1280, 720));
  preview_frame->Centre(wxBOTH);
  // In this mode the toolkit disables no other window; the project frame is disabled by hand
  // below.
  preview_frame->InitializeWithModality(wxPreviewFrame_NonModal);
  preview_frame->Show();
  if (frame_ != nullptr) {
    frame_->Enable(false);
  }
  // The project frame can go before the preview closes; the weak reference then turns null and the
  // handler leaves it alone.
  wxWeakRef<ProjectFrame> frame(frame_);
  preview_frame->Bind(wxEVT_CLOSE_WINDOW, [frame](wxCloseEvent& event) {
    // This handler runs ahead of the preview frame's own close handling, which still has to
    // destroy the frame, so the event must go on.
    event.Skip();
    if (frame) {
      frame->Enable(true);
    }
  });
  TVX_LOG_INFO("Leaving File > Print Preview");
}

} // namespace tvx::app
