/*
 * Fills a table of functions through which the project view opens its dialogs, so the view deals
 * only in plain results. A typical entry builds a modal dialog on the stack, shows it, and copies
 * or takes out the result before the dialog is destroyed on return. Cancel comes back as an empty
 * optional, null or false. The helpers above the table turn dialog state into values that outlive
 * the dialog, and some entries pass straight on to a run function of the widgets library.
 */
#include "tvx/app/view/default_project_view_dialogs.hpp"

#include "tvx/app/commands/paste_activity_command.hpp"
#include "tvx/app/commands/renumber_activities_command.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app/chart/layout_submenus.hpp"
#include "tvx/app/view/node_date_options_dialog.hpp"
#include "tvx/app/view/options_format_window.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/begin_update_dlg.hpp"
#include "tvx/ui/wx/dialogs/calculations_dialog.hpp"
#include "tvx/ui/wx/dialogs/calendar_creator.hpp"
#include "tvx/ui/wx/dialogs/comparison_wnd.hpp"
#include "tvx/ui/wx/dialogs/create_layout_dlg.hpp"
#include "tvx/ui/wx/dialogs/create_storepoint.hpp"
#include "tvx/ui/wx/dialogs/filters_dlg.hpp"
#include "tvx/ui/wx/dialogs/find_act_dlg.hpp"
#include "tvx/ui/wx/dialogs/layout_manager.hpp"
#include "tvx/ui/wx/dialogs/manage_storepoints_dlg.hpp"
#include "tvx/ui/wx/dialogs/multi_relate_dlg.hpp"
#include "tvx/ui/wx/dialogs/page_layout.hpp"
#include "tvx/ui/wx/dialogs/paste_dialog.hpp"
#include "tvx/ui/wx/dialogs/project_info.hpp"
#include "tvx/ui/wx/dialogs/renumber_dialog.hpp"
#include "tvx/ui/wx/dialogs/reports_dlg.hpp"
#include "tvx/ui/wx/dialogs/scheduling_options_dialog.hpp"
#include "tvx/ui/wx/dialogs/sort_dialog.hpp"
#include "tvx/ui/wx/dialogs/update_on_sched_dlg.hpp"
#include "tvx/ui/wx/dialogs/user_defined_fields_dialog.hpp"
#include "tvx/ui/wx/spelling/spell_check_dialog.hpp"

#include <wx/defs.h>
#include <wx/print.h>

#include <boost/uuid/uuid_hash.hpp>

#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace tvx::app {
namespace {

void log_missing_dialog(std::string_view name) {
  TVX_LOG_WARN("The \"{}\" dialog is not available; nothing was changed", name);
}

// Without a project frame to host the format dialog: remembers the page
// and answers cancel.
class LeastFormatWindow final : public FormatWindow {
public:
  void synchronize() override {}
  void selectPage(FormatPage page) override { page_ = page; }
  // Answering cancel lets the caller follow its ordinary path for a dismissed dialog.
  int showModal() override {
    log_missing_dialog("Format");
    return wxID_CANCEL;
  }

private:
  FormatPage page_ = FormatPage::Timescale;
};

// The filters dialog's working copies as the handler applies them: copies
// of the filters, and every layout's list pointing at those copies (the
// working set dies with the dialog).
FiltersChoice filters_choice_from_working_set(const Project& project, const ui::wx::FilterWorkingSet& workingSet) {
  FiltersChoice choice;
  choice.filters.reserve(workingSet.filters().size());
  std::unordered_map<boost::uuids::uuid, std::size_t, boost::hash<boost::uuids::uuid>> index_of;
  for (const auto& filter : workingSet.filters()) {
    // The size before the push is the index of the filter about to be added: 0 for the first, 1
    // for the second.
    index_of.emplace(filter->getUuid(), choice.filters.size());
    choice.filters.push_back(*filter);
  }
  for (const auto& layout : project.layouts()) {
    std::vector<ActiveFilter> entries;
    for (const ActiveFilter& entry : workingSet.activeFilters(layout.get())) {
      if (entry.filter == nullptr) {
        continue;
      }
      // Matched by uuid, since the entry points at the dialog's filter and not at the copy. An
      // entry whose filter is not in the working set is dropped.
      if (const auto found = index_of.find(entry.filter->getUuid()); found != index_of.end()) {
        entries.push_back(ActiveFilter{&choice.filters[found->second], entry.mode});
      }
    }
    // A layout with no active filters still gets an entry, with an empty list.
    choice.active_filters.emplace_back(layout.get(), std::move(entries));
  }
  // Moving the result keeps the entries' pointers good, but a copy's entries would still point at
  // the filters of the choice it was copied from.
  return choice;
}

// The layout manager's pending state as the handler applies it.
LayoutManagerChoice layout_manager_choice_from(ui::wx::LayoutManager& dialog) {
  ui::wx::LayoutManagerState& state = dialog.state();
  LayoutManagerChoice choice;
  choice.shown = dialog.shownLayoutUuids();
  for (const Layout* layout : state.deletedLayouts()) {
    choice.deleted.push_back(layout->getUuid());
  }
  for (const ui::wx::PendingLayoutRename& rename : state.pendingRenames()) {
    choice.renames.push_back(LayoutRename{rename.layout->getUuid(), rename.name});
  }
  choice.added = state.takeNewLayouts();
  choice.imported_filters = state.takeNewFilters();
  return choice;
}

// The spelling dialog of the widgets library, living for one run.
class SpellCheckDialogRun final : public SpellingRunInterface {
public:
  // The engine is passed on by address and must outlive this object. The callback is told only
  // that a word was misspelled: the word itself is dropped here.
  SpellCheckDialogRun(wxWindow* parent, spelling::SpellingEngine& engine, std::function<void()> misspelled)
      : dialog_(new ui::wx::SpellCheckDialog(
            parent, &engine, [misspelled = std::move(misspelled)](const wxString&) { misspelled(); }, 10000,
            wxASCII_STR("Spell Checker"), wxDefaultPosition, wxSize(267, 154))) {}
  // A window is given up through Destroy() and not delete, so that wxWidgets can remove it once
  // its pending events are dealt with.
  ~SpellCheckDialogRun() override { dialog_->Destroy(); }
  // A copy would hold the same dialog and destroy it a second time.
  SpellCheckDialogRun(const SpellCheckDialogRun&) = delete;
  SpellCheckDialogRun& operator=(const SpellCheckDialogRun&) = delete;

