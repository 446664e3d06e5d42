// The Format menu of a project frame, and the one format window its
// commands open.

#include "tvx/app/project_view.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"
#include "tvx/app/project_frame.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

constexpr MenuRow format_menu_rows[] = {
    menu_item(cmd::FormatTimescale),  menu_item(cmd::FormatColumns),      menu_item(cmd::FormatBars),
    menu_item(cmd::FormatSightlines), menu_item(cmd::FormatOrganization), menu_item(cmd::FormatDates),
    menu_item(cmd::FormatCritical),
};

} // namespace

bool ProjectView::createFormatMenu() {
  format_menu_ = append_menu_rows(new wxMenu, format_menu_rows);
  return true;
}

FormatWindow* ProjectView::openFormatWindow() {
  if (format_window_ == nullptr && dialogs_.formatWindow) {
    format_window_ = dialogs_.formatWindow(frame_);
  }
  return format_window_.get();
}

} // namespace tvx::app
