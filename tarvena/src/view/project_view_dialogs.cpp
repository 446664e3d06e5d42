/*
 * Fills a table of callable hooks through which the project view opens its dialogs. Sorting,
 * reports and spelling are backed by real dialogs or the application's engine; the remaining hooks
 * log a warning and, where they return something, give back an empty result that reads like a
 * cancel. The spelling hooks form a pair: one looks up the engine, the other takes an engine and
 * wraps a dialog in a run object that lasts as long as its caller holds it.
 */
#include "tvx/app/view/project_view_dialogs.hpp"

#include "tvx/app/tarvena_app.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/reports_dlg.hpp"
#include "tvx/ui/wx/dialogs/sort_dialog.hpp"
#include "tvx/ui/wx/spelling/spell_check_dialog.hpp"

#include <string_view>

namespace tvx::app {
namespace {

// The promise that nothing was changed holds because each hook calling this does no other work
// than return its empty result; keep that true when adding a hook.
void log_dialog_missing(std::string_view title) {
  TVX_LOG_WARN("The \"{}\" dialog is not available; nothing was changed", title);
}

// The spelling dialog of the widgets library, living for one run.
class SpellCheckDialogRun final : public SpellingRunInterface {
public:
  // The dialog receives the engine's address, so the engine must outlive the run. The callback
  // drops the string the dialog passes and calls misspelled with no arguments; misspelled must not
  // be empty, as calling an empty std::function throws.
  SpellCheckDialogRun(wxWindow* parent, spelling::SpellingEngine& engine, std::function<void()> misspelled)
      : dialog_(new ui::wx::SpellCheckDialog(
            parent, &engine, [misspelled = std::move(misspelled)](const wxString&) { misspelled(); }, 10000,
            wxASCII_STR("Spell Checker"), wxDefaultPosition, wxSize(267, 154))) {}
  // Destroy is the wxWidgets way to end a top-level window: deletion is put off until pending
  // events are handled, which a plain delete would not do.
  ~SpellCheckDialogRun() override { dialog_->Destroy(); }
  // Two copies would hold the same dialog pointer and destroy it twice.
  SpellCheckDialogRun(const SpellCheckDialogRun&) = delete;
  SpellCheckDialogRun& operator=(const SpellCheckDialogRun&) = delete;

  spelling::SpellingAction presentMisspelledWord(std::string_view word, std::string& replacement) override {
    return dialog_->presentMisspelledWord(word, replacement);
  }
  // Reads the flag from the dialog itself, so ask before the run object goes away.
  bool closedByUser() const override { return dialog_->closedByUser; }

private:
  ui::wx::SpellCheckDialog* dialog_;
};

} // namespace

// The hooks capture nothing, so the returned table can be copied and kept without depending on
// this function's locals.
ProjectViewDialogs default_project_view_dialogs() {
  ProjectViewDialogs dialogs;
  dialogs.schedulingOptions = [](wxWindow*, const SchedulingOptions&) -> std::optional<SchedulingOptions> {
    log_dialog_missing("Scheduling Options");
    return std::nullopt;
  };
  // Any answer other than OK gives nullopt, which callers can tell apart from a present but empty
  // list of keys. The keys are read while the dialog, a local object, still exists.
  dialogs.sort = [](wxWindow* parent, Project&, GanttLayout& layout) -> std::optional<std::vector<SortColumn>> {
    ui::wx::SortDialog dialog(&layout, parent, wxASCII_STR("Sort Schedule"), wxSize(267, 185));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return dialog.keys();
  };
  dialogs.calculations = [](wxWindow*, Project&) -> std::optional<CalculationsChoice> {
    log_dialog_missing("Calculations");
    return std::nullopt;
  };
  dialogs.beginUpdate = [](wxWindow*, Project&, Layout*) -> std::optional<BeginUpdateChoice> {
    log_dialog_missing("Update");
    return std::nullopt;
  };
  dialogs.updateOnSchedule = [](wxWindow*, Project&, Layout*) -> std::optional<DateTime> {
    log_dialog_missing("Update on Schedule");
    return std::nullopt;
  };
  dialogs.createStorepoint = [](wxWindow*, Project&, Layout*, Storepoint*) { log_dialog_missing("Create Storepoint"); };
  dialogs.manageStorepoints = [](wxWindow*, Project&, Layout*, const std::function<void()>&) {
    log_dialog_missing("Manage Storepoints");
  };
  dialogs.compareStorepoints = [](wxWindow*, Project&, GanttLayout&) -> std::optional<ComparisonsChoice> {
    log_dialog_missing("Comparisons");
    return std::nullopt;
  };
  dialogs.filters = [](wxWindow*, Project&, Layout*) -> std::optional<FiltersChoice> {
    log_dialog_missing("Filters");
    return std::nullopt;
  };
  dialogs.reports = [](wxWindow* parent, Project& project, Layout* layout) {
    // The dialog takes the layout by reference, so a null one has to be turned away before the
    // dereference.
    if (layout == nullptr) {
      return;
    }
    ui::wx::ReportsDlg dialog(project, *layout, parent, ui::wx::ReportsDlg::ID_REPORTSDLG, wxASCII_STR("Reports"),
                              wxDefaultPosition, wxSize(267, 123));
    dialog.ShowModal();
  };
  dialogs.createLayout = [](wxWindow*, Project&, Layout*) -> std::unique_ptr<Layout> {
    log_dialog_missing("Create Layout");
    return nullptr;
  };
  dialogs.manageLayouts = [](wxWindow*, Project&, Layout*) -> std::optional<LayoutManagerChoice> {
    log_dialog_missing("Manage Layouts");
    return std::nullopt;
  };
  dialogs.nodeDateOptions = [](wxWindow*, const std::string& title) -> std::optional<NodeDateOptions> {
    // The title comes from the caller, so the warning names whichever dialog was asked for.
    log_dialog_missing(title);
    return std::nullopt;
  };
  // Looks the engine up on each call and hands out a borrowed pointer; null means there is no
  // application object or it gave no engine, so test it before using the spelling dialog hook,
  // which needs a reference.
  dialogs.spellingEngine = []() -> spelling::SpellingEngine* {
    TarvenaApp* app = tarvena_app();
    return app != nullptr ? app->spellChecker() : nullptr;
  };
  dialogs.spellingDialog = [](wxWindow* parent, spelling::SpellingEngine& engine,
                              std::function<void()> misspelled) -> std::unique_ptr<SpellingRunInterface> {
    return std::make_unique<SpellCheckDialogRun>(parent, engine, std::move(misspelled));
  };
  return dialogs;
}

} // namespace tvx::app
