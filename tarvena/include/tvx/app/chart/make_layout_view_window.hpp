#pragma once

// The one place the project view's notebook gets its chart pages from.

class wxWindow;

namespace tvx {
class Layout;
}

namespace tvx::app {

class CommandContext;
class LayoutViewWindow;

// A chart window for the layout, child of the notebook; null for a layout
// of no chart kind.
LayoutViewWindow* make_layout_view_window(wxWindow* notebook, CommandContext* context, tvx::Layout& layout);

} // namespace tvx::app
