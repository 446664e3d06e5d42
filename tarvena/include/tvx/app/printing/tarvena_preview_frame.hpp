#pragma once

// The print preview frame: the toolkit's preview frame with the chart
// printouts' control bar in place of the standard one.

#include <wx/prntbase.h>

namespace tvx::app {

class CommandContext;

class TarvenaPreviewFrame : public wxPreviewFrame {
public:
  TarvenaPreviewFrame(CommandContext* view, wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(1280, 720),
                      long style = wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);

  CommandContext* view() const { return view_; }

protected:
  void CreateControlBar() override;

private:
  CommandContext* view_;
};

} // namespace tvx::app
