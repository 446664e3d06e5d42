/*
 * Builds the toolbar of the print preview and moves through the pages as a grid, up and down
 * within a column and left and right between columns. The arrow handlers share one routine that
 * finds the target page, asks the printout whether it exists, and then updates the labels and
 * buttons. Zooming is left to the wxWidgets base class. Page setup and page layout close the
 * preview, run their command and open a new preview.
 */
#include "tvx/app/printing/print_preview_control_bar.hpp"

#include "tvx/app/printing/diagram_printout.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"
#include "tvx/ui/wx/embedded_files.hpp"

#include <wx/bmpbndl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <array>

namespace tvx::app {

namespace {

wxBitmapBundle preview_arrow_bitmap(const char* name) {
  const std::string_view svg = get_embedded_file(name);
  // FromSVG reads the text up to a terminating zero, so the embedded data must end with one; the
  // view's length is not passed on.
  return wxBitmapBundle::FromSVG(svg.data(), wxSize(16, 16));
}

wxString preview_page_label(const GridPrintout& printout, std::int64_t page) {
  return wxString::FromUTF8(printout.pageLabel(page));
}

} // namespace

wxIMPLEMENT_CLASS(PrintPreviewControlBar, wxPreviewControlBar);

// clang-format off
wxBEGIN_EVENT_TABLE(PrintPreviewControlBar, wxPreviewControlBar)
  EVT_BUTTON(wxID_PREVIEW_PRINT, PrintPreviewControlBar::onPrintClick)
  EVT_BUTTON(PrintPreviewControlBar::id_page_setup, PrintPreviewControlBar::onPageSetupClick)
  EVT_BUTTON(PrintPreviewControlBar::id_page_layout, PrintPreviewControlBar::onPageLayoutClick)
  EVT_BUTTON(PrintPreviewControlBar::id_up, PrintPreviewControlBar::onUpClick)
  EVT_BUTTON(PrintPreviewControlBar::id_down, PrintPreviewControlBar::onDownClick)
  EVT_BUTTON(PrintPreviewControlBar::id_left, PrintPreviewControlBar::onLeftClick)
  EVT_BUTTON(PrintPreviewControlBar::id_right, PrintPreviewControlBar::onRightClick)
  EVT_CHOICE(wxID_PREVIEW_ZOOM, PrintPreviewControlBar::onZoomChoice)
  EVT_BUTTON(wxID_PREVIEW_CLOSE, PrintPreviewControlBar::onCloseClick)
  EVT_CHAR_HOOK(PrintPreviewControlBar::onCharHook)
wxEND_EVENT_TABLE()
// clang-format on

PrintPreviewControlBar::PrintPreviewControlBar(CommandContext* view, wxPrintPreviewBase* preview, wxWindow* parent,
                                               const wxPoint& position, const wxSize& size, const wxString& name)
    : wxPreviewControlBar(preview, 0, parent, position, size, 0, name), view(view) {
  // The base class is given 0 as its button flags, as the controls are all made here.
  createControls();
}

bool PrintPreviewControlBar::createControls() {
  // Command events skipped by the handlers below can still reach the base class, but this style
  // stops them from travelling on to the parent window.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(sizer);
  // Dialog units follow the font size, so the spacing and the arrow buttons grow with it.
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  const wxSize arrowSize = ConvertDialogToPixels(wxSize(16, 15));

  printButton = new wxButton(this, wxID_PREVIEW_PRINT, "Print...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  sizer->Add(printButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
  pageSetupButton = new wxButton(this, id_page_setup, "Page Setup...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  sizer->Add(pageSetupButton, 0, wxTOP | wxBOTTOM | wxRIGHT | wxALIGN_CENTER_VERTICAL, border);
  pageLayoutButton =
      new wxButton(this, id_page_layout, "Page Layout...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  sizer->Add(pageLayoutButton, 0, wxTOP | wxBOTTOM | wxRIGHT | wxALIGN_CENTER_VERTICAL, border);
  sizer->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxLEFT | wxRIGHT, border);

  auto* arrows = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(arrows, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, border);
  // Arrows are created with empty bitmaps and receive their pictures further down. The flags
  // choose the borders: only the down and right arrows have a right border, which sets the two
  // pairs apart.
  auto arrow = [&](int id, int flags) {
    auto* button = new wxBitmapButton(this, id, wxBitmapBundle(), wxDefaultPosition, arrowSize, wxBU_AUTODRAW);
    arrows->Add(button, 0, flags | wxALIGN_CENTER_VERTICAL, border);
    return button;
  };
  upButton = arrow(id_up, wxTOP | wxBOTTOM);
  downButton = arrow(id_down, wxTOP | wxBOTTOM | wxRIGHT);
  leftButton = arrow(id_left, wxTOP | wxBOTTOM);
  rightButton = arrow(id_right, wxTOP | wxBOTTOM | wxRIGHT);

  sizer->Add(new wxStaticText(this, wxID_STATIC, "Page:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
  currentPageText = new wxStaticText(this, id_current_page, "", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
  sizer->Add(currentPageText, 0, wxTOP | wxBOTTOM | wxRIGHT | wxALIGN_CENTER_VERTICAL, border);
  sizer->Add(new wxStaticText(this, wxID_STATIC, "of"), 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
  lastPageText = new wxStaticText(this, id_last_page, "");
  sizer->Add(lastPageText, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
  sizer->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxLEFT | wxRIGHT, border);
  sizer->Add(new wxStaticText(this, wxID_STATIC, "Zoom:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
  // The standard zoom id matters: the base class handles choice events under it.
  zoomChoice = new wxChoice(this, wxID_PREVIEW_ZOOM, wxDefaultPosition,
                            wxSize(ConvertDialogToPixels(wxSize(67, 0)).x, -1));
  sizer->Add(zoomChoice, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
  sizer->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxLEFT | wxRIGHT, border);
  closeButton = new wxButton(this, wxID_PREVIEW_CLOSE, "Close", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  sizer->Add(closeButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);

  upButton->SetBitmap(preview_arrow_bitmap("icon-thick-arrow-pointing-up.svg"));
  downButton->SetBitmap(preview_arrow_bitmap("icon-thick-arrow-pointing-down.svg"));
  leftButton->SetBitmap(preview_arrow_bitmap("icon-arrow-pointing-left.svg"));
  rightButton->SetBitmap(preview_arrow_bitmap("icon-arrow.svg"));

  static constexpr std::array<const char*, 16> zooms{"30%",  "40%",  "50%",  "60%",  "70%",  "80%",
                                                     "90%",  "100%", "125%", "150%", "175%", "200%",
                                                     "225%", "250%", "275%", "300%"};
  for (const char* zoom : zooms) {
    zoomChoice->Append(zoom);
  }
  // Selecting an entry from code raises no event, so this only shows 70% and does not itself zoom
  // the preview.
  zoomChoice->SetStringSelection("70%");
  // The base class reads the chosen percentage through m_zoomControl, so it has to point to this
  // control, and the entries must remain numbers followed by a percent sign.
  m_zoomControl = zoomChoice;

  sizer->Fit(this);
  SetMinSize(sizer->GetMinSize());
  // Placeholders: the last label is replaced by SetPageInfo or by a move, the current one by a
  // move.
  currentPageText->SetLabel("1A");
  lastPageText->SetLabel("1A");
  return true;
}

// Gives null both when there is no preview and when its printout is of another kind, so callers
// have to check the result.
GridPrintout* PrintPreviewControlBar::gridPrintout() const {
  wxPrintPreviewBase* preview = GetPrintPreview();
  return preview != nullptr ? dynamic_cast<GridPrintout*>(preview->GetPrintout()) : nullptr;
}

// The range passed in is ignored; the last page's label comes from the printout, which knows the
// grid.
void PrintPreviewControlBar::SetPageInfo(int, int) {
  if (const GridPrintout* printout = gridPrintout()) {
    lastPageText->SetLabel(preview_page_label(*printout, printout->pageCount()));
  }
}

// Works in two stages: first it tries to move, then it checks whether the page now shown lies at
// the edge in that direction. With 3 pages down and 9 in total, page 5 leads up to 4, down to 6,
// left to 2 and right to 8. A click at an edge changes no page but still disables its button.
void PrintPreviewControlBar::move(Direction direction, wxCommandEvent& event) {
  event.Skip();
  wxPrintPreviewBase* preview = GetPrintPreview();
  if (preview == nullptr || preview->GetMinPage() < 1) {
    return;
  }
  GridPrintout* printout = gridPrintout();
  if (printout == nullptr) {
    return;
  }
  const std::int64_t n = printout->pagesDown();
  const std::int64_t k = printout->pageCount();
  // The tests below take remainders by n, so an empty grid has to leave here.
  if (n <= 0) {
    return;
  }
  const std::int64_t c = preview->GetCurrentPage();
  std::int64_t target = 0;
  bool possible = false;
  wxWindow* opposite = nullptr;
  switch (direction) {
  case Direction::Up:
    // The first page of a column has no page above it: c = 4 with n = 3 gives 3 % 3 = 0. Without
    // this test the move would run on into the previous column.
    possible = (c - 1) % n != 0;
    target = c - 1;
    opposite = downButton;
    break;
  case Direction::Down:
    possible = c % n != 0;
    target = c + 1;
    opposite = upButton;
    break;
  case Direction::Left:
    possible = c > n;
    target = c - n;
    opposite = rightButton;
    break;
  case Direction::Right:
    possible = c + n <= k;
    target = c + n;
    opposite = leftButton;
    break;
  }
  // The target is computed in 64 bits and must fit the int that wxWidgets takes. HasPage has the
  // final word on whether the page can be shown.
  if (possible && target <= std::numeric_limits<int>::max() && printout->HasPage(static_cast<int>(target))) {
    preview->SetCurrentPage(static_cast<int>(target));
    currentPageText->SetLabel(preview_page_label(*printout, target));
    lastPageText->SetLabel(preview_page_label(*printout, k));
    // After a successful step the way back must be open, so the opposite arrow is enabled again
    // even if it had been disabled at the edge.
    opposite->Enable();
  }
  // The page is read again, because it may or may not have changed above; the edge tests must use
  // the page really shown.
  const std::int64_t now = preview->GetCurrentPage();
  bool limit = false;
  wxWindow* own = nullptr;
  switch (direction) {
  case Direction::Up:
    limit = (now - 1) % n == 0;
    own = upButton;
    break;
  case Direction::Down:
    limit = now % n == 0;
    own = downButton;
    break;
  case Direction::Left:
    limit = now <= n;
    own = leftButton;
    break;
  case Direction::Right:
    limit = now + n > k;
    own = rightButton;
    break;
  }
  // Only the arrow that was clicked can be disabled here. A step along a column does not change
  // the left and right limits, nor a step along a row the upper and lower ones.
  if (limit) {
    own->Disable();
  }
  // The new labels may differ in width, so the bar is laid out again.
  Layout();
}

void PrintPreviewControlBar::onUpClick(wxCommandEvent& event) { move(Direction::Up, event); }
void PrintPreviewControlBar::onDownClick(wxCommandEvent& event) { move(Direction::Down, event); }
void PrintPreviewControlBar::onLeftClick(wxCommandEvent& event) { move(Direction::Left, event); }
void PrintPreviewControlBar::onRightClick(wxCommandEvent& event) { move(Direction::Right, event); }

void PrintPreviewControlBar::onZoomChoice(wxCommandEvent& event) {
  // Skipping passes the event on to the base class, whose zoom handler applies the choice to the
  // preview.
  event.Skip();
}

// The event is not skipped, so the base class's own print handler does not run as well. Without a
// view the click does nothing.
void PrintPreviewControlBar::onPrintClick(wxCommandEvent& event) {
  if (view != nullptr) {
    file_print(*view, event);
  }
}

void PrintPreviewControlBar::onCloseClick(wxCommandEvent&) {
  wxWindow* frame = GetParent();
  frame->Close();
  // Close() can be vetoed by a handler, but Destroy() follows regardless. The bar is a child of
  // this window and goes with it, so no member may be used afterwards.
  frame->Destroy();
}

void PrintPreviewControlBar::onCharHook(wxKeyEvent& event) {
  // Only a plain Escape closes the preview. Other keys have to be skipped, or the hook would
  // swallow them before the focused control sees them.
  if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers()) {
    event.Skip();
    return;
  }
  // The event exists only to satisfy the signature; the handler ignores it.
  wxCommandEvent close(wxEVT_BUTTON, wxID_PREVIEW_CLOSE);
  onCloseClick(close);
}

// The old preview goes first, then the command runs, and the new preview is opened last so that it
// is built after any change to the settings. The command returns nothing, so the preview reopens
// even if its dialog was cancelled. With no owner the preview is closed and nothing follows.
void PrintPreviewControlBar::reopenAfter(void (*command)(CommandContext&, wxCommandEvent&), wxCommandEvent& event) {
  // The bar goes with the frame: keep what is needed before closing it.
  CommandContext* const owner = view;
  wxWindow* frame = GetParent();
  frame->Close();
  frame->Destroy();
  if (owner != nullptr) {
    command(*owner, event);
    file_print_preview(*owner, event);
  }
}

void PrintPreviewControlBar::onPageSetupClick(wxCommandEvent& event) {
  reopenAfter(file_page_setup, event);
}

void PrintPreviewControlBar::onPageLayoutClick(wxCommandEvent& event) {
  reopenAfter(file_page_layout, event);
}

} // namespace tvx::app
