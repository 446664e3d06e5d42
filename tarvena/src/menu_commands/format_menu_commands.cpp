// The Format menu's commands: each opens the view's one format window on
// its page.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/utilities/log.hpp"

#include <string_view>

namespace tvx::app {
namespace {

// Pairs a page with the name used in the log lines; the name is not passed to the window.
struct FormatCommandTexts {
  FormatPage page;
  std::string_view name;
};

// A page without a row here would still open, but its log lines would have an empty name.
constexpr FormatCommandTexts format_command_texts[] = {
    {FormatPage::Timescale, "Timescale"},       {FormatPage::Columns, "Columns"},
    {FormatPage::Bars, "Bars (preview)"},       {FormatPage::Sightlines, "Sightlines"},
    {FormatPage::Organization, "Organization"}, {FormatPage::Dates, "Dates"},
    {FormatPage::Critical, "Critical"},
};

void open_format_page(CommandContext& context, FormatPage page) {
  std::string_view name;
  // The loop runs on after a match. Each page has one row, so the order of the rows does not
  // matter.
  for (const FormatCommandTexts& texts : format_command_texts) {
    if (texts.page == page) {
      name = texts.name;
    }
  }
  TVX_LOG_INFO("Entering Format > {}", name);
  // Without a window nothing is opened, but the leaving line is still written.
  if (FormatWindow* window = context.openFormatWindow()) {
    // The seven commands share one window, so it is synchronized and turned to the requested page
    // on each call, before it is shown.
    window->synchronize();
    window->selectPage(page);
    window->showModal();
  }
  TVX_LOG_INFO("Leaving Format > {}", name);
}

} // namespace

// The handlers differ only in the page they pass. A further page needs its own handler and a row
// in format_command_texts.
void format_timescale(CommandContext& context, wxCommandEvent&) { open_format_page(context, FormatPage::Timescale); }

void format_columns(CommandContext& context, wxCommandEvent&) { open_format_page(context, FormatPage::Columns); }

void format_bars(CommandContext& context, wxCommandEvent&) { open_format_page(context, FormatPage::Bars); }

void format_sightlines(CommandContext& context, wxCommandEvent&) { open_format_page(context, FormatPage::Sightlines); }

void format_organization(CommandContext& context, wxCommandEvent&) {
  open_format_page(context, FormatPage::Organization);
}

void format_dates(CommandContext& context, wxCommandEvent&) { open_format_page(context, FormatPage::Dates); }

void format_critical(CommandContext& context, wxCommandEvent&) { open_format_page(context, FormatPage::Critical); }

} // namespace tvx::app
