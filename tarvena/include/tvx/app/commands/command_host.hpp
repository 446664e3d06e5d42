#pragma once

// What an undoable command needs of the view it was made for. The project
// view implements it; tests drive commands through a recording host, so
// commands run without a window. A command given no host has no view and
// fails as one whose project is gone.

#include <wx/string.h>

namespace tvx {
class ActivitySelection;
class Layout;
class Project;
} // namespace tvx

namespace tvx::app {

class ProjectViewUpdateHints;

class CommandHost {
public:
  virtual ~CommandHost() = default;

  // The open project; null when the view has no document.
  virtual Project* project() = 0;
  // The layout of the active chart window, and that window's selection;
  // null when no chart window is active.
  virtual Layout* activeLayout() = 0;
  virtual ActivitySelection* activeSelection() = 0;

  // Sets the document's modified flag.
  virtual void modify() = 0;
  // Notifies every view of the document; no hints means the default ones.
  virtual void updateAllViews(const ProjectViewUpdateHints* hints = nullptr) = 0;
  // A message box over the view's frame; returns the button pressed
  // (wxOK, wxYES, wxNO, wxCANCEL).
  virtual int showMessage(const wxString& message, const wxString& caption, long style) = 0;

  // The menus while an update of progress is open, and after it.
  virtual void enterUpdateModeMenus() = 0;
  virtual void leaveUpdateModeMenus() = 0;
  // Re-reads the activity codes into the code pane; `recreate` rebuilds it.
  virtual void syncActivityCodes(bool recreate) = 0;
  // Lays the dock panes out again after their contents changed size.
  virtual void refitPanes() = 0;
  // Rebuilds the user-defined field pane after the field library changed.
  virtual void rebuildUserDefinedFields() = 0;
};

} // namespace tvx::app
