#include "notebook_tabs.hpp"

#include <wx/notebook.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace tvx::ui::wx::platform {

#ifdef __WXGTK__
namespace {

// The notebook calls, looked up in the GTK library the toolkit has loaded:
// its development headers are not part of the build.
struct GtkNotebookCalls {
  using GetScrollable = int (*)(void* notebook);
  using SetScrollable = void (*)(void* notebook, int scrollable);
  using GetPreferredWidth = void (*)(void* widget, int* minimum, int* natural);

  GetScrollable getScrollable = nullptr;
  SetScrollable setScrollable = nullptr;
  GetPreferredWidth getPreferredWidth = nullptr;

  bool usable() const { return getScrollable != nullptr && setScrollable != nullptr && getPreferredWidth != nullptr; }
};

const GtkNotebookCalls& gtk_notebook_calls() {
  static const GtkNotebookCalls calls = [] {
    GtkNotebookCalls found;
    found.getScrollable =
        reinterpret_cast<GtkNotebookCalls::GetScrollable>(dlsym(RTLD_DEFAULT, "gtk_notebook_get_scrollable"));
    found.setScrollable =
        reinterpret_cast<GtkNotebookCalls::SetScrollable>(dlsym(RTLD_DEFAULT, "gtk_notebook_set_scrollable"));
    found.getPreferredWidth =
        reinterpret_cast<GtkNotebookCalls::GetPreferredWidth>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    return found;
  }();
  return calls;
}

} // namespace

int notebook_tab_row_width(wxNotebook& notebook) {
  const GtkNotebookCalls& calls = gtk_notebook_calls();
  void* widget = notebook.GetHandle();
  if (!calls.usable() || widget == nullptr) {
    return 0;
  }
  // Without scrolling, the notebook asks for the width of all its tabs.
  const int scrollable = calls.getScrollable(widget);
  calls.setScrollable(widget, 0);
  int minimum = 0;
  int natural = 0;
  calls.getPreferredWidth(widget, &minimum, &natural);
  calls.setScrollable(widget, scrollable);
  return minimum;
}
#else
int notebook_tab_row_width(wxNotebook&) { return 0; }
#endif

} // namespace tvx::ui::wx::platform
