#pragma once

// What an undoable command needs of the view it was made for, beyond the
// project host (project, active layout, deferred updates, the change and
// the code pane): the active selection, what to tell the user, the update
// mode's menus and the panes a library change resizes. The project view's
// command context implements it; tests drive commands through a recording
// host, so commands run without a window. A command given no host has no
// view and fails as one whose project is gone.

#include "tvx/ui/wx/project_host.hpp"

#include <string>

namespace tvx {
class ActivitySelection;
} // namespace tvx

namespace tvx::app {

// What a command's Do has to tell the user (a refused relationship, say):
// the submit path shows it once the command has run.
struct CommandNotice {
  std::string caption;
  std::string text;
  // Shown with the warning sign.
  bool warning = false;

  friend bool operator==(const CommandNotice&, const CommandNotice&) = default;
};

class CommandHost : public virtual ui::wx::ProjectHost {
public:
  // The active chart window's selection; null when no chart window is
  // active.
  virtual ActivitySelection* activeSelection() = 0;

  // Keeps the notice for the submit path; a notice of an undo or redo is
  // shown when it is told.
  virtual void tell(CommandNotice notice) = 0;

  // The menus while an update of progress is open, and after it.
  virtual void enterUpdateModeMenus() = 0;
  virtual void leaveUpdateModeMenus() = 0;
  // Lays the dock panes out again after their contents changed size.
  virtual void refitPanes() = 0;
  // Rebuilds the user-defined field pane after the field library changed.
  virtual void rebuildUserDefinedFields() = 0;
};

} // namespace tvx::app
