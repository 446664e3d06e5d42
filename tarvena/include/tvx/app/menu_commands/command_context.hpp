#pragma once

// What the menu and tool commands work through: the one host of an open
// project's view. It holds the document and its project, the active chart
// window with its layout and selection, the dialogs, the frame their
// dialogs open over, and the one way an edit reaches the document. The
// narrower hosts (the undoable commands', the format window's, the
// activity-code selector's) are parts of it, so each sees the same view.

#include "tvx/app/commands/command_host.hpp"
#include "tvx/app/spell_check_hooks.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/ui/wx/dialogs/options_window_host.hpp"
#include "tvx/ui/wx/widgets/activity_code_selector_host.hpp"
#include "tvx/ui/wx/view_update_flags.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class wxCommand;
class wxWindow;

namespace tvx {
class Activity;
class Layout;
} // namespace tvx

namespace tvx::app {

class FormatWindow;
class LayoutViewWindow;
class ProjectDocument;
struct ProjectMenus;
struct ProjectViewDialogs;

// The Tools menu's spelling run: the activity it is at (the last one after
// the run), and whether the user closed it (the code library's check shares
// the flag).
struct SpellingRunState {
  Activity* activity = nullptr;
  bool cancelled = false;
};

// What the view's commands, its chart windows and its panes leave for one
// another, and what tests read of them.
struct ViewCommandState {
  // The relationships the charts' relationship menu works on, and the
  // activity a network node's menu is about: the chart sets them before it
  // opens the menu.
  std::vector<Relationship> selected_relationships;
  Activity* context_activity = nullptr;
  // The developer overlay of paint timings in the chart windows.
  bool frame_statistics_shown = false;
  // The item position of the last Collapse To and Expand Level commands.
  int last_collapse_to = -1;
  int last_expand_level = -1;
  // The menu path of the last command whose work is not built yet.
  std::string last_pending_command;
  SpellingRunState spelling;
  // Menu updates that ran to the end, and the chart windows' requests to
  // commit the activity editor's edit (tests count them).
  int menu_updates = 0;
  int activity_editor_commits = 0;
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
  virtual ViewCommandState& state() = 0;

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
  // Insert > Insert Activity: a new activity after the focused one.
  virtual void insertActivity() = 0;
  // Asks the activity editor pane to commit its pending edit first.
  virtual void requestActivityEditorCommit(bool move_on) = 0;
  // Holds the panes' syncs to the selection (PaneSyncHold).
  virtual void holdPaneSync(bool hold) = 0;
  // The spelling run is at the activity: it becomes the selection.
  virtual void selectSpellCheckActivity(Activity* activity) = 0;
  // Edit > Select Next and Select Previous on a Gantt page: one line on or
  // back, scrolled to; extend adds, toggle toggles, neither replaces the
  // selection. Past the last line, appending runs Insert > Insert Activity
  // (not in update mode).
  virtual void selectNext(bool extend, bool toggle, bool from_focused, bool append_when_last) = 0;
  virtual void selectPrevious(bool extend, bool toggle) = 0;
  // The first or the last line of a Gantt page, scrolled to; extend moves
  // the focus and keeps the selection, else the line alone is selected.
  virtual void selectEnd(bool last, bool extend) = 0;
  // Page Up and Page Down on a Gantt page: the focus moves to the farthest
  // line within `lines` of it (the nearest one beyond when none is), the way
  // Select Next and Select Previous move it one line.
  virtual void selectPage(bool down, bool extend, std::size_t lines) = 0;

  // The dock panes by name (static_names.hpp): whether one is shown, and
  // showing or hiding it (the menus follow).
  virtual bool paneShown(std::string_view pane) const = 0;
  virtual void togglePane(std::string_view pane) = 0;
  // True from the moment the view closes: the chart windows ignore their
  // events from then on.
  virtual bool closing() const = 0;
  // Whether the chart window with the serial is alive and a page of this
  // view.
  virtual bool showsChart(std::uint64_t serial) const = 0;
  // File > Close: the document closes (asking to save), and the main frame
  // comes back when it was the last one.
  virtual void closeFromFileMenu() = 0;

  // The frame's menus (the commands refill the submenus that follow the
  // active chart page).
  virtual ProjectMenus& menus() = 0;
  // The notebook's chart pages after the active layout set changed: pages
  // follow the set, menus, codes (and panes, when asked) the new active
  // page, as one update.
  virtual void refreshLayoutPages(bool sync_panes) = 0;
  // Selects the page of the layout; none without one.
  virtual void selectLayoutPage(const Layout& layout) = 0;
  // Closes the pages of the layout before it leaves the project.
  virtual void closeLayoutPages(const boost::uuids::uuid& layout) = 0;
};

// A command whose work is not built yet: its menu path is logged and kept.
void pending_command(CommandContext& context, std::string_view menu_path);

} // namespace tvx::app
