#pragma once

// The help book the program opens: the page of a topic, or the contents.

#include "tvx/ui/wx/help_topics.hpp"

#include <optional>

class wxHtmlHelpController;
class wxWindow;

namespace tvx::app {

// Shows the topic's page of the book (its contents without a topic); false
// without a book or when the page cannot be shown.
bool show_help_page(wxHtmlHelpController* book, std::optional<ui::wx::HelpTopic> topic);

// Says in a message box over the parent that the help book is missing.
void tell_help_book_missing(wxWindow* parent);

} // namespace tvx::app
