#pragma once

// What the menu and tool commands work through: the one host of an open
// project's view. It holds the document and its project, the active chart
// window with its layout and selection, the dialogs, the frame their
// dialogs open over, and the one way an edit reaches the document. The
// narrower hosts (the undoable commands', the format window's, the
// activity-code selector's) are parts of it, so each sees the same view.

#include "tvx/app/commands/command_host.hpp"
#include "tvx/app/spell_check_hooks.hpp"
#include "tvx/ui/wx/dialogs/options_window_host.hpp"
#include "tvx/ui/wx/widgets/activity_code_selector_host.hpp"
#include "tvx/ui/wx/view_update_flags.hpp"

#include <memory>
#include <string_view>

class wxCommand;
class wxWindow;

namespace tvx {
class Activity;
} // namespace tvx

namespace tvx::app {

class FormatWindow;
class LayoutViewWindow;
class ProjectDocument;
class ProjectView;
struct ProjectViewDialogs;

// The Tools menu's spelling run: the activity it is at (the last one after
// the run), and whether the user closed it (the code library's check shares
// the flag).
struct SpellingRunState {
  Activity* activity = nullptr;
  bool cancelled = false;
};

class CommandContext : public CommandHost,
                       public ui::wx::OptionsWindowHost,
                       public ui::wx::ActivityCodeSelectorHost {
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

  // What some commands ask of the view's own windows: the menus' states
  // brought up to date, the frame's title after the project's name changed,
  // the one format window (made when first asked for), and the spelling
  // hooks of the dialogs that check their texts.
  virtual void updateMenus() = 0;
  virtual void refreshTitle() = 0;
  virtual FormatWindow* openFormatWindow() = 0;
  virtual SpellCheckHooks spellCheckHooks() = 0;
  virtual SpellingRunState& spellingRun() = 0;
  // Insert > Insert Activity: a new activity after the focused one.
  virtual void insertActivity() = 0;
  // Asks the activity editor pane to commit its pending edit first.
  virtual void requestActivityEditorCommit(bool move_on) = 0;
  // A command whose work is not built yet: its menu path is logged and kept.
  virtual void pendingCommand(std::string_view menu_path) = 0;
  // The spelling run is at the activity: it becomes the selection.
  virtual void selectSpellCheckActivity(Activity* activity) = 0;
};

} // namespace tvx::app
