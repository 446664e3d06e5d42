/*
 * Maps help topics to their pages and shows them through a viewer function installed at run time.
 * Windows bound with bind_help_topic reach it by their Help button or F1. Until a viewer is set,
 * show_help_topic does nothing and returns false.
 */
#include "tvx/ui/wx/help_topics.hpp"

#include <wx/button.h>
#include <wx/event.h>
#include <wx/window.h>

#include <array>
#include <utility>

namespace tvx::ui::wx {
namespace {

// Pages end in .html: the desktop's type table may take .htm for XHTML,
// which the help viewer shows as plain text.
constexpr std::array<HelpTopicPage, 11> topic_pages{{
    {HelpTopic::GettingStarted, "index.html", "Getting started"},
    {HelpTopic::OpeningAndImporting, "opening.html", "Opening and importing projects"},
    {HelpTopic::Scheduling, "scheduling.html", "Scheduling and floats"},
    {HelpTopic::Calendars, "calendars.html", "Calendars"},
    {HelpTopic::LayoutsAndFormat, "layouts.html", "Layouts and the Format window"},
    {HelpTopic::Filters, "filters.html", "Filters"},
    {HelpTopic::Expressions, "expressions.html", "The expression language"},
    {HelpTopic::Storepoints, "storepoints.html", "Storepoints and comparison"},
    {HelpTopic::PrintingAndExports, "printing.html", "Printing and exports"},
    {HelpTopic::Reports, "reports.html", "Reports"},
    {HelpTopic::KeyboardShortcuts, "shortcuts.html", "Keyboard shortcuts"},
}};

// A local static, so the viewer exists by the first use, whatever the order of start-up.
HelpTopicViewer& topic_viewer() {
  static HelpTopicViewer viewer;
  return viewer;
}

} // namespace

std::span<const HelpTopicPage> help_topic_pages() { return topic_pages; }

// The topic's number is the index, so the table must keep the enum's order; at() throws for a
// number past the end.
const HelpTopicPage& help_topic_page(HelpTopic topic) { return topic_pages.at(static_cast<std::size_t>(topic)); }

void set_help_topic_viewer(HelpTopicViewer viewer) { topic_viewer() = std::move(viewer); }

bool show_help_topic(HelpTopic topic) {
  const HelpTopicViewer& viewer = topic_viewer();
  return viewer && viewer(topic);
}

void bind_help_topic(wxWindow& window, HelpTopic topic) {
  window.Bind(wxEVT_BUTTON, [topic](wxCommandEvent&) { show_help_topic(topic); }, wxID_HELP);
  // The char hook sees keys before the focused control does. Plain F1 is consumed even when no
  // viewer is set; F1 with a modifier passes on.
  window.Bind(wxEVT_CHAR_HOOK, [topic](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_F1 && event.GetModifiers() == wxMOD_NONE) {
      show_help_topic(topic);
      return;
    }
    // Without this the window's other keys would be swallowed.
    event.Skip();
  });
}

} // namespace tvx::ui::wx
