/*
 * Swaps the standard wxWidgets preview toolbar for a custom control bar, which receives the
 * command context the frame stores at construction.
 */
#include "tvx/app/printing/tarvena_preview_frame.hpp"

#include "tvx/app/printing/print_preview_control_bar.hpp"

namespace tvx::app {

TarvenaPreviewFrame::TarvenaPreviewFrame(CommandContext* view, wxPrintPreviewBase* preview, wxWindow* parent,
                                         const wxString& title, const wxPoint& position, const wxSize& size,
                                         long style)
    : wxPreviewFrame(preview, parent, title, position, size, style, "frame"), view_(view) {}

void TarvenaPreviewFrame::CreateControlBar() {
  // Destroying an existing bar first keeps a repeated call from leaving two in the frame.
  if (m_controlBar != nullptr) {
    m_controlBar->Destroy();
  }
  m_controlBar = new PrintPreviewControlBar(view_, m_printPreview, this, wxPoint(0, 0), wxSize(400, 40), "panel");
}

} // namespace tvx::app
