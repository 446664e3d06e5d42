// The Format menu of a project frame: each item opens the view's one
// format window on its page.

#include "tvx/app/project_view.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/menu.h>

#include <string_view>

namespace tvx::app {
namespace {

constexpr MenuRow format_menu_rows[] = {
    menu_item(cmd::FormatTimescale),  menu_item(cmd::FormatColumns),      menu_item(cmd::FormatBars),
    menu_item(cmd::FormatSightlines), menu_item(cmd::FormatOrganization), menu_item(cmd::FormatDates),
    menu_item(cmd::FormatCritical),
};

struct FormatCommandTexts {
  FormatPage page;
  std::string_view name;
};

constexpr FormatCommandTexts format_command_texts[] = {
    {FormatPage::Timescale, "Timescale"},       {FormatPage::Columns, "Columns"},
    {FormatPage::Bars, "Bars (preview)"},       {FormatPage::Sightlines, "Sightlines"},
    {FormatPage::Organization, "Organization"}, {FormatPage::Dates, "Dates"},
    {FormatPage::Critical, "Critical"},
};

} // namespace

bool ProjectView::createFormatMenu() {
  format_menu_ = append_menu_rows(new wxMenu, format_menu_rows);
  return true;
}

void ProjectView::openFormatPage(FormatPage page) {
  std::string_view name;
  for (const FormatCommandTexts& texts : format_command_texts) {
    if (texts.page == page) {
      name = texts.name;
    }
  }
  TVX_LOG_INFO("Entering Format > {}", name);
  if (format_window_ == nullptr && dialogs_.formatWindow) {
    format_window_ = dialogs_.formatWindow(frame_);
  }
  if (format_window_ != nullptr) {
    format_window_->synchronize();
    format_window_->selectPage(page);
    format_window_->showModal();
  }
  TVX_LOG_INFO("Leaving Format > {}", name);
}

void ProjectView::onFormatTimescale(wxCommandEvent&) { openFormatPage(FormatPage::Timescale); }
void ProjectView::onFormatColumns(wxCommandEvent&) { openFormatPage(FormatPage::Columns); }
void ProjectView::onFormatBars(wxCommandEvent&) { openFormatPage(FormatPage::Bars); }
void ProjectView::onFormatSightlines(wxCommandEvent&) { openFormatPage(FormatPage::Sightlines); }
void ProjectView::onFormatOrganization(wxCommandEvent&) { openFormatPage(FormatPage::Organization); }
void ProjectView::onFormatDates(wxCommandEvent&) { openFormatPage(FormatPage::Dates); }
void ProjectView::onFormatCritical(wxCommandEvent&) { openFormatPage(FormatPage::Critical); }

} // namespace tvx::app
