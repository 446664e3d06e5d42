#include "tvx/app/help_book.hpp"

#include <wx/html/helpctrl.h>
#include <wx/msgdlg.h>

namespace tvx::app {

bool show_help_page(wxHtmlHelpController* book, std::optional<ui::wx::HelpTopic> topic) {
  if (book == nullptr) {
    return false;
  }
  if (!topic) {
    return book->DisplayContents();
  }
  return book->Display(wxString::FromUTF8(ui::wx::help_topic_page(*topic).page));
}

void tell_help_book_missing(wxWindow* parent) {
  wxMessageBox("The help book is not installed.", "Tarvena Help", wxOK | wxICON_INFORMATION, parent);
}

} // namespace tvx::app