  spelling::SpellingAction presentMisspelledWord(std::string_view word, std::string& replacement) override {
    return dialog_->presentMisspelledWord(word, replacement);
  }
  bool closedByUser() const override { return dialog_->closedByUser; }

private:
  ui::wx::SpellCheckDialog* dialog_;
};

// What the paste command takes from the dialog's accessors: the number and
// the text of the chosen mode.
PasteSettings paste_settings_of_dialog(const ui::wx::PasteDialog& dialog) {
  PasteSettings settings;
  settings.pasteMode = dialog.getMode();
  switch (static_cast<PasteMode>(settings.pasteMode)) {
  case PasteMode::PrefixSuffix:
    settings.pasteText = dialog.getPrefixSuffixText();
    settings.isPrefix = dialog.isPrefix();
    break;
  // With an increment of 10 and a starting id of "A100", the number is 10 and the text is "A100".
  case PasteMode::AutoIncrement:
    settings.pasteNumber = dialog.getIncrement();
    settings.pasteText = dialog.getStartingId();
    break;
  case PasteMode::AddToId:
    settings.pasteNumber = dialog.getAddToValue();
    break;
  // These modes take neither a number nor a text from the dialog.
  case PasteMode::AutoNumber:
  case PasteMode::MergeActivities:
    break;
  }
  settings.applyActivityCodes = dialog.applyActivityCodes();
  settings.copyRelationships = dialog.copyRelationships();
  settings.copyCalendars = dialog.copyCalendars();
  settings.mergeCalendars = dialog.mergeCalendars();
  settings.copyResourceAssignments = dialog.copyResourceAssignments();
  settings.mergeResources = dialog.mergeResources();
  return settings;
}

// The renumber entry returns the dialog's map type; if the command's type drifted away from it,
// the build stops here.
static_assert(std::is_same_v<ActivityIdRemap, ui::wx::NewIdMap>, "the renumber dialog's map is the command's");

} // namespace

