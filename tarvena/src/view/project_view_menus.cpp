// The project frame's menu bar and the state of its items and tools.

#include "tvx/app/project_view.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"
#include "tvx/app/view/project_menu_builders.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/developer_menu_blocks.hpp"
#include "tvx/app/menu/menu_rows.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app/view/dock_manager.hpp"
#include "tvx/app/view/status_texts.hpp"
#include "tvx/ui/wx/widgets/activity_code_selector.hpp"
#include "tvx/ui/wx/widgets/status_field_fitting.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/aui/auibook.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <string>

namespace tvx::app {
namespace {

// The developer menu, shown only with the developer tools on.
constexpr MenuRow developer_head_rows[] = {
    menu_item(cmd::DevToggleFpsDisplay),
    menu_item(cmd::DevShowLog),
    menu_item(cmd::DevExpressionTool),
    menu_item(cmd::DevAutoSave),
    menu_item(cmd::DevClearFileHistory),
    menu_item(cmd::DevExportDot),
    menu_separator,
};

// The separator here and the one closing the head rows set off the crash rows placed between the
// two groups.
constexpr MenuRow developer_tail_rows[] = {
    menu_separator,
    menu_item(cmd::DevHighlightImportedDifferences),
};

wxMenu* build_project_developer_menu() {
  wxMenu* developer = append_menu_rows(new wxMenu, developer_head_rows);
  append_menu_rows(developer, developer_crash_rows);
  return append_menu_rows(developer, developer_tail_rows);
}

} // namespace

// The builders run first because they fill menus_, which both the command processor and the menu
// bar read afterwards. Under wxWidgets rules the bar then owns the appended menus and the frame
// owns the bar, so the pointers left in menus_ are borrowed and must not be deleted.
bool ProjectView::createMenus(wxDocument* document) {
  build_file_menu(menus_, GetDocumentManager(), GetDocument());
  build_edit_menu(menus_);
  build_view_menu(menus_);
  build_insert_menu(menus_);
  build_format_menu(menus_);
  build_tools_menu(menus_);
  build_schedule_menu(menus_, project());
  build_info_menu(menus_);
  build_help_menu(menus_);
  // With the Edit menu set, the wxWidgets command processor keeps the Undo and Redo items up to
  // date itself. This needs the menu that build_edit_menu has just made.
  if (document != nullptr && document->GetCommandProcessor() != nullptr) {
    document->GetCommandProcessor()->SetEditMenu(menus_.edit);
  }
  auto* bar = new wxMenuBar;
  // The toolkit opens a menu on its Alt mnemonic before the focused chart
  // window sees the key, so no title takes the letters of the chart
  // windows' Fit accelerators (Alt+S, Alt+D, Alt+A), and no two titles
  // share a letter.
  bar->Append(menus_.file, wxASCII_STR("&File"));
  bar->Append(menus_.edit, wxASCII_STR("&Edit"));
  bar->Append(menus_.view, wxASCII_STR("&View"));
  bar->Append(menus_.insert, wxASCII_STR("&Insert"));
  // Format uses O because File has F. Schedule uses C to leave Alt+S to the charts, and Info uses
  // N because Insert has I.
  bar->Append(menus_.format, wxASCII_STR("F&ormat"));
  bar->Append(menus_.tools, wxASCII_STR("&Tools"));
  bar->Append(menus_.schedule, wxASCII_STR("S&chedule"));
  bar->Append(menus_.info, wxASCII_STR("I&nfo"));
  // An unset setting counts as off. It is read when the bar is built, so a later change shows up
  // only once the menus are created again. L is the mnemonic because no other title uses it.
  if (get_config<bool>("ui.developer_tools.enable").value_or(false)) {
    bar->Append(build_project_developer_menu(), wxASCII_STR("DEVE&LOPER TOOLS"));
  }
  bar->Append(menus_.help, wxASCII_STR("&Help"));
  frame_->SetMenuBar(bar);
  return true;
}

// Collects a snapshot for applyMenuState and touches no menu or tool itself. Inputs whose source
// is absent, such as chart values with no chart open, keep the defaults of MenuStateInputs.
MenuStateInputs ProjectView::menuStateInputs() const {
  MenuStateInputs in;
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  const LayoutViewWindow* chart = window;
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  if (chart != nullptr) {
    in.chart = chart->chartKind();
    // True means a chart exists to hold a selection, not that something is selected: a chart with
    // nothing picked gives true here and 0 in selected.
    in.has_selection = true;
    in.selected = window->selection().size();
    const auto& column = window->selection().focusedColumn();
    in.clearable_focused_column = column.has_value() && is_clearable_data_tag(*column);
    in.graphs_shown = chart->graphsShown();
  }
  // The pane queries are made only while the dock manager is attached to a window; otherwise the
  // pane flags stay at their defaults.
  if (dock_manager_ != nullptr && dock_manager_->GetManagedWindow() != nullptr) {
    in.code_selector_shown = paneShown(activity_code_selector_pane);
    in.activity_editor_shown = paneShown(activity_editor_pane);
    in.predecessors_shown = paneShown(predecessors_pane);
    in.successors_shown = paneShown(successors_pane);
    in.task_notes_shown = paneShown(task_notes_pane);
    in.resources_shown = paneShown(resources_pane);
    in.user_defined_fields_shown = paneShown(user_defined_fields_pane);
  }
  const Timescaling* timescaling = nullptr;
  // A dynamic_cast of a null layout yields null, so having no layout falls through both branches
  // and leaves timescaling null. Only Gantt layouts supply the last-change highlight.
  if (auto* gantt = dynamic_cast<GanttLayout*>(layout)) {
    timescaling = &gantt->timescaling();
    in.highlight_last_change = gantt->highlight_last_change;
  } else if (auto* network = dynamic_cast<NetworkLayout*>(layout)) {
    timescaling = &network->timescaling();
  }
  if (timescaling != nullptr) {
    in.show_relationships = timescaling->show_relationships;
    in.show_nondriving_relationships = timescaling->show_nondriving_relationships;
    in.show_retained_logic_relationships = timescaling->show_retained_logic_relationships;
  }
  if (layout != nullptr) {
    in.revealed = layout->revealedActivities().size();
    in.hide_completed = layout->workRemaining();
    in.only_critical = layout->showOnlyCritical();
  }
  TarvenaApp* app = tarvena_app();
  in.spell_checker_available = app != nullptr && app->spellCheckerMayBeAvailable();
  in.auto_save = app != nullptr && app->autoSaveEnabled;
  in.btrieve_available = get_config<bool>("btrieve.available").value_or(false);
  // The cast is needed because project() is not const; the result is held as a pointer to const,
  // so this method cannot alter the project through it.
  if (const Project* shown = const_cast<ProjectView*>(this)->project()) {
    in.update_mode = shown->isUpdating();
    in.auto_scheduling = shown->autoScheduling();
  }
  return in;
}

// Brings the menu bar and toolbar in line with the computed states, writing just what differs.
// Each property is optional, and an absent one leaves that side of the item alone. The first half
// of each test asks whether a value is present, not whether it is true: a present false on an
// enabled item passes the test and disables it.
void ProjectView::applyMenuState(const MenuStateInputs& inputs) {
  wxMenuBar* bar = frame_ != nullptr ? frame_->GetMenuBar() : nullptr;
  if (bar != nullptr) {
    for (const MenuItemState& state : compute_menu_state(inputs)) {
      wxMenuItem* item = bar->FindItem(state.id);
      // A state may name an item the bar lacks, as happens with developer items when that menu was
      // not added.
      if (item == nullptr) {
        continue;
      }
      if (state.enabled && item->IsEnabled() != *state.enabled) {
        item->Enable(*state.enabled);
      }
      // Check applies to checkable items only, so plain items are passed over even if their state
      // carries a checked value.
      if (state.checked && item->IsCheckable() && item->IsChecked() != *state.checked) {
        item->Check(*state.checked);
      }
      if (state.label) {
        const wxString label = wxString::FromUTF8(*state.label);
        // GetItemLabelText strips mnemonics and accelerators, so "Show" matches an item labelled
        // "&Show", while a computed label with its own "&" would compare as different on each
        // update.
        if (item->GetItemLabelText() != label) {
          item->SetItemLabel(label);
        }
      }
    }
  }
  wxToolBar* tools = frame_ != nullptr ? frame_->toolBar() : nullptr;
  if (tools != nullptr) {
    for (const MenuItemState& state : compute_tool_state(inputs)) {
      if (tools->FindById(state.id) == nullptr) {
        continue;
      }
      if (state.enabled && tools->GetToolEnabled(state.id) != *state.enabled) {
        tools->EnableTool(state.id, *state.enabled);
      }
      if (state.checked && tools->GetToolState(state.id) != *state.checked) {
        tools->ToggleTool(state.id, *state.checked);
      }
    }
  }
}

// Refreshes what depends on the active chart: menus, tools, status texts, panes and the saved
// arrangement. A call made while one is running returns at once, so the steps below may trigger
// events that lead back here without recursing.
void ProjectView::updateMenus() {
  if (menu_update_guard_) {
    return;
  }
  menu_update_guard_ = true;
  // Bound to the flag for the rest of the scope, which covers the early return below and
  // exceptions as well; a flag left true would turn later calls into no-ops.
  const ReentryGuardRelease release{menu_update_guard_};
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  if (window == nullptr || window->layout() == nullptr) {
    return;
  }
  applyMenuState(menuStateInputs());
  refresh_copy_cells_to_menu(*context_);
  refresh_collapse_to_menu(*context_);
  updateAllStatusTexts();
  // Wherever code_selector_ is set, dock_manager_ must be set too, as it is used without a test.
  // The codes are synced before the pane is fitted to them.
  if (code_selector_ != nullptr) {
    code_selector_->syncCodes();
    dock_manager_->fitCodePane();
  }
  syncPanesToSelection();
  // Comes after the pane steps so that the arrangement compared and stored includes what they
  // changed.
  saveDockArrangement();
  // Counts completed updates; calls that returned early, nested or without a chart layout, are not
  // included.
  ++context_->state().menu_updates;
}

// Runs on each completed menu update, so it compares the current arrangement with the stored one
// and goes on to write only when they differ.
void ProjectView::saveDockArrangement() {
  if (dock_manager_ == nullptr || dock_manager_->GetManagedWindow() == nullptr) {
    return;
  }
  const std::string perspective = dock_manager_->SavePerspective().utf8_string();
  // Copies the text into a string of its own instead of keeping a view into the settings. An unset
  // value becomes an empty string, so a first arrangement counts as changed.
  const std::string stored(get_config<std::string_view>("ui.perspective").value_or(std::string_view()));
  if (perspective.empty() || perspective == stored) {
    return;
  }
  // A failed write is logged by the store; the menu update goes on.
  try {
    // The settings are written out only if the push reports success; otherwise neither way of
    // saving below is taken.
    if (push_config("ui.perspective", std::string_view(perspective), ConfigLevel::User)) {
      // Before the program's first frame (the projects it starts with), the
      // write waits until every chart and the shown main frame have drawn.
      if (TarvenaApp* app = tarvena_app()) {
        app->saveSettingsOnceDrawn();
      } else {
        // With no application object there is nothing to postpone the write, so it happens right
        // away.
        save_config();
      }
    }
  } catch (const std::exception& error) {
    TVX_LOG_WARN("Could not save the pane arrangement: {}", error.what());
  }
}

namespace {

void show_status_text(wxStatusBar& status, StatusField field, const std::string& text) {
  // Fields are zero-based indexes, so a bar with four fields accepts 0 to 3, and a field numbered
  // 4 is skipped.
  if (static_cast<int>(field) >= status.GetFieldsCount()) {
    return;
  }
  const wxString value = wxString::FromUTF8(text);
  // Unchanged text is left alone, which also spares the refitting of the fields on the frequent
  // updates that alter nothing.
  if (status.GetStatusText(static_cast<int>(field)) != value) {
    status.SetStatusText(value, static_cast<int>(field));
    tvx::ui::wx::fit_status_fields(status);
  }
}

} // namespace

// Each field's text for the active chart page; empty without one.
void ProjectView::updateAllStatusTexts() {
  wxStatusBar* status = frame_ != nullptr ? frame_->GetStatusBar() : nullptr;
  if (status == nullptr) {
    return;
  }
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  for (const StatusField field : {VisibleActivitiesField, SortField, LayoutNameField, StorepointNameField,
                                  DataDateField, ProjectFinishField}) {
    // The window and layout are tested before either is dereferenced. Without them the field gets
    // an empty string, which clears old text instead of leaving it standing.
    show_status_text(*status, field,
                     window != nullptr && window->layout() != nullptr
                         ? status_text_for(field, *window->layout(), window->chartKind(), window->shownActivityCount())
                         : std::string());
  }
}

} // namespace tvx::app
