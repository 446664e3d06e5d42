#pragma once

// The width of a notebook's whole tab row.

class wxNotebook;

namespace tvx::ui::wx::platform {

// The width the notebook needs to show every tab without scrolling them, at
// least its pages' width; 0 where the toolkit cannot tell. GTK's notebook
// scrolls a tab row wider than itself, and the toolkit's best size counts
// only the pages.
int notebook_tab_row_width(wxNotebook& notebook);

} // namespace tvx::ui::wx::platform
