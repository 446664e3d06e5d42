#include "tvx/app/help_book.hpp"

#include <wx/display.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpwnd.h>
#include <wx/msgdlg.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstddef>

namespace tvx::app {

namespace {

// A help window the book has just opened: centred on its screen, large
// enough to read a page beside the contents, with the contents as wide as
// their longest title. The toolkit's own 700 by 480 window opened at the
// screen's edge, and its 240-pixel contents cut titles such as "Opening
// and importing projects".
void arrange_new_help_window(wxHtmlHelpController& book) {
  wxHtmlHelpWindow* help = book.GetHelpWindow();
  wxWindow* frame = help != nullptr ? wxGetTopLevelParent(help) : nullptr;
  if (frame == nullptr) {
    return;
  }
  const int screen = std::max(wxDisplay::GetFromWindow(frame), 0);
  const wxRect area = wxDisplay(static_cast<unsigned>(screen)).GetClientArea();
  const wxSize wanted = frame->FromDIP(wxSize(1000, 720));
  frame->SetSize(std::min(wanted.x, area.width * 9 / 10), std::min(wanted.y, area.height * 9 / 10));
  frame->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
  // The contents open with the book's pages listed, not folded under it.
  if (wxTreeCtrl* tree = help->GetTreeCtrl()) {
    tree->ExpandAll();
  }
  wxSplitterWindow* splitter = help->GetSplitterWindow();
  if (splitter == nullptr || !splitter->IsSplit() || help->GetData() == nullptr) {
    return;
  }
  int widest = 0;
  const wxHtmlHelpDataItems& contents = help->GetData()->GetContentsArray();
  for (std::size_t index = 0; index < contents.GetCount(); ++index) {
    const wxHtmlHelpDataItem& item = contents[index];
    widest = std::max(widest, splitter->GetTextExtent(item.name).x + frame->FromDIP(24) * item.level);
  }
  // Room for the tree's expander, page icon and scroll bar.
  const int sash = std::min(widest + frame->FromDIP(60), frame->GetClientSize().x / 2);
  splitter->SetSashPosition(std::max(sash, splitter->GetSashPosition()));
}

} // namespace

bool show_help_page(wxHtmlHelpController* book, std::optional<ui::wx::HelpTopic> topic) {
  if (book == nullptr) {
    return false;
  }
  const bool opening = book->GetFrame() == nullptr;
  const bool shown = !topic ? book->DisplayContents()
                            : book->Display(wxString::FromUTF8(ui::wx::help_topic_page(*topic).page));
  if (opening) {
    arrange_new_help_window(*book);
  }
  return shown;
}

void tell_help_book_missing(wxWindow* parent) {
  wxMessageBox("The help book is not installed.", "Tarvena Help", wxOK | wxICON_INFORMATION, parent);
}

} // namespace tvx::app
