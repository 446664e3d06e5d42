#pragma once

// The pages of the help book that windows open: one topic a subject, the
// page that tells it and its title in the book's contents. The program
// sets the viewer once (its help controller); a dialog binds its Help
// button and F1 to its topic with one call.

#include <functional>
#include <span>

class wxWindow;

namespace tvx::ui::wx {

enum class HelpTopic {
  GettingStarted,
  OpeningAndImporting,
  Scheduling,
  Calendars,
  LayoutsAndFormat,
  Filters,
  Expressions,
  Storepoints,
  PrintingAndExports,
  Reports,
  KeyboardShortcuts,
};

struct HelpTopicPage {
  HelpTopic topic;
  // The page's file in the book, "filters.html".
  const char* page;
  const char* title;
};

// Every topic, in the order of the book's contents.
std::span<const HelpTopicPage> help_topic_pages();
const HelpTopicPage& help_topic_page(HelpTopic topic);

// Shows the topic's page; false when it cannot (no book).
using HelpTopicViewer = std::function<bool(HelpTopic)>;
void set_help_topic_viewer(HelpTopicViewer viewer);
// The viewer's answer; false without a viewer.
bool show_help_topic(HelpTopic topic);

// The window's Help button (wxID_HELP) and F1 inside it show the topic.
void bind_help_topic(wxWindow& window, HelpTopic topic);

} // namespace tvx::ui::wx
