// The Format menu of a project frame: each item opens the view's one
// format window on its page.

#include "tvx/app/project_view.hpp"

#include "tvx/app/project_frame.hpp"
#include "tvx/app/view/menu_table.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/menu.h>

#include <string_view>

namespace tvx::app {
namespace {

constexpr MenuRow format_menu_rows[] = {
    {1323, "&Timescale...", "Adjust the display options for the timescale", ""},
    {1317, "&Columns...", "Change column options for the Gantt view", ""},
    {1318, "&Bars...", "Change the color and information displayed on activity bars", ""},
    {1319, "&Sightlines && Nets...", "Adjust the display options for sightlines and nets", ""},
    {1320, "&Organization...", "Change the way the schedule is organized", ""},
    {1321, "&Dates...", "Adjust the display dates and times throughout the program", ""},
    {1322, "Cr&itical...", "Change the definition and appearance of critical activities and relationships", ""},
};

struct FormatCommandTexts {
  FormatPage page;
  std::string_view name;
};

constexpr FormatCommandTexts format_command_texts[] = {
    {FormatPage::Timescale, "Timescale"},   {FormatPage::Columns, "Columns"},
    {FormatPage::Bars, "Bars (preview)"},   {FormatPage::Sightlines, "Sightlines"},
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
