#pragma once

// The one place the project view's notebook gets its chart pages from.

class wxWindow;

namespace tvx {
class Layout;
}

namespace tvx::app {

class LayoutViewWindow;
class ProjectFrame;
class ProjectView;

// A chart window for the layout, child of the notebook; null for a layout
// of no chart kind.
LayoutViewWindow* make_layout_view_window(wxWindow* notebook, ProjectView* view, ProjectFrame* frame,
                                          tvx::Layout& layout);

} // namespace tvx::app
