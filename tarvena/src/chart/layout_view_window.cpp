#include "tvx/app/chart/layout_view_window.hpp"

#include <wx/cursor.h>
#include <wx/gdicmn.h>

namespace tvx::app {

// The scene numbers its cursors in the toolkit's stock order.
static_assert(wxCURSOR_ARROW == 1 && wxCURSOR_BLANK == 26 && wxCURSOR_NONE == 0);

LayoutViewWindow::LayoutViewWindow(wxWindow* parent, ProjectView* view, ProjectFrame* frame)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_NONE,
               wxASCII_STR("panel")),
      frame_(frame), view_(view), eventWindow_(this) {}

void LayoutViewWindow::onStorepointChanged(const boost::uuids::uuid& /*storepoint*/) {
  tvx::Layout* shown = layout();
  selection_.setStorepoint(shown != nullptr ? shown->getStorepoint() : nullptr);
}

bool LayoutViewWindow::setMouseCursor(render::MouseCursor cursor) {
  const auto stock = static_cast<wxStockCursor>(render::stock_cursor_number(cursor));
  SetCursor(stock == wxCURSOR_NONE ? wxNullCursor : wxCursor(stock));
  return true;
}

StorepointListener LayoutViewWindow::storepointListener() {
  return StorepointListener{this, [](void* context, const boost::uuids::uuid& storepoint) {
                              static_cast<LayoutViewWindow*>(context)->onStorepointChanged(storepoint);
                            }};
}

} // namespace tvx::app
