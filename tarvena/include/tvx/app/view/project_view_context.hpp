#pragma once

// The command context of one project view: what the menu and tool
// commands, the chart windows and the panes work through. It keeps what
// the commands share (their dialogs, their state, the format window, the
// spelling dialog, the notices of the running submit) and reaches the
// view's frame, notebook and panes for the rest.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/app/view/view_updates.hpp"

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

namespace tvx::app {

class ProjectView;

class ProjectViewContext final : public CommandContext {
public:
  explicit ProjectViewContext(ProjectView& view);
  ~ProjectViewContext() override;
  ProjectViewContext(const ProjectViewContext&) = delete;
  ProjectViewContext& operator=(const ProjectViewContext&) = delete;

  // CommandHost
  Project* project() override;
  Layout* activeLayout() override;
  void deferUpdates() override;
  void flushPendingUpdate() override;
  void documentChanged(ViewUpdateFlags flags, std::string_view description) override;
  ActivitySelection* activeSelection() override;
  void tell(CommandNotice notice) override;
  void enterUpdateModeMenus() override;
  void leaveUpdateModeMenus() override;
  void refitPanes() override;
  void rebuildUserDefinedFields() override;
  // OptionsWindowHost
  std::optional<std::size_t> activeGanttGroupLevels() override;
  void setActiveGanttColumnAreaWidth(double width) override;
  // ActivityCodeSelectorHost
  void syncActivityCodes(bool drop_pending) override;
  std::vector<boost::uuids::uuid> selectedActivities() override;
  std::optional<boost::uuids::uuid> focusedActivity() override;
  std::size_t submitCodeAssignment(const std::vector<boost::uuids::uuid>& activities,
                                   const ui::wx::SelectedActivityCodes& codes) override;
  void requestActivityEditorRevert() override;
  void enableActivityEditor() override;
  void syncPanesToSelection() override;
  void scrollToActivity(const boost::uuids::uuid& activity, int mode) override;
  void focusChartWindow() override;
  bool hideSelectorPane() override;
  const wxAcceleratorTable* acceleratorTable() override;
  // CommandContext
  ProjectDocument* document() override;
  wxWindow* dialogParent() override;
  LayoutViewWindow* activeChart() override;
  ProjectViewDialogs& dialogs() override { return dialogs_; }
  ViewCommandState& state() override { return state_; }
  bool submit(std::unique_ptr<wxCommand> command) override;
  void changedWithoutUndo(ViewUpdateFlags flags, std::string_view description) override;
  void updateViews(ViewUpdateFlags flags, std::string_view description) override;
  void updateMenus() override;
  void refreshTitle() override;
  FormatWindow* openFormatWindow() override;
  SpellCheckHooks spellCheckHooks() override;
  void insertActivity() override;
  void requestActivityEditorCommit(bool move_on) override;
  void holdPaneSync(bool hold) override;
  void selectSpellCheckActivity(Activity* activity) override;
  void selectNext(bool extend, bool toggle, bool from_focused, bool append_when_last) override;
  void selectPrevious(bool extend, bool toggle) override;
  void selectEnd(bool last, bool extend) override;
  void selectPage(bool down, bool extend, std::size_t lines) override;
  bool paneShown(std::string_view pane) const override;
  void togglePane(std::string_view pane) override;
  bool closing() const override;
  bool showsChart(std::uint64_t serial) const override;
  void closeFromFileMenu() override;
  ProjectMenus& menus() override;
  void refreshLayoutPages(bool sync_panes) override;
  void selectLayoutPage(const Layout& layout) override;
  void closeLayoutPages(const boost::uuids::uuid& layout) override;

  // The dialogs the menus open (tests script them).
  void setDialogs(ProjectViewDialogs dialogs) { dialogs_ = std::move(dialogs); }
  // The format window once a Format command opened it; null before.
  FormatWindow* formatWindow() const { return format_window_.get(); }
  wxDialog* spellCheckDialog() const { return spell_check_dialog_.get(); }

private:
  enum class SelectionStep { Moved, NoLine, LookupFailed, NotGantt };
  SelectionStep stepSelection(bool forward, bool extend, bool toggle, const Activity* reference,
                              std::size_t lines = 1);

  ProjectView& view_;
  ProjectViewDialogs dialogs_;
  ViewCommandState state_;
  std::unique_ptr<FormatWindow> format_window_;
  // The spelling dialog the code library's check opened (a child of that
  // dialog); null when closed.
  wxWeakRef<wxDialog> spell_check_dialog_;
  // The deferrals the hosts opened and have not flushed.
  std::vector<DeferredUpdates> host_deferrals_;
  // What the commands of the running submit told; null outside a submit.
  std::vector<CommandNotice>* submit_notices_ = nullptr;
};

} // namespace tvx::app
