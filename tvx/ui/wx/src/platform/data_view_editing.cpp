#include "data_view_editing.hpp"

#include <wx/dataview.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace tvx::ui::wx::platform {

namespace {

#ifdef __WXGTK__
// The tree view's cursor calls, looked up in the GTK library the toolkit
// has loaded: its development headers are not part of the build.
struct GtkTreeCursorCalls {
  using GetCursor = void (*)(void* view, void** path, void** column);
  using SetCursorOnCell = void (*)(void* view, void* path, void* column, void* cell, int startEditing);
  using FreePath = void (*)(void* path);

  GetCursor getCursor = nullptr;
  SetCursorOnCell setCursorOnCell = nullptr;
  FreePath freePath = nullptr;

  bool usable() const { return getCursor != nullptr && setCursorOnCell != nullptr && freePath != nullptr; }
};

const GtkTreeCursorCalls& gtk_tree_cursor_calls() {
  static const GtkTreeCursorCalls calls = [] {
    GtkTreeCursorCalls found;
    found.getCursor = reinterpret_cast<GtkTreeCursorCalls::GetCursor>(dlsym(RTLD_DEFAULT, "gtk_tree_view_get_cursor"));
    found.setCursorOnCell =
        reinterpret_cast<GtkTreeCursorCalls::SetCursorOnCell>(dlsym(RTLD_DEFAULT, "gtk_tree_view_set_cursor_on_cell"));
    found.freePath = reinterpret_cast<GtkTreeCursorCalls::FreePath>(dlsym(RTLD_DEFAULT, "gtk_tree_path_free"));
    return found;
  }();
  return calls;
}

// Starts editing the icon-and-text column's text cell on the item; false
// when the calls or the tree view are missing.
bool edit_text_cell(wxDataViewCtrl& ctrl, const wxDataViewItem& item, wxDataViewColumn& column,
                    wxDataViewRenderer& renderer) {
  const GtkTreeCursorCalls& calls = gtk_tree_cursor_calls();
  GtkWidget* view = ctrl.GtkGetTreeView();
  if (!calls.usable() || view == nullptr || column.GetGtkHandle() == nullptr || renderer.GetGtkHandle() == nullptr) {
    return false;
  }
  // The toolkit's own call puts the cursor on the item, and opens the
  // editor when a cell already holds the focus: then it is done (opening it
  // again would end the first).
  bool started = false;
  const auto onStart = [&started](wxDataViewEvent& event) {
    started = true;
    event.Skip();
  };
  ctrl.Bind(wxEVT_DATAVIEW_ITEM_START_EDITING, onStart);
  ctrl.EditItem(item, &column);
  ctrl.Unbind(wxEVT_DATAVIEW_ITEM_START_EDITING, onStart);
  if (started) {
    return true;
  }
  void* path = nullptr;
  calls.getCursor(view, &path, nullptr);
  if (path == nullptr) {
    return false;
  }
  calls.setCursorOnCell(view, path, column.GetGtkHandle(), renderer.GetGtkHandle(), 1);
  calls.freePath(path);
  return true;
}
#endif

} // namespace

void edit_data_view_item(wxDataViewCtrl& ctrl, const wxDataViewItem& item, wxDataViewColumn* column) {
#ifdef __WXGTK__
  if (column != nullptr && item.IsOk()) {
    if (auto* renderer = dynamic_cast<wxDataViewIconTextRenderer*>(column->GetRenderer())) {
      if (edit_text_cell(ctrl, item, *column, *renderer)) {
        return;
      }
    }
  }
#endif
  ctrl.EditItem(item, column);
}

} // namespace tvx::ui::wx::platform
