#pragma once

// The control bar of the print preview frame: Print, Page Setup and Page
// Layout, four arrows that walk the grid of pages of a chart printout
// (up and down within a column of pages, left and right by whole columns),
// "Page: 1A of 3B", the zoom choice and Close.

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/prntbase.h>
#include <wx/stattext.h>

namespace tvx::app {

class CommandContext;
class GridPrintout;

class PrintPreviewControlBar : public wxPreviewControlBar {
public:
  // The view (may be null: the three commands then only close the preview
  // where they would) is not owned.
  PrintPreviewControlBar(CommandContext* view, wxPrintPreviewBase* preview, wxWindow* parent,
                         const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         const wxString& name = "panel");

  bool createControls();
  // Shows the label of the printout's last page (the arguments are the
  // toolkit's page range).
  void SetPageInfo(int minPage, int maxPage) override;

  void onPrintClick(wxCommandEvent& event);
  void onPageSetupClick(wxCommandEvent& event);
  void onPageLayoutClick(wxCommandEvent& event);
  void onUpClick(wxCommandEvent& event);
  void onDownClick(wxCommandEvent& event);
  void onLeftClick(wxCommandEvent& event);
  void onRightClick(wxCommandEvent& event);
  void onZoomChoice(wxCommandEvent& event);
  void onCloseClick(wxCommandEvent& event);
  // Escape closes the preview as Close does: the bar blocks the events of
  // its controls, so the preview frame's own Escape never sees the key
  // while one of them has the focus.
  void onCharHook(wxKeyEvent& event);

  wxButton* printButton = nullptr;
  wxButton* pageSetupButton = nullptr;
  wxButton* pageLayoutButton = nullptr;
  wxBitmapButton* upButton = nullptr;
  wxBitmapButton* downButton = nullptr;
  wxBitmapButton* leftButton = nullptr;
  wxBitmapButton* rightButton = nullptr;
  wxStaticText* currentPageText = nullptr;
  wxStaticText* lastPageText = nullptr;
  wxChoice* zoomChoice = nullptr;
  wxButton* closeButton = nullptr;
  CommandContext* view = nullptr;

  enum : int {
    id_page_setup = 10002,
    id_up = 10003,
    id_current_page = 10005,
    id_down = 10007,
    id_last_page = 10012,
    id_page_layout = 10013,
    id_left = 10014,
    id_right = 10015,
  };

private:
  enum class Direction { Up, Down, Left, Right };
  void move(Direction direction, wxCommandEvent& event);
  GridPrintout* gridPrintout() const;
  // Closes the preview frame as Close does and runs the command of the view
  // that owned it, then opens a new preview.
  // Closes the preview, runs the command (Page Setup, Page Layout) and
  // opens the preview again.
  void reopenAfter(void (*command)(CommandContext&, wxCommandEvent&), wxCommandEvent& event);

  wxDECLARE_CLASS(PrintPreviewControlBar);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::app
