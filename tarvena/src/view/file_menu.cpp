// The File menu of a project frame with its Recent Projects submenu.

#include "tvx/app/project_view.hpp"

#include "tvx/app/view/menu_table.hpp"

#include <wx/docview.h>
#include <wx/menu.h>

namespace tvx::app {
namespace {

constexpr MenuRow file_menu_rows[] = {
    {wxID_NEW, "&New...\tCtrl+N", "Create a new project.", "icon-file-50.svg"},
    {wxID_OPEN, "&Open...\tCtrl+O", "Open an existing Tarvena project.", "icon-opened-folder-50.svg"},
    {wxID_CLOSE, "&Close", "Close the current project.", ""},
    menu_separator_row,
    {wxID_SAVE, "&Save\tCtrl+S", "Save the current project.", "icon-save-50.svg"},
    {wxID_SAVEAS, "Save &As...", "Save the current project to a new file.", ""},
    menu_separator_row,
    {43, "Project &Info...", "Change the Project's Information", "icon-project-setup-50.svg"},
    menu_separator_row,
    {44, "P&age Setup...", "", ""},
    {45, "Print Pre&view...", "", ""},
    {46, "Page &Layout...", "", ""},
    {wxID_PRINT, "&Print...\tCtrl+P", "", "icon-print-50.svg"},
    menu_separator_row,
    {47, "&Recent Projects", "A list of projects you have recently worked on.", "", MenuRowKind::Submenu},
    menu_separator_row,
    {wxID_EXIT, "E&xit", "", ""},
};

} // namespace

bool ProjectView::createFileMenu() {
  recent_projects_menu_ = new wxMenu;
  wxMenu* const submenus[] = {recent_projects_menu_};
  file_menu_ = append_menu_rows(new wxMenu, file_menu_rows, submenus);
  wxDocManager* manager = GetDocumentManager();
  wxDocument* document = GetDocument();
  if (manager != nullptr && manager->GetFileHistory() != nullptr) {
    // A project that was never saved has only the manager's made-up name.
    if (document != nullptr && !document->GetFilename().empty() && document->GetDocumentSaved()) {
      manager->AddFileToHistory(document->GetFilename());
    }
    manager->FileHistoryAddFilesToMenu(recent_projects_menu_);
  }
  return true;
}

} // namespace tvx::app