// Returns the table by value, so a caller can replace single entries without touching those of
// others.
ProjectViewDialogs default_project_view_dialogs() {
  ProjectViewDialogs dialogs;
  dialogs.paste = [](wxWindow* parent) -> std::optional<PasteSettings> {
    ui::wx::PasteDialog dialog(parent, wxASCII_STR("Paste"));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    // Read while the dialog still exists: the accessors are of no use after the return.
    return paste_settings_of_dialog(dialog);
  };
  dialogs.renumber = [](wxWindow* parent, const Storepoint& storepoint, const std::vector<boost::uuids::uuid>& order,
                        const std::string& baseText) -> std::optional<ui::wx::NewIdMap> {
    ui::wx::RenumberDialog dialog(parent, &storepoint, order, baseText, wxASCII_STR("Renumber Activities"),
                                  wxSize(267, 185));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    // The dialog works on a const storepoint, so the new ids take effect only when the caller
    // applies this map.
    return dialog.newIds();
  };
  // OK acts only with a chosen activity; the dialog then closes as its close
  // box would, and Cancel leaves nothing chosen.
  dialogs.findActivity = [](wxWindow* parent, Storepoint& storepoint) -> Activity* {
    ui::wx::FindActDlg dialog(parent, &storepoint, wxASCII_STR("Find Activity"), wxSize(267, 185));
    Activity* confirmed = nullptr;
    // This handler does not skip the event, so the default OK handling, which would close the
    // dialog, does not run. With nothing chosen, pressing OK leaves the dialog open.
    dialog.Bind(
        wxEVT_BUTTON,
        [&dialog, &confirmed](wxCommandEvent&) {
          if (Activity* chosen = dialog.chosenActivity()) {
            confirmed = chosen;
            dialog.Close();
          }
        },
        wxID_OK);
    // The return code is not needed: the handler has set the activity if one was confirmed, and
    // otherwise the result is null.
    dialog.ShowModal();
    return confirmed;
  };
  dialogs.projectInfo = [](wxWindow* parent, Project& project, Layout& layout) -> std::optional<ProjectInfoValues> {
    ui::wx::ProjectInfo dialog(&project, &layout, parent, ui::wx::ProjectInfo::dialogId, "Project Info",
                               wxDefaultPosition, wxSize(233, 123));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return dialog.values();
  };
  dialogs.pageLayout = [](wxWindow* parent, Layout& layout, PageSettings& settings) {
    ui::wx::PageLayout dialog(&layout, settings, parent, wxASCII_STR("Page Layout"), wxSize(267, 185));
    if (dialog.ShowModal() != wxID_OK) {
      return false;
    }
    // The caller's settings are written only after OK, so Cancel leaves them as they were.
    settings = dialog.pageSettings();
    return true;
  };
  dialogs.calendars = [](wxWindow* parent, Storepoint& storepoint) {
    return ui::wx::run_calendar_creator(storepoint, parent);
  };
  dialogs.costAccounts = [](wxWindow* parent, Project& project, Layout& layout) {
    return ui::wx::run_cost_account_dialog(&project, layout, parent);
  };
  // The dialog finds the timescaling in the layout itself.
  dialogs.codeLibrary = [](wxWindow* parent, Layout& layout, Timescaling*, SpellCheckHooks hooks) {
    return ui::wx::run_code_library_dialog(layout, std::move(hooks), parent);
  };
  dialogs.resourceLibrary = [](wxWindow* parent, Layout& layout) {
    return ui::wx::run_resource_library_dialog(layout, parent);
  };
  // Nothing after Cancel or an unchanged library: no command, no undo entry.
  dialogs.userDefinedFields = [](wxWindow* parent, const Storepoint& storepoint) {
    return ui::wx::run_user_defined_fields_dialog(storepoint.userDefinedFields(), parent);
  };
  dialogs.formatWindow = [](wxWindow* parent) -> std::unique_ptr<FormatWindow> {
    // The cast gives null for a missing parent as well as for a window of another kind, and the
    // next line carries that null on to the fallback.
    auto* frame = dynamic_cast<ProjectFrame*>(parent);
    auto* view = frame != nullptr ? dynamic_cast<ProjectView*>(frame->GetView()) : nullptr;
    if (view == nullptr) {
      return std::make_unique<LeastFormatWindow>();
    }
    // The window works on the context of this view, so it is made for the view of this frame only.
    return make_options_format_window(view->context(), parent);
  };
  dialogs.print = [](wxPrinter& printer, wxWindow* parent, wxPrintout& printout) {
    // The last argument makes the printer show its print dialog before it starts.
    return printer.Print(parent, &printout, true);
  };
  dialogs.findReplace = [](wxWindow* frame) {
    // Any other window is ignored, since only a project frame has this function.
    if (auto* project_frame = dynamic_cast<ProjectFrame*>(frame)) {
      project_frame->showFindReplace();
    }
  };
  dialogs.populateCopyCellsTo = [](wxMenu& submenu, const GanttLayout& layout, const ColumnDataTag& focused) {
    return populate_copy_cells_to_menu(submenu, layout, focused, {});
  };
  dialogs.schedulingOptions = [](wxWindow* parent, const SchedulingOptions& options) {
    return ui::wx::run_scheduling_options_dialog(options, parent);
  };
  dialogs.sort = [](wxWindow* parent, Project&, GanttLayout& layout) -> std::optional<std::vector<SortColumn>> {
    ui::wx::SortDialog dialog(&layout, parent, wxASCII_STR("Sort Schedule"), wxSize(267, 185));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    // Only the sort keys are returned; applying them is left to the caller.
    return dialog.keys();
  };
  dialogs.calculations = [](wxWindow* parent, Project& project) {
    return ui::wx::run_calculations_dialog(project, parent);
  };
  dialogs.beginUpdate = [](wxWindow* parent, Project& project, Layout* layout) -> std::optional<BeginUpdateChoice> {
    // The run function takes the layout by reference, so a null one has to be caught here. The
    // caller sees the same answer as for a cancelled dialog.
    if (layout == nullptr) {
      return std::nullopt;
    }
    return ui::wx::run_begin_update_dialog(project, *layout, parent);
  };
  dialogs.updateOnSchedule = [](wxWindow* parent, Project&, Layout* layout) -> std::optional<DateTime> {
    if (layout == nullptr) {
      return std::nullopt;
    }
    return ui::wx::run_update_on_schedule_dialog(*layout, parent);
  };
  dialogs.createStorepoint = [](wxWindow* parent, Project& project, Layout* layout,
                                Storepoint* initial) -> Storepoint* {
    // Null stands for "no storepoint", here for want of a layout to work with.
    if (layout == nullptr) {
      return nullptr;
    }
    return ui::wx::run_create_storepoint(project, *layout, initial, parent);
  };
  dialogs.manageStorepoints = [](wxWindow* parent, Project& project, Layout* layout,
                                 const std::function<void()>& storepointSwitched) {
    if (layout != nullptr) {
      ui::wx::run_manage_storepoints(project, *layout, storepointSwitched, parent);
    }
  };
  // The command is returned as a bare pointer and belongs to the caller; a wxCommandProcessor that
  // it is submitted to takes it over and deletes it.
  dialogs.pasteCommand = [](ActivityBundle& bundle, const PasteSettings& settings, Layout&,
                            CommandHost* host) -> wxCommand* { return new PasteActivityCommand(bundle, settings, host); };
  dialogs.compareStorepoints = [](wxWindow* parent, Project& project,
                                  GanttLayout& layout) -> std::optional<ComparisonsChoice> {
    return ui::wx::run_comparison_window(project, layout, parent);
  };
  dialogs.filters = [](wxWindow* parent, Project& project, Layout* layout) -> std::optional<FiltersChoice> {
    if (layout == nullptr) {
      return std::nullopt;
    }
    ui::wx::FiltersDlg dialog(&project, layout, parent);
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    // The working set belongs to the dialog, so the choice built from it must carry its own
    // filters.
    return filters_choice_from_working_set(project, dialog.workingSet());
  };
  dialogs.reports = [](wxWindow* parent, Project& project, Layout* layout) {
    if (layout == nullptr) {
      return;
    }
    ui::wx::ReportsDlg dialog(project, *layout, parent, ui::wx::ReportsDlg::ID_REPORTSDLG, wxASCII_STR("Reports"),
                              wxDefaultPosition, wxSize(267, 123));
    dialog.ShowModal();
  };
  dialogs.createLayout = [](wxWindow* parent, Project& project, Layout* layout) -> std::unique_ptr<Layout> {
    // Here a null layout is passed on to the dialog and not treated as a cancel, unlike in the
    // entries for updates, filters and reports.
    ui::wx::CreateLayoutDlg dialog(&project, layout, {}, parent);
    if (dialog.ShowModal() != wxID_OK) {
      return nullptr;
    }
    // Ownership of the new layout goes to the caller, and a null result means that none was made.
    return dialog.takeLayout();
  };
  dialogs.manageLayouts = [](wxWindow* parent, Project& project, Layout* layout) -> std::optional<LayoutManagerChoice> {
    ui::wx::LayoutManager dialog(&project, layout, parent);
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    // The pending changes are collected before the dialog dies with them; nothing is collected
    // after Cancel.
    return layout_manager_choice_from(dialog);
  };
  dialogs.nodeDateOptions = [](wxWindow* parent, const std::string& title) -> std::optional<NodeDateOptions> {
    // The title arrives as UTF-8 and is converted explicitly, so letters outside ASCII do not
    // depend on the locale.
    NodeDateOptionsDialog dialog(parent, wxString::FromUTF8(title));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return dialog.result();
  };
  dialogs.multiRelate = [](wxWindow* parent, Project& project, Layout& layout, const Activity& activity,
                           bool addSuccessors, RelationshipType wanted) {
    return ui::wx::run_multi_relate_dialog(parent, project, layout, activity, addSuccessors, wanted);
  };
  dialogs.spellingEngine = []() -> spelling::SpellingEngine* {
    TarvenaApp* app = tarvena_app();
    // The pointer is borrowed from the application and must not be deleted. Null means that no
    // engine can be had, also when no TarvenaApp is running.
    return app != nullptr ? app->spellChecker() : nullptr;
  };
  dialogs.spellingDialog = [](wxWindow* parent, spelling::SpellingEngine& engine,
                              std::function<void()> misspelled) -> std::unique_ptr<SpellingRunInterface> {
    // The dialog lives as long as the returned object, and dropping that object takes it down.
    return std::make_unique<SpellCheckDialogRun>(parent, engine, std::move(misspelled));
  };
  return dialogs;
}

} // namespace tvx::app
