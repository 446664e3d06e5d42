#pragma once

// What the menu and tool commands work through: the one host of an open
// project's view. It holds the document and its project, the active chart
// window with its layout and selection, the dialogs, the frame their
// dialogs open over, and the one way an edit reaches the document. The
// narrower hosts (the undoable commands', the format window's, the
// activity-code selector's) are parts of it, so each sees the same view.

#include "tvx/app/commands/command_host.hpp"
#include "tvx/ui/wx/dialogs/options_window_host.hpp"
#include "tvx/ui/wx/view_update_flags.hpp"

#include <memory>
#include <string_view>

class wxCommand;
class wxWindow;

namespace tvx::app {

class LayoutViewWindow;
class ProjectDocument;
class ProjectView;
struct ProjectViewDialogs;

class CommandContext : public CommandHost, public ui::wx::OptionsWindowHost {
public:
  // The open document; null once it is gone.
  virtual ProjectDocument* document() = 0;
  // The frame the commands' dialogs and messages open over.
  virtual wxWindow* dialogParent() = 0;
  // The selected chart page; null without one.
  virtual LayoutViewWindow* activeChart() = 0;
  // The dialogs the commands open (tests script them).
  virtual ProjectViewDialogs& dialogs() = 0;

  // The one way an edit reaches the document: the command runs through the
  // document's command processor, which keeps it for undo; what its Do told
  // is shown after it ran. False when there is no document or Do refused
  // (the command is then gone).
  virtual bool submit(std::unique_ptr<wxCommand> command) = 0;
  // An edit the program applies directly, outside the undo history (the
  // View menu's settings, and what the format, calendar, filter, storepoint,
  // project information and page dialogs change): the document is marked
  // modified and every view told; with no flags the views are not told.
  virtual void changedWithoutUndo(ui::wx::ViewUpdateFlags flags, std::string_view description) = 0;
  // Tells every view what to redraw when the document itself is unchanged
  // (a selection, a search).
  virtual void updateViews(ui::wx::ViewUpdateFlags flags, std::string_view description) = 0;
};

} // namespace tvx::app
